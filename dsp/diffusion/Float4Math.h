#pragma once

#include "dsp/diffusion/Float4.h"

// tanhApprox and sin2Pi of dsp/common/FastMath.h on four lanes, operation for operation, so that
// each lane gives exactly the scalar function's result.
inline Float4 tanhApprox (Float4 x) noexcept
{
    constexpr float limit = 4.9f;
    x = 0.5f * (Float4::abs (x + limit) - Float4::abs (x - limit));
    const Float4 x2 = x * x;
    const Float4 p = x * (135135.0f + x2 * (17325.0f + x2 * (378.0f + x2)));
    const Float4 q = 135135.0f + x2 * (62370.0f + x2 * (3150.0f + x2 * 28.0f));
    return p / q;
}

inline Float4 sin2Pi (Float4 phase) noexcept
{
    const Float4 centred = phase - 0.5f;
    const Float4 u = Float4::copySign (0.25f - Float4::abs (0.25f - Float4::abs (centred)), centred);
    const Float4 x = u * 6.28318530718f;
    const Float4 x2 = x * x;
    return -x * (1.0f + x2 * (-1.6666667e-1f + x2 * (8.3333333e-3f + x2 * (-1.9841270e-4f
                    + x2 * (2.7557319e-6f + x2 * -2.5052108e-8f)))));
}
