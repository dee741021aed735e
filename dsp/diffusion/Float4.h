#pragma once

#include <cmath>
#include <cstring>

// SSE2 on x86-64, where it is always there; QUARNELLE_FLOAT4_SCALAR forces the plain path (to check
// that both give the same bits).
#if ! defined(QUARNELLE_FLOAT4_SCALAR) && (defined(__x86_64__) || defined(_M_X64))
 #include <emmintrin.h>
 #define QUARNELLE_FLOAT4_SSE2 1
#endif

// Four float lanes for the reverb network's per-sample work, which the compiler does not vectorise
// well on its own (gathers, clamps, lane shuffles). Every operation rounds exactly like its scalar
// form (no fused or reordered arithmetic), so lane code gives the same bits as scalar code.
struct Float4
{
#if QUARNELLE_FLOAT4_SSE2
    __m128 v;

    static Float4 load (const float* p) noexcept { return { _mm_loadu_ps (p) }; }
    static Float4 fill (float x) noexcept { return { _mm_set1_ps (x) }; }
    static Float4 set (float a, float b, float c, float d) noexcept { return { _mm_setr_ps (a, b, c, d) }; }
    void store (float* p) const noexcept { _mm_storeu_ps (p, v); }

    friend Float4 operator+ (Float4 a, Float4 b) noexcept { return { _mm_add_ps (a.v, b.v) }; }
    friend Float4 operator- (Float4 a, Float4 b) noexcept { return { _mm_sub_ps (a.v, b.v) }; }
    friend Float4 operator* (Float4 a, Float4 b) noexcept { return { _mm_mul_ps (a.v, b.v) }; }
    friend Float4 operator/ (Float4 a, Float4 b) noexcept { return { _mm_div_ps (a.v, b.v) }; }

    // x < lo ? lo : x, and x > hi ? hi : x (maxps/minps return their second operand on NaN).
    static Float4 atLeast (Float4 x, Float4 lo) noexcept { return { _mm_max_ps (lo.v, x.v) }; }
    static Float4 atMost (Float4 x, Float4 hi) noexcept { return { _mm_min_ps (hi.v, x.v) }; }
    static Float4 abs (Float4 x) noexcept { return { _mm_andnot_ps (_mm_set1_ps (-0.0f), x.v) }; }
    friend Float4 operator- (Float4 x) noexcept { return { _mm_xor_ps (_mm_set1_ps (-0.0f), x.v) }; }
    // |magnitude| with the sign of sign.
    static Float4 copySign (Float4 magnitude, Float4 sign) noexcept
    {
        const __m128 signBit = _mm_set1_ps (-0.0f);
        return { _mm_or_ps (_mm_andnot_ps (signBit, magnitude.v), _mm_and_ps (signBit, sign.v)) };
    }

    // [x0 + x1, x0 - x1, x2 + x3, x2 - x3]; adding the negated lane rounds exactly like subtracting.
    static Float4 butterflyPairs (Float4 x) noexcept
    {
        const __m128 even = _mm_shuffle_ps (x.v, x.v, _MM_SHUFFLE (2, 2, 0, 0));
        const __m128 odd = _mm_shuffle_ps (x.v, x.v, _MM_SHUFFLE (3, 3, 1, 1));
        return { _mm_add_ps (even, _mm_xor_ps (odd, _mm_setr_ps (0.0f, -0.0f, 0.0f, -0.0f))) };
    }
    // [x0 + x2, x1 + x3, x0 - x2, x1 - x3]
    static Float4 butterflyHalves (Float4 x) noexcept
    {
        const __m128 low = _mm_movelh_ps (x.v, x.v), high = _mm_movehl_ps (x.v, x.v);
        return { _mm_add_ps (low, _mm_xor_ps (high, _mm_setr_ps (0.0f, 0.0f, -0.0f, -0.0f))) };
    }
#else
    float v[4];

    static Float4 load (const float* p) noexcept { Float4 r; std::memcpy (r.v, p, sizeof r.v); return r; }
    static Float4 fill (float x) noexcept { return { { x, x, x, x } }; }
    static Float4 set (float a, float b, float c, float d) noexcept { return { { a, b, c, d } }; }
    void store (float* p) const noexcept { std::memcpy (p, v, sizeof v); }

    template <typename Op>
    static Float4 map (Float4 a, Float4 b, Op op) noexcept
    {
        return { { op (a.v[0], b.v[0]), op (a.v[1], b.v[1]), op (a.v[2], b.v[2]), op (a.v[3], b.v[3]) } };
    }
    friend Float4 operator+ (Float4 a, Float4 b) noexcept { return map (a, b, [] (float x, float y) { return x + y; }); }
    friend Float4 operator- (Float4 a, Float4 b) noexcept { return map (a, b, [] (float x, float y) { return x - y; }); }
    friend Float4 operator* (Float4 a, Float4 b) noexcept { return map (a, b, [] (float x, float y) { return x * y; }); }
    friend Float4 operator/ (Float4 a, Float4 b) noexcept { return map (a, b, [] (float x, float y) { return x / y; }); }

    friend Float4 operator- (Float4 x) noexcept { return { { -x.v[0], -x.v[1], -x.v[2], -x.v[3] } }; }
    static Float4 atLeast (Float4 x, Float4 lo) noexcept { return map (x, lo, [] (float a, float b) { return a < b ? b : a; }); }
    static Float4 atMost (Float4 x, Float4 hi) noexcept { return map (x, hi, [] (float a, float b) { return a > b ? b : a; }); }
    static Float4 abs (Float4 x) noexcept { return map (x, x, [] (float a, float) { return std::fabs (a); }); }
    static Float4 copySign (Float4 magnitude, Float4 sign) noexcept
    {
        return map (magnitude, sign, [] (float m, float s) { return std::signbit (s) ? -std::fabs (m) : std::fabs (m); });
    }
    static Float4 butterflyPairs (Float4 x) noexcept
    {
        return { { x.v[0] + x.v[1], x.v[0] - x.v[1], x.v[2] + x.v[3], x.v[2] - x.v[3] } };
    }
    static Float4 butterflyHalves (Float4 x) noexcept
    {
        return { { x.v[0] + x.v[2], x.v[1] + x.v[3], x.v[0] - x.v[2], x.v[1] - x.v[3] } };
    }
#endif

    friend Float4 operator+ (Float4 a, float b) noexcept { return a + fill (b); }
    friend Float4 operator- (Float4 a, float b) noexcept { return a - fill (b); }
    friend Float4 operator* (Float4 a, float b) noexcept { return a * fill (b); }
    friend Float4 operator+ (float a, Float4 b) noexcept { return fill (a) + b; }
    friend Float4 operator- (float a, Float4 b) noexcept { return fill (a) - b; }
    friend Float4 operator* (float a, Float4 b) noexcept { return fill (a) * b; }
};
