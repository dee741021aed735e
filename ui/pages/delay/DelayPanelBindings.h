#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

class QuarnelleAudioProcessor;

// What the delay page edits and shows, filled by the editor once. Any field may be null: the page
// then shows 0 (or no gain reduction) and writes nothing there.
struct DelayPanelBindings
{
    juce::RangedAudioParameter* delayTime = nullptr;
    juce::RangedAudioParameter* feedback = nullptr;
    juce::RangedAudioParameter* mix = nullptr;
    juce::RangedAudioParameter* saturation = nullptr;
    juce::RangedAudioParameter* ducking = nullptr;
    juce::RangedAudioParameter* delayMode = nullptr;
    juce::RangedAudioParameter* syncMode = nullptr;
    juce::RangedAudioParameter* noteDivision = nullptr;
    juce::RangedAudioParameter* pingPong = nullptr;
    juce::RangedAudioParameter* driftMode = nullptr;
    juce::RangedAudioParameter* driftRange = nullptr;
    juce::RangedAudioParameter* driftRate = nullptr;
    juce::RangedAudioParameter* driftGravity = nullptr;
    juce::RangedAudioParameter* driftPilot = nullptr;
    juce::RangedAudioParameter* driftStep1 = nullptr;

    // Published by the audio thread: the running delay time, the bend, the ducking gain and the two
    // scope rings' write positions.
    const std::atomic<float>* currentDelayTimeMs = nullptr;
    const std::atomic<float>* pitchBendDisplay = nullptr;
    const std::atomic<float>* duckGain = nullptr;
    const std::atomic<int>* scopeWriteIndex = nullptr;
    const std::atomic<int>* delayScopeWriteIndex = nullptr;

    QuarnelleAudioProcessor* processor = nullptr;
};
