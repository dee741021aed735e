#pragma once

#include <juce_graphics/juce_graphics.h>

// Resizing by any window corner: a press inside one of the four corner squares starts it, dragging
// scales the whole editor, the release rounds and saves.
namespace CornerGrip
{
enum Corner { none = 0, topLeft = 1, topRight = 2, bottomLeft = 3, bottomRight = 4 };

constexpr float minScale = 0.6f, maxScale = 1.5f;
// A drag applies a new scale only once it moved this far.
constexpr float minStep = 0.0025f;

// The corner a press at a design-space position starts, or none.
int cornerAt (juce::Point<float> design);
// The scale for a drag that travelled this far in screen pixels.
float dragScale (int corner, float startScale, juce::Point<int> travel);
// Two decimals, halves away from zero.
float releaseScale (float scale);
} // namespace CornerGrip
