#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "processor/SharedTypes.h"

#include <array>
#include <atomic>

// The one processor object. Fields below "editor-facing" are read and written by the editor's timers
// without locks: published values are atomics, settings are relaxed words.
class QuarnelleAudioProcessor : public juce::AudioProcessor
{
public:
    QuarnelleAudioProcessor();
    ~QuarnelleAudioProcessor() override;

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using AudioProcessor::processBlock;

    double getTailLengthSeconds() const override { return 2.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    juce::AudioProcessorValueTreeState apvts;

    //==============================================================================
    // Editor-facing fields.
    static constexpr int numEngines = 5;
    static constexpr int numChainBlocks = 6;
    static constexpr int numLockGroups = 13;
    static constexpr int numEqBands = 6;
    static constexpr int numChopSteps = 32;
    static constexpr int maxPatternNotes = 128;

    std::atomic<float> hostBpm { 120.0f };
    std::atomic<bool> hostIsPlaying { false };
    std::atomic<int> processedBlockCount { 0 };
    std::atomic<bool> globalBypassed { false };
    std::atomic<float> currentDelayTimeMs { 350.0f };
    std::atomic<float> duckGain { 1.0f };

    std::array<std::atomic<int>, numEngines> engineOrder;
    std::array<std::atomic<int>, numChainBlocks> delayChainOrder;
    std::array<std::atomic<bool>, numChainBlocks> delayStageBypass;
    std::array<Relaxed<bool>, numLockGroups> groupLocks;

    std::array<FeedbackEqBand, numEqBands> feedbackEq;
    std::atomic<int> feedbackEqVersion { 0 };

    std::array<HarmPatternNote, maxPatternNotes> harmPatternNotes;
    Relaxed<int> harmPatternNoteCount { 0 };
    std::array<Relaxed<bool>, 12> harmScaleToggles;
    Relaxed<bool> harmKeyConfirmed { false };
    Relaxed<int> harmMaskKey { -1 }, harmMaskScale { -1 };
    Relaxed<int> resonatorKeySignature { -1 };

    std::atomic<bool> keyDetectRequest { false }, keyDetectNoResult { false };
    std::atomic<int> detectedKey { -1 }, detectedMode { -1 };
    std::atomic<float> detectedScore { 0.0f }, keyDetectProgress { 0.0f };
    std::atomic<float> vowelX { 0.5f }, vowelY { 0.0f };

    std::atomic<int> chopUserSeed { 0 };
    std::array<Relaxed<int>, numChopSteps> chopSweeps, chopGrains;

    juce::String harmPresetName { "Default" }, texPresetName { "Default" }, delayPresetName { "Default" },
        diffPresetName { "Default" }, moodPresetName { "Default" }, chopPresetName { "Default" };

    Relaxed<int> lastOpenEngine { -1 };
    Relaxed<float> uiScale { 1.0f };
    Relaxed<int> hoveredEngine { -1 };
    std::atomic<int> stateLoadCount { 0 };

private:
    void setDefaultFeedbackEq();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuarnelleAudioProcessor)
};
