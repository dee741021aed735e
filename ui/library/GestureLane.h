#pragma once

#include <juce_core/juce_core.h>

class HoloSlider;

// One recorded knob movement: normalised values, one per editor tick. The editor's own lanes hold
// 600; the diffusion, harmonic and texture pages record at half the length.
template <size_t capacity>
struct GestureLaneRecord
{
    static constexpr int maxSamples = (int) capacity;

    float samples[capacity] {};
    int count = 0;
    double playhead = 0.0;
    bool hasGesture = false;
    bool touched = false;
    float startValue = 0.0f;
    float storedValue = 0.0f;
};

using GestureLane = GestureLaneRecord<600>;
using PanelGestureLane = GestureLaneRecord<300>;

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
