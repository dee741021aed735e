#pragma once

#include <algorithm>
#include <cmath>

// Figures voiced at 48 kHz in samples or per-sample steps, carried to the rate in use so that they
// keep their times. At 48 kHz each gives back the very figure it was handed, so the sound there
// stays bit for bit what it was (1 - x and x^1 are exact in double for a float x). A rate that is
// no rate keeps the figures as voiced.
namespace referenceRate
{
constexpr double hz = 48000.0;

// How many samples of this rate last as long as one at 48 kHz.
inline float scale (double sampleRate) noexcept
{
    return (float) (sampleRate > 0.0 ? sampleRate / hz : 1.0);
}

// A length of samples at 48 kHz, in samples at this rate.
inline int samples (int at48k, double sampleRate) noexcept
{
    return sampleRate > 0.0 ? (int) std::lround ((double) at48k * sampleRate / hz) : at48k;
}

// How many samples at 48 kHz last as long as one of this rate: the power that carries a per-sample
// step or factor.
inline double perSampleHere (double sampleRate) noexcept
{
    return sampleRate > 0.0 ? hz / sampleRate : 1.0;
}

// A one-pole's step per sample (x += (target - x) * step) that covers as much in the same time.
inline float step (float at48k, double sampleRate) noexcept
{
    return (float) (1.0 - std::pow (1.0 - (double) at48k, perSampleHere (sampleRate)));
}

// A factor applied each sample (x *= factor, or the pole of y = p * y + ...) that falls as far in
// the same time.
inline float factor (float at48k, double sampleRate) noexcept
{
    return (float) std::pow ((double) at48k, perSampleHere (sampleRate));
}

// A one-pole low-pass's step (y += (x - y) * step) that passes as much as the 48 kHz one of step
// at48k, voiced for a corner of hz. Near 48 kHz's top a one-pole flattens out, and above it keeps
// falling: at 192 kHz the same corner took a decibel more at 16 kHz on every pass. So the step is
// matched to 48 kHz's gain at the corner, or at 12 kHz for corners above it.
inline float lowPassStep (float at48k, double hzCorner, double sampleRate) noexcept
{
    if (sampleRate <= 0.0 || sampleRate == hz || at48k <= 0.0f || at48k >= 1.0f)
        return at48k;
    const double a = at48k, b48 = 1.0 - a;
    const double w48 = 6.283185307179586 * std::min (hzCorner, 12000.0) / hz;
    const double gain2 = a * a / (1.0 - 2.0 * b48 * std::cos (w48) + b48 * b48);
    // b = 1 - step solves gain2 = (1 - b)^2 / (1 - 2 b cos w + b^2) at this rate's w.
    const double c = std::cos (w48 * hz / sampleRate), p = 1.0 - gain2 * c, q = 1.0 - gain2;
    if (q <= 1.0e-9)
        return at48k;
    const double b = (p - std::sqrt (std::max (0.0, p * p - q * q))) / q;
    return (float) std::clamp (1.0 - b, 1.0e-6, 1.0);
}
} // namespace referenceRate
