/*
 * Runs audio through the stereo EQ filter and checks its gain at rest, its behaviour while the
 * bands change, and its recovery from bad input or a reset. filterFor() makes a filter and sets
 * its bands before the first sample; each processSample() call then changes a left and right
 * sample in place. Gains are measured with sines and held against the biquad design from
 * makeFeedbackEqCoeffs(). The glide, reset and recovery tests run several filters side by side on
 * the same input, since their state depends on everything played so far.
 */
#include "dsp/delay/FeedbackEqFilter.h"
#include "helpers/WaveBend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <vector>

namespace
{
constexpr double eqRate = 48000.0;
constexpr double eqTwoPi = 6.283185307179586;

// Fills the set from slot 0 and leaves the remaining slots value-initialised. The number of bands
// is not checked, so a list must not be longer than the set.
FeedbackEqBandSet bandSet (std::initializer_list<FeedbackEqBandValues> enabledBands)
{
    FeedbackEqBandSet bands {};
    size_t i = 0;
    for (const auto& b : enabledBands)
        bands[i++] = b;
    return bands;
}

FeedbackEqFilter filterFor (const FeedbackEqBandSet& bands, double rate = eqRate)
{
    FeedbackEqFilter filter;
    filter.setBands (bands, rate);
    return filter;
}

// Steady-state gain in dB of a sine through the filter, per channel.
std::pair<double, double> measuredGainDb (const FeedbackEqBandSet& bands, double leftHz, double rightHz,
                                          double rate = eqRate)
{
    auto filter = filterFor (bands, rate);
    // One second is played and only the second half is measured, after the start-up transient has
    // died down. The even whole-number frequencies used by the tests fit whole cycles into that
    // half second, so no partial cycle skews the sums.
    const int length = (int) rate, settle = length / 2;
    double inL = 0, inR = 0, outL = 0, outR = 0;
    for (int n = 0; n < length; ++n)
    {
        const float xl = (float) std::sin (eqTwoPi * leftHz * n / rate);
        const float xr = (float) std::sin (eqTwoPi * rightHz * n / rate);
        float l = xl, r = xr;
        filter.processSample (l, r);
        if (n >= settle)
        {
            inL += xl * xl;
            inR += xr * xr;
            outL += l * l;
            outR += r * r;
        }
    }
    // These are energy ratios, so the factor is 10 where an amplitude ratio would take 20.
    return { 10.0 * std::log10 (outL / inL), 10.0 * std::log10 (outR / inR) };
}

// The band's biquad design, in dB at one frequency: what the delay's EQ sounded like before it glided.
double biquadResponseDb (const FeedbackEqBandValues& band, double frequency, double rate)
{
    const auto c = makeFeedbackEqCoeffs (band, (float) rate);
    if (! c.enabled)
        return 0.0;
    const auto z = std::polar (1.0, -eqTwoPi * frequency / rate);
    const auto h = ((double) c.b0 + (double) c.b1 * z + (double) c.b2 * z * z)
                   / (1.0 + (double) c.a1 * z + (double) c.a2 * z * z);
    return 20.0 * std::log10 (std::abs (h)) * c.stages;
}

// The second sine advances 0.9 radians per sample, about 6875 Hz at 48 kHz, so the signal has both
// low and high content. Its peak cannot exceed 0.7.
std::vector<float> testSignal (int length)
{
    std::vector<float> x ((size_t) length);
    for (int n = 0; n < length; ++n)
        x[(size_t) n] = 0.5f * (float) std::sin (eqTwoPi * 440.0 * n / eqRate) + 0.2f * (float) std::sin (n * 0.9);
    return x;
}

// One band of each type, 0 to 5. The low cut with Q 12 runs four stages and the high cut with Q
// 4.2 runs two, so multi-stage state is exercised too.
const FeedbackEqBandSet busyEq = bandSet ({
    { 500, 6, 1, 0, 0, 0, 1 },     { 120, -4, 0.7f, 1, 0, 0, 1 }, { 6000, 3, 0.7f, 2, 0, 0, 1 },
    { 60, 0, 12, 3, 0, 0, 1 },     { 9000, 0, 4.2f, 4, 0, 0, 1 }, { 2500, 0, 3, 5, 0, 0, 1 },
});

// All six bands are switched on but have 0 dB of gain, which is a different case from bands that
// are off.
const FeedbackEqBandSet flatEq = bandSet ({
    { 70, 0, 1, 0, 0, 0, 1 },   { 200, 0, 1, 0, 0, 0, 1 },  { 550, 0, 1, 0, 0, 0, 1 },
    { 1500, 0, 1, 0, 0, 0, 1 }, { 4000, 0, 1, 0, 0, 0, 1 }, { 11000, 0, 1, 0, 0, 0, 1 },
});
} // namespace

TEST (FeedbackEqFilter, CascadesGiveTheDesignedGainOnEachChannel)
{
    struct Case
    {
        // The channels are probed at different frequencies with different expected gains, so state
        // shared or swapped between left and right would show up.
        FeedbackEqBandValues band;
        double leftHz, rightHz, leftDb, rightDb;
    };
    const Case cases[] {
        { { 1000, 6, 1, 0, 0, 0, 1 }, 1000, 60, 6.0, 0.0 },
        { { 1000, 0, 12, 3, 0, 0, 1 }, 1000, 8000, -12.04, 0.0 },  // four stages
        { { 2000, 0, 4.2f, 4, 0, 0, 1 }, 500, 2000, 0.0, -6.02 },  // two stages
        { { 300, -8, 0.7071f, 1, 0, 0, 1 }, 30, 300, -8.0, -4.0 },
    };

    for (const auto& c : cases)
    {
        const auto [left, right] = measuredGainDb (bandSet ({ c.band }), c.leftHz, c.rightHz);
        EXPECT_NEAR (left, c.leftDb, 0.1) << "type " << c.band.type;
        EXPECT_NEAR (right, c.rightDb, 0.1) << "type " << c.band.type;
    }
}

// Every type sounds at rest as its biquad design did, at 44.1 and 96 kHz.
TEST (FeedbackEqFilter, EachTypeAtRestMatchesItsBiquadDesign)
{
    for (const double rate : { 44100.0, 96000.0 })
        for (int type = 0; type <= 5; ++type)
            for (const float gain : { -12.0f, 7.0f })
            {
                // Q 8.1 gives the two cut types three stages; the other types run a single stage
                // at Q 2.
                const FeedbackEqBandValues band { 900.0f, gain, type >= 3 && type <= 4 ? 8.1f : 2.0f, (float) type, 0, 0, 1 };
                for (const double hz : { 110.0, 700.0, 900.0, 1300.0, 5000.0 })
                {
                    const auto [measured, unused] = measuredGainDb (bandSet ({ band }), hz, hz, rate);
                    // A notch's centre is too deep to measure; near it both are far down.
                    const double designed = biquadResponseDb (band, hz, rate);
                    // Steep cuts come this way as well as the notch: three low cut stages at 110
                    // Hz, about three octaves below 900 Hz, are designed to be some 109 dB down.
                    if (designed < -40.0)
                        EXPECT_LT (measured, -30.0);
                    else
                        EXPECT_NEAR (measured, designed, 0.05) << "type " << type << " at " << hz << " Hz, " << rate;
                }
            }
}

TEST (FeedbackEqFilter, DisabledAndFlatBandsLeaveTheSignalUntouched)
{
    // The first set has strong settings but is switched off, the second is on but flat. Both must
    // return the input bit for bit from the first sample, and the right channel is inverted so
    // that crosstalk cannot hide.
    for (const auto& bands : { bandSet ({ { 1000, 6, 1, 0, 0, 0, 0 }, { 200, 0, 12, 3, 0, 0, 0 } }), flatEq })
    {
        auto filter = filterFor (bands);
        for (const float x : testSignal (2000))
        {
            float l = x, r = -x;
            filter.processSample (l, r);
            ASSERT_EQ (l, x);
            ASSERT_EQ (r, -x);
        }
    }
}

// From one EQ to another, and from a busy one back to flat: the tone moves without a burst or a
// kink as the glide sets out and lands (a sine bends no harder than either EQ bends it standing), and
// once the glide is over a flat EQ passes the signal exactly as an EQ always flat does.
TEST (FeedbackEqFilter, NewBandsGlideWithoutAStepAndLandExactly)
{
    const auto boosts = bandSet ({
        { 3000, 18, 12, 0, 0, 0, 1 }, { 40, 18, 0.3f, 1, 0, 0, 1 }, { 12000, -18, 0.7f, 2, 0, 0, 1 },
        { 2000, 0, 12, 3, 0, 0, 1 },  { 900, 0, 0.3f, 4, 0, 0, 1 },  { 300, 0, 12, 5, 0, 0, 1 },
    });
    // The pairs hold pointers, so the check for flatEq below can go by address instead of
    // comparing band values.
    for (const double rate : { 44100.0, 96000.0 })
        for (const auto& [from, to] : { std::pair { &busyEq, &boosts }, std::pair { &boosts, &flatEq }, std::pair { &flatEq, &boosts } })
        {
            const int length = (int) (0.6 * rate), at = length / 2;
            auto moving = filterFor (*from, rate);
            // These two never change their bands. They play the same sine in step with the moving
            // filter and show what each EQ does standing still.
            auto before = filterFor (*from, rate), after = filterFor (*to, rate);
            std::vector<float> y ((size_t) length), yBefore ((size_t) length), yAfter ((size_t) length);
            for (int n = 0; n < length; ++n)
            {
                // The switch comes before the sample is processed, so sample `at` is the first one
                // under the new bands.
                if (n == at)
                    moving.setBands (*to, rate);
                const float x = 0.5f * (float) std::sin (eqTwoPi * 440.0 * n / rate);
                float l = x, r = x, lb = x, rb = x, la = x, ra = x;
                moving.processSample (l, r);
                before.processSample (lb, rb);
                after.processSample (la, ra);
                y[(size_t) n] = l;
                yBefore[(size_t) n] = lb;
                yAfter[(size_t) n] = la;
            }
            // The first 0.1 s of the reference runs is left out, because their start-up transient
            // would raise the limits and let a real burst pass.
            const size_t settled = (size_t) (0.1 * rate);
            const float peak = std::max (*std::max_element (yBefore.begin() + (long) settled, yBefore.end()),
                                         *std::max_element (yAfter.begin() + (long) settled, yAfter.end()));
            EXPECT_LE (*std::max_element (y.begin() + at, y.end()), 1.1f * peak) << rate;
            const float standingBend = std::max (worstBend (yBefore, settled, yBefore.size()), worstBend (yAfter, settled, yAfter.size()));
            EXPECT_LE (worstBend (y, (size_t) at, y.size()), 1.1f * standingBend) << rate;
            if (to == &flatEq)
            {
                // The first sample that must be exact. At 96 kHz the switch is at sample 28800,
                // and the glide's length in samples plus one is added to that. The expected value
                // repeats the input formula with the same casts, as ASSERT_EQ allows no rounding
                // difference.
                const auto end = (size_t) (at + FeedbackEqFilter::glideSeconds * rate + 1);
                for (size_t n = end; n < y.size(); ++n)
                    ASSERT_EQ (y[n], 0.5f * (float) std::sin (eqTwoPi * 440.0 * (double) n / rate)) << n;
            }
        }
}

TEST (FeedbackEqFilter, NonFiniteInputCostsOneSilentSampleThenPlaysOnAsIfReset)
{
    const auto signal = testSignal (6000);

    for (const float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity() })
    {
        auto filter = filterFor (busyEq);
        // Fills the filter state with sound first, so that anything left over after the bad sample
        // would make it differ from the fresh filter.
        for (size_t n = 0; n < 3000; ++n)
        {
            float l = signal[n], r = signal[n];
            filter.processSample (l, r);
        }

        // Only the left input is bad, yet both outputs must be zero: the two channels are muted
        // and restarted together.
        float l = bad, r = 0.25f;
        filter.processSample (l, r);
        EXPECT_EQ (l, 0.0f);
        EXPECT_EQ (r, 0.0f);

        auto fresh = filterFor (busyEq);
        for (size_t n = 3000; n < signal.size(); ++n)
        {
            float l1 = signal[n], r1 = -signal[n], l2 = signal[n], r2 = -signal[n];
            filter.processSample (l1, r1);
            fresh.processSample (l2, r2);
            ASSERT_EQ (l1, l2) << n;
            ASSERT_EQ (r1, r2) << n;
        }
    }
}

TEST (FeedbackEqFilter, BrokenBandsPassTheSignal)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // The damage covers a NaN frequency, infinite gains of both signs, a NaN Q, and an unknown and
    // a NaN type, all in enabled bands running at once.
    const auto broken = bandSet ({ { nan, 6, 1, 0, 0, 0, 1 }, { 1000, inf, 1, 1, 0, 0, 1 }, { 1000, 6, nan, 2, 0, 0, 1 },
                                   { 1000, 0, 1, 99, 0, 0, 1 }, { 1000, 6, 1, nan, 0, 0, 1 }, { 1000, -inf, 1, 0, 0, 0, 1 } });
    auto filter = filterFor (broken);
    for (const float x : testSignal (2000))
    {
        float l = x, r = x;
        filter.processSample (l, r);
        ASSERT_TRUE (std::isfinite (l) && std::isfinite (r));
    }
}

TEST (FeedbackEqFilter, ResetClearsEveryBandAndStage)
{
    const auto signal = testSignal (3000);
    // Starting flat and then switching gives this filter a change of bands as well as sound to
    // forget.
    auto used = filterFor (flatEq);
    used.setBands (busyEq, eqRate);
    for (const float x : signal)
    {
        float l = x, r = x;
        used.processSample (l, r);
    }
    // After the reset, setting the bands must act like the first call on a new filter. Any
    // leftover glide or stage state would break the exact match with the fresh one.
    used.reset();
    used.setBands (busyEq, eqRate);

    auto fresh = filterFor (busyEq);
    for (const float x : signal)
    {
        float l1 = x, r1 = 0.5f * x, l2 = x, r2 = 0.5f * x;
        used.processSample (l1, r1);
        fresh.processSample (l2, r2);
        ASSERT_EQ (l1, l2);
        ASSERT_EQ (r1, r2);
    }
}
