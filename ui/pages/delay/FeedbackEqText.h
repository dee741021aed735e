#pragma once

#include <juce_core/juce_core.h>

// The feedback EQ section's texts.
namespace EqText
{
// Grid labels: 500 -> "500", 1000 -> "1k"; +6 dB -> "+6", 0 -> "0".
juce::String gridFrequency (int hz);
juce::String gridGain (int db);

// Value row: 1500 Hz -> "1.5k", 550.9 Hz -> "550" (truncated); gain "+0.0", "-3.5", or "--" for a
// cut band; q with one decimal.
juce::String rowFrequency (float hz);
juce::String rowGain (float db, int type);
juce::String rowQ (float q);

// Info box over a dragged or hovered node: 1000 Hz -> "1.00 kHz", 12345 Hz -> "12.3 kHz",
// 999.7 Hz -> "1000 Hz" (rounded).
juce::String infoFrequency (float hz);

juce::String badge (int bandIndex); // "BAND 1" .. "BAND 6"
juce::String typeCaption (int type); // "BELL" .. "NOTCH", empty outside 0..5
} // namespace EqText
