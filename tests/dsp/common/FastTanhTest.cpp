/*
 * Checks fastTanh against std::tanh on a fine grid, then its exact properties: odd symmetry, zero,
 * tiny inputs, infinities, NaN and the bound of 1 for huge inputs.
 */
#include "dsp/common/FastTanh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST (FastTanh, StaysWithinHalfAMillionthOfTanhEverywhere)
{
    double worst = 0.0;
    for (double x = -30.0; x <= 30.0; x += 1.0e-4)
    {
        const float f = (float) x;
        worst = std::max (worst, std::abs ((double) fastTanh (f) - std::tanh ((double) f)));
    }
    EXPECT_LT (worst, 5.0e-7);
}

TEST (FastTanh, KeepsOddSymmetryLimitsAndNaN)
{
    for (const float x : { 1.0e-6f, 3.0e-4f, 0.01f, 0.5f, 1.0f, 2.5f, 7.0f, 100.0f })
        EXPECT_EQ (fastTanh (-x), -fastTanh (x)) << x;
    EXPECT_EQ (fastTanh (0.0f), 0.0f);
    // tanh x is about x - x^3/3; here the cubic term is near 3e-19, far below float resolution, so
    // the input must come back unchanged.
    EXPECT_EQ (fastTanh (1.0e-6f), 1.0e-6f);
    EXPECT_NEAR (fastTanh (std::numeric_limits<float>::infinity()), 1.0f, 1e-6);
    EXPECT_NEAR (fastTanh (-std::numeric_limits<float>::infinity()), -1.0f, 1e-6);
    EXPECT_TRUE (std::isnan (fastTanh (std::numeric_limits<float>::quiet_NaN())));
    EXPECT_LE (std::abs (fastTanh (1.0e30f)), 1.0f);
}
