#pragma once

#include <cmath>

// Figures voiced at 48 kHz in samples or per-sample steps, carried to the rate in use so that they
// keep their times. At 48 kHz each gives back the very figure it was handed, so the sound there
// stays bit for bit what it was.
namespace referenceRate
{
constexpr double hz = 48000.0;

// How many samples of this rate last as long as one at 48 kHz.
inline float scale (double sampleRate) noexcept
{
    return (float) (sampleRate / hz);
}

// A length of samples at 48 kHz, in samples at this rate.
inline int samples (int at48k, double sampleRate) noexcept
{
    return (int) std::lround ((double) at48k * sampleRate / hz);
}

// A one-pole's step per sample (x += (target - x) * step) that covers as much in the same time.
inline float step (float at48k, double sampleRate) noexcept
{
    return (float) (1.0 - std::pow (1.0 - (double) at48k, hz / sampleRate));
}

// A factor applied each sample (x *= factor) that falls as far in the same time.
inline float factor (float at48k, double sampleRate) noexcept
{
    return (float) std::pow ((double) at48k, hz / sampleRate);
}
} // namespace referenceRate
