#include "dsp/frame/FrameSmoothers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

// Every smoother of the frame: where it starts after a prepare and how long it takes to reach a new
// target. The processor lands each on its control in the first block, so start values matter only
// to a smoother used on its own; ramp times set how fast a knob answers. Both are easy to lose when
// the smoothers are reworked for speed.
namespace
{
struct SmootherRow
{
    int index;
    float rampSeconds;
    float startValue;
};

// Mood start values are the fractions their targets use (35 % wet mix starts at 0.35).
constexpr SmootherRow smootherTable[] = {
    { Smooth::delayTime, 0.08f, 350.0f }, { Smooth::feedback, 0.02f, 0.4f }, { Smooth::delayMix, 0.02f, 0.5f },
    { Smooth::saturation, 0.02f, 0.0f }, { Smooth::ducking, 0.02f, 0.0f },
    { Smooth::diffusionMix, 0.05f, 0.0f },
    { Smooth::texSwell, 0.2f, 0.3f }, { Smooth::texWarp, 0.2f, 0.15f }, { Smooth::texDarkness, 0.2f, 0.3f },
    { Smooth::texCharacter, 0.2f, 0.25f }, { Smooth::texWidenRate, 0.2f, 0.2f }, { Smooth::texFlangManual, 0.2f, 0.42f },
    { Smooth::texFlangRate, 0.2f, 0.24f }, { Smooth::texFlangDepth, 0.2f, 0.33f }, { Smooth::texFlangRes, 0.2f, 0.2f },
    { Smooth::texBloomOpen, 0.2f, 0.0f }, { Smooth::texBloomShimmer, 0.2f, 0.5f },
    { Smooth::texFixed0, 0.2f, 1.0f }, { Smooth::texFixed1, 0.2f, 0.5f }, { Smooth::texFixed2, 0.2f, 0.35f },
    { Smooth::texFixed3, 0.2f, 1.0f }, { Smooth::textureMix, 0.2f, 1.0f },
    { Smooth::moodClock, 0.03f, 1.0f }, { Smooth::moodModify, 0.03f, 0.3f }, { Smooth::moodLength, 0.03f, 0.5f },
    { Smooth::moodWetMix, 0.03f, 0.35f }, { Smooth::moodWetTime, 0.03f, 0.5f }, { Smooth::moodWetAmount, 0.03f, 0.2f },
    { Smooth::moodTone, 0.03f, 0.75f }, { Smooth::moodFixed, 0.03f, 1.0f },
    { Smooth::globalMix, 0.02f, 1.0f }, { Smooth::outputGain, 0.02f, 1.0f }, { Smooth::spare2, 0.03f, 30.0f },
    { Smooth::spare3, 0.03f, 20.0f }, { Smooth::spare4, 0.03f, 15.0f },
    { Smooth::harmDensity, 0.03f, 0.5f }, { Smooth::harmTexVolume, 0.03f, 1.0f }, { Smooth::harmTexTone, 0.03f, 1.0f },
    { Smooth::harmMovement, 0.03f, 0.4f }, { Smooth::harmFixed0, 0.03f, 0.5f }, { Smooth::harmDecay, 0.03f, 0.5f },
    { Smooth::harmFixed1, 0.03f, 0.6f }, { Smooth::harmFixed2, 0.03f, 0.0f }, { Smooth::harmShimmer, 0.03f, 0.0f },
    { Smooth::harmTone, 0.03f, 0.0f }, { Smooth::harmFixed3, 0.03f, 0.3f },
};

// The value a smoother gives at its next sample, whichever side of the frame advances it.
float nextValue (FrameSmoothers& s, int index)
{
    if (index >= Smooth::firstHarmonic)
        return s.harmonic (index).getNextValue();
    s.advanceRun (1);
    return s.at (index, 0);
}
} // namespace

TEST (FrameSmootherTable, EverySmootherStartsAtItsValueAndRampsInItsTime)
{
    static_assert (std::size (smootherTable) == Smooth::count, "one row per smoother");
    constexpr double rate = 48000.0;

    for (const auto& row : smootherTable)
    {
        FrameSmoothers s;
        s.reset (rate);
        s.beginBlock();
        EXPECT_EQ (nextValue (s, row.index), row.startValue) << "smoother " << row.index;

        const float target = row.startValue + 1.0f;
        s.setTarget (row.index, target);
        s.beginBlock();
        int samples = 0;
        while (nextValue (s, row.index) != target && samples < 20000)
            ++samples;
        const int expected = (int) std::lround (row.rampSeconds * rate) - 1; // the last step lands on it
        EXPECT_NEAR (samples, expected, 1) << "smoother " << row.index;
    }
}
