#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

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

// Every parameter of a processor at once, for an action that writes many (a preset load).
struct HostGestureLogs
{
    explicit HostGestureLogs (juce::AudioProcessor& processor)
    {
        for (auto* parameter : processor.getParameters())
            logs.push_back (std::make_unique<HostGestureLog> (*parameter));
    }

    // The IDs (with what the host saw) of the parameters with a write that was not a whole gesture
    // of its own ("(v)" each); empty when every write was.
    std::string notOneGestureEach() const
    {
        juce::StringArray ids;
        for (const auto& log : logs)
            if (juce::String (log->events).replace ("(v)", "").isNotEmpty())
                ids.add (idOf (log->parameter) + " " + log->events);
        return ids.joinIntoString (", ").toStdString();
    }

    int written() const
    {
        return (int) std::count_if (logs.begin(), logs.end(), [] (const auto& log) { return ! log->events.empty(); });
    }

    static juce::String idOf (juce::AudioProcessorParameter& parameter)
    {
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (&parameter))
            return withId->paramID;
        return parameter.getName (64);
    }

    std::vector<std::unique_ptr<HostGestureLog>> logs;
};
