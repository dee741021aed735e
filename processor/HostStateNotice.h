#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Tells the host that state it cannot see as parameters has changed, so that it counts the project
// as changed. Any thread may post; the host hears on the message thread, once for posts close together.
class HostStateNotice : private juce::AsyncUpdater
{
public:
    explicit HostStateNotice (juce::AudioProcessor& processorToNotify) : processor (processorToNotify) {}
    ~HostStateNotice() override { cancelPendingUpdate(); }

    void post() { triggerAsyncUpdate(); }

private:
    void handleAsyncUpdate() override
    {
        processor.updateHostDisplay (juce::AudioProcessorListener::ChangeDetails().withNonParameterStateChanged (true));
    }

    juce::AudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE (HostStateNotice)
};
