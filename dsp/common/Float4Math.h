#pragma once

#include "dsp/common/FastMath.h"
#include "dsp/common/FastTanh.h"
#include "dsp/common/Float4.h"

#include <cfloat>

// The approximations of FastMath.h and FastTanh.h on four lanes, operation for operation, so that
// each lane gives exactly the scalar function's result.

inline Float4 tanhApprox (Float4 x) noexcept
{
    constexpr float limit = tanhApproxLimit;
    return tanhApproxRational (0.5f * (absolute (x + limit) - absolute (x - limit)));
}

inline Float4 sin2Pi (Float4 phase) noexcept
{
    const Float4 centred = phase - 0.5f;
    return sin2PiCentred (copySign (Float4::fill (1.0f), centred) * (0.25f - absolute (0.25f - absolute (centred))));
}

inline Float4 cos2Pi (Float4 phase) noexcept
{
    return sin2Pi (whereGreater (Float4::fill (0.75f), phase, phase + 0.25f, phase - 0.75f));
}

// Clamped with max and min, which keep a NaN (they return their second operand then); tiny values
// pass through as in the scalar function.
inline Float4 fastTanh (Float4 x) noexcept
{
    const Float4 c = lesser (Float4::fill (fastTanhLimit), greater (Float4::fill (-fastTanhLimit), x));
    const Float4 x2 = c * c;
    const Float4 fit = fastTanhNumerator (c, x2) / fastTanhDenominator (x2);
    return whereGreater (Float4::fill (fastTanhPassThrough), absolute (c), c, fit);
}

// fastTanh of two values at once, for the stereo stages that run it per sample.
inline void fastTanhPair (float& a, float& b) noexcept
{
    const Float4 y = fastTanh (Float4::stereo (a, b));
    a = y.first();
    b = y.second();
}

// Non-finite and denormal-range values become zero, so they cannot circulate in a feedback ring.
inline Float4 flushNonFinite (Float4 x) noexcept
{
#if QUARNELLE_FLOAT4_SSE2
    const __m128 a = absolute (x).v;
    const __m128 keep = _mm_and_ps (_mm_cmpge_ps (a, _mm_set1_ps (1.0e-20f)), _mm_cmple_ps (a, _mm_set1_ps (FLT_MAX)));
    return { _mm_and_ps (x.v, keep) };
#else
    Float4 r;
    for (int i = 0; i < 4; ++i)
    {
        const float a = std::fabs (x.v[i]);
        r.v[i] = a >= 1.0e-20f && a <= FLT_MAX ? x.v[i] : 0.0f;
    }
    return r;
#endif
}
