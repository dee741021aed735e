#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

// Per-sample approximations for the engines' inner loops, where the library calls cost more than
// the rest of the sample's work. Written without branches so that loops over them vectorise.

// The arithmetic shared by the scalar functions below and their lane versions in Float4Math.h
// (T is float or Float4), so that both give the same bits from one set of coefficients.
constexpr float tanhApproxLimit = 4.9f;

// The 7/6 rational of tanhApprox, for x within -tanhApproxLimit..tanhApproxLimit.
template <typename T>
inline T tanhApproxRational (T x) noexcept
{
    const T x2 = x * x;
    const T p = x * (135135.0f + x2 * (17325.0f + x2 * (378.0f + x2)));
    const T q = 135135.0f + x2 * (62370.0f + x2 * (3150.0f + x2 * 28.0f));
    return p / q;
}

// sin (2 pi u) for u in -0.25..0.25.
template <typename T>
inline T sin2PiCentred (T u) noexcept
{
    const T x = u * 6.28318530718f;
    const T x2 = x * x;
    return -x * (1.0f + x2 * (-1.6666667e-1f + x2 * (8.3333333e-3f + x2 * (-1.9841270e-4f
                    + x2 * (2.7557319e-6f + x2 * -2.5052108e-8f)))));
}

// tanh to about 1e-4, within -1..1 (feedback rings rely on the bound). Coarser than fastTanh of
// FastTanh.h, but free of branches, so the reverb's 16-lane loops vectorise: the clamp is written
// as arithmetic, and the rational stays below 1 up to the clamp at 4.9.
inline float tanhApprox (float x) noexcept
{
    constexpr float limit = tanhApproxLimit;
    return tanhApproxRational (0.5f * (std::abs (x + limit) - std::abs (x - limit)));
}

// sin (2 pi phase) to about 1e-7 for a phase in -0.25..1.25 (oscillators keep theirs in 0..1).
inline float sin2Pi (float phase) noexcept
{
    // Fold onto -0.25..0.25, where sin (2 pi u) equals sin (2 pi phase) up to the sign. Beyond half a
    // turn from the centre the folded value goes negative: multiplying by the sign (rather than
    // copying it) keeps that, so the quarter turns outside 0..1 come out right too.
    const float centred = phase - 0.5f;
    return sin2PiCentred (std::copysign (1.0f, centred) * (0.25f - std::abs (0.25f - std::abs (centred))));
}

// cos (2 pi phase) for a phase in -0.5..1.25.
inline float cos2Pi (float phase) noexcept
{
    return sin2Pi (phase < 0.75f ? phase + 0.25f : phase - 0.75f);
}

// 2^x to about 1e-4 relative, for |x| < 126.
inline float fastExp2 (float x) noexcept
{
    x = std::max (-126.0f, std::min (126.0f, x));
    const float whole = (float) (int) (x < 0.0f ? x - 1.0f : x);
    const float f = x - whole; // 0..1
    const float p = 1.0f + f * (0.69314718f + f * (0.24022651f + f * (0.05550411f + f * (0.00961813f + f * 0.00133336f))));
    const int32_t bits = ((int32_t) whole + 127) << 23;
    float scale;
    std::memcpy (&scale, &bits, sizeof scale);
    return p * scale;
}

// log2 (x) to about 1e-4 for positive normal x.
inline float fastLog2 (float x) noexcept
{
    int32_t bits;
    std::memcpy (&bits, &x, sizeof bits);
    const float exponent = (float) (((bits >> 23) & 0xFF) - 127);
    bits = (bits & 0x007FFFFF) | 0x3F800000;
    float m;
    std::memcpy (&m, &bits, sizeof m); // 1..2
    const float t = (m - 1.0f) / (m + 1.0f); // log2 m = 2/ln2 * atanh t
    const float t2 = t * t;
    return exponent + t * (2.8853900f + t2 * (0.9617967f + t2 * (0.5770780f + t2 * 0.4121985f)));
}
