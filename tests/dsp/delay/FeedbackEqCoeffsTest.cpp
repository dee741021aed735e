/*
 * Checks how the settings of one EQ band become biquad coefficients and a stage count, and how a
 * whole band set is converted at a given sample rate. band() builds the settings,
 * makeFeedbackEqCoeffs() designs the filter, and the result is judged by its calculated magnitude
 * response or by comparing coefficients. No audio runs through a filter here. The later tests
 * cover clamped, disabled, unknown and non-finite settings, and rates too low to design for.
 */
#include "dsp/delay/FeedbackEqCoeffs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>

namespace
{
constexpr float sr = 48000.0f;

// Takes type first for the case tables and reorders the values to the struct's own order, with
// frequency first and type fourth. The enabled flag is stored as a float.
FeedbackEqBandValues band (float type, float frequency, float gainDb, float q, bool enabled = true)
{
    return { frequency, gainDb, q, type, 0.0f, 0.0f, enabled ? 1.0f : 0.0f };
}

// Magnitude response in dB of a band's whole cascade at one frequency.
double responseDb (const FeedbackEqCoeffs& c, double frequency, double sampleRate = sr)
{
    // z is one sample of delay, exp(-jw), so the coefficients multiply its rising powers directly.
    const auto z = std::polar (1.0, -2.0 * 3.141592653589793 * frequency / sampleRate);
    const auto h = ((double) c.b0 + (double) c.b1 * z + (double) c.b2 * z * z)
                   / (1.0 + (double) c.a1 * z + (double) c.a2 * z * z);
    // The stages share one set of coefficients, so their dB gains add up: four stages at -3.01 dB
    // give -12.04 dB.
    return 20.0 * std::log10 (std::abs (h)) * c.stages;
}

void expectSameFilter (const FeedbackEqCoeffs& a, const FeedbackEqCoeffs& b)
{
    EXPECT_FLOAT_EQ (a.b0, b.b0);
    EXPECT_FLOAT_EQ (a.b1, b.b1);
    EXPECT_FLOAT_EQ (a.b2, b.b2);
    EXPECT_FLOAT_EQ (a.a1, b.a1);
    EXPECT_FLOAT_EQ (a.a2, b.a2);
    EXPECT_EQ (a.stages, b.stages);
}

// Compares exactly, so a design whose numerator and denominator merely cancel does not count. The
// enabled flag is left to the caller.
bool isPassThrough (const FeedbackEqCoeffs& c)
{
    return c.b0 == 1.0f && c.b1 == 0.0f && c.b2 == 0.0f && c.a1 == 0.0f && c.a2 == 0.0f && c.stages == 1;
}
} // namespace

TEST (FeedbackEqCoeffs, BandTypeResponses)
{
    using namespace FeedbackEq;
    struct Case
    {
        FeedbackEqBandValues band;
        double probeHz, expectedDb, toleranceDb;
    };
    // A shelf has half its dB gain at the corner, hence 3 dB for the 6 dB low shelf at 200 Hz. A
    // low cut with Q 12 runs four stages, so 250 Hz, two octaves below the 1000 Hz corner, is down
    // by about 4 x 2 x 12 = 96 dB. The high cut with Q 4.2 runs two, which alone would give 48 dB
    // two octaves up; the squeeze near Nyquist adds the rest of the 56.12 dB.
    const Case cases[] {
        { band (peak, 1000, 6, 1), 1000, 6.0, 0.01 },
        { band (peak, 1000, 6, 1), 40, 0.0, 0.05 },
        { band (peak, 1000, 6, 1), 16000, 0.0, 0.1 },
        { band (peak, 2500, -12, 4), 2500, -12.0, 0.01 },
        { band (peak, 2500, -12, 4), 1500, -1.2, 1.0 },
        { band (lowShelf, 200, 6, 0.7071f), 20, 6.0, 0.2 },
        { band (lowShelf, 200, 6, 0.7071f), 200, 3.0, 0.01 },
        { band (lowShelf, 200, 6, 0.7071f), 8000, 0.0, 0.02 },
        { band (highShelf, 4000, -9, 0.7071f), 20000, -9.0, 0.5 },
        { band (highShelf, 4000, -9, 0.7071f), 4000, -4.5, 0.01 },
        { band (highShelf, 4000, -9, 0.7071f), 100, 0.0, 0.02 },
        // Cut bands are Butterworth stages: -3 dB per stage at the corner, 12 dB/octave per stage
        // (steeper towards Nyquist, where the bilinear transform squeezes the response).
        { band (lowCut, 1000, 0, 0.3f), 1000, -3.0103, 0.01 },
        { band (lowCut, 1000, 0, 0.3f), 125, -36.1, 0.5 },
        { band (lowCut, 1000, 0, 0.3f), 12000, 0.0, 0.02 },
        { band (lowCut, 1000, 0, 12), 1000, -12.041, 0.02 },
        { band (lowCut, 1000, 0, 12), 250, -96.3, 1.0 },
        { band (highCut, 3000, 0, 4.2f), 3000, -6.0206, 0.01 },
        { band (highCut, 3000, 0, 4.2f), 300, 0.0, 0.01 },
        { band (highCut, 3000, 0, 4.2f), 12000, -56.12, 0.1 },
        { band (notch, 1000, 0, 2), 100, 0.0, 0.02 },
        { band (notch, 1000, 0, 2), 10000, 0.0, 0.02 },
    };

    for (const auto& c : cases)
    {
        const auto coeffs = makeFeedbackEqCoeffs (c.band, sr);
        EXPECT_TRUE (coeffs.enabled);
        EXPECT_NEAR (responseDb (coeffs, c.probeHz), c.expectedDb, c.toleranceDb)
            << "type " << c.band.type << " at " << c.probeHz << " Hz";
    }

    // At its centre a notch is ideally minus infinity dB and rounding decides the real depth, so
    // only an upper limit can be tested.
    EXPECT_LT (responseDb (makeFeedbackEqCoeffs (band (notch, 1000, 0, 2), sr), 1000), -60.0);
}

TEST (FeedbackEqCoeffs, CutBandsTurnQIntoStagesWithAButterworthDesign)
{
    struct Case
    {
        float q;
        int stages;
    };
    // The count first steps up between Q 2.2 and 2.4. It is capped, so a Q of 1e30 gives the same
    // four stages as 12.
    const Case cases[] { { 0.3f, 1 }, { 0.1f, 1 }, { 2.2f, 1 }, { 2.4f, 2 }, { 4.2f, 2 }, { 8.1f, 3 },
                         { 12.0f, 4 }, { 1.0e30f, 4 } };

    for (float type : { 3.0f, 4.0f, 4.9f })
    {
        const auto reference = makeFeedbackEqCoeffs (band (type, 700, 0, 0.3f), sr);
        for (const auto& c : cases)
        {
            const auto coeffs = makeFeedbackEqCoeffs (band (type, 700, 0, c.q), sr);
            EXPECT_EQ (coeffs.stages, c.stages) << "q " << c.q;
            // The design Q is always 0.7071: only the stage count changes.
            EXPECT_EQ (coeffs.b0, reference.b0);
            EXPECT_EQ (coeffs.a1, reference.a1);
            EXPECT_EQ (coeffs.a2, reference.a2);
        }
    }

    // Other types run one stage whatever their Q.
    EXPECT_EQ (makeFeedbackEqCoeffs (band (0, 700, 3, 12), sr).stages, 1);
    EXPECT_EQ (makeFeedbackEqCoeffs (band (5, 700, 0, 12), sr).stages, 1);
}

TEST (FeedbackEqCoeffs, FrequencyAndQAreClamped)
{
    const float rate = 44100.0f;
    // At 44100 Hz the top frequency is 0.45 x 44100 = 19845 Hz, the bottom one is 20 Hz, and Q
    // goes no lower than 0.3. Each line compares a value outside the range with one on its limit.
    expectSameFilter (makeFeedbackEqCoeffs (band (0, 30000, 6, 1), rate), makeFeedbackEqCoeffs (band (0, 19845, 6, 1), rate));
    expectSameFilter (makeFeedbackEqCoeffs (band (4, 30000, 0, 1), rate), makeFeedbackEqCoeffs (band (4, 19845, 0, 1), rate));
    expectSameFilter (makeFeedbackEqCoeffs (band (1, 10, 6, 1), rate), makeFeedbackEqCoeffs (band (1, 20, 6, 1), rate));
    expectSameFilter (makeFeedbackEqCoeffs (band (0, 500, 6, 0.01f), rate), makeFeedbackEqCoeffs (band (0, 500, 6, 0.3f), rate));
}

TEST (FeedbackEqCoeffs, PassThroughCases)
{
    // A peak at 0 dB is a pass-through apart from rounding.
    const auto flat = makeFeedbackEqCoeffs (band (0, 1234, 0, 3), sr);
    EXPECT_FLOAT_EQ (flat.b0, 1.0f);
    // At 0 dB the numerator equals the denominator and they cancel, but b1 and b2 are not zero, so
    // isPassThrough() would reject this band.
    EXPECT_FLOAT_EQ (flat.b1, flat.a1);
    EXPECT_FLOAT_EQ (flat.b2, flat.a2);
    for (double f : { 20.0, 1234.0, 20000.0 })
        EXPECT_NEAR (responseDb (flat, f), 0.0, 1.0e-4);

    const auto off = makeFeedbackEqCoeffs (band (3, 1234, 0, 12, false), sr);
    EXPECT_FALSE (off.enabled);
    EXPECT_TRUE (isPassThrough (off));

    // The known types are 0 to 5: 6 is the first above them, and -1.5 truncates to -1. Such a band
    // stays enabled but ignores its 6 dB of gain.
    for (float unknownType : { 6.0f, -1.5f, 99.0f })
    {
        const auto c = makeFeedbackEqCoeffs (band (unknownType, 1234, 6, 1), sr);
        EXPECT_TRUE (c.enabled);
        EXPECT_TRUE (isPassThrough (c)) << unknownType;
    }

    // Types are truncated: 2.9 is a high shelf, -0.5 a peak.
    expectSameFilter (makeFeedbackEqCoeffs (band (2.9f, 900, 5, 1), sr), makeFeedbackEqCoeffs (band (2, 900, 5, 1), sr));
    expectSameFilter (makeFeedbackEqCoeffs (band (-0.5f, 900, 5, 1), sr), makeFeedbackEqCoeffs (band (0, 900, 5, 1), sr));

    auto sloped = band (0, 900, 5, 1);
    sloped.slope = 2.7f;
    EXPECT_EQ (makeFeedbackEqCoeffs (sloped, sr).slope, 2);
}

TEST (FeedbackEqCoeffs, RatesBelow1000HzLeaveTheRecordsAlone)
{
    FeedbackEqBandSet bands {};
    for (auto& b : bands)
        b = band (0, 1000, 6, 1);

    // Record 2 gets marker values that a real design would overwrite, which tells a skipped update
    // from one that ran.
    FeedbackEqCoeffSet coeffs {};
    coeffs[2].b0 = 0.25f;
    coeffs[2].stages = 3;

    // NaN compares false with everything, so a plain "below 1000" test would let it through; it
    // must be turned away like the others.
    for (double rate : { 500.0, 999.0, 0.0, -48000.0, std::numeric_limits<double>::quiet_NaN() })
    {
        updateFeedbackEqCoefficients (bands, coeffs, rate);
        EXPECT_EQ (coeffs[2].b0, 0.25f) << rate;
        EXPECT_EQ (coeffs[2].stages, 3) << rate;
        EXPECT_FALSE (coeffs[0].enabled) << rate;
    }

    updateFeedbackEqCoefficients (bands, coeffs, 1000.0);
    EXPECT_TRUE (coeffs[2].enabled);
    EXPECT_EQ (coeffs[2].stages, 1);
    EXPECT_NE (coeffs[2].b0, 0.25f);
}

TEST (FeedbackEqCoeffs, DamagedBandValuesGiveFiniteCoefficients)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each row spoils one field and keeps the rest ordinary. A gain of 1e6 dB is finite itself but
    // overflows when turned into a linear factor.
    const FeedbackEqBandValues damaged[] {
        band (0, 1000, inf, 1),    band (1, 1000, -inf, 1),   band (2, 1000, 1.0e6f, 1), band (1, 1000, nan, 1),
        band (0, nan, 6, 1),       band (4, inf, 0, 1),       band (3, -inf, 0, 1),      band (0, 1000, 6, nan),
        band (3, 1000, 0, nan),    band (4, 1000, 0, inf),    band (5, 1000, 0, -inf),   band (nan, 1000, 6, 1),
        band (1.0e30f, 1000, 6, 1), band (-1.0e30f, 1000, 6, 1), band (inf, 1000, 6, 1),
    };

    for (const auto& b : damaged)
    {
        auto withSlope = b;
        withSlope.slope = nan;
        const auto c = makeFeedbackEqCoeffs (withSlope, sr);
        EXPECT_TRUE (std::isfinite (c.b0) && std::isfinite (c.b1) && std::isfinite (c.b2)
                     && std::isfinite (c.a1) && std::isfinite (c.a2))
            << b.type << " " << b.frequency << " " << b.gainDb << " " << b.q;
        // A NaN or infinite Q still has to end in a count from 1 to maxStages.
        EXPECT_GE (c.stages, 1);
        EXPECT_LE (c.stages, FeedbackEq::maxStages);
    }

    // A gain too large for a float makes the band a pass-through, not silence.
    EXPECT_TRUE (isPassThrough (makeFeedbackEqCoeffs (band (0, 1000, inf, 1), sr)));
}
