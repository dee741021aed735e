#pragma once

// tanh for the per-sample paths: a 13/6 rational fit on -9..9 (beyond that tanh is 1 to float
// precision). Within about 1e-7 of std::tanh everywhere, at a fraction of its cost; NaN stays NaN.
// The lane version in Float4Math.h shares the fit below.
constexpr float fastTanhLimit = 7.90531110763549805f;
// Below this the fit's rounding is coarser than x itself, so x passes through.
constexpr float fastTanhPassThrough = 0.0004f;

// The fit's numerator and denominator for c within -fastTanhLimit..fastTanhLimit, x2 = c * c
// (T is float or Float4).
template <typename T>
inline T fastTanhNumerator (T c, T x2) noexcept
{
    T p = x2 * -2.76076847742355e-16f + 2.00018790482477e-13f;
    p = p * x2 - 8.60467152213735e-11f;
    p = p * x2 + 5.12229709037114e-08f;
    p = p * x2 + 1.48572235717979e-05f;
    p = p * x2 + 6.37261928875436e-04f;
    p = p * x2 + 4.89352455891786e-03f;
    return p * c;
}

template <typename T>
inline T fastTanhDenominator (T x2) noexcept
{
    T q = x2 * 1.19825839466702e-06f + 1.18534705686654e-04f;
    q = q * x2 + 2.26843463243900e-03f;
    return q * x2 + 4.89352518554385e-03f;
}

inline float fastTanh (float x) noexcept
{
    if (x != x)
        return x;

    const float c = x < -fastTanhLimit ? -fastTanhLimit : (x > fastTanhLimit ? fastTanhLimit : x);
    const float x2 = c * c;
    const float p = fastTanhNumerator (c, x2);
    const float q = fastTanhDenominator (x2);
    return (c > -fastTanhPassThrough && c < fastTanhPassThrough) ? c : p / q;
}
