#pragma once

// State of one transposed direct-form II biquad for one channel.
struct BiquadState
{
    float s1 = 0.0f, s2 = 0.0f;
};

// One sample through a TDF-II biquad. Coeffs is any record with b0, b1, b2, a1, a2 normalised by a0.
template <typename Coeffs>
inline float processBiquad (const Coeffs& c, BiquadState& state, float x) noexcept
{
    const float y = c.b0 * x + state.s1;
    state.s1 = c.b1 * x - c.a1 * y + state.s2;
    state.s2 = c.b2 * x - c.a2 * y;
    return y;
}
