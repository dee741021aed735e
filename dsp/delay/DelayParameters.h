#pragma once

#include <array>

namespace DelayMode
{
enum
{
    digital = 0,
    analog = 1,
    tape = 2,
    reverse = 3
};
}

// The six blocks of the delay chain. Only SATURATION and DUCKING act inside the feedback loop; the
// EQ and the pitch bend run at fixed places after it, and the two spare blocks do nothing.
namespace DelayStage
{
constexpr int count = 6;
enum
{
    saturation = 0,
    spareA = 1,
    feedbackEq = 2,
    ducking = 3,
    spareB = 4,
    pitchBend = 5
};
} // namespace DelayStage

// The delay page's THERMAE section as the engine sees it for one block.
struct ThermaeSettings
{
    // 0 time, 1 mix, 2 tone, 3 regeneration, 4 LFO rate or interval 1, 5 LFO depth or interval 2,
    // 6 glide; all 0..1.
    std::array<float, 7> values { 0.5f, 1.0f, 0.7f, 0.4f, 0.5f, 0.5f, 0.2f };
    // 0 interval-1 step kind, 1 interval-2 step kind, 2 base step kind, 3 LFO wave, 4 hold on
    // interval 1, 5 LFO mode (1) or step mode, 6 slowdown, 7 freeze regeneration.
    std::array<int, 8> options { 0, 2, 0, 1, 0, 0, 0, 0 };
    int runState = 0;

    bool isRunning() const noexcept { return runState != 0; }
};

// Everything the delay reads once per block: the parameter snapshot (percentages already /100 where
// noted), the host transport and the editor's settings copied for this block.
struct DelayBlockParameters
{
    int numSamples = 0;

    int mode = DelayMode::digital;
    bool syncMode = false;
    int noteDivision = 5;
    bool pingPong = false;
    float timeMs = 350.0f;        // delay-time slot value (a playing gesture replaces the parameter)
    float rawTimeMs = 350.0f;     // the parameter itself, ignoring any gesture
    bool timeGesturePlaying = false;
    float feedbackPercent = 40.0f; // 0..100
    float mix = 0.5f;
    float saturation = 0.0f;
    float ducking = 0.0f;
    bool bypassed = false;
    // A choice (mode, sync, note division, ping-pong, drift) has just changed: the engine crossfades
    // to it; at once instead while nothing of the engine is heard.
    bool choicesLanded = false;
    bool choicesAtOnce = false;

    int driftMode = 1;
    float driftPilot = 0.5f, driftRange = 0.5f, driftRate = 0.25f, driftGravity = 0.208f, driftStep1 = 0.408f;

    double bpm = 120.0;
    bool hostPlaying = false;
    double ppqPosition = 0.0;

    ThermaeSettings thermae;
    std::array<int, DelayStage::count> chainOrder { 0, 2, 3, 5, 1, 4 };
    std::array<bool, DelayStage::count> stageBypass {};
};

// What the block part hands back: the targets of the delay's smoothers and the values it publishes.
struct DelayBlockTargets
{
    float timeMs = 350.0f; // also the delay time in force, for the page
    float feedback = 0.16f;
    float mix = 0.5f;
    float saturation = 0.0f;
    float ducking = 0.0f;
    float pitchBendDisplay = 0.0f; // walk output x 10
};

// The delay's smoothed controls for one sample.
struct DelaySmoothedValues
{
    float timeMs = 350.0f, feedback = 0.16f, mix = 0.5f, saturation = 0.0f, ducking = 0.0f;
    // The engine's dip for a choice while it fades (1 otherwise): what the line gives back, and so
    // what is fed back into it, fades with it, and the pitch bend's shifters lag the repeats by a
    // frame, past the end of the dip: what they pass must begin and end without a step. Its power
    // switch does not fade the loop: switched off, the engine rings out on silence.
    float fade = 1.0f;
};
