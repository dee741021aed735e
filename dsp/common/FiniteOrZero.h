#pragma once

#include <cmath>

// The engines take a non-finite input as silence: kept, it would stay in their rings and filters.
inline float finiteOrZero (float x) noexcept
{
    return std::isfinite (x) ? x : 0.0f;
}
