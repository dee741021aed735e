#include "dsp/texture/TextureLevelCurve.h"

#include <gtest/gtest.h>

#include <cmath>

// The segments stand in for the direct curve inside the character stage: across every gain the
// stage can reach they must stay within the direct form's own rounding.
TEST (TextureLevelCurve, FollowsTheDirectCurveAcrossTheWholeRange)
{
    const auto& curve = TextureLevelCurve::get();
    float worst = 0.0f, worstGain = 0.0f;
    for (float gain = 0.05f; gain <= 1.5f; gain = std::nextafter (gain, 2.0f) + gain * 1.0e-6f)
    {
        const float error = std::abs (curve (gain) - TextureLevelCurve::direct (gain));
        if (error > worst)
        {
            worst = error;
            worstGain = gain;
        }
    }
    EXPECT_LT (worst, 2.5e-7f) << "at gain " << worstGain;
    EXPECT_EQ (curve (1.0f), TextureLevelCurve::direct (1.0f));
}
