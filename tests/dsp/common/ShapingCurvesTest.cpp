#include "dsp/common/ShapingCurves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

TEST (ShapingCurves, SoftKneeLimitPassesBelowTheThresholdAndSaturatesAbove)
{
    EXPECT_EQ (softKneeLimit (0.5f, 0.6f), 0.5f);
    EXPECT_EQ (softKneeLimit (-0.6f, 0.6f), -0.6f);
    EXPECT_NEAR (softKneeLimit (-2.0f, 0.5f), -0.97511f, 1.0e-5f);
    EXPECT_NEAR (softKneeLimit (2.0f, 0.5f), 0.97511f, 1.0e-5f);

    // Continuous at the knee, rising, and never beyond threshold + 0.5.
    float previous = softKneeLimit (0.0f, 0.4f);
    for (float x = 0.0f; x < 50.0f; x += 0.01f)
    {
        const float y = softKneeLimit (x, 0.4f);
        ASSERT_GE (y, previous) << x;
        ASSERT_LE (y, 0.9f) << x;
        ASSERT_EQ (softKneeLimit (-x, 0.4f), -y) << x;
        previous = y;
    }
    EXPECT_NEAR (softKneeLimit (0.40001f, 0.4f), 0.4f, 1.0e-4f);
    EXPECT_NEAR (softKneeLimit (100.0f, 0.4f), 0.9f, 1.0e-6f);
}

TEST (ShapingCurves, DriveStaysWithinItsLimitsAndIsOffBelowATenthOfAPercent)
{
    for (float x : { -3.0f, -0.99f, 0.2f, 1.7f })
        EXPECT_EQ (applyDrive (x, 0.0009f), x);

    for (float amount : { 0.001f, 0.1f, 0.5f, 1.0f })
    {
        float previous = applyDrive (-100.0f, amount);
        for (float x = -100.0f; x <= 100.0f; x += 0.05f)
        {
            const float y = applyDrive (x, amount);
            ASSERT_LE (std::abs (y), 0.95f) << x << " " << amount;
            ASSERT_GE (y, previous) << x << " " << amount;
            ASSERT_NEAR (applyDrive (-x, amount), -y, 1.0e-7f) << x << " " << amount;
            previous = y;
        }
    }

    // More drive means more gain on quiet signals.
    EXPECT_GT (applyDrive (0.05f, 1.0f), applyDrive (0.05f, 0.2f));
    EXPECT_GT (applyDrive (0.05f, 0.2f), 0.05f);
}

// The saturation curve as the delay's SATURATION stage should sound: the curve's own equation,
// evaluated in double, at a spread of inputs and amounts.
TEST (ShapingCurves, DriveFollowsItsCurveAtEveryAmount)
{
    const auto reference = [] (double x, double a)
    {
        const double g = (1.0 + 5.0 * a) * x;
        const double u = g + 0.15 * a * g * std::abs (g);
        const double t = std::tanh (u);
        return std::clamp (t / (1.0 + std::abs (t) * a) / (1.0 + 1.5 * a), -0.95, 0.95);
    };
    for (const double a : { 0.001, 0.05, 0.25, 0.5, 0.75, 1.0 })
        for (const double x : { -2.0, -0.8, -0.3, -0.05, 0.0, 0.01, 0.1, 0.4, 0.9, 3.0 })
        {
            EXPECT_NEAR (applyDrive ((float) x, (float) a), reference (x, a), 2.0e-6) << "x " << x << ", amount " << a;
            float lanes[4];
            applyDrive (Float4::fill ((float) x), (float) a).store (lanes);
            EXPECT_NEAR (lanes[3], reference (x, a), 2.0e-6) << "lanes, x " << x << ", amount " << a;
        }

    // A few values worked by hand, so that the reference itself is pinned.
    EXPECT_NEAR (applyDrive (0.1f, 0.5f), 0.16793, 1.0e-5); // u = 0.35 + 0.0092, tanh 0.3445, / 1.1722 / 1.75
    EXPECT_NEAR (applyDrive (-0.1f, 0.5f), -0.16793, 1.0e-5);
    EXPECT_NEAR (applyDrive (1.0f, 1.0f), 0.2, 1.0e-6);       // tanh (11.4) = 1, / 2 / 2.5
}
