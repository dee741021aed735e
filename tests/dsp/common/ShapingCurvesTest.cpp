#include "dsp/common/ShapingCurves.h"

#include <gtest/gtest.h>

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
