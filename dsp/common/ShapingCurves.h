#pragma once

#include "dsp/common/Float4Math.h"

#include <cmath>

// Soft-knee limiter: transparent up to the threshold, then an exponential knee that approaches
// threshold + 0.5 for large inputs. Used on feedback paths, so it must never add gain.
inline float softKneeLimit (float x, float threshold) noexcept
{
    const float magnitude = std::abs (x);
    if (threshold >= magnitude)
        return x;

    const float y = threshold + (1.0f - std::exp (-2.0f * (magnitude - threshold))) * 0.5f;
    return x > 0.0f ? y : -y;
}

// Drive curve of the delay's saturation stage, amount 0..1. Below 0.001 the signal passes untouched;
// otherwise the result stays within +-0.95 however hard it is pushed.
inline float applyDrive (float x, float amount) noexcept
{
    if (amount < 0.001f)
        return x;

    const float g = (1.0f + 5.0f * amount) * x;
    const float u = g + 0.15f * amount * g * std::abs (g);
    const float t = std::tanh (u);
    const float y = t / (1.0f + std::abs (t) * amount) * (1.0f / (1.0f + 1.5f * amount));

    return y < -0.95f ? -0.95f : (y > 0.95f ? 0.95f : y);
}

// The drive curve on four lanes, through fastTanh: within about 1e-7 of applyDrive, at a fraction of
// the cost of four library tanh calls. The delay runs it on both of its reads every sample.
inline Float4 applyDrive (Float4 x, float amount) noexcept
{
    if (amount < 0.001f)
        return x;

    const Float4 g = x * (1.0f + 5.0f * amount);
    const Float4 u = g + g * absolute (g) * (0.15f * amount);
    const Float4 t = fastTanh (u);
    const Float4 y = t / (absolute (t) * amount + 1.0f) * (1.0f / (1.0f + 1.5f * amount));
    return lesser (Float4::fill (0.95f), greater (Float4::fill (-0.95f), y));
}
