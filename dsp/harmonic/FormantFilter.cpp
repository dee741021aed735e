/*
 * Shapes a stereo sample with moving vowel resonances. process smooths its three targets, stops
 * there while Y is nearly closed, and otherwise steps a slow phase and hands the sample to one of
 * two copies of the same lane code. That code retunes the bands from the smoothed values and the
 * phase, runs them on the shared histories, and mixes the weighted bands back with the dry input.
 * prepare must come first, since it sets the rate, the smoothing step and the choice of copy.
 */
#include "dsp/harmonic/FormantFilter.h"

#include "dsp/common/FastMath.h"
#include "dsp/common/ReferenceRate.h"

#include <algorithm>
#include <cmath>

namespace
{
// Five vowels: F1..F3 in Hz, their Qs and gains.
constexpr float vowels[5][9] = {
    { 800.0f, 1150.0f, 2800.0f, 10.0f, 12.0f, 8.0f, 1.0f, 0.6f, 0.2f },
    { 270.0f, 2300.0f, 3000.0f, 12.0f, 14.0f, 8.0f, 1.0f, 0.4f, 0.15f },
    { 500.0f, 850.0f, 2800.0f, 10.0f, 12.0f, 8.0f, 1.0f, 0.5f, 0.15f },
    { 300.0f, 870.0f, 2250.0f, 12.0f, 14.0f, 8.0f, 1.0f, 0.4f, 0.1f },
    { 640.0f, 1200.0f, 2400.0f, 10.0f, 12.0f, 8.0f, 1.0f, 0.5f, 0.18f },
};

constexpr double lfoRateHz = 0.3;
// The second wobble runs 1.37 times as fast; over 100 cycles of the first both come round whole,
// so wrapping the phase there changes neither.
constexpr double lfoWrap = 100.0;
constexpr double secondOffsetCycles = 0.8 / 6.283185307179586;

// The offsets of the six band-passes around F1..F3, as multiples of the spread.
constexpr float spreadSign[6] = { -1.0f, -1.0f, -0.5f, 1.0f, 1.0f, 0.5f };

// 18 kHz, or less where that would pass Nyquist: a band-pass tuned beyond it has a pole outside the
// unit circle at low rates.
double highestFrequency (double sampleRate) noexcept
{
    // Below 40 kHz the second limit is the lower one: at 32 kHz it gives 14400 Hz.
    return std::min (18000.0, sampleRate * 0.45);
}

float fraction (double v) noexcept
{
    // The whole cycles come off in double, before the cast, so a phase near 137 cycles loses none
    // of its float precision to them.
    return (float) (v - std::floor (v));
}

// The RBJ band-pass for every lane's centre plus offset, as the exact formulas give it in float.
void tuneBands (const float* __restrict centre, const float* __restrict offset, const float* __restrict twoQ,
                float inverseRate, float maxFrequency, float* __restrict b0, float* __restrict a1,
                float* __restrict a2, int lanes) noexcept
{
    for (int i = 0; i < lanes; ++i)
    {
        // std::clamp without its branches, for a finite centre.
        const float f = std::min (std::max (centre[i] + offset[i], 80.0f), maxFrequency);
        // Below 0.45, as the clamp keeps f under Nyquist: cos2Pi's quarter-turn is then always + 0.25.
        const float cycles = f * inverseRate;
        const float sinW = sin2Pi (cycles);
        const float cosW = sin2Pi (cycles + 0.25f);
        const float alpha = sinW / twoQ[i];
        const float inverseA0 = 1.0f / (1.0f + alpha);
        b0[i] = 0.5f * sinW * inverseA0;
        a1[i] = -2.0f * cosW * inverseA0;
        a2[i] = (1.0f - alpha) * inverseA0;
    }
}

void runBands (const float* __restrict input, const float* __restrict b0, const float* __restrict a1,
               const float* __restrict a2, float* __restrict x1, float* __restrict x2, float* __restrict y1,
               float* __restrict y2, float* __restrict out, int lanes) noexcept
{
    for (int i = 0; i < lanes; ++i)
    {
        // One product serves both input terms, as b0 and b2 differ only in sign. The histories
        // then shift oldest first, so x2 and y2 take their values before x1 and y1 are
        // overwritten.
        const float y = b0[i] * (input[i] - x2[i]) - a1[i] * y1[i] - a2[i] * y2[i];
        x2[i] = x1[i];
        x1[i] = input[i];
        y2[i] = y1[i];
        y1[i] = y;
        out[i] = y;
    }
}
} // namespace

void FormantFilter::prepare (double sampleRate, bool wide) noexcept
{
    sr = sampleRate > 0.0 ? sampleRate : 44100.0;
#if QUARNELLE_FLOAT8_AVX2
    // Asked again here: the wide path on a processor without AVX2 would stop the host.
    useWide = wide && float8Available();
#else
    static_cast<void> (wide);
    useWide = false;
#endif
    inverseRate = (float) (1.0 / sr);
    smoothStep = referenceRate::step (0.008f, sr);
    maxFrequency = (float) highestFrequency (sr);
    reset();
}

void FormantFilter::reset() noexcept
{
    smoothX = smoothY = smoothMix = 0.0f;
    lfoPhase = 0.0;
    // No smoothed X or Y within 0..1 equals -1, so the first tuning after a reset rebuilds the
    // shape.
    cachedX = cachedY = -1.0f;
    for (auto* lanes : { &b0, &a1, &a2, &x1, &x2, &y1, &y2, &out })
        lanes->fill (0.0f);
}

FormantFilter::CoefficientSet FormantFilter::lastCoefficients() const noexcept
{
    CoefficientSet set;
    for (size_t i = 0; i < set.size(); ++i)
        set[i] = { b0[i], a1[i], a2[i] };
    return set;
}

FormantFilter::Shape FormantFilter::shapeAt (float x) noexcept
{
    const float p = x * 4.0f;
    // The top index is 3, so x = 1 reaches the last row through k = 3, f = 1 instead of running
    // past the table. For x = 0.625, p is 2.5, k is 2 and f and w are both 0.5, so F1 lies midway
    // between 500 and 300 Hz, at 400.
    const int k = std::clamp ((int) p, 0, 3);
    const float f = p - (float) k;
    const float w = (3.0f - 2.0f * f) * f * f;
    float v[9];
    for (int i = 0; i < 9; ++i)
        v[i] = vowels[k][i] * (1.0f - w) + vowels[k + 1][i] * w;
    return { v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8] };
}

// Works mostly in double from its arguments and keeps no state, so it can be compared with
// lastCoefficients when given the same smoothed X and Y and the same phase.
FormantFilter::CoefficientSet FormantFilter::exactCoefficients (float x, float y, double phase, double sampleRate) noexcept
{
    const auto s = shapeAt (x);
    const double twoPi = 6.283185307179586;
    const double s1 = std::sin (twoPi * phase);
    const double s2 = std::sin (twoPi * phase * 1.37 + 0.8);
    const double wob = y * 25.0 + 15.0;
    const double centre[3] = { s.f1 + s1 * wob, s.f2 + s2 * wob * 1.5, s.f3 + s1 * wob * 0.5 };
    const double qs[3] = { s.q1 * (y * 0.85 + 0.45), s.q2 * (y * 0.85 + 0.45), s.q3 * (y * 0.85 + 0.45) };
    const double spr = y * 12.0 + 8.0;

    CoefficientSet out;
    for (int i = 0; i < 6; ++i)
    {
        const double f = std::clamp (centre[i % 3] + spreadSign[i] * spr, 80.0, highestFrequency (sampleRate));
        const double w0 = twoPi * f / sampleRate;
        const double alpha = std::sin (w0) / (2.0 * qs[i % 3]);
        const double a0 = 1.0 + alpha;
        out[(size_t) i] = { (float) (std::sin (w0) / 2.0 / a0), (float) (-2.0 * std::cos (w0) / a0),
                            (float) ((1.0 - alpha) / a0) };
    }
    return out;
}

void FormantFilter::updateCoefficients() noexcept
{
    // X and Y at rest skip this part; the wobble below still moves the centres.
    if (smoothX != cachedX || smoothY != cachedY)
    {
        cachedX = smoothX;
        cachedY = smoothY;
        shape = shapeAt (smoothX);
        const float qScale = smoothY * 0.85f + 0.45f;
        const float q[3] = { shape.q1 * qScale, shape.q2 * qScale, shape.q3 * qScale };
        wobble = smoothY * 25.0f + 15.0f;
        const float spread = smoothY * 12.0f + 8.0f;
        for (int i = 0; i < numLanes; ++i)
        {
            // Lanes 6 and 7 borrow the tuning of bands 0 and 1, which gives them a Q above zero to
            // divide by; their zero input keeps them silent.
            const int band = i < 6 ? i : i - 6;
            offset[(size_t) i] = spreadSign[band] * spread;
            twoQ[(size_t) i] = 2.0f * q[band % 3];
        }
    }

    const float s1 = sin2Pi (fraction (lfoPhase));
    const float s2 = sin2Pi (fraction (lfoPhase * 1.37 + secondOffsetCycles));
    const float c[3] = { shape.f1 + s1 * wobble, shape.f2 + s2 * wobble * 1.5f, shape.f3 + s1 * wobble * 0.5f };
    for (int i = 0; i < numLanes; ++i)
        centre[(size_t) i] = c[(i < 6 ? i : i - 6) % 3];

    tuneBands (centre.data(), offset.data(), twoQ.data(), inverseRate, maxFrequency, b0.data(), a1.data(), a2.data(),
               numLanes);
}

void FormantFilter::process (float& l, float& r, float x, float y, float mix) noexcept
{
    smoothX += (x - smoothX) * smoothStep;
    smoothY += (y - smoothY) * smoothStep;
    smoothMix += (mix - smoothMix) * smoothStep;
    // The targets are followed even while the filter is closed. Below this gate the sample passes
    // untouched, and the phase and band histories stand still until Y opens again.
    if (smoothY <= 0.01f)
        return;

    lfoPhase += lfoRateHz / sr;
    if (lfoPhase >= lfoWrap)
        lfoPhase -= lfoWrap;
#if QUARNELLE_FLOAT8_AVX2
    if (useWide)
    {
        processWide (l, r);
        return;
    }
#endif
    processLanes (l, r);
}

#if QUARNELLE_FLOAT8_AVX2
// The body is shared with the plain path; the attribute on the declaration compiles this copy for
// AVX2.
void FormantFilter::processWide (float& l, float& r) noexcept
{
    processLanes (l, r);
}
#endif

inline void FormantFilter::processLanes (float& l, float& r) noexcept
{
    updateCoefficients();

    input = { l, l, l, r, r, r, 0.0f, 0.0f };
    runBands (input.data(), b0.data(), a1.data(), a2.data(), x1.data(), x2.data(), y1.data(), y2.data(), out.data(),
              numLanes);

    // Summed band by band, in the order the gains are listed.
    const float gains[3] = { shape.g1, shape.g2, shape.g3 };
    // i / 3 picks the channel and i % 3 the band's gain, so lanes 6 and 7 are left out.
    float formant[2] = { 0.0f, 0.0f };
    for (int i = 0; i < 6; ++i)
        formant[i / 3] += out[(size_t) i] * gains[i % 3];

    const float in[2] = { l, r };
    for (int ch = 0; ch < 2; ++ch)
    {
        const float dry = in[ch];
        // Y crossfades from the dry sample to the bands at 0.85: at Y = 0.5 half of the input is
        // left beside 0.425 of the formants, at Y = 1 none of it.
        const float wet = dry * (1.0f - smoothY) + formant[ch] * 0.85f * smoothY;
        (ch == 0 ? l : r) = wet * smoothMix + dry * (1.0f - smoothMix);
    }
}
