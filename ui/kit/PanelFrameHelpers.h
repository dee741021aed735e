#pragma once

#include "ui/render/KeptImages.h"

#include <cmath>

// The point at fraction t (wrapped into 0..1) of the perimeter of a rounded rectangle, running
// clockwise from the start of the top edge.
juce::Point<float> roundedRectPerimeterPoint (juce::Rectangle<float> rect, float radius, float t);

// A tinted bezel is made anew only when the accent's hue has moved this far from the one it was tinted to.
inline bool bezelNeedsRetint (const juce::Image& tinted, float tintedHue, float hue)
{
    return tinted.isNull() || std::abs (hue - tintedHue) > 0.01f;
}

// The running light's colour at segment i of n for the given phase.
juce::Colour runningLightColour (int segment, int numSegments, float phase);
