#pragma once

#include <juce_graphics/juce_graphics.h>

// RANDOM, RESET and GESTURE (0, 1, 2): a row ending 24 px from the page's right edge at h - 292.
namespace action_buttons
{
juce::Rectangle<int> bounds (int index, int pageWidth, int pageHeight);
// The first button containing the point (right and bottom edges excluded), or -1.
int at (int x, int y, int pageWidth, int pageHeight);
} // namespace action_buttons
