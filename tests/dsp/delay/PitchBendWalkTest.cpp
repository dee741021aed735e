#include "dsp/delay/PitchBendWalk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace
{
// The set of intervals (absolute semitones) the walk holds over a long free-running stretch.
std::set<int> heldIntervals (float range)
{
    PitchBendWalk walk;
    walk.setSeed (77);
    PitchBendWalk::Settings s;
    s.pilot = 1.0f; // FREE
    s.range = range;
    s.rate = 1.0f;
    std::set<int> held;
    for (int block = 0; block < 200000; ++block)
    {
        const float out = walk.advance (s, 0.01);
        const float rounded = std::round (out);
        if (out != 0.0f && std::abs (out - rounded) < 1e-6f)
            held.insert ((int) std::abs (rounded));
    }
    return held;
}
} // namespace

TEST (PitchBendWalk, RangeOpensFifthsThenOctaves)
{
    EXPECT_EQ (heldIntervals (0.0f), (std::set<int> { 5 }));
    EXPECT_EQ (heldIntervals (0.2f), (std::set<int> { 5 }));  // below 1.5/7
    EXPECT_EQ (heldIntervals (0.3f), (std::set<int> { 5, 7 }));
    EXPECT_EQ (heldIntervals (0.92f), (std::set<int> { 5, 7 })); // below 6.5/7
    EXPECT_EQ (heldIntervals (0.95f), (std::set<int> { 5, 7, 12 }));
}

TEST (PitchBendWalk, GlidesHoldsForASecondAndReturns)
{
    PitchBendWalk walk;
    walk.setSeed (3);
    PitchBendWalk::Settings s;
    s.pilot = 0.0f; // SYNC: every crossing of the beat division triggers
    s.rate = 1.0f;  // division 0.25 beats
    s.gravity = 1.0f; // glide 0.03 s
    s.range = 0.0f;
    s.hostPlaying = true;

    s.ppqPosition = 0.1;
    EXPECT_EQ (walk.advance (s, 0.01), 0.0f); // same division index as the reset state
    s.ppqPosition = 0.3;
    walk.advance (s, 0.01); // new index: triggered, 0.01 s into a 0.03 s glide
    EXPECT_NEAR (std::abs (walk.getOutput()), 5.0f / 3.0f, 1e-4);

    // 0.03 s glide + 1 s hold + 0.03 s return, in 10 ms blocks.
    int blocks = 1;
    while (walk.isActive() && blocks < 1000)
    {
        walk.advance (s, 0.01);
        ++blocks;
    }
    EXPECT_NEAR (blocks, 107, 1);
    EXPECT_EQ (walk.getOutput(), 0.0f);

    // Switching the bend off ends a bend at once.
    s.ppqPosition = 0.6;
    walk.advance (s, 0.01);
    ASSERT_TRUE (walk.isActive());
    s.driftMode = 0;
    EXPECT_EQ (walk.advance (s, 0.01), 0.0f);
    EXPECT_FALSE (walk.isActive());
}
