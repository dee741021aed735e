#pragma once

#include "dsp/common/FastMath.h"
#include "dsp/common/Float4.h"
#include "dsp/common/Float8Math.h"

// What a feedback loop writes back: tanhApprox's curve with its clamp written as a comparison. The
// clamp of tanhApprox adds the limit and takes it off again, which rounds the input to steps of about
// 2.4e-7: in a loop that feeds back at over one half, a value a few steps high rounds back to itself
// and rings on forever (a comb bank around -95 dB, a diffusion network's DC floor, more at higher
// rates), so the engine never came to rest. Compared instead, small values stay exact and die away.
// T is float, Float4 or Float8; each lane gives the scalar form's bits (NaN passes, as before).
template <typename T>
QUARNELLE_LANES_INLINE T loopSaturate (T x) noexcept
{
    // greater (low, x) is low > x ? low : x, and lesser (high, y) is y > high ? high : y (NaN passes
    // both): the compared clamp in one max and one min.
    return tanhApproxRational (lesser (T::fill (tanhApproxLimit), greater (T::fill (-tanhApproxLimit), x)));
}

template <>
inline float loopSaturate<float> (float x) noexcept
{
    const float floored = -tanhApproxLimit > x ? -tanhApproxLimit : x;
    return tanhApproxRational (floored > tanhApproxLimit ? tanhApproxLimit : floored);
}
