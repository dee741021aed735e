#pragma once

#include "processor/AtomicOrder.h"
#include "processor/GuardedString.h"
#include "dsp/common/Relaxed.h"
#include "dsp/mood/CaptureRing.h"
#include "processor/SharedTypes.h"

#include <array>
#include <atomic>
#include <vector>

// The guard's record of the first bad or jumping engine output since the editor re-armed it.
struct EngineBlowUpRecord
{
    std::atomic<bool> captured { false };
    std::atomic<int> engine { 0 };
    std::atomic<float> outputL { 0.0f }, outputR { 0.0f };
    std::atomic<float> inputL { 0.0f }, inputR { 0.0f };
    std::atomic<float> jumpL { 0.0f }, jumpR { 0.0f };
    std::atomic<bool> invalid { false };
    std::atomic<int> probeStage { 0 }, probeStageAtEvent { 0 };
    std::atomic<float> probeValue { 0.0f };
};

// The delay page's THERMAE section: seven values 0..1, then eight small integer settings.
struct ThermaeValues
{
    static constexpr int numFloats = 7;
    static constexpr int numInts = 8;
    std::array<std::atomic<float>, numFloats> floats;
    std::array<std::atomic<int>, numInts> ints;
};

// Every field the editor and the audio code share. No locks and no queues: values published by the
// audio thread are atomics, settings are relaxed words, orders are single atomic words, and version
// counters are bumped after the data they cover has been written.
struct EditorFields
{
    EditorFields();

    static constexpr int numEngines = 5;
    static constexpr int numChainBlocks = 6;
    static constexpr int numLockGroups = 13;
    static constexpr int numEqBands = 6;
    static constexpr int numChopSteps = 32;
    static constexpr int maxPatternNotes = 128;
    static constexpr int scopeRingSize = 512;
    static constexpr int delayScopeRingSize = 1024;
    static constexpr int textureScopeRingSize = 2048;
    static constexpr int numHarmonicVoices = 36;
    static constexpr int freezeOverviewSize = 220;
    static constexpr int moodCaptureRingSize = CaptureRing::maxSize;

    // Published by the audio thread.
    std::atomic<float> hostBpm { 120.0f };
    std::atomic<bool> hostIsPlaying { false };
    std::atomic<int> processedBlockCount { 0 };
    std::atomic<bool> globalBypassed { false };
    std::atomic<float> audioHeartbeat { 0.0f };
    std::array<Relaxed<float>, scopeRingSize> scopeRing {};
    std::atomic<int> scopeWriteIndex { 0 };
    std::array<Relaxed<float>, delayScopeRingSize> delayScopeRing {};
    std::atomic<int> delayScopeWriteIndex { 0 };
    // The texture engine's own output, before the engines after it and the master stage.
    std::array<Relaxed<float>, textureScopeRingSize> textureScopeRingL {}, textureScopeRingR {};
    std::atomic<int> textureScopeWriteIndex { 0 };
    std::atomic<float> currentDelayTimeMs { 350.0f }, pitchBendDisplay { 0.0f }, duckGain { 1.0f };
    std::array<std::atomic<bool>, 3> moodDisplayFlags {};
    std::atomic<float> outputLevelL { 0.0f }, outputLevelR { 0.0f };
    std::atomic<float> inputPeak { 0.0f }, outputPeak { 0.0f };
    std::atomic<bool> inputClip { false }, outputClip { false };
    std::array<std::atomic<float>, numEngines> engineMeters {};
    std::array<std::atomic<float>, numHarmonicVoices> harmonicVoiceMeters {};
    EngineBlowUpRecord blowUpRecord;
    std::array<std::atomic<float>, 4> diffusionMeters {};
    std::atomic<float> diffusionInputEnvelope { 0.0f };
    std::atomic<int> freezeState { 0 };
    std::atomic<float> freezeFill { 0.0f }, freezePosition { 0.0f }, freezeLengthSeconds { 0.0f };
    std::atomic<int> diffusionEventCount { 0 };
    std::array<std::atomic<float>, freezeOverviewSize> freezeOverview {};
    std::atomic<int> detectedKey { -1 }, detectedMode { -1 };
    std::atomic<float> detectedScore { 0.0f }, keyDetectProgress { 0.0f };
    std::atomic<bool> keyDetectNoResult { false };
    std::atomic<float> vowelX { 0.5f }, vowelY { 0.0f }, vowelMotionPhase { 0.0f }, vowelMotionCycle { 0.0f };
    std::atomic<int> chopCapturedLength { 0 }, chopCurrentStep { 0 };
    std::atomic<float> chopStepPhase { 0.0f };
    // Four seconds at up to 192 kHz (6 MB): on the heap, laid out once for the processor's life, so
    // that the view's reads stay valid whatever rate a prepare brings.
    std::array<std::vector<Relaxed<float>>, 2> moodCaptureRing { std::vector<Relaxed<float>> ((size_t) moodCaptureRingSize),
                                                                 std::vector<Relaxed<float>> ((size_t) moodCaptureRingSize) };
    std::atomic<float> textureLayerLevel { 0.0f };

    // Requests from the editor, consumed by the audio thread.
    std::atomic<bool> keyDetectRequest { false };
    std::atomic<bool> freezeClearRequest { false };
    std::atomic<bool> vowelMotionResetRequest { false };
    Relaxed<int> resonatorKeySignature { -1 };
    std::atomic<bool> gainProbeActive { false };
    std::array<Relaxed<double>, numEngines> gainProbeInputEnergy {}, gainProbeOutputEnergy {};
    Relaxed<double> gainProbeSampleCount { 0.0 };

    // Settings written by the editor and the state code, read by the audio thread. An order is
    // replaced whole (store) and copied whole once per block (load).
    AtomicOrder<numEngines> engineOrder;
    AtomicOrder<numChainBlocks> delayChainOrder;
    std::array<std::atomic<bool>, numChainBlocks> delayStageBypass {};
    std::array<Relaxed<bool>, numLockGroups> groupLocks {};
    std::array<FeedbackEqBand, numEqBands> feedbackEq;
    std::atomic<int> feedbackEqVersion { 0 };
    // Bumped as an engine library preset starts landing and again once it has (see WholeSoundLanding;
    // a state, a master preset, RANDOM and RESET bump feedbackEqVersion): the audio thread moves the
    // whole sound over to it in one transition.
    std::atomic<int> wholeSoundLandings { 0 };
    ThermaeValues thermae;
    std::atomic<int> thermaeRunState { 0 };
    std::atomic<int> thermaeVersion { 0 };
    // The pattern grid edits the notes and a host's restore replaces them: both under the state lock.
    std::array<HarmPatternNote, maxPatternNotes> harmPatternNotes;
    Relaxed<int> harmPatternNoteCount { 0 };
    // The pattern step under the grid's playhead; nothing advances it yet.
    Relaxed<int> harmPatternStep { 0 };
    std::array<Relaxed<bool>, 12> harmScaleToggles {};
    Relaxed<bool> harmKeyConfirmed { false };
    Relaxed<int> harmMaskKey { -1 }, harmMaskScale { -1 };
    std::atomic<int> chopUserSeed { 0 };
    std::array<Relaxed<int>, numChopSteps> chopSweeps, chopGrains;
    GuardedString harmPresetName { "Default" }, texPresetName { "Default" }, delayPresetName { "Default" },
        diffPresetName { "Default" }, moodPresetName { "Default" }, chopPresetName { "Default" };
    Relaxed<int> lastOpenEngine { -1 };
    Relaxed<float> uiScale { 1.0f };

    // For the editor only.
    Relaxed<int> hoveredEngine { -1 };
    Relaxed<double> hoverChangedMs { 0.0 };
    std::atomic<int> stateLoadCount { 0 };

    // Flat bands at 70, 200, 550, 1500, 4000 and 11000 Hz; callers bump feedbackEqVersion.
    void setDefaultFeedbackEq();
    // Every chop step back to "no override".
    void clearChopSteps();
    // The first count THERMAE floats back to their defaults; callers bump thermaeVersion.
    void setDefaultThermaeFloats (size_t count);
};
