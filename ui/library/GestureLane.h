#pragma once

#include <juce_core/juce_core.h>

class HoloSlider;

// One recorded knob movement of the editor's own lanes: normalised values, one per editor tick.
struct GestureLane
{
    static constexpr int maxSamples = 600;

    float samples[maxSamples] {};
    int count = 0;
    double playhead = 0.0;
    bool hasGesture = false;
    bool touched = false;
    float startValue = 0.0f;
    float storedValue = 0.0f;
};

// The same record for the diffusion, harmonic and texture pages, which record at half the length.
struct PanelGestureLane
{
    static constexpr int maxSamples = 300;

    float samples[maxSamples] {};
    int count = 0;
    double playhead = 0.0;
    bool hasGesture = false;
    bool touched = false;
    float startValue = 0.0f;
    float storedValue = 0.0f;
};

// What an editor lane records: its parameter, the knob that shows it, the processor slot that plays
// it and the engine whose GESTURE control records it (0 delay, 1 mood, 2 chop, 4 none).
struct GestureLaneBinding
{
    static constexpr int noEngine = 4;

    juce::String parameterId;
    HoloSlider* knob = nullptr;
    int slot = -1;
    int engineType = noEngine;
};
