#pragma once

#include <juce_core/juce_core.h>

// The pedalboard's value texts and typed values, in each knob's own units. Slots: 0 SWELL, 1 WARP,
// 2 DARKNESS, 3 CRUNCH, 4 PITCH, 5 AMBIENCE; plain values run 0..100.
namespace pedal_values
{
constexpr int numSlots = 6;
// The AMBIENCE knob and MASTER TRIM name these, which are not parameters: they read 0 and ignore writes.
inline constexpr const char* ambienceSizeId = "texAmbSize";
inline constexpr const char* outputTrimId = "texOutTrim";

juce::String pedalText (int slot, float plainValue);
// The plain value (0..100) that typed text sets; text that does not start with a number reads as 0.
float typedPlainValue (int slot, const juce::String& typed);
// "texMix" as a whole percentage, "texOutTrim" in dB with a sign; anything else with one decimal.
juce::String masterText (const juce::String& parameterId, float plainValue);
// The help a knob shows after a hover; empty for other slots.
juce::String helpText (int slot);
} // namespace pedal_values
