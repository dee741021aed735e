#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// One parameter of a preset load as a gesture of its own: hosts recording touch or latch
// automation take in only the edits wrapped in one.
inline void writeAsGesture (juce::AudioProcessorParameter& parameter, float normalisedValue)
{
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (normalisedValue);
    parameter.endChangeGesture();
}
