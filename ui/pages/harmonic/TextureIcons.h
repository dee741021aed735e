#pragma once

#include <juce_graphics/juce_graphics.h>

// The animated icon of texture value 1..8 centred at (cx, cy) at time t; other values only set the
// colour. Colours pass through the page's grey mode.
void drawTextureIcon (juce::Graphics&, int value, float cx, float cy, float scale, juce::Colour, double t);
