#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Parameter values from a host session or a preset file never reach a parameter unchecked: JUCE's
// tree would take "nan" and report NaN to the host, and would keep the current value of a
// parameter the document leaves out.
namespace ParameterState
{
// The value a stored property gives the parameter, in its own units: the default when the
// property is missing or is not one finite number, else clamped to the range and snapped to a
// legal value.
float sanitiseValue (const juce::RangedAudioParameter& parameter, const juce::var* stored);

// A tree for replaceState: type "PARAMETERS", the source root's attributes unchanged, and exactly
// one "PARAM" child per parameter with a sanitised value (the first "PARAM" child with its id in
// the source). Children of other types or unknown ids are dropped.
juce::ValueTree makeCleanState (const juce::ValueTree& source, const juce::AudioProcessorValueTreeState& parameters);
} // namespace ParameterState
