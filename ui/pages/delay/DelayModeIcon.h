#pragma once

#include <juce_graphics/juce_graphics.h>

// The four delay modes: 0 DIGITAL, 1 ANALOG, 2 TAPE, 3 REVERSE.
const char* delayModeName (int mode);
juce::Colour delayModeColour (int mode);

// One mode's picture centred on a point, at a size factor (page scale included) and an opacity.
// Stateless: the same arguments give the same pixels.
void drawDelayModeIcon (juce::Graphics&, int mode, juce::Point<float> centre, float size, float opacity);
