#include "dsp/harmonic/VowelMotion.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (VowelMotion, WithoutMotionThePointIsTheVowelControls)
{
    VowelMotion motion;
    VowelMotion::Controls c;
    c.vowelPosition = 0.3f;
    c.vowelDepth = 0.8f;
    c.spin = 1.0f;
    c.angleDegrees = 90.0f;
    for (int block = 0; block < 10; ++block)
    {
        const auto p = motion.advance (c, 512, 48000.0);
        EXPECT_FLOAT_EQ (p.x, 0.3f);
        EXPECT_FLOAT_EQ (p.y, 0.8f);
    }
    c.vowelPosition = 1.4f;
    EXPECT_FLOAT_EQ (motion.advance (c, 512, 48000.0).x, 1.0f);
}

TEST (VowelMotion, CircleTurnsAtItsRateAndRestartsOnRequest)
{
    VowelMotion motion;
    VowelMotion::Controls c;
    c.mode = VowelMotion::circle;
    c.rate = 1.0f; // 0.8 cycles per second
    c.width = c.height = 1.0f;

    // A quarter cycle: the point has moved from (0.5 + 0.5, 0) toward (0.5, 0.5).
    const auto quarter = motion.advance (c, 15000, 48000.0);
    EXPECT_NEAR (quarter.cycle, 0.25f, 1.0e-4f);
    EXPECT_NEAR (quarter.x, 0.5f, 1.0e-3f);
    EXPECT_NEAR (quarter.y, 0.5f, 1.0e-3f);

    c.reset = true;
    const auto restarted = motion.advance (c, 0, 48000.0);
    EXPECT_FLOAT_EQ (restarted.cycle, 0.0f);
    EXPECT_FLOAT_EQ (restarted.x, 1.0f);
}

TEST (VowelMotion, AngleRotatesTheFigure)
{
    VowelMotion motion;
    VowelMotion::Controls c;
    c.mode = VowelMotion::sway;
    c.rate = 1.0f;
    c.width = 1.0f;
    c.angleDegrees = 90.0f;
    const auto p = motion.advance (c, 15000, 48000.0); // sway at its right end
    EXPECT_NEAR (p.x, 0.5f, 1.0e-3f);
    EXPECT_NEAR (p.y, 0.5f, 1.0e-3f);
    EXPECT_NEAR (p.rotation, 1.5707963f, 1.0e-6f);
}
