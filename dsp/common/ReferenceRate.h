#pragma once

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
} // namespace referenceRate
