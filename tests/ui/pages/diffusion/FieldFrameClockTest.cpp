/*
 * Feeds one clock a run of times in order, since each step is measured from an earlier tick: going
 * back to 4.5 gives 0 but becomes the new base, while NaN gives 0 and leaves 4.6 as the base for
 * 4.65.
 */
#include "ui/pages/diffusion/FieldFrameClock.h"

#include <gtest/gtest.h>

#include <limits>

TEST (FieldFrameClock, StepsAreHeldToATenthOfASecond)
{
    struct Tick
    {
        double now;
        float step;
    };
    FieldFrameClock clock;
    for (const auto& tick : { Tick { 0.0, 0.033f }, Tick { 0.02, 0.02f }, Tick { 5.0, 0.1f }, Tick { 4.5, 0.0f },
                              Tick { 4.6, 0.1f }, Tick { 4.6, 0.0f },
                              Tick { std::numeric_limits<double>::quiet_NaN(), 0.0f }, Tick { 4.65, 0.05f } })
        EXPECT_NEAR (clock.advance (tick.now), tick.step, 1.0e-5f) << tick.now;
}
