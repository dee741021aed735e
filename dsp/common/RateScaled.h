#pragma once

#include <cmath>

// Filters and followers tuned as per-sample coefficients or lengths at 48 kHz, carried to another
// rate with the same time constant (or length in seconds). At 48 kHz each gives back the tuned
// value to the bit: 1 - x and x^1 are exact in double for a float x.
namespace rateScaled
{
inline constexpr double tunedRate = 48000.0;

// How many samples at the rate stand for one at 48 kHz; a rate that is no rate keeps the tuning.
inline double perTunedSample (double sampleRate) noexcept
{
    return sampleRate > 0.0 ? sampleRate / tunedRate : 1.0;
}

// The step s of y += (x - y) * s.
inline float step (float stepAt48k, double sampleRate) noexcept
{
    return (float) (1.0 - std::pow (1.0 - (double) stepAt48k, 1.0 / perTunedSample (sampleRate)));
}

// The pole p of y = p * y + ...
inline float pole (float poleAt48k, double sampleRate) noexcept
{
    return (float) std::pow ((double) poleAt48k, 1.0 / perTunedSample (sampleRate));
}

// The factor from samples at 48 kHz to samples at the rate.
inline float lengthScale (double sampleRate) noexcept
{
    return (float) perTunedSample (sampleRate);
}
} // namespace rateScaled
