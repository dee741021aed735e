#pragma once

#include "dsp/common/FastMath.h"
#include "dsp/common/Float8.h"

// The approximations of FastMath.h on eight lanes, operation for operation as in Float4Math.h.
#if QUARNELLE_FLOAT8_AVX2
// The shared rationals again, for eight lanes: compiled from the generic templates they would be
// built for plain x86-64 on their own, and some compilers would then call rather than inline them.
// The lane tests hold them to the scalar functions' bits.
template <>
QUARNELLE_AVX2 inline Float8 tanhApproxRational<Float8> (Float8 x) noexcept
{
    const Float8 x2 = x * x;
    const Float8 p = x * (135135.0f + x2 * (17325.0f + x2 * (378.0f + x2)));
    const Float8 q = 135135.0f + x2 * (62370.0f + x2 * (3150.0f + x2 * 28.0f));
    return p / q;
}

template <>
QUARNELLE_AVX2 inline Float8 sin2PiCentred<Float8> (Float8 u) noexcept
{
    const Float8 x = u * 6.28318530718f;
    const Float8 x2 = x * x;
    return -x * (1.0f + x2 * (-1.6666667e-1f + x2 * (8.3333333e-3f + x2 * (-1.9841270e-4f
                    + x2 * (2.7557319e-6f + x2 * -2.5052108e-8f)))));
}

QUARNELLE_AVX2 inline Float8 tanhApprox (Float8 x) noexcept
{
    constexpr float limit = tanhApproxLimit;
    return tanhApproxRational (0.5f * (absolute (x + limit) - absolute (x - limit)));
}

QUARNELLE_AVX2 inline Float8 sin2Pi (Float8 phase) noexcept
{
    const Float8 centred = phase - 0.5f;
    return sin2PiCentred (copySign (Float8::fill (1.0f), centred) * (0.25f - absolute (0.25f - absolute (centred))));
}
#endif
