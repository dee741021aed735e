/*
 * Blends a translucent layer, part of an image or a flat colour into the software renderer's
 * target, and reports false where it cannot, so that the caller can draw another way. Two sources,
 * a kept table and a plain image, offer the same row calls and are handed to overClip with an
 * origin. The table suits a layer that stays the same, as it lasts between calls; the plain image
 * is read anew on each call.
 */
#include "ui/kit/ShadeOverlay.h"

#include "ui/kit/ArgbBlend.h"
#include "ui/kit/ShadeBytes.h"
#include "ui/kit/ShadeRuns.h"

namespace
{
using shade_runs::bytesState;
using shade_runs::overClip;
using shade_runs::softwareState;

// A premultiplied ARGB image, each pixel blended as JUCE blends it.
struct ImageSource
{
    static constexpr bool mixesAtLevel = false;
    const juce::Image::BitmapData& data;
    int left, top, width, height;

    const juce::PixelARGB* pixels (int y, int x) const noexcept
    {
        return reinterpret_cast<const juce::PixelARGB*> (data.getPixelPointer (left + x, top + y));
    }

    void row (juce::PixelRGB* d, int y, int x, int w) const noexcept { blendRow (d, pixels (y, x), w); }
    void rowAtLevel (juce::PixelRGB* d, int y, int x, int w, juce::uint32 level) const noexcept { blendRow (d, pixels (y, x), w, level); }
};
} // namespace

// A short-lived view of the overlay's two arrays for one drawing. It holds a reference, so it must
// not outlive the overlay or a change of its image.
struct ShadeOverlay::Table
{
    static constexpr bool mixesAtLevel = false;
    const ShadeOverlay& layer;
    int width, height;
    shade_bytes::ByteOrder order;

    juce::PixelARGB pixel (int y, int x) const noexcept
    {
        // Rows are packed without padding, three entries to a pixel: at width 10, pixel 4 of row 2
        // starts at (20 + 4) * 3 = 72.
        const auto i = ((size_t) y * (size_t) width + (size_t) x) * 3;
        const auto* a = layer.add.data() + i;
        // Taking keep from 256 gives the alpha back. The addends lie in the target's byte order,
        // so each channel is looked up through order.
        return juce::PixelARGB ((juce::uint8) (256 - layer.keep[i]), a[order.r], a[order.g], a[order.b]);
    }

    void row (juce::PixelRGB* d, int y, int x, int w) const noexcept
    {
        const auto i = ((size_t) y * (size_t) width + (size_t) x) * 3;
        shade_bytes::over (reinterpret_cast<juce::uint8*> (d), layer.keep.data() + i, layer.add.data() + i, w * 3);
    }

    void rowAtLevel (juce::PixelRGB* d, int y, int x, int w, juce::uint32 level) const noexcept
    {
        for (int i = 0; i < w; ++i)
            d[i].blend (pixel (y, x + i), level);
    }
};

void ShadeOverlay::setImage (const juce::Image& image)
{
    // Holding the image keeps its pixel data alive, so a later layer cannot turn up at the same
    // address and pass for this one.
    source = image;
    keep.clear();
    add.clear();
    width = height = 0;
    if (! image.isValid())
        return;

    auto table = shade_bytes::tableOf (image);
    width = table.width;
    height = table.height;
    keep = std::move (table.keep);
    add = std::move (table.add);
}

bool ShadeOverlay::drawOver (juce::Graphics& g, const juce::Image& layer, juce::Point<int> origin)
{
    if (software_clip::stateOf (g) == nullptr || ! layer.isValid() || layer.getFormat() != juce::Image::ARGB)
        return false;
    // Images compare by shared pixel data, not by content: drawing into the same layer again would
    // leave the old table in use, so a changed look needs a new image.
    if (layer != source)
        setImage (layer);
    Table table { *this, width, height, shade_bytes::ByteOrder::ofRGB() };
    return overClip (g, table, origin);
}

namespace
{
bool blendImagePart (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> part, juce::Point<int> origin, bool atOpacity)
{
    if (! image.isValid() || image.getFormat() != juce::Image::ARGB)
        return false;
    // Cut to the image so that no row reads outside its pixels.
    part = part.getIntersection (image.getBounds());
    // Nothing to draw counts as done; false would send the caller off to draw it another way.
    if (part.isEmpty())
        return true;
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    ImageSource src { data, part.getX(), part.getY(), part.getWidth(), part.getHeight() };
    return overClip (g, src, origin, atOpacity);
}
} // namespace

bool ShadeOverlay::blendImage (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> part, juce::Point<int> origin)
{
    return blendImagePart (g, image, part, origin, false);
}

bool ShadeOverlay::blendImageAtOpacity (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> part, juce::Point<int> origin)
{
    return blendImagePart (g, image, part, origin, true);
}

bool ShadeOverlay::fillColour (juce::Graphics& g, juce::Colour colour)
{
    auto* state = bytesState (g);
    if (state == nullptr)
        return false;
    if (colour.isTransparent())
        return true;

    // Eight pixels' bytes of the colour at a time, as PixelRGB::blend lays a premultiplied pixel.
    const auto p = colour.getPixelARGB();
    const auto order = shade_bytes::ByteOrder::ofRGB();
    constexpr int chunk = 24;
    juce::uint16 keep[chunk];
    juce::uint8 add[chunk];
    for (int k = 0; k < chunk; k += 3)
    {
        // The factor is out of 256: an alpha of 64 gives 192, which keeps three quarters of what
        // lies beneath. The colour's channels are already multiplied by alpha, so they are added
        // as they are.
        keep[k] = keep[k + 1] = keep[k + 2] = (juce::uint16) (256 - p.getAlpha());
        add[k + order.r] = p.getRed();
        add[k + order.g] = p.getGreen();
        add[k + order.b] = p.getBlue();
    }
    const auto bounds = state->image.getBounds();
    return shade_runs::overRgbRectangles (*state, [&] (const juce::RectangleList<int>& clip, const juce::Image::BitmapData& dest)
    {
        for (const auto& r : clip)
        {
            // The line pointers below are not checked against the image, so the clip is cut to it
            // first.
            const auto area = r.getIntersection (bounds);
            for (int y = area.getY(); y < area.getBottom(); ++y)
            {
                auto* d = dest.getLinePointer (y) + area.getX() * 3;
                int bytes = area.getWidth() * 3;
                for (; bytes >= chunk; bytes -= chunk, d += chunk)
                    shade_bytes::over (d, keep, add, chunk);
                // The rest is a whole number of pixels, so the pattern fits from its start: a row
                // of 10 pixels is 30 bytes, one chunk and 6 more.
                shade_bytes::over (d, keep, add, bytes);
            }
        }
    });
}

// Leaves target untouched when it returns false. The image handle shares the renderer's pixels
// rather than copying them, and a missing clip gives empty bounds.
bool ShadeOverlay::findTarget (juce::Graphics& g, Target& target)
{
    auto* state = softwareState (g);
    if (state == nullptr)
        return false;
    const auto format = state->image.getFormat();
    if (format != juce::Image::RGB && format != juce::Image::ARGB)
        return false;
    target.image = state->image;
    target.toPixels = state->transform.getTransform();
    target.clipBounds = state->clip != nullptr ? state->clip->getClipBounds().getIntersection (state->image.getBounds())
                                               : juce::Rectangle<int>();
    return true;
}

