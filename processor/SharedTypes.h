#pragma once

#include "dsp/common/Relaxed.h"

// One band of the delay engine's feedback EQ: {frequency Hz, gain dB, Q, type, slope, spare,
// enabled (above 0.5 = on)}. The editor writes bands and then bumps feedbackEqVersion.
struct FeedbackEqBand
{
    Relaxed<float> frequency, gainDb, q, type, slope, spare, enabled;
};

// One note of the harmonic pattern, on a 192-step cycle.
struct HarmPatternNote
{
    Relaxed<int> voice { 0 }, startStep { 0 }, length { 1 }, amount { 100 };
};
