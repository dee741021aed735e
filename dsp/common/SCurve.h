#pragma once

// The S-shaped way from 0 to 1 as x goes from 0 to 1 (a smoothstep): flat at both ends, so that a
// gain or a position that follows it leaves neither a step nor a corner.
template <typename T>
constexpr T sCurve (T x) noexcept
{
    return x * x * (T (3) - T (2) * x);
}
