#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

// What a host that marks a project changed only on the processor's change calls would hear: the calls
// telling it that state outside the parameters changed.
struct HostChangeLog : juce::AudioProcessorListener
{
    explicit HostChangeLog (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~HostChangeLog() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        if (details.nonParameterStateChanged)
            ++stateChanges;
    }

    juce::AudioProcessor& processor;
    std::atomic<int> stateChanges { 0 };
};
