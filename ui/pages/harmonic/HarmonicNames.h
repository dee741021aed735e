#pragma once

#include <juce_graphics/juce_graphics.h>

// The names and colours every part of the harmonic page shares.
namespace harmonic_names
{
// "C".."B"; the index clamped to 0..11.
const char* keyName (int key) noexcept;
// "MAJOR".."CHROMATIC"; the index clamped to 0..4.
const char* scaleName (int scale) noexcept;
// "OFF", "SOLAR WIND" .. "ARTIFACT"; the index clamped to 0..8.
const char* textureName (int texture) noexcept;
// "OFF", "CIRCLE", "SWEEP", "FIGURE 8", "RANDOM"; clamped to 0..4.
const char* motionShapeName (int shape) noexcept;

// The key picker's colour of a pitch class (0..11, taken modulo 12).
juce::Colour pickerPitchColour (int pitchClass) noexcept;
// The page's own pitch-class colours (scale keyboard).
juce::Colour pagePitchColour (int pitchClass) noexcept;
} // namespace harmonic_names
