#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// The texture-loop list that opens under the texture selector: eight loops in two columns and an OFF
// button. Value 0 is OFF, 1..8 the loops.
namespace texture_list
{
juce::Colour iconColour (int value) noexcept;

struct Placement
{
    juce::Rectangle<int> list, off;
    std::array<juce::Rectangle<int>, 8> items;
};

// Opens under anchorX, kept 16 px in from the left and never right of max(w - 350, 16).
Placement place (float anchorX, int selectorBottom, int pageWidth);

struct Hit
{
    enum Kind { outside, taken, pick } kind = outside;
    int value = -1; // for pick: 0 OFF, 1..8
};
Hit hitTest (const Placement&, int x, int y);
} // namespace texture_list
