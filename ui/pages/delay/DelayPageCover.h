#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cmath>

// What the open delay page leaves of the editor painted under it. The page copies its screen (less
// the rounded corners) over whatever it finds there, and its base, an opaque rounded rectangle the
// editor fills last under the page, is one flat colour wherever its straight edges run.
namespace delay_cover
{
// The page's screen, in the page's coordinates: as rectangles, since a path clip would slow every fill.
// It keeps `screenInset` pixels from the page's edge and leaves out squares of `screenCorner` more at
// the corners.
inline int screenInset (int width) { return juce::roundToInt ((float) width * 0.003f) + 1; }
inline int screenCorner (int height) { return juce::roundToInt ((float) height * 0.045f); }

inline juce::RectangleList<int> opaqueScreen (int width, int height)
{
    const auto inner = juce::Rectangle<int> (width, height).reduced (screenInset (width));
    const int corner = screenCorner (height);
    juce::RectangleList<int> cross;
    cross.add (inner.reduced (corner, 0));
    cross.add (inner.reduced (0, corner));
    return cross;
}

struct Cover
{
    // Where the editor's pixels are the base's colour, whatever was drawn before it.
    juce::RectangleList<int> flat;
    // The part of it the page does not cover: it needs the colour, and nothing else.
    juce::RectangleList<int> band;
};

// For a page at whole pixels and a base of that box with the given corner radius.
inline Cover coverOf (juce::Rectangle<int> page, float baseCorner)
{
    Cover c;
    const int k = (int) std::ceil (baseCorner);
    c.flat.add (page.reduced (k, 0));
    c.flat.add (page.reduced (0, k));
    c.band = c.flat;
    auto screen = opaqueScreen (page.getWidth(), page.getHeight());
    screen.offsetAll (page.getPosition());
    c.band.subtract (screen);
    return c;
}
} // namespace delay_cover
