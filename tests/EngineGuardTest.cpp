#include "dsp/frame/EngineGuard.h"

#include <gtest/gtest.h>

#include <limits>

TEST (EngineGuard, ReplacesInvalidOutputByTheEngineInput)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct { float l, r; bool invalid; } cases[] = {
        { 0.5f, -0.5f, false }, { 8.0f, -8.0f, false }, { 8.01f, 0.0f, true }, { 0.0f, -9.0f, true },
        { nan, 0.0f, true },   { 0.0f, inf, true },     { -inf, nan, true },
    };
    for (const auto& c : cases)
    {
        EngineGuard guard;
        float l = c.l, r = c.r;
        const auto v = guard.check (2, 0.25f, -0.125f, l, r);
        EXPECT_EQ (v.invalid, c.invalid) << c.l << " " << c.r;
        EXPECT_EQ (v.event || ! c.invalid, true);
        if (c.invalid)
        {
            EXPECT_EQ (l, 0.25f);
            EXPECT_EQ (r, -0.125f);
        }
        else
        {
            EXPECT_EQ (l, c.l);
            EXPECT_EQ (r, c.r);
        }
    }
}

TEST (EngineGuard, ReportsJumpsAgainstTheEnginesOwnRunningAverage)
{
    EngineGuard guard;
    float l = 0.05f, r = 0.0f;
    // Below the 0.08 floor: no event.
    EXPECT_FALSE (guard.check (0, 0.0f, 0.0f, l, r).event);

    // 0.5 from 0.05 is above 0.08 and above 4 x the starting average 0.1.
    l = 0.5f;
    auto v = guard.check (0, 0.0f, 0.0f, l, r);
    EXPECT_TRUE (v.event);
    EXPECT_FALSE (v.invalid);
    EXPECT_NEAR (v.jumpL, 0.45f, 1e-6);
    EXPECT_EQ (l, 0.5f); // a jump is reported, not replaced

    // A square wave of 0.3 steps: once the average has learnt the steps they stop counting.
    bool lastCounted = true;
    for (int n = 0; n < 20000; ++n)
    {
        l = (n & 1) ? 0.3f : 0.0f;
        r = 0.0f;
        lastCounted = guard.check (1, 0.0f, 0.0f, l, r).event;
    }
    EXPECT_FALSE (lastCounted);

    // Each engine keeps its own history: engine 3 still starts from 0 with its average at 0.1.
    l = 0.5f;
    r = 0.0f;
    EXPECT_TRUE (guard.check (3, 0.0f, 0.0f, l, r).event);
}

TEST (EngineGuard, NonFiniteOutputDoesNotPoisonTheAverages)
{
    EngineGuard guard;
    float l = std::numeric_limits<float>::quiet_NaN(), r = 0.0f;
    guard.check (4, 0.0f, 0.0f, l, r);
    for (int n = 0; n < 10; ++n)
    {
        l = r = 0.0f;
        guard.check (4, 0.0f, 0.0f, l, r);
    }
    l = 0.5f;
    EXPECT_TRUE (guard.check (4, 0.0f, 0.0f, l, r).event);
    l = 0.5f;
    EXPECT_FALSE (guard.check (4, 0.0f, 0.0f, l, r).event);
}
