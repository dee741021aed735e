#pragma once

#include <cmath>

// The coefficient of a one-pole smoother that covers about 63% of a step in the given time.
inline float onePoleCoefficient (float sampleRate, float seconds) noexcept
{
    return 1.0f - std::exp (-1.0f / (sampleRate * seconds));
}
