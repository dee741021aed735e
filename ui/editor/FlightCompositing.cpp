#include "ui/editor/FlightCompositing.h"

namespace flight_compositing
{
namespace
{
// The renderer's own rule for a premultiplied pixel over another: src + dst x (256 - alpha) / 256.
// The loops keep to 16-bit lanes, which the vector unit multiplies in one step.
using u16 = juce::uint16;

void overRow (juce::uint8* out, const juce::uint8* colour, const juce::uint8* alpha, int bytes)
{
    for (int k = 0; k < bytes; ++k)
    {
        const u16 v = (u16) (colour[k] + (u16) ((u16) (out[k] * (u16) (256 - alpha[k])) >> 8));
        out[k] = (juce::uint8) (v > 255 ? 255 : v);
    }
}
} // namespace

Unpacked unpack (const juce::Image& argb, juce::Point<int> at)
{
    Unpacked u;
    if (! argb.isValid())
        return u;
    const int w = argb.getWidth(), h = argb.getHeight();
    u.area = { at.x, at.y, w, h };
    u.colour.resize ((size_t) (w * h * 3));
    u.alpha.resize (u.colour.size());
    const juce::Image::BitmapData in (argb, juce::Image::BitmapData::readOnly);
    const bool hasAlpha = argb.getFormat() == juce::Image::ARGB;
    u.source = argb;
    size_t k = 0;
    for (int y = 0; y < h; ++y)
    {
        const auto* p = in.getLinePointer (y);
        for (int x = 0; x < w; ++x, p += in.pixelStride)
        {
            const juce::uint8 a = hasAlpha ? p[3] : 255;
            for (int i = 0; i < 3; ++i, ++k)
            {
                u.colour[k] = p[i];
                u.alpha[k] = a;
            }
        }
    }
    return u;
}

void mixStillLayers (juce::Image& scene, const Unpacked& layer, const Unpacked& backdrop, float reveal, juce::Colour shade, float darkening)
{
    const int w = scene.getWidth(), h = scene.getHeight();
    const bool withBackdrop = backdrop.area == juce::Rectangle<int> (0, 0, w, h);
    const float r = withBackdrop ? juce::jlimit (0.0f, 1.0f, reveal) : 0.0f;
    const float d = juce::jlimit (0.0f, 1.0f, darkening);

    // out = (main x (1 - r alpha) + backdrop x r) x (1 - d) + shade x d, the backdrop premultiplied,
    // with weights out of 256.
    const auto revealed = (unsigned) juce::roundToInt (256.0f * r);
    const auto kept = (unsigned) juce::roundToInt (256.0f * (1.0f - d));
    const unsigned shadeAdd[3] { (unsigned) juce::roundToInt (256.0f * d * (float) shade.getBlue()),
                                 (unsigned) juce::roundToInt (256.0f * d * (float) shade.getGreen()),
                                 (unsigned) juce::roundToInt (256.0f * d * (float) shade.getRed()) };
    const bool shaded = shadeAdd[0] + shadeAdd[1] + shadeAdd[2] > 0;
    const auto layerArea = layer.area.getIntersection ({ 0, 0, w, h });

    juce::Image::BitmapData out (scene, juce::Image::BitmapData::readWrite);
    jassert (out.pixelStride == 3);
    for (int y = 0; y < h; ++y)
    {
        auto* o = out.getLinePointer (y);
        if (! layerArea.isEmpty() && y >= layerArea.getY() && y < layerArea.getBottom())
        {
            const size_t from = (size_t) (((y - layer.area.getY()) * layer.area.getWidth() + (layerArea.getX() - layer.area.getX())) * 3);
            overRow (o + layerArea.getX() * 3, layer.colour.data() + from, layer.alpha.data() + from, layerArea.getWidth() * 3);
        }

        const int bytes = w * 3;
        if (withBackdrop)
        {
            const auto* b = backdrop.colour.data() + (size_t) (y * w * 3);
            const auto* a = backdrop.alpha.data() + (size_t) (y * w * 3);
            const auto rev = (u16) revealed, keep = (u16) kept;
            for (int k = 0; k < bytes; ++k)
            {
                const u16 covered = (u16) ((u16) (rev * a[k]) >> 8);
                const u16 mixed = (u16) (((u16) (o[k] * (u16) (256 - covered)) >> 8) + ((u16) (b[k] * rev) >> 8));
                const u16 v = (u16) ((u16) (mixed * keep) >> 8);
                o[k] = (juce::uint8) (v > 255 ? 255 : v);
            }
        }
        else
        {
            const auto keep = (u16) kept;
            for (int k = 0; k < bytes; ++k)
                o[k] = (juce::uint8) ((u16) (o[k] * keep) >> 8);
        }
        if (shaded)
            for (int k = 0; k < bytes; k += 3)
                for (int i = 0; i < 3; ++i)
                    o[k + i] = (juce::uint8) juce::jmin (255u, o[k + i] + ((shadeAdd[i] + 128u) >> 8));
    }
}

void layOver (juce::Image& scene, const Unpacked& overlay)
{
    const auto area = overlay.area.getIntersection ({ 0, 0, scene.getWidth(), scene.getHeight() });
    if (area.isEmpty())
        return;
    juce::Image::BitmapData out (scene, juce::Image::BitmapData::readWrite);
    jassert (out.pixelStride == 3);
    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        const size_t from = (size_t) (((y - overlay.area.getY()) * overlay.area.getWidth() + (area.getX() - overlay.area.getX())) * 3);
        overRow (out.getLinePointer (y) + area.getX() * 3, overlay.colour.data() + from, overlay.alpha.data() + from, area.getWidth() * 3);
    }
}
} // namespace flight_compositing
