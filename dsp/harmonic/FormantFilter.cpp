#include "dsp/harmonic/FormantFilter.h"

#include "dsp/common/FastMath.h"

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
    return std::min (18000.0, sampleRate * 0.45);
}

float fraction (double v) noexcept
{
    return (float) (v - std::floor (v));
}
} // namespace

void FormantFilter::prepare (double sampleRate) noexcept
{
    sr = sampleRate > 0.0 ? sampleRate : 44100.0;
    inverseRate = (float) (1.0 / sr);
    maxFrequency = (float) highestFrequency (sr);
    reset();
}

void FormantFilter::reset() noexcept
{
    smoothX = smoothY = smoothMix = 0.0f;
    lfoPhase = 0.0;
    cachedX = cachedY = -1.0f;
    coefficients = {};
    history = {};
}

FormantFilter::Shape FormantFilter::shapeAt (float x) noexcept
{
    const float p = x * 4.0f;
    const int k = std::clamp ((int) p, 0, 3);
    const float f = p - (float) k;
    const float w = (3.0f - 2.0f * f) * f * f;
    float v[9];
    for (int i = 0; i < 9; ++i)
        v[i] = vowels[k][i] * (1.0f - w) + vowels[k + 1][i] * w;
    return { v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8] };
}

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
    if (smoothX != cachedX || smoothY != cachedY)
    {
        cachedX = smoothX;
        cachedY = smoothY;
        shape = shapeAt (smoothX);
        const float qScale = smoothY * 0.85f + 0.45f;
        q = { shape.q1 * qScale, shape.q2 * qScale, shape.q3 * qScale };
        wobble = smoothY * 25.0f + 15.0f;
        spread = smoothY * 12.0f + 8.0f;
    }

    const float s1 = sin2Pi (fraction (lfoPhase));
    const float s2 = sin2Pi (fraction (lfoPhase * 1.37 + secondOffsetCycles));
    const float centre[3] = { shape.f1 + s1 * wobble, shape.f2 + s2 * wobble * 1.5f, shape.f3 + s1 * wobble * 0.5f };

    for (int i = 0; i < 6; ++i)
    {
        const float f = std::clamp (centre[i % 3] + spreadSign[i] * spread, 80.0f, maxFrequency);
        const float cycles = f * inverseRate; // below 0.45: the clamp keeps f under Nyquist
        const float sinW = sin2Pi (cycles);
        const float cosW = cos2Pi (cycles);
        const float alpha = sinW / (2.0f * q[(size_t) (i % 3)]);
        const float inverseA0 = 1.0f / (1.0f + alpha);
        coefficients[(size_t) i] = { 0.5f * sinW * inverseA0, -2.0f * cosW * inverseA0, (1.0f - alpha) * inverseA0 };
    }
}

void FormantFilter::process (float& l, float& r, float x, float y, float mix) noexcept
{
    smoothX += (x - smoothX) * 0.008f;
    smoothY += (y - smoothY) * 0.008f;
    smoothMix += (mix - smoothMix) * 0.008f;
    if (smoothY <= 0.01f)
        return;

    lfoPhase += lfoRateHz / sr;
    if (lfoPhase >= lfoWrap)
        lfoPhase -= lfoWrap;
    updateCoefficients();

    const float gains[3] = { shape.g1, shape.g2, shape.g3 };
    float formant[2] = { 0.0f, 0.0f };
    const float in[2] = { l, r };
    for (int i = 0; i < 6; ++i)
    {
        const auto& c = coefficients[(size_t) i];
        auto& h = history[(size_t) i];
        const float xin = in[i / 3];
        const float out = c.b0 * (xin - h.x2) - c.a1 * h.y1 - c.a2 * h.y2;
        h.x2 = h.x1;
        h.x1 = xin;
        h.y2 = h.y1;
        h.y1 = out;
        formant[i / 3] += out * gains[i % 3];
    }

    for (int ch = 0; ch < 2; ++ch)
    {
        const float dry = in[ch];
        const float wet = dry * (1.0f - smoothY) + formant[ch] * 0.85f * smoothY;
        (ch == 0 ? l : r) = wet * smoothMix + dry * (1.0f - smoothMix);
    }
}
