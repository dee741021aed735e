#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "ui/kit/ScaledImageCache.h"
#include "ui/kit/ThemeFonts.h"

class QuarnelleAudioProcessor;

class QuarnelleAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    static constexpr int designWidth = 900;
    static constexpr int designHeight = 750;

    explicit QuarnelleAudioProcessorEditor (QuarnelleAudioProcessor&);
    ~QuarnelleAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;

    // Animation clock read through editorAnimationTime(): while frozen, every animation holds still.
    bool animationClockFrozen = false;
    double frozenAnimationTime = 0.0;
    // This editor's own bypass look; its whole tree is painted with it in themeBypassGrey.
    bool bypassGrey = false;

private:
    // Shared with every other open editor; released with the last one.
    ThemeTypefaces::Holder themeTypefaces;
    ScaledImageCache::Holder scaledImageCache;

    QuarnelleAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuarnelleAudioProcessorEditor)
};
