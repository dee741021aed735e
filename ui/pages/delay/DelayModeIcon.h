#pragma once

#include <juce_graphics/juce_graphics.h>

// The four delay modes: 0 DIGITAL, 1 ANALOG, 2 TAPE, 3 REVERSE.
const char* delayModeName (int mode);
juce::Colour delayModeColour (int mode);

// One mode's animated picture (a rack unit, a cassette, a reel-to-reel deck, a reversed wave)
// centred on a point, at a size factor (page scale included), an opacity and an animation time in
// seconds. Stateless: the same arguments give the same pixels.
void drawDelayModeIcon (juce::Graphics&, int mode, juce::Point<float> centre, float size, float opacity, float time);

// The DIGITAL picture's level meter at a time: segment i (0 lowest) of 10 is lit when i / 10 < level.
float digitalMeterLevel (float time) noexcept;

// Half-height of REVERSE bar i (0..33) at a time.
float reverseBarHalfHeight (int bar, float time) noexcept;
