#pragma once

#include <juce_graphics/juce_graphics.h>

// The one place that reaches into JUCE 7.0.5's software renderer: its current saved state (the image
// it draws on, its transform and its clip), for loops that work on a window's or layer's pixels
// themselves with the renderer's own arithmetic, where JUCE would go a pixel at a time. These are
// internals JUCE keeps to itself (the state is a protected member, reached by a pointer to it), so
// after a JUCE upgrade this file pair is the one to look at. Every caller treats a null state, a
// transform it does not expect or a clip of a kind walk does not know as "not here" and leaves the
// drawing to JUCE's own calls (the same pixels, only slower), or where it asked for the clip's
// rectangles, takes the clip's bounds.
namespace software_clip
{
using State = juce::RenderingHelpers::SoftwareRendererSavedState;
using Regions = juce::RenderingHelpers::ClipRegions<State>;
// And the cache of glyph edge tables every software-rendered text is filled from, kept by the renderer
// for all its callers (GlyphRoom gives it room).
using GlyphCache = State::GlyphCacheType;

// The renderer's current state; nullptr where g is not the software renderer.
State* stateOf (juce::Graphics& g);

// The region the renderer's fillPath fills for path placed on the image by toImage: its edge table over
// the clip's bounds, cut to the clip. Null where the path lies outside the clip or there is none.
Regions::Base::Ptr pathRegion (const State& state, const juce::Path& path, const juce::AffineTransform& toImage);

// The rectangle calls of an edge table callback (Runs), made rows of its line calls.
template <typename Runs>
struct RowsOfLines
{
    void handleEdgeTableRectangle (int x, int y, int w, int h, int level) noexcept
    {
        auto& runs = static_cast<Runs&> (*this);
        for (int r = y; r < y + h; ++r)
        {
            runs.setEdgeTableYPos (r);
            runs.handleEdgeTableLine (x, w, level);
        }
    }
    void handleEdgeTableRectangleFull (int x, int y, int w, int h) noexcept
    {
        auto& runs = static_cast<Runs&> (*this);
        for (int r = y; r < y + h; ++r)
        {
            runs.setEdgeTableYPos (r);
            runs.handleEdgeTableLineFull (x, w);
        }
    }
};

// Walks the clip's runs within reach (device pixels) with an edge table callback, as the renderer
// fills a rectangle within it; asEdgeTable as it lays an image, which turns a clip of rectangles
// into an edge table first (whose runs start with a pixel of their own). False, having walked
// nothing, where the clip is of a kind not known.
template <typename Runs>
bool walk (Regions::Base& clip, juce::Rectangle<int> reach, Runs& runs, bool asEdgeTable = false)
{
    if (auto* rects = dynamic_cast<Regions::RectangleListRegion*> (&clip))
    {
        if (asEdgeTable)
        {
            // As the renderer cuts the image's area by the clip: the parts left out are excluded from a table
            // of the whole area, so that a run crossing from one of the clip's rectangles into the next is
            // one run (its first pixel alone is laid at the full opacity).
            juce::EdgeTable table (reach);
            juce::RectangleList<int> outside (reach);
            if (outside.subtract (rects->clip))
                for (const auto& r : outside)
                    table.excludeRectangle (r);
            if (! table.isEmpty())
                table.iterate (runs);
            return true;
        }
        for (const auto& r : rects->clip)
        {
            const auto part = r.getIntersection (reach);
            if (! part.isEmpty())
                runs.handleEdgeTableRectangleFull (part.getX(), part.getY(), part.getWidth(), part.getHeight());
        }
        return true;
    }
    if (auto* edges = dynamic_cast<Regions::EdgeTableRegion*> (&clip))
    {
        if (! edges->edgeTable.getMaximumBounds().intersects (reach))
            return true;
        juce::EdgeTable within (edges->edgeTable);
        within.clipToRectangle (reach);
        within.iterate (runs);
        return true;
    }
    return false;
}
} // namespace software_clip
