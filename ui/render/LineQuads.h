#pragma once

#include <juce_graphics/juce_graphics.h>

// A straight line of a given width, with square-cut ends (the rectangle Graphics::drawLine fills),
// laid straight onto a window's bytes: its exact covered area per pixel, worked out over its own
// small box, blended as the renderer blends a solid colour. It skips the edge table and the clip's
// conversion a path fill costs, which for a line a few pixels long are most of the work; pixels at
// its edges may differ from the renderer's by a level or two.
namespace line_quads
{
// Draws the line over g's clip where g is the software renderer on an RGB image at a whole-pixel
// offset under a clip of rectangles; false, having drawn nothing, elsewhere.
bool drawLine (juce::Graphics& g, juce::Line<float> line, float width, juce::Colour colour);
} // namespace line_quads
