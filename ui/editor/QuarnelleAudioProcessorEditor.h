#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class QuarnelleAudioProcessor;

class QuarnelleAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    static constexpr int designWidth = 900;
    static constexpr int designHeight = 750;

    explicit QuarnelleAudioProcessorEditor (QuarnelleAudioProcessor&);
    ~QuarnelleAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;

private:
    QuarnelleAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuarnelleAudioProcessorEditor)
};
