#include "ui/pages/diffusion/FieldNoise.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (FieldNoise, HashStaysInUnitRangeAndValueNoiseMeetsItAtIntegers)
{
    for (int i = -2000; i <= 2000; ++i)
    {
        const auto x = i * 0.37;
        const auto h = hash1D (x);
        ASSERT_GE (h, 0.0) << x;
        ASSERT_LT (h, 1.0) << x;
        EXPECT_DOUBLE_EQ (valueNoise1D ((double) i), hash1D ((double) i)) << i;
    }
}

TEST (FieldNoise, ValueNoiseIsContinuousAndBounded)
{
    // The smoothstep blend of neighbours can move at most 1.5 x its step per unit of x.
    constexpr double step = 1.0e-3;
    for (const auto start : { -50.0, 0.0, 123.4, 2.0e6 })
    {
        auto previous = valueNoise1D (start);
        for (int i = 1; i <= 20000; ++i)
        {
            const auto v = valueNoise1D (start + i * step);
            ASSERT_GE (v, 0.0);
            ASSERT_LE (v, 1.0);
            ASSERT_LE (std::abs (v - previous), 1.5 * step + 1.0e-9) << start + i * step;
            previous = v;
        }
    }
}

TEST (FieldNoise, FlickerStillMovesDaysAfterStartUp)
{
    // The display flickers with valueNoise1D (7 t); t counts seconds since the machine started.
    const double t = 30.0 * 24.0 * 3600.0;
    EXPECT_NE (valueNoise1D (7.0 * t), valueNoise1D (7.0 * (t + 0.033)));
    EXPECT_NE (valueNoise1D (7.0 * (t + 0.033)), valueNoise1D (7.0 * (t + 0.066)));
}
