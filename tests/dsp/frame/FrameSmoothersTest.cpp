/*
 * Checks where the frame's smoothers start, how long they take to reach a target and that
 * advancing them in runs changes nothing. The order of calls is the same throughout: reset with
 * the sample rate, setTarget, beginBlock, then advanceRun (n), after which at (index, k) gives the
 * value at sample k of that run. Smoothers from firstHarmonic on are read through harmonic()
 * instead.
 */
#include "dsp/frame/FrameSmoothers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST (FrameSmoothers, PrepareLandsEverySmootherOnItsStartValue)
{
    FrameSmoothers s;
    s.reset (48000.0);
    s.beginBlock();
    s.advanceRun (1);
    EXPECT_EQ (s.at (Smooth::delayTime, 0), 350.0f);
    EXPECT_EQ (s.at (Smooth::feedback, 0), 0.4f);
    EXPECT_EQ (s.at (Smooth::textureMix, 0), 1.0f);
    EXPECT_EQ (s.harmonic (Smooth::harmFixed3).getCurrentValue(), 0.3f);
}

TEST (FrameSmoothers, MoodStartValuesAreFractionsLikeTheirTargets)
{
    // On the 0..100 scale the wet mix would start at 35 (x35 gain) and ramp down after a prepare.
    FrameSmoothers s;
    s.reset (44100.0);
    s.beginBlock();
    s.advanceRun (1);
    const struct { int index; float start; } cases[] = {
        { Smooth::moodClock, 1.0f }, { Smooth::moodModify, 0.3f }, { Smooth::moodLength, 0.5f },
        { Smooth::moodWetMix, 0.35f }, { Smooth::moodWetTime, 0.5f }, { Smooth::moodWetAmount, 0.2f },
        { Smooth::moodTone, 0.75f }, { Smooth::moodFixed, 1.0f },
    };
    for (const auto& c : cases)
        EXPECT_EQ (s.at (c.index, 0), c.start) << c.index;
}

TEST (FrameSmoothersRamp, ReachesItsTargetAfterItsRampTime)
{
    const struct { int index; float rampSeconds; } cases[] = {
        { Smooth::delayTime, 0.08f }, { Smooth::delayMix, 0.02f }, { Smooth::diffusionMix, 0.05f },
        { Smooth::texSwell, 0.2f }, { Smooth::moodWetMix, 0.03f },
    };
    for (const auto& c : cases)
    {
        FrameSmoothers s;
        s.reset (48000.0);
        const float start = FrameSmoothers::setting (c.index).startValue;
        s.setTarget (c.index, start + 1.0f);
        s.beginBlock();
        // For delayMix, 0.02 s at 48 kHz is 960 steps: from 0.5 it should be near 1.0 after 480
        // and land on 1.5 after 960. The second loop counts from steps / 2 up to steps, so an odd
        // total loses no step.
        const int steps = (int) (c.rampSeconds * 48000.0f);
        for (int n = 0; n < steps / 2; ++n)
            s.advanceRun (1);
        EXPECT_NEAR (s.at (c.index, 0), start + 0.5f, 0.05f) << c.index;
        for (int n = steps / 2; n < steps; ++n)
            s.advanceRun (1);
        EXPECT_FLOAT_EQ (s.at (c.index, 0), start + 1.0f) << c.index;
    }
}

// Runs of every length, with smoothers settling part-way through a run.
TEST (FrameSmoothersRamp, RunsGiveTheSameValuesAsAdvancingEverySmootherPerSample)
{
    FrameSmoothers s;
    s.reset (44100.0);
    std::array<juce::SmoothedValue<float>, Smooth::firstHarmonic> reference;
    for (int i = 0; i < Smooth::firstHarmonic; ++i)
    {
        reference[(size_t) i].reset (44100.0, FrameSmoothers::setting (i).rampSeconds);
        reference[(size_t) i].setCurrentAndTargetValue (FrameSmoothers::setting (i).startValue);
    }

    juce::Random random (11);
    for (int block = 0; block < 200; ++block)
    {
        for (int i = 0; i < Smooth::firstHarmonic; ++i)
            if (random.nextFloat() < 0.1f)
            {
                // At 44.1 kHz the shortest ramp, 0.02 s, lasts 882 samples, longer than the
                // longest block of 700. Ramps therefore carry over from block to block, and new
                // targets also arrive in the middle of one.
                const float target = random.nextFloat() * 2.0f;
                s.setTarget (i, target);
                reference[(size_t) i].setTargetValue (target);
            }
        s.beginBlock();
        const int length = 1 + random.nextInt (700);
        for (int start = 0; start < length; start += FrameSmoothers::runLength)
        {
            const int n = std::min (FrameSmoothers::runLength, length - start);
            s.advanceRun (n);
            // Each reference takes exactly one step per sample, in the same order as the run's
            // positions, so the two stay in step across runs and blocks. The match has to be
            // exact, not merely close.
            for (int k = 0; k < n; ++k)
                for (int i = 0; i < Smooth::firstHarmonic; ++i)
                    ASSERT_EQ (s.at (i, k), reference[(size_t) i].getNextValue()) << block << " " << start + k << " " << i;
        }
    }
}

// A non-finite target would leave the smoother NaN for its whole ramp: it is not taken.
TEST (FrameSmoothersRamp, NonFiniteTargetsAreNotTaken)
{
    for (float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        FrameSmoothers s;
        s.reset (48000.0);
        s.setTarget (Smooth::texWarp, 0.5f);
        s.setTarget (Smooth::harmDecay, 0.2f);
        // The bad target comes after a good one, so refusing it must leave 0.5 and 0.2 in place
        // instead of going back to the start values.
        s.setTarget (Smooth::texWarp, bad);
        s.setTarget (Smooth::harmDecay, bad);
        s.beginBlock();
        s.advanceRun (FrameSmoothers::runLength);
        EXPECT_EQ (s.harmonic (Smooth::texWarp).getTargetValue(), 0.5f);
        EXPECT_EQ (s.harmonic (Smooth::harmDecay).getTargetValue(), 0.2f);
        for (int k = 0; k < FrameSmoothers::runLength; ++k)
            ASSERT_TRUE (std::isfinite (s.at (Smooth::texWarp, k))) << k;
    }
}
