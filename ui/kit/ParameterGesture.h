#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <utility>

// Hosts recording automation in touch or latch mode only see edits wrapped in a change gesture.
// A drag opens the gesture on its first write and closes it on release; a one-off edit (wheel step,
// double-click reset) is a gesture of its own unless a drag is already holding one open.
class ParameterGesture
{
public:
    ParameterGesture() = default;
    ~ParameterGesture() { end(); }

    // Writes within the open gesture, opening one on this parameter first if needed.
    void write (juce::AudioProcessorParameter& parameter, float normalisedValue)
    {
        if (held != &parameter)
        {
            end();
            parameter.beginChangeGesture();
            held = &parameter;
        }
        parameter.setValueNotifyingHost (normalisedValue);
    }

    // One edit as one whole gesture, or part of the drag's gesture when one is open on it.
    void writeOnce (juce::AudioProcessorParameter& parameter, float normalisedValue)
    {
        if (held == &parameter)
        {
            parameter.setValueNotifyingHost (normalisedValue);
            return;
        }
        parameter.beginChangeGesture();
        parameter.setValueNotifyingHost (normalisedValue);
        parameter.endChangeGesture();
    }

    void end()
    {
        if (auto* parameter = std::exchange (held, nullptr))
            parameter->endChangeGesture();
    }

    bool isOpen() const { return held != nullptr; }

private:
    juce::AudioProcessorParameter* held = nullptr;

    JUCE_DECLARE_NON_COPYABLE (ParameterGesture)
};
