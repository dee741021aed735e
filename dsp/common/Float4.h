#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

// SSE2 on x86-64, where it is always there; QUARNELLE_FLOAT4_SCALAR forces the plain path (to check
// that both give the same bits).
#if ! defined(QUARNELLE_FLOAT4_SCALAR) && (defined(__x86_64__) || defined(_M_X64))
 #include <emmintrin.h>
 #define QUARNELLE_FLOAT4_SSE2 1
#else
 #define QUARNELLE_FLOAT4_SSE2 0
#endif

// Four float lanes for the engines' per-sample work that the compiler does not vectorise well on its
// own: a stereo pair in lanes 0 and 1 (zeros above), or four taps, lines or grains. Every operation
// rounds each lane exactly like its scalar form (no fused or reordered arithmetic), so lane code
// gives the same bits as scalar code, and the plain path the same bits as SSE2. Build values from
// scalars in registers (set, stereo), not by writing lanes through memory: a wide load of narrow
// stores stalls the pipeline.
struct Float4
{
#if QUARNELLE_FLOAT4_SSE2
    __m128 v;

    static Float4 fill (float x) noexcept { return { _mm_set1_ps (x) }; }
    static Float4 set (float a, float b, float c, float d) noexcept { return { _mm_setr_ps (a, b, c, d) }; }
    static Float4 load (const float* p) noexcept { return { _mm_loadu_ps (p) }; }
    void store (float* p) const noexcept { _mm_storeu_ps (p, v); }
    // Lanes 0 and 1 only.
    void storeStereo (float* p) const noexcept { _mm_storel_pi (reinterpret_cast<__m64*> (p), v); }

    template <int index>
    float lane() const noexcept
    {
        static_assert (index >= 0 && index < 4, "four lanes");
        if constexpr (index == 0)
            return _mm_cvtss_f32 (v);
        else
            return _mm_cvtss_f32 (_mm_shuffle_ps (v, v, _MM_SHUFFLE (index, index, index, index)));
    }

    friend Float4 operator+ (Float4 a, Float4 b) noexcept { return { _mm_add_ps (a.v, b.v) }; }
    friend Float4 operator- (Float4 a, Float4 b) noexcept { return { _mm_sub_ps (a.v, b.v) }; }
    friend Float4 operator* (Float4 a, Float4 b) noexcept { return { _mm_mul_ps (a.v, b.v) }; }
    friend Float4 operator/ (Float4 a, Float4 b) noexcept { return { _mm_div_ps (a.v, b.v) }; }
    friend Float4 operator- (Float4 x) noexcept { return { _mm_xor_ps (_mm_set1_ps (-0.0f), x.v) }; }

    // a < b ? a : b and a > b ? a : b, lane by lane (minps/maxps return b when either is NaN).
    friend Float4 lesser (Float4 a, Float4 b) noexcept { return { _mm_min_ps (a.v, b.v) }; }
    friend Float4 greater (Float4 a, Float4 b) noexcept { return { _mm_max_ps (a.v, b.v) }; }
    friend Float4 absolute (Float4 x) noexcept { return { _mm_andnot_ps (_mm_set1_ps (-0.0f), x.v) }; }

    // |magnitude| with the sign of sign.
    friend Float4 copySign (Float4 magnitude, Float4 sign) noexcept
    {
        const __m128 signBit = _mm_set1_ps (-0.0f);
        return { _mm_or_ps (_mm_andnot_ps (signBit, magnitude.v), _mm_and_ps (signBit, sign.v)) };
    }

    // a > b ? ifTrue : ifFalse, lane by lane.
    friend Float4 whereGreater (Float4 a, Float4 b, Float4 ifTrue, Float4 ifFalse) noexcept
    {
        const __m128 mask = _mm_cmpgt_ps (a.v, b.v);
        return { _mm_or_ps (_mm_and_ps (mask, ifTrue.v), _mm_andnot_ps (mask, ifFalse.v)) };
    }

    // Lanes 0 and 1 of a, then lanes 0 and 1 of b.
    friend Float4 lowHalves (Float4 a, Float4 b) noexcept { return { _mm_movelh_ps (a.v, b.v) }; }
    // Lanes 2 and 3 moved down to 0 and 1 (and kept in 2 and 3).
    Float4 highHalf() const noexcept { return { _mm_movehl_ps (v, v) }; }
    // a0 b0 a1 b1, and a2 b2 a3 b3.
    friend Float4 interleaveLow (Float4 a, Float4 b) noexcept { return { _mm_unpacklo_ps (a.v, b.v) }; }
    friend Float4 interleaveHigh (Float4 a, Float4 b) noexcept { return { _mm_unpackhi_ps (a.v, b.v) }; }

    // [x0 + x1, x0 - x1, x2 + x3, x2 - x3]; adding the negated lane rounds exactly like subtracting.
    friend Float4 butterflyPairs (Float4 x) noexcept
    {
        const __m128 even = _mm_shuffle_ps (x.v, x.v, _MM_SHUFFLE (2, 2, 0, 0));
        const __m128 odd = _mm_shuffle_ps (x.v, x.v, _MM_SHUFFLE (3, 3, 1, 1));
        return { _mm_add_ps (even, _mm_xor_ps (odd, _mm_setr_ps (0.0f, -0.0f, 0.0f, -0.0f))) };
    }
    // [x0 + x2, x1 + x3, x0 - x2, x1 - x3]
    friend Float4 butterflyHalves (Float4 x) noexcept
    {
        const __m128 low = _mm_movelh_ps (x.v, x.v), high = _mm_movehl_ps (x.v, x.v);
        return { _mm_add_ps (low, _mm_xor_ps (high, _mm_setr_ps (0.0f, 0.0f, -0.0f, -0.0f))) };
    }

    // The whole part of each lane (toward zero; the lanes must fit an int), into whole and as floats.
    Float4 truncate (int32_t* whole) const noexcept
    {
        const __m128i w = _mm_cvttps_epi32 (v);
        _mm_storeu_si128 (reinterpret_cast<__m128i*> (whole), w);
        return { _mm_cvtepi32_ps (w) };
    }

    // x where the lane's mask (all bits set, or none) is set, +0 elsewhere.
    friend Float4 keepWhere (Float4 x, const int32_t* mask) noexcept
    {
        return { _mm_and_ps (x.v, _mm_castsi128_ps (_mm_loadu_si128 (reinterpret_cast<const __m128i*> (mask)))) };
    }

    // Bit k set where lane k of a >= lane k of b.
    friend int lanesAtLeast (Float4 a, Float4 b) noexcept { return _mm_movemask_ps (_mm_cmpge_ps (a.v, b.v)); }

    // Whether lanes 0 and 1 are both below limit (false for NaN).
    bool firstTwoBelow (float limit) const noexcept
    {
        return (_mm_movemask_ps (_mm_cmplt_ps (v, _mm_set1_ps (limit))) & 3) == 3;
    }
#else
    float v[4];

    static Float4 fill (float x) noexcept { return { { x, x, x, x } }; }
    static Float4 set (float a, float b, float c, float d) noexcept { return { { a, b, c, d } }; }
    static Float4 load (const float* p) noexcept { Float4 r; std::memcpy (r.v, p, sizeof r.v); return r; }
    void store (float* p) const noexcept { std::memcpy (p, v, sizeof v); }
    void storeStereo (float* p) const noexcept { std::memcpy (p, v, 2 * sizeof (float)); }

    template <int index>
    float lane() const noexcept
    {
        static_assert (index >= 0 && index < 4, "four lanes");
        return v[index];
    }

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

    friend Float4 lesser (Float4 a, Float4 b) noexcept { return map (a, b, [] (float x, float y) { return x < y ? x : y; }); }
    friend Float4 greater (Float4 a, Float4 b) noexcept { return map (a, b, [] (float x, float y) { return x > y ? x : y; }); }
    friend Float4 absolute (Float4 x) noexcept { return map (x, x, [] (float a, float) { return std::fabs (a); }); }
    friend Float4 copySign (Float4 magnitude, Float4 sign) noexcept
    {
        return map (magnitude, sign, [] (float m, float s) { return std::copysign (m, s); });
    }

    friend Float4 whereGreater (Float4 a, Float4 b, Float4 ifTrue, Float4 ifFalse) noexcept
    {
        Float4 r;
        for (int i = 0; i < 4; ++i)
            r.v[i] = a.v[i] > b.v[i] ? ifTrue.v[i] : ifFalse.v[i];
        return r;
    }

    friend Float4 lowHalves (Float4 a, Float4 b) noexcept { return { { a.v[0], a.v[1], b.v[0], b.v[1] } }; }
    Float4 highHalf() const noexcept { return { { v[2], v[3], v[2], v[3] } }; }
    friend Float4 interleaveLow (Float4 a, Float4 b) noexcept { return { { a.v[0], b.v[0], a.v[1], b.v[1] } }; }
    friend Float4 interleaveHigh (Float4 a, Float4 b) noexcept { return { { a.v[2], b.v[2], a.v[3], b.v[3] } }; }

    friend Float4 butterflyPairs (Float4 x) noexcept
    {
        return { { x.v[0] + x.v[1], x.v[0] - x.v[1], x.v[2] + x.v[3], x.v[2] - x.v[3] } };
    }
    friend Float4 butterflyHalves (Float4 x) noexcept
    {
        return { { x.v[0] + x.v[2], x.v[1] + x.v[3], x.v[0] - x.v[2], x.v[1] - x.v[3] } };
    }

    Float4 truncate (int32_t* whole) const noexcept
    {
        Float4 r;
        for (int i = 0; i < 4; ++i)
        {
            whole[i] = (int32_t) v[i];
            r.v[i] = (float) whole[i];
        }
        return r;
    }

    friend Float4 keepWhere (Float4 x, const int32_t* mask) noexcept
    {
        return { { mask[0] != 0 ? x.v[0] : 0.0f, mask[1] != 0 ? x.v[1] : 0.0f, mask[2] != 0 ? x.v[2] : 0.0f,
                   mask[3] != 0 ? x.v[3] : 0.0f } };
    }

    friend int lanesAtLeast (Float4 a, Float4 b) noexcept
    {
        return (a.v[0] >= b.v[0] ? 1 : 0) | (a.v[1] >= b.v[1] ? 2 : 0) | (a.v[2] >= b.v[2] ? 4 : 0)
             | (a.v[3] >= b.v[3] ? 8 : 0);
    }

    bool firstTwoBelow (float limit) const noexcept { return v[0] < limit && v[1] < limit; }
#endif

    // l and r in lanes 0 and 1, zeros in the others; stereo (x) also spares the broadcast of fill
    // for constants that only the pair needs.
    static Float4 stereo (float l, float r) noexcept { return set (l, r, 0.0f, 0.0f); }
    static Float4 stereo (float x) noexcept { return set (x, x, 0.0f, 0.0f); }
    float first() const noexcept { return lane<0>(); }
    float second() const noexcept { return lane<1>(); }

    friend Float4 operator+ (Float4 a, float b) noexcept { return a + fill (b); }
    friend Float4 operator- (Float4 a, float b) noexcept { return a - fill (b); }
    friend Float4 operator* (Float4 a, float b) noexcept { return a * fill (b); }
    friend Float4 operator/ (Float4 a, float b) noexcept { return a / fill (b); }
    friend Float4 operator+ (float a, Float4 b) noexcept { return fill (a) + b; }
    friend Float4 operator- (float a, Float4 b) noexcept { return fill (a) - b; }
    friend Float4 operator* (float a, Float4 b) noexcept { return fill (a) * b; }

    Float4& operator+= (Float4 b) noexcept { return *this = *this + b; }
    Float4& operator*= (float b) noexcept { return *this = *this * b; }
};

// The four lanes of l and of r each summed in lane order, from +0 (so -0 comes out as +0), into
// lanes 0 and 1: both channels' taps at once.
inline Float4 sumLanesStereo (Float4 l, Float4 r) noexcept
{
    const Float4 taps01 = interleaveLow (l, r), taps23 = interleaveHigh (l, r);
    return Float4::fill (0.0f) + taps01 + taps01.highHalf() + taps23 + taps23.highHalf();
}
