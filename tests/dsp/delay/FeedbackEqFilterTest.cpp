#include "dsp/delay/FeedbackEqFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
constexpr double eqRate = 48000.0;
constexpr double eqTwoPi = 6.283185307179586;

FeedbackEqCoeffSet coefficientsFor (std::initializer_list<FeedbackEqBandValues> enabledBands)
{
    FeedbackEqBandSet bands {};
    size_t i = 0;
    for (const auto& b : enabledBands)
        bands[i++] = b;

    FeedbackEqCoeffSet coeffs {};
    updateFeedbackEqCoefficients (bands, coeffs, eqRate);
    return coeffs;
}

// Steady-state gain in dB of a sine through the filter, per channel.
std::pair<double, double> measuredGainDb (const FeedbackEqCoeffSet& coeffs, double leftHz, double rightHz)
{
    FeedbackEqFilter filter;
    const int length = 48000, settle = 24000;
    double inL = 0, inR = 0, outL = 0, outR = 0;
    for (int n = 0; n < length; ++n)
    {
        const float xl = (float) std::sin (eqTwoPi * leftHz * n / eqRate);
        const float xr = (float) std::sin (eqTwoPi * rightHz * n / eqRate);
        float l = xl, r = xr;
        filter.processSample (coeffs, l, r);
        if (n >= settle)
        {
            inL += xl * xl;
            inR += xr * xr;
            outL += l * l;
            outR += r * r;
        }
    }
    return { 10.0 * std::log10 (outL / inL), 10.0 * std::log10 (outR / inR) };
}

std::vector<float> testSignal (int length)
{
    std::vector<float> x ((size_t) length);
    for (int n = 0; n < length; ++n)
        x[(size_t) n] = 0.5f * (float) std::sin (eqTwoPi * 440.0 * n / eqRate) + 0.2f * (float) std::sin (n * 0.9);
    return x;
}

const FeedbackEqCoeffSet busyEq = coefficientsFor ({
    { 500, 6, 1, 0, 0, 0, 1 },     { 120, -4, 0.7f, 1, 0, 0, 1 }, { 6000, 3, 0.7f, 2, 0, 0, 1 },
    { 60, 0, 12, 3, 0, 0, 1 },     { 9000, 0, 4.2f, 4, 0, 0, 1 }, { 2500, 0, 3, 5, 0, 0, 1 },
});
} // namespace

TEST (FeedbackEqFilter, CascadesGiveTheDesignedGainOnEachChannel)
{
    struct Case
    {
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
        const auto [left, right] = measuredGainDb (coefficientsFor ({ c.band }), c.leftHz, c.rightHz);
        EXPECT_NEAR (left, c.leftDb, 0.1) << "type " << c.band.type;
        EXPECT_NEAR (right, c.rightDb, 0.1) << "type " << c.band.type;
    }
}

TEST (FeedbackEqFilter, DisabledBandsLeaveTheSignalUntouched)
{
    auto coeffs = coefficientsFor ({ { 1000, 6, 1, 0, 0, 0, 0 }, { 200, 0, 12, 3, 0, 0, 0 } });
    FeedbackEqFilter filter;
    for (const float x : testSignal (2000))
    {
        float l = x, r = -x;
        filter.processSample (coeffs, l, r);
        ASSERT_EQ (l, x);
        ASSERT_EQ (r, -x);
    }
}

TEST (FeedbackEqFilter, NonFiniteInputCostsOneSilentSampleThenPlaysOnAsIfReset)
{
    const auto signal = testSignal (6000);

    for (const float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity() })
    {
        FeedbackEqFilter filter;
        for (size_t n = 0; n < 3000; ++n)
        {
            float l = signal[n], r = signal[n];
            filter.processSample (busyEq, l, r);
        }

        float l = bad, r = 0.25f;
        filter.processSample (busyEq, l, r);
        EXPECT_EQ (l, 0.0f);
        EXPECT_EQ (r, 0.0f);

        FeedbackEqFilter fresh;
        for (size_t n = 3000; n < signal.size(); ++n)
        {
            float l1 = signal[n], r1 = -signal[n], l2 = signal[n], r2 = -signal[n];
            filter.processSample (busyEq, l1, r1);
            fresh.processSample (busyEq, l2, r2);
            ASSERT_EQ (l1, l2) << n;
            ASSERT_EQ (r1, r2) << n;
        }
    }
}

TEST (FeedbackEqFilter, BrokenCoefficientsNeverLeaveTheStateBroken)
{
    auto broken = busyEq;
    broken[1].a1 = std::numeric_limits<float>::quiet_NaN();
    broken[4].stages = 99;
    broken[5].stages = -3;

    FeedbackEqFilter filter;
    const auto signal = testSignal (4000);
    for (size_t n = 0; n < 2000; ++n)
    {
        float l = signal[n], r = signal[n];
        filter.processSample (broken, l, r);
        ASSERT_TRUE (std::isfinite (l) && std::isfinite (r));
    }

    // The next block's rebuilt coefficients play normally straight away.
    FeedbackEqFilter fresh;
    for (size_t n = 2000; n < signal.size(); ++n)
    {
        float l1 = signal[n], r1 = signal[n], l2 = signal[n], r2 = signal[n];
        filter.processSample (busyEq, l1, r1);
        fresh.processSample (busyEq, l2, r2);
        ASSERT_EQ (l1, l2) << n;
        ASSERT_EQ (r1, r2) << n;
    }
}

TEST (FeedbackEqFilter, ResetClearsEveryBandAndStage)
{
    const auto signal = testSignal (3000);
    FeedbackEqFilter used, fresh;
    for (const float x : signal)
    {
        float l = x, r = x;
        used.processSample (busyEq, l, r);
    }
    used.reset();

    for (const float x : signal)
    {
        float l1 = x, r1 = 0.5f * x, l2 = x, r2 = 0.5f * x;
        used.processSample (busyEq, l1, r1);
        fresh.processSample (busyEq, l2, r2);
        ASSERT_EQ (l1, l2);
        ASSERT_EQ (r1, r2);
    }
}

// Planning skips flat bands at rest; whatever it skips must give exactly what running them gives,
// also when a band turns flat while its state still rings.
TEST (FeedbackEqFilter, PlannedBlocksSoundExactlyLikeRunningEveryBand)
{
    const auto flat = coefficientsFor ({
        { 70, 0, 1, 0, 0, 0, 1 },   { 200, 0, 1, 0, 0, 0, 1 },  { 550, 0, 1, 0, 0, 0, 1 },
        { 1500, 0, 1, 0, 0, 0, 1 }, { 4000, 0, 1, 0, 0, 0, 1 }, { 10000, 0, 1, 0, 0, 0, 1 },
    });
    const auto x = testSignal (4096);

    for (const auto* first : { &flat, &busyEq })
    {
        FeedbackEqFilter planned, unplanned;
        for (int block = 0; block < 8; ++block)
        {
            // Busy (or flat) for two blocks, then flat: the bands that rang keep running until silent.
            const auto& coeffs = block < 2 ? *first : flat;
            planned.planBlock (coeffs);
            for (int n = 0; n < 512; ++n)
            {
                float pl = x[(size_t) (block * 512 + n) % x.size()], pr = -pl;
                float ul = pl, ur = pr;
                planned.processSample (coeffs, pl, pr);
                unplanned.processSample (coeffs, ul, ur);
                ASSERT_EQ (pl, ul) << block << " " << n;
                ASSERT_EQ (pr, ur);
            }
        }
    }
}
