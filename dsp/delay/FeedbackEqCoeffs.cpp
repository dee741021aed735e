/*
 * Turns the values of each EQ band into filter coefficients, in two forms: a biquad normalised by
 * its leading denominator term, and a state-variable set. Both paths switch on the same band type
 * and take corner, Q and stage count from one shared helper, so the two designs stay aligned.
 * Float settings pass through a guarded conversion before they act as integers. Nothing here keeps
 * state: results depend on the band and the sample rate alone.
 */
#include "dsp/delay/FeedbackEqCoeffs.h"

#include <algorithm>
#include <cmath>

// Casting a NaN or a float beyond int's range is undefined, so both bounds are tested first. NaN
// fails each comparison and lands on the fallback.
int FeedbackEq::truncateOr (float v, int fallback) noexcept
{
    return (v > -2.0e9f && v < 2.0e9f) ? static_cast<int> (v) : fallback;
}

int FeedbackEq::cutStages (float q) noexcept
{
    // 0.25641027 is 1/3.9, so each further 3.9 of Q adds a stage, the first at about 2.25. Q 0.3
    // gives 0.5, hence 1 stage; Q 4.2 gives 1.5, hence 2. A NaN Q ends at 1 stage through the
    // fallback.
    const float stageChoice = std::min ((std::max (q, 0.3f) - 0.3f) * 0.25641027f + 0.5f, 8.0f);
    return std::clamp (truncateOr (stageChoice, 0) + 1, 1, maxStages);
}

namespace
{
// The corner frequency and Q a band's values give at a rate; a cut type's Q picks its stage count
// and its stages are Butterworth.
struct Corner
{
    float frequency, q;
    int stages = 1;
};

Corner cornerOf (const FeedbackEqBandValues& band, int type, float sr) noexcept
{
    // The ceiling keeps the corner below half the sample rate, where the tangent used further down
    // blows up; at 48000 it is 21600. The argument order of std::min matters: a NaN frequency
    // yields the ceiling.
    Corner c { band.frequency < 20.0f ? 20.0f : std::min (0.45f * sr, band.frequency), std::max (band.q, 0.3f) };
    if (type == FeedbackEq::lowCut || type == FeedbackEq::highCut)
    {
        // Must read the band's Q before the next line overwrites it.
        c.stages = FeedbackEq::cutStages (c.q);
        c.q = 0.70710677f;
    }
    return c;
}

bool allFinite (const FeedbackEqCoeffs& c) noexcept
{
    return std::isfinite (c.b0) && std::isfinite (c.b1) && std::isfinite (c.b2)
           && std::isfinite (c.a1) && std::isfinite (c.a2);
}
} // namespace

FeedbackEqCoeffs makeFeedbackEqCoeffs (const FeedbackEqBandValues& band, float sr) noexcept
{
    FeedbackEqCoeffs c;
    c.enabled = band.enabled > 0.5f;
    // Only passed along: the stage count of a cut comes from Q, not from this.
    c.slope = FeedbackEq::truncateOr (band.slope, 0);
    const int type = FeedbackEq::truncateOr (band.type, -1);

    if (! c.enabled)
        return c;

    const auto corner = cornerOf (band, type, sr);
    const float f = corner.frequency, q = corner.q;
    c.stages = corner.stages;

    const float w0 = 2.0f * 3.14159265f * f / sr;
    const float cs = std::cos (w0);
    const float sn = std::sin (w0);
    const float alpha = sn / (2.0f * q);
    // The square root of the linear gain, so A * A is the full boost or cut: 12 dB gives A of
    // about 2 and a gain of about 4.
    const float A = std::pow (10.0f, band.gainDb / 40.0f);
    const float r = 2.0f * std::sqrt (A) * alpha;

    // A type that matches no case keeps these values, which pass the signal unchanged.
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a0 = 1.0f, a1 = 0.0f, a2 = 0.0f;

    switch (type)
    {
        case FeedbackEq::peak:
            b0 = 1.0f + alpha * A;
            b1 = -2.0f * cs;
            b2 = 1.0f - alpha * A;
            a0 = 1.0f + alpha / A;
            a1 = -2.0f * cs;
            a2 = 1.0f - alpha / A;
            break;
        case FeedbackEq::lowShelf:
            b0 = A * ((A + 1.0f) - (A - 1.0f) * cs + r);
            b1 = 2.0f * A * ((A - 1.0f) - (A + 1.0f) * cs);
            b2 = A * ((A + 1.0f) - (A - 1.0f) * cs - r);
            a0 = (A + 1.0f) + (A - 1.0f) * cs + r;
            a1 = -2.0f * ((A - 1.0f) + (A + 1.0f) * cs);
            a2 = (A + 1.0f) + (A - 1.0f) * cs - r;
            break;
        case FeedbackEq::highShelf:
            b0 = A * ((A + 1.0f) + (A - 1.0f) * cs + r);
            b1 = -2.0f * A * ((A - 1.0f) + (A + 1.0f) * cs);
            b2 = A * ((A + 1.0f) + (A - 1.0f) * cs - r);
            a0 = (A + 1.0f) - (A - 1.0f) * cs + r;
            a1 = 2.0f * ((A - 1.0f) - (A + 1.0f) * cs);
            a2 = (A + 1.0f) - (A - 1.0f) * cs - r;
            break;
        case FeedbackEq::lowCut:
            b0 = b2 = (1.0f + cs) * 0.5f;
            b1 = -(1.0f + cs);
            a0 = 1.0f + alpha;
            a1 = -2.0f * cs;
            a2 = 1.0f - alpha;
            break;
        case FeedbackEq::highCut:
            b0 = b2 = (1.0f - cs) * 0.5f;
            b1 = 1.0f - cs;
            a0 = 1.0f + alpha;
            a1 = -2.0f * cs;
            a2 = 1.0f - alpha;
            break;
        case FeedbackEq::notch:
            b0 = b2 = 1.0f;
            b1 = -2.0f * cs;
            a0 = 1.0f + alpha;
            a1 = -2.0f * cs;
            a2 = 1.0f - alpha;
            break;
        default:
            break;
    }

    if (std::abs (a0) > 1.0e-9f)
    {
        // Scales a0 to 1, so that only five coefficients need storing.
        const float inv = 1.0f / a0;
        c.b0 = b0 * inv;
        c.b1 = b1 * inv;
        c.b2 = b2 * inv;
        c.a1 = a1 * inv;
        c.a2 = a2 * inv;
    }
    else
    {
        c.b0 = c.b1 = c.b2 = c.a1 = c.a2 = 0.0f;
    }

    // A band built from non-finite values (a damaged state, an absurd gain) would poison the filter
    // state and mute the wet signal for good; such a band passes the signal through instead.
    if (! allFinite (c))
    {
        c.b0 = 1.0f;
        c.b1 = c.b2 = c.a1 = c.a2 = 0.0f;
    }

    return c;
}

void updateFeedbackEqCoefficients (const FeedbackEqBandSet& bands, FeedbackEqCoeffSet& coeffs,
                                   double sampleRate) noexcept
{
    // Written as a negation so that a NaN rate is refused too; the previous coefficients then stay
    // in place.
    if (! (sampleRate >= 1000.0))
        return;

    const auto sr = static_cast<float> (sampleRate);
    for (size_t i = 0; i < bands.size(); ++i)
        coeffs[i] = makeFeedbackEqCoeffs (bands[i], sr);
}

FeedbackEqSvf makeFeedbackEqSvf (const FeedbackEqBandValues& band, float sr) noexcept
{
    FeedbackEqSvf c;
    c.enabled = band.enabled > 0.5f;
    const int type = FeedbackEq::truncateOr (band.type, -1);
    if (! c.enabled || ! (sr >= 1000.0f) || type < FeedbackEq::peak || type > FeedbackEq::notch)
        return c;

    // The same corner, Q and stage count as the biquad's design above.
    const auto corner = cornerOf (band, type, sr);
    const float f = corner.frequency, q = corner.q;
    c.stages = corner.stages;
    // The tangent prewarps the corner, so it falls on the same frequency as the biquad's.
    const float g = std::tan (3.14159265f * f / sr);
    const float A = std::pow (10.0f, band.gainDb / 40.0f);
    c.k = 1.0f / q;
    c.g = g;
    switch (type)
    {
        case FeedbackEq::peak:
            // Dividing by A matches the alpha / A in the biquad's denominator; at the centre the
            // gain comes to A * A.
            c.k = 1.0f / (q * A);
            c.m1 = c.k * (A * A - 1.0f);
            break;
        case FeedbackEq::lowShelf:
            // Shifting g by the root of A puts the corner halfway up the shelf in dB: a 12 dB
            // shelf reaches 6 dB there.
            c.g = g / std::sqrt (A);
            c.m1 = c.k * (A - 1.0f);
            c.m2 = A * A - 1.0f;
            break;
        case FeedbackEq::highShelf:
            c.g = g * std::sqrt (A);
            // At low frequencies m0 and m2 add up to 1, at high ones m0 alone remains: with A = 2,
            // 4 - 3 = 1 below and 4 above.
            c.m0 = A * A;
            c.m1 = c.k * (1.0f - A) * A;
            c.m2 = 1.0f - A * A;
            break;
        case FeedbackEq::lowCut:
            // Input minus the band and low parts leaves the high part.
            c.m1 = -c.k;
            c.m2 = -1.0f;
            break;
        case FeedbackEq::highCut:
            c.m0 = 0.0f;
            c.m2 = 1.0f;
            break;
        case FeedbackEq::notch:
            c.m1 = -c.k;
            break;
        default:
            break;
    }

    if (! (std::isfinite (c.g) && std::isfinite (c.k) && std::isfinite (c.m0) && std::isfinite (c.m1)
           && std::isfinite (c.m2) && c.g > 0.0f && c.k > 0.0f))
        return FeedbackEqSvf {};
    return c;
}
