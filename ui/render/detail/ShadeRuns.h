#pragma once

#include "ui/render/ShadeBytes.h"
#include "ui/render/detail/SoftwareClip.h"

#include <utility>

// The walk that lays a source over the software renderer's target through its clip, shared by the
// ShadeOverlay calls that work on the target's bytes themselves.
namespace shade_runs
{
using software_clip::Regions;
using software_clip::State;

// Runs of the target an edge table yields, in the renderer's own order and arithmetic: whole runs
// through the source's fast row, partly covered pixels blended as JUCE blends them (or, for a source
// that mixes itself, through its row at the run's level). `extra` is the renderer's extra alpha, its
// opacity's alpha plus one (256 at full opacity).
template <typename Source, typename Pixel = juce::PixelRGB>
struct ClipRuns : software_clip::RowsOfLines<ClipRuns<Source, Pixel>>
{
    Source& source;
    const juce::Image::BitmapData& dest;
    juce::Point<int> at; // the layer's top left in device pixels
    juce::uint32 extra = 256;
    juce::uint8* line = nullptr;
    int row = -1;

    void setEdgeTableYPos (int y) noexcept
    {
        line = dest.getLinePointer (y);
        row = y - at.y;
    }

    bool inside (int& x, int& w) const noexcept
    {
        if (row < 0 || row >= source.height)
            return false;
        const int x0 = juce::jmax (x, at.x), x1 = juce::jmin (x + w, at.x + source.width);
        x = x0;
        w = x1 - x0;
        return w > 0;
    }

    Pixel* pixelAt (int x) const noexcept { return reinterpret_cast<Pixel*> (line + x * (int) sizeof (Pixel)); }

    void full (int x, int w) const noexcept
    {
        if (! inside (x, w))
            return;
        // The target's row below is, like the table's, what the next row would wait on.
        if (row + 1 < source.height)
            shade_bytes::prefetch (line + dest.lineStride + x * (int) sizeof (Pixel), w * (int) sizeof (Pixel));
        source.row (pixelAt (x), row, x - at.x, w);
    }

    void partial (int x, int w, juce::uint32 level) const noexcept
    {
        if (! inside (x, w))
            return;
        if constexpr (Source::mixesAtLevel)
            source.row (pixelAt (x), row, x - at.x, w, (int) level);
        else
            source.rowAtLevel (pixelAt (x), row, x - at.x, w, level);
    }

    juce::uint32 withExtra (int level) const noexcept { return ((juce::uint32) level * extra) >> 8; }

    // As ImageFill: a whole run below nearly full opacity is blended at the extra alpha, else copied.
    void handleEdgeTablePixel (int x, int level) const noexcept { partial (x, 1, withExtra (level)); }
    void handleEdgeTablePixelFull (int x) const noexcept
    {
        if (extra == 256)
            full (x, 1);
        else
            partial (x, 1, extra);
    }
    void handleEdgeTableLine (int x, int w, int level) const noexcept
    {
        const auto l = withExtra (level);
        if (l < 0xfe)
            partial (x, w, l);
        else
            full (x, w);
    }
    void handleEdgeTableLineFull (int x, int w) const noexcept
    {
        if (extra < 0xfe)
            partial (x, w, extra);
        else
            full (x, w);
    }
};

// The software renderer's current state where g draws into an image through one, else null.
inline State* softwareState (juce::Graphics& g)
{
    auto* state = software_clip::stateOf (g);
    return state != nullptr && state->image.isValid() ? state : nullptr;
}

// Walks state's clip within the source laid with its top left at at, in the image's pixels. False
// where the image's pixels are not Pixel's size, or its clip is of a kind not known.
template <typename Pixel, typename Source>
bool walkClip (State& state, Source& source, juce::Point<int> at, juce::uint32 extra = 256)
{
    if (state.clip == nullptr)
        return true;
    const auto area = juce::Rectangle<int> (at.x, at.y, source.width, source.height).getIntersection (state.image.getBounds());
    const juce::Image::BitmapData dest (state.image, juce::Image::BitmapData::readWrite);
    if (dest.pixelStride != (int) sizeof (Pixel))
        return false;
    ClipRuns<Source, Pixel> runs { {}, source, dest, at, extra };
    auto* clip = state.clip.get();

    // Below full opacity a run's first pixel and the rest differ by a level: walk the edge table the
    // renderer makes of a clip's rectangles, as it does.
    auto* rects = dynamic_cast<Regions::RectangleListRegion*> (clip);
    if (rects != nullptr && runs.extra != 256)
    {
        juce::EdgeTable within (area);
        juce::RectangleList<int> outside (within.getMaximumBounds());
        if (outside.subtract (rects->clip))
            for (const auto& r : outside)
                within.excludeRectangle (r);
        within.iterate (runs);
        return true;
    }
    return software_clip::walk (*clip, area, runs);
}

// g's state where g is the software renderer on an RGB image with only a whole-pixel offset; else null.
inline State* bytesState (juce::Graphics& g)
{
    auto* state = softwareState (g);
    if (state == nullptr || state->image.getFormat() != juce::Image::RGB || ! state->transform.isOnlyTranslated)
        return nullptr;
    return state;
}

// With atOpacity the source goes down at the opacity set, as drawImageAt does it.
template <typename Source>
bool overClip (juce::Graphics& g, Source& source, juce::Point<int> origin, bool atOpacity = false)
{
    auto* state = bytesState (g);
    if (state == nullptr)
        return false;
    // As renderImage takes it: the alpha of the colour last set, plus one.
    const auto extra = atOpacity ? (juce::uint32) state->fillType.colour.getAlpha() + 1 : 256u;
    return walkClip<juce::PixelRGB> (*state, source, origin + state->transform.offset, extra);
}

// Calls paint (rectangles, bytes) with the rectangles of state's clip (in the image's pixels) and the
// image's bytes, where the clip is made of rectangles and the image's pixels are pixelStride bytes each.
// True, having nothing to paint, where there is no clip left; false, having painted nothing, elsewhere.
template <typename Paint>
bool overRectangles (State& state, int pixelStride, Paint&& paint)
{
    if (state.clip == nullptr)
        return true;
    auto* rects = dynamic_cast<Regions::RectangleListRegion*> (state.clip.get());
    if (rects == nullptr)
        return false;
    const juce::Image::BitmapData dest (state.image, juce::Image::BitmapData::readWrite);
    if (dest.pixelStride != pixelStride)
        return false;
    paint (rects->clip, dest);
    return true;
}

template <typename Paint>
bool overRgbRectangles (State& state, Paint&& paint)
{
    return overRectangles (state, 3, std::forward<Paint> (paint));
}
} // namespace shade_runs
