#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <string>

// What a host recording in touch or latch mode sees of one parameter: "(" gesture begin, "v" a value
// change, ")" gesture end. An edit arrives whole when it reads "(v...v)".
struct HostGestureLog : juce::AudioProcessorParameter::Listener
{
    explicit HostGestureLog (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~HostGestureLog() override { parameter.removeListener (this); }

    void parameterValueChanged (int, float) override { events += "v"; }
    void parameterGestureChanged (int, bool starting) override { events += starting ? "(" : ")"; }

    // Every value change inside a gesture, and exactly one gesture.
    bool isOneGesture() const
    {
        return events.size() >= 3 && events.front() == '(' && events.back() == ')'
               && events.find_first_of ("()", 1) == events.size() - 1;
    }

    juce::AudioProcessorParameter& parameter;
    std::string events;
};
