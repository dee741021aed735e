/*
 * Checks the bar animation: a target for each bar as a function of the clock, and a step that
 * returns a new state with the clock moved on and the shown heights moved part of the way to their
 * targets. The same bar and clock give the same target, so a test can recompute what a step used.
 */
#include "ui/pages/delay/TriggerActivity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST (TriggerActivity, TargetsStayInRange)
{
    // Bar 0 at time 0 worked by hand: 0.7 m e^-1.28 + 0.8 b + 0.5 d e^-6.75 + 0.02.
    EXPECT_NEAR (triggerActivityTarget (0, 0.0f), 0.511284f, 1.0e-5f);

    float lowest = 1.0f, highest = 0.0f;
    for (float c = 0.0f; c < 120.0f; c += 0.037f)
        for (int i = 0; i < TriggerActivity::numBars; ++i)
        {
            const float t = triggerActivityTarget (i, c);
            lowest = std::min (lowest, t);
            highest = std::max (highest, t);
        }
    EXPECT_GE (lowest, 0.01f);
    EXPECT_LE (highest, 0.92f);
    EXPECT_EQ (lowest, 0.01f) << "the floor is reached";
    EXPECT_EQ (highest, 0.92f) << "the ceiling is reached";
    EXPECT_EQ (triggerActivityTarget (3, std::numeric_limits<float>::quiet_NaN()), 0.01f);
}

TEST (TriggerActivity, StepChasesTheTargets)
{
    TriggerActivity state;
    const auto next = stepTriggerActivity (state, 0.016f);
    EXPECT_FLOAT_EQ (next.clock, 0.016f);
    EXPECT_EQ (state.clock, 0.0f) << "the state passed in is left alone";

    int rising = 0, falling = 0;
    for (int i = 0; i < TriggerActivity::numBars; ++i)
    {
        const float t = triggerActivityTarget (i, 0.016f);
        EXPECT_EQ (next.target[(size_t) i], t);
        // Bars start at 0.05 and rise faster than they fall: a target of 0.5 shows 0.05 + 0.45 x
        // 0.45 = 0.2525 after one step.
        const float rate = t > 0.05f ? 0.45f : 0.12f;
        EXPECT_FLOAT_EQ (next.shown[(size_t) i], 0.05f + (t - 0.05f) * rate) << i;
        (t > 0.05f ? rising : falling)++;
    }
    // Without both kinds of bar, one of the two rates would go untested.
    EXPECT_GT (rising, 0);
    EXPECT_GT (falling, 0);

    // Many ticks later the shown bars sit close to their targets' range.
    for (int tick = 0; tick < 1000; ++tick)
        state = stepTriggerActivity (state, 0.016f);
    for (const float v : state.shown)
        EXPECT_TRUE (v >= 0.01f && v <= 0.92f);
}

TEST (TriggerActivity, ClockWrapsInsteadOfGrowing)
{
    TriggerActivity state;
    // A step of 0.016 goes 0.006 past the wrap, and that remainder is kept, not lost to a restart
    // at zero.
    state.clock = TriggerActivity::clockWrap - 0.01f;
    EXPECT_NEAR (stepTriggerActivity (state, 0.016f).clock, 0.006f, 1.0e-3f);
    EXPECT_EQ (stepTriggerActivity (state, std::numeric_limits<float>::quiet_NaN()).clock, 0.0f);
}
