/*
 * Lays one plain colour over an RGB image, blending long runs of an edge table as bytes and short
 * ones pixel by pixel. fillPath cuts the path's table to the clip and passes it to fill, which
 * walks it with Runs as the callback; if fill refuses, the region's own fill paints it. False
 * means nothing was drawn and the drawing is left to the caller; true also covers having nothing
 * to draw.
 */
#include "ui/render/detail/SolidRgbRuns.h"

#include "ui/render/ShadeBytes.h"

namespace solid_rgb
{
namespace
{
// The renderer's SolidColour filler for RGB pixels, not replacing: the same calls, the same arithmetic.
struct Runs
{
    const juce::Image::BitmapData& dest;
    juce::PixelARGB colour;
    // The colour's bytes for whole runs, made once: most runs of a fill are whole.
    shade_bytes::ColourOverRgb whole { colour };
    // Null until the table names a row, so setEdgeTableYPos has to come before any run.
    juce::uint8* line = nullptr;

    void setEdgeTableYPos (int y) noexcept { line = dest.getLinePointer (y); }
    juce::PixelRGB* at (int x) const noexcept { return reinterpret_cast<juce::PixelRGB*> (line + x * 3); }
    void handleEdgeTablePixel (int x, int level) const noexcept { at (x)->blend (colour, (juce::uint32) level); }
    void handleEdgeTablePixelFull (int x) const noexcept { at (x)->blend (colour); }
    void handleEdgeTableLine (int x, int w, int level) const noexcept
    {
        // The colour is premultiplied and multiplyAlpha scales it by level + 1 over 256: an opaque
        // one at level 127 gets alpha 255 * 128 >> 8 = 127. whole holds the unscaled colour, so it
        // can't serve here.
        auto p = colour;
        p.multiplyAlpha (level);
        lay (x, w, p);
    }
    void handleEdgeTableLineFull (int x, int w) const noexcept { lay (x, w, colour, &whole); }

    void lay (int x, int w, juce::PixelARGB p, const shade_bytes::ColourOverRgb* bytes = nullptr) const noexcept
    {
        auto* d = at (x);
        // At alpha 255 nothing of the target shows through, so the pixels are overwritten.
        if (p.getAlpha() >= 0xff)
        {
            for (int i = 0; i < w; ++i)
                d[i].set (p);
            return;
        }
        if (w < 8)
        {
            for (int i = 0; i < w; ++i)
                d[i].blend (p);
            return;
        }
        if (bytes != nullptr)
            bytes->over (reinterpret_cast<juce::uint8*> (d), w * 3);
        else
            shade_bytes::ColourOverRgb (p).over (reinterpret_cast<juce::uint8*> (d), w * 3);
    }
};
} // namespace

bool fill (software_clip::State& state, software_clip::Regions::Base& region, juce::PixelARGB colour)
{
    auto* edges = dynamic_cast<software_clip::Regions::EdgeTableRegion*> (&region);
    if (edges == nullptr || ! state.image.isValid() || state.image.getFormat() != juce::Image::RGB)
        return false;
    const juce::Image::BitmapData dest (state.image, juce::Image::BitmapData::readWrite);
    // at() steps three bytes a pixel, so any other stride would put runs on the wrong pixels.
    if (dest.pixelStride != 3)
        return false;
    Runs runs { dest, colour };
    edges->edgeTable.iterate (runs);
    return true;
}

bool fillPath (juce::Graphics& g, const juce::Path& path, const juce::AffineTransform& transform)
{
    auto* state = software_clip::stateOf (g);
    if (state == nullptr || ! state->image.isValid() || state->image.getFormat() != juce::Image::RGB || ! state->fillType.isColour())
        return false;
    if (state->clip == nullptr || path.isEmpty())
        return true;
    // As the renderer's fillPath: the path's table over the clip's bounds, cut to the clip.
    const auto toImage = state->transform.getTransformWith (transform);
    const auto clipBounds = state->clip->getClipBounds();
    if (! path.getBoundsTransformed (toImage).getSmallestIntegerContainer().intersects (clipBounds))
        return true;
    software_clip::Regions::Base::Ptr shape = *new software_clip::Regions::EdgeTableRegion (clipBounds, path, toImage);
    shape = state->clip->applyClipTo (shape);
    // A null shape means the clip left nothing, which still counts as done.
    if (shape != nullptr && ! fill (*state, *shape, state->fillType.colour.getPixelARGB()))
        shape->fillAllWithColour (*state, state->fillType.colour.getPixelARGB(), false);
    return true;
}
} // namespace solid_rgb
