#include "ui/render/ArgbBlend.h"

#include "ui/render/PixelQuads.h"
#include "ui/render/detail/SoftwareClip.h"

namespace
{
void blendRowAt (juce::PixelARGB* d, const juce::PixelARGB* s, int w, juce::uint32 extra) noexcept
{
    // The renderer lays a whole run at 0xfe or more with a plain blend, which is a blend at 256.
    if (extra >= 0xfe)
    {
        for (int i = pixel_quads::blendArgb (d, s, w); i < w; ++i)
            d[i].blend (s[i]);
        return;
    }
    for (int i = pixel_quads::blendArgb (d, s, w, extra); i < w; ++i)
        d[i].blend (s[i], extra);
}

void blendRowAt (juce::PixelRGB* d, const juce::PixelARGB* s, int w, juce::uint32 extra) noexcept
{
    blendRow (d, s, w, extra >= 0xfe ? 256u : extra);
}

// The clip's runs within the image laid at `at` (device pixels), as the renderer's untransformed
// image fill walks them at an opacity (extra is its alpha + 1).
template <typename PixelType>
struct ArgbRuns : software_clip::RowsOfLines<ArgbRuns<PixelType>>
{
    const juce::Image::BitmapData& dest;
    const juce::Image::BitmapData& src;
    juce::Rectangle<int> part; // of the image
    juce::Point<int> at;       // where the part's top left lands
    int extra = 256;
    PixelType* line = nullptr;
    const juce::PixelARGB* source = nullptr;

    void setEdgeTableYPos (int y) noexcept
    {
        line = reinterpret_cast<PixelType*> (dest.getLinePointer (y));
        source = reinterpret_cast<const juce::PixelARGB*> (src.getPixelPointer (part.getX(), part.getY() + y - at.y)) - at.x;
    }

    // As the renderer's image fill: a partly covered pixel at its level times the opacity, a run
    // at 0xfe or more whole, a fully covered pixel at the opacity.
    void run (int x, int w, int level) const noexcept { blendRowAt (line + x, source + x, w, (juce::uint32) ((level * extra) >> 8)); }
    void handleEdgeTablePixel (int x, int level) const noexcept { line[x].blend (source[x], (juce::uint32) ((level * extra) >> 8)); }
    void handleEdgeTablePixelFull (int x) const noexcept { line[x].blend (source[x], (juce::uint32) extra); }
    void handleEdgeTableLine (int x, int w, int level) const noexcept { run (x, w, level); }
    void handleEdgeTableLineFull (int x, int w) const noexcept { blendRowAt (line + x, source + x, w, (juce::uint32) extra); }
};
} // namespace

void blendRow (juce::PixelARGB* d, const juce::PixelARGB* s, int w) noexcept { blendRowAt (d, s, w, 256); }
void blendRow (juce::PixelRGB* d, const juce::PixelARGB* s, int w) noexcept { blendRowAt (d, s, w, 256); }

void blendRow (juce::PixelRGB* d, const juce::PixelARGB* s, int w, juce::uint32 level) noexcept
{
    for (int i = pixel_quads::blendRgb (d, s, w, level); i < w; ++i)
        d[i].blend (s[i], level);
}

namespace
{
template <typename PixelType>
bool blendOver (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> part, juce::Point<int> origin,
                juce::Image::PixelFormat target, bool atFullOpacity)
{
    if (! image.isValid() || image.getFormat() != juce::Image::ARGB)
        return false;
    auto* state = software_clip::stateOf (g);
    if (state == nullptr || ! state->image.isValid() || state->image.getFormat() != target || ! state->transform.isOnlyTranslated
        || (atFullOpacity && state->fillType.colour.getAlpha() != 255))
        return false;
    if (state->clip == nullptr)
        return true;
    auto& clip = *state->clip;
    if (dynamic_cast<software_clip::Regions::RectangleListRegion*> (&clip) == nullptr
        && dynamic_cast<software_clip::Regions::EdgeTableRegion*> (&clip) == nullptr)
        return false;

    part = part.getIntersection (image.getBounds());
    if (part.isEmpty())
        return true;
    const auto at = origin + state->transform.offset;
    const auto reach = juce::Rectangle<int> (at.x, at.y, part.getWidth(), part.getHeight()).getIntersection (state->image.getBounds());
    if (reach.isEmpty())
        return true;

    const juce::Image::BitmapData dest (state->image, juce::Image::BitmapData::readWrite);
    const juce::Image::BitmapData src (image, juce::Image::BitmapData::readOnly);
    if (dest.pixelStride != (int) sizeof (PixelType) || src.pixelStride != 4)
        return false;
    ArgbRuns<PixelType> runs { {}, dest, src, part, at, state->fillType.colour.getAlpha() + 1 };
    // At full opacity a run's first pixel is blended as the rest are: the clip's rectangles are walked as
    // they stand, without an edge table made of them on every call.
    return software_clip::walk (clip, reach, runs, ! atFullOpacity);
}
} // namespace

bool blendOverArgb (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> part, juce::Point<int> origin)
{
    return blendOver<juce::PixelARGB> (g, image, part, origin, juce::Image::ARGB, true);
}

bool blendOverArgbAtOpacity (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> part, juce::Point<int> origin)
{
    return blendOver<juce::PixelARGB> (g, image, part, origin, juce::Image::ARGB, false);
}

bool blendOverRgb (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> part, juce::Point<int> origin)
{
    return blendOver<juce::PixelRGB> (g, image, part, origin, juce::Image::RGB, false);
}

juce::Image overBlack (const juce::Image& argb)
{
    if (argb.getFormat() != juce::Image::ARGB)
        return argb.convertedToFormat (juce::Image::RGB);
    juce::Image rgb (juce::Image::RGB, argb.getWidth(), argb.getHeight(), false);
    const juce::Image::BitmapData from (argb, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData to (rgb, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < from.height; ++y)
    {
        const auto* source = reinterpret_cast<const juce::PixelARGB*> (from.getLinePointer (y));
        auto* dest = reinterpret_cast<juce::PixelRGB*> (to.getLinePointer (y));
        for (int x = 0; x < from.width; ++x)
            dest[x].setARGB (0xff, source[x].getRed(), source[x].getGreen(), source[x].getBlue());
    }
    return rgb;
}
