/*
 * Checks the length of a bar in samples at a given tempo, then the per-block values derived from
 * raw controls, which carry that bar length and a capped capture length.
 */
#include "dsp/common/BarLength.h"
#include "dsp/mood/MoodChopBlock.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (BarLength, FollowsTheHostTempo)
{
    EXPECT_EQ (samplesPerBar (48000.0, 120.0), 96000);
    EXPECT_EQ (samplesPerBar (48000.0, 20.0), 576000);
    EXPECT_EQ (samplesPerBar (44100.0, 300.0), 35280);
    EXPECT_EQ (samplesPerBar (48000.0, 0.0), 96000);  // no tempo counts as 120
    // Four beats last 240 / 999 s, or 1921.92 samples here: the fraction is dropped, not rounded.
    EXPECT_EQ (samplesPerBar (8000.0, 999.0), 1921);
    // The tempo alone gives 240 samples, so the 1024 minimum applies.
    EXPECT_EQ (samplesPerBar (1000.0, 999.0), 1024);
}

TEST (MoodChopBlock, DerivesItsValuesFromControlsAndTempo)
{
    MoodChopBlock::Controls c;
    c.wetMode = 7;
    c.damp = 100.0f;
    c.width = 150.0f;
    c.shape = 0.0f;
    c.spread = 140.0f;
    const auto b = MoodChopBlock::make (c, 48000.0, 120.0);
    EXPECT_EQ (b.wetSubMode, 2);
    // Full damp is a one-pole coefficient for 600 Hz, so it depends on the rate.
    EXPECT_NEAR (b.dampCoefficient, 1.0f - std::exp (-6.2831853f * 600.0f / 48000.0f), 1.0e-6f);
    EXPECT_FLOAT_EQ (b.width, 2.0f);
    EXPECT_FLOAT_EQ (b.shape, 0.06f);
    EXPECT_FLOAT_EQ (b.spread, 1.0f);
    EXPECT_EQ (b.samplesPerBar, 96000);
    EXPECT_EQ (b.captureLength, 96000);

    // A 12-second bar of 576000 samples, cut to 4 * 48000.
    EXPECT_EQ (MoodChopBlock::make (c, 48000.0, 20.0).captureLength, 192000);
    // Four seconds of a bar at any rate, not 192000 samples.
    EXPECT_EQ (MoodChopBlock::make (c, 192000.0, 60.0).captureLength, 768000);
    EXPECT_EQ (MoodChopBlock::make (c, 96000.0, 20.0).captureLength, 384000);
    EXPECT_EQ (MoodChopBlock::make (c, 44100.0, 300.0).samplesPerBar, 35280);

    float l = 1.0f, r = 0.0f;
    // Width 0 leaves both channels at their mean, (1 + 0) / 2.
    MoodChopBlock::applyWidth (l, r, 0.0f);
    EXPECT_FLOAT_EQ (l, 0.5f);
    EXPECT_FLOAT_EQ (r, 0.5f);
}
