#pragma once

#include "ui/pages/diffusion/DiffusionLayout.h"

#include <cmath>

// The page's sections pulse and scroll slowly: a frame redraws one group of them in turn, and the field
// display (its scene is drawn on its own thread) and the thin gaps between groups every frame. Each group
// draws only inside its cell, and the cells never overlap, so a group left out of a frame keeps whole,
// unbroken pixels.
namespace diffusion_repaint
{
constexpr int numGroups = 3;
enum Group { faders, freeze, character };
// Sections whose frames, pulses and halos reach this far past their outline.
constexpr float pad = 12.0f;

// Where group g may draw: the page is cut through the gaps between the sections.
inline juce::Rectangle<float> cell (int g, const DiffusionFieldLayout& L)
{
    // Whole pixels, so that neighbouring cells share no row or column.
    const auto columnSplit = std::round ((L.fadersSection.getRight() + L.fieldSection.getX()) * 0.5f);
    const auto rowSplit = std::round ((L.fadersSection.getBottom() + L.freezeSection.getY()) * 0.5f);
    // The selected mode card's rings spread up to 14 units, over the freeze section's edge; the freeze
    // button's glow stops short of them.
    const auto lowerSplit = std::floor (L.modeButton[0].getX()) - 14.0f;
    constexpr float edge = 100000.0f;
    if (g == faders)
        return juce::Rectangle<float>::leftTopRightBottom (-edge, -edge, columnSplit, rowSplit);
    if (g == freeze)
        return juce::Rectangle<float>::leftTopRightBottom (-edge, rowSplit, lowerSplit, edge);
    return juce::Rectangle<float>::leftTopRightBottom (lowerSplit, rowSplit, edge, edge);
}

inline juce::Rectangle<float> section (int g, const DiffusionFieldLayout& L)
{
    return g == faders ? L.fadersSection : g == freeze ? L.freezeSection : L.characterSection;
}

// What a frame that redraws group g repaints of it: its section and reach, within its cell.
inline juce::Rectangle<int> groupArea (int g, const DiffusionFieldLayout& L)
{
    return section (g, L).expanded (pad).getIntersection (cell (g, L)).getSmallestIntegerContainer();
}

// All that fader k draws at any value, top to bottom of its group: its shadow reaches left over its
// neighbour; its handle's glow and its texts reach past its column.
inline juce::Rectangle<int> faderArea (int k, const DiffusionFieldLayout& L)
{
    const auto& r = L.faderTrack[(size_t) juce::jlimit (0, 5, k)];
    const auto w = r.getWidth(), cx = r.getCentreX();
    const auto column = juce::jmax (w / 0.18f, 30.0f) * 0.5f + 3.0f, handle = juce::jmax (2.0f * w, 10.0f) + 20.0f;
    const auto left = juce::jmax (juce::jmax (2.0f * w, 11.0f) + juce::jmax (3.6f * w, 12.0f), handle, column) + 2.0f;
    const auto right = juce::jmax (handle, column) + 2.0f;
    const auto group = groupArea (faders, L);
    return group.withLeft ((int) std::floor (cx - left)).withRight ((int) std::ceil (cx + right)).getIntersection (group);
}

// Everything that moves with the clock: each section and its reach, and the field display. What of a
// reach lies in no cell is redrawn every frame.
inline juce::RectangleList<int> movingArea (const DiffusionFieldLayout& L)
{
    juce::RectangleList<int> area;
    for (int g = 0; g < numGroups; ++g)
    {
        juce::RectangleList<int> outside (section (g, L).expanded (pad).getSmallestIntegerContainer());
        for (int c = 0; c < numGroups; ++c)
            outside.subtract (cell (c, L).toNearestInt());
        area.add (outside);
        area.add (groupArea (g, L));
    }
    area.add (L.fieldDisplay.getSmallestIntegerContainer());
    return area;
}

// The whole pixels inside r: what an opaque fill of r covers entirely.
inline juce::Rectangle<int> wholePixelsIn (juce::Rectangle<float> r)
{
    const auto x = (int) std::ceil (r.getX()), y = (int) std::ceil (r.getY());
    return { x, y, juce::jmax (0, (int) std::floor (r.getRight()) - x), juce::jmax (0, (int) std::floor (r.getBottom()) - y) };
}

// An area less the groups not due on this frame.
inline juce::RectangleList<int> withoutGroupsNotDue (juce::RectangleList<int> area, const DiffusionFieldLayout& L, int frame)
{
    for (int g = 0; g < numGroups; ++g)
        if (g != frame % numGroups)
            area.subtract (groupArea (g, L));
    return area;
}

// The moving area less the groups not due on this frame.
inline juce::RectangleList<int> dirtyArea (const DiffusionFieldLayout& L, int frame)
{
    return withoutGroupsNotDue (movingArea (L), L, frame);
}

// A frame after the still layers changed: all of the page less the groups not due, so that within
// numGroups frames every pixel shows the new layers.
inline juce::RectangleList<int> layerChangeArea (const DiffusionFieldLayout& L, juce::Rectangle<int> page, int frame)
{
    return withoutGroupsNotDue (page, L, frame);
}
} // namespace diffusion_repaint
