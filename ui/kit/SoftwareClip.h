#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The software renderer's own state (its target, transform and clip), for loops that work on a
// window's or layer's pixels themselves with the renderer's arithmetic.
namespace software_clip
{
using State = juce::RenderingHelpers::SoftwareRendererSavedState;
using Regions = juce::RenderingHelpers::ClipRegions<State>;

// The renderer's current state; nullptr where g is not the software renderer.
State* stateOf (juce::Graphics& g);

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
            auto within = rects->clip;
            within.clipTo (reach);
            if (! within.isEmpty())
                juce::EdgeTable (within).iterate (runs);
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
