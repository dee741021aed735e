#include "dsp/harmonic/VowelMotion.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// Another figure takes over from wherever the point stands, also partway through an earlier
// takeover, and then moves exactly as that figure does from the start.
TEST (VowelMotion, ANewFigureTakesOverWithoutAJump)
{
    VowelMotion motion, wandering;
    VowelMotion::Controls c;
    c.mode = VowelMotion::circle;
    c.rate = 1.0f;
    c.width = c.height = 1.0f;
    c.vowelDepth = 0.5f;
    auto last = motion.advance (c, 4000, 48000.0);
    const auto fresh = [&c] (int mode) { auto d = c; d.mode = mode; return d; };
    wandering.advance (fresh (VowelMotion::wander), 4000, 48000.0);

    // Off halfway through the takeover, then the wander.
    float largest = 0.0f;
    for (int block = 0; block < 40; ++block)
    {
        c.mode = block < 3 ? VowelMotion::off : VowelMotion::wander;
        const auto p = motion.advance (c, 512, 48000.0);
        largest = std::max ({ largest, std::abs (p.x - last.x), std::abs (p.y - last.y) });
        last = p;
        const auto q = wandering.advance (fresh (VowelMotion::wander), 512, 48000.0);
        if (block >= 20)
        {
            EXPECT_EQ (p.x, q.x) << block;
            EXPECT_EQ (p.y, q.y) << block;
        }
    }
    // Cut over, the point would jump by more than 0.3 at each change; the figures themselves move
    // under 0.05 a block.
    EXPECT_LT (largest, 0.15f);
}
