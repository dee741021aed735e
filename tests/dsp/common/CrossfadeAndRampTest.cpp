#include "dsp/common/Crossfade.h"
#include "dsp/common/FadeTimes.h"
#include "dsp/common/Ramp.h"
#include "dsp/common/SCurve.h"

#include <gtest/gtest.h>

#include <vector>

// A fade or ramp takes the same time at every rate, lands exactly on its ends and never turns back
// on its way, whichever its shape.
namespace
{
constexpr double rates[] = { 44100.0, 48000.0, 96000.0, 192000.0 };
constexpr double seconds = FadeTime::choiceDip;

// The gains of a whole fade, from snapped off to settled on (or the other way).
std::vector<float> wholeFade (Crossfade& fade, bool on)
{
    fade.snap (! on);
    fade.set (on);
    std::vector<float> gains;
    while (! fade.isSettled() && gains.size() < 1'000'000)
        gains.push_back (fade.next (on));
    return gains;
}
} // namespace

TEST (Crossfade, EveryShapeTakesItsTimeInSecondsAndLandsExactlyWithoutTurningBack)
{
    for (const auto shape : { Crossfade::Shape::sCurve, Crossfade::Shape::line })
        for (const double rate : rates)
        {
            SCOPED_TRACE (testing::Message() << "rate " << rate << (shape == Crossfade::Shape::line ? " line" : " S-curve"));
            Crossfade fade;
            fade.prepare (rate, seconds, shape);
            for (const bool on : { true, false })
            {
                const auto gains = wholeFade (fade, on);
                ASSERT_FALSE (gains.empty());
                EXPECT_NEAR ((double) gains.size() / rate, seconds, 1.0 / rate);
                EXPECT_EQ (gains.back(), on ? 1.0f : 0.0f);
                EXPECT_GT (gains.front(), 0.0f);
                EXPECT_LT (gains.front(), 1.0f);
                for (size_t k = 1; k < gains.size(); ++k)
                    ASSERT_TRUE (on ? gains[k] > gains[k - 1] : gains[k] < gains[k - 1]) << k;
                EXPECT_EQ (fade.isSilent(), ! on);
            }
        }
}

TEST (Crossfade, SettledItPassesExactlyWhatItSwitchesAndStageFadesRunUntilOut)
{
    Crossfade fade;
    fade.prepare (48000.0, FadeTime::stageSwitch, Crossfade::Shape::line);
    fade.snap (true);
    EXPECT_EQ (fade.blend (0.3f, -0.7f), -0.7f);
    EXPECT_EQ (fade.next (true), 1.0f);

    // Turned off, a stage keeps running (advance says so) until its fade is out, then stops.
    int running = 0;
    while (fade.advance (false))
        ++running;
    EXPECT_EQ (running, (int) (FadeTime::stageSwitch * 48000.0) - 1);
    EXPECT_TRUE (fade.isSilent());
    EXPECT_TRUE (fade.advance (true));
    EXPECT_FALSE (fade.isFull());
}

TEST (Ramp, MovesInAStraightLineOverItsTimeAtEveryRateAndRestsOnTheTarget)
{
    for (const double rate : rates)
    {
        SCOPED_TRACE (testing::Message() << "rate " << rate);
        Ramp ramp;
        ramp.prepare (rate, FadeTime::valueGlide);
        ramp.setTarget (0.25f); // the first target is there at once
        EXPECT_FALSE (ramp.isRamping());
        EXPECT_EQ (ramp.next(), 0.25f);

        ramp.setTarget (0.75f);
        std::vector<float> values;
        while (ramp.isRamping())
            values.push_back (ramp.next());
        EXPECT_NEAR ((double) values.size() / rate, FadeTime::valueGlide, 1.0 / rate);
        EXPECT_EQ (values.back(), 0.75f);
        for (size_t k = 1; k < values.size(); ++k)
            ASSERT_GT (values[k], values[k - 1]) << k;
        EXPECT_EQ (ramp.next(), 0.75f);

        ramp.setTarget (0.5f);
        ramp.jumpTo (-1.0f);
        EXPECT_FALSE (ramp.isRamping());
        EXPECT_EQ (ramp.next(), -1.0f);
    }
}

TEST (SCurve, RunsFromZeroToOneFlatAtBothEndsAndSymmetric)
{
    EXPECT_EQ (sCurve (0.0f), 0.0f);
    EXPECT_EQ (sCurve (1.0f), 1.0f);
    EXPECT_EQ (sCurve (0.5), 0.5);
    for (float x = 0.01f; x < 1.0f; x += 0.01f)
    {
        EXPECT_GT (sCurve (x), sCurve (x - 0.01f));
        EXPECT_NEAR (sCurve (x) + sCurve (1.0f - x), 1.0f, 1.0e-6f);
    }
    // Flat at the ends: the first step of a fade is far below its share of the way.
    EXPECT_LT (sCurve (0.01f), 0.001f);
}
