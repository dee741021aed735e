#pragma once

// QUARNELLE_TEXTURE_SCALAR forces the plain path, to check that both give the same bits.
#if ! defined(QUARNELLE_TEXTURE_SCALAR) && (defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2))
 #include <emmintrin.h>
 #define QUARNELLE_TEXTURE_SSE2 1
#else
 #include <cmath>
 #define QUARNELLE_TEXTURE_SSE2 0
#endif

// Four float lanes for the texture engine's per-sample work: both channels, or both channels' two
// saturator inputs, or four LFO taps at once. SSE2 where the target has it, a plain array elsewhere.
// Every operation rounds each lane exactly as the scalar expression would, so the sound does not
// depend on which one is built.
struct Lanes4
{
#if QUARNELLE_TEXTURE_SSE2
    __m128 v;

    static Lanes4 fill (float x) noexcept { return { _mm_set1_ps (x) }; }
    // x in lanes 0 and 1 (a stereo pair), 0 in the others. For constants this also spares the
    // broadcast that the compiler emits for fill.
    static Lanes4 stereo (float x) noexcept { return { _mm_setr_ps (x, x, 0.0f, 0.0f) }; }
    static Lanes4 of (float a, float b, float c, float d) noexcept { return { _mm_setr_ps (a, b, c, d) }; }
    static Lanes4 load (const float* p) noexcept { return { _mm_loadu_ps (p) }; }
    void store (float* out) const noexcept { _mm_storeu_ps (out, v); }
    float first() const noexcept { return _mm_cvtss_f32 (v); }
    float second() const noexcept { return _mm_cvtss_f32 (_mm_shuffle_ps (v, v, _MM_SHUFFLE (1, 1, 1, 1))); }

    friend Lanes4 operator+ (Lanes4 a, Lanes4 b) noexcept { return { _mm_add_ps (a.v, b.v) }; }
    friend Lanes4 operator- (Lanes4 a, Lanes4 b) noexcept { return { _mm_sub_ps (a.v, b.v) }; }
    friend Lanes4 operator* (Lanes4 a, Lanes4 b) noexcept { return { _mm_mul_ps (a.v, b.v) }; }

    // a < b ? a : b and a > b ? a : b, lane by lane (std::min (b, a) and std::max (b, a)).
    friend Lanes4 lesser (Lanes4 a, Lanes4 b) noexcept { return { _mm_min_ps (a.v, b.v) }; }
    friend Lanes4 greater (Lanes4 a, Lanes4 b) noexcept { return { _mm_max_ps (a.v, b.v) }; }
    friend Lanes4 absolute (Lanes4 a) noexcept { return { _mm_andnot_ps (_mm_set1_ps (-0.0f), a.v) }; }

    // The magnitude of a with the sign of b.
    friend Lanes4 copySign (Lanes4 a, Lanes4 b) noexcept
    {
        const __m128 sign = _mm_set1_ps (-0.0f);
        return { _mm_or_ps (_mm_andnot_ps (sign, a.v), _mm_and_ps (sign, b.v)) };
    }

    // a > b ? ifTrue : ifFalse, lane by lane.
    friend Lanes4 whereGreater (Lanes4 a, Lanes4 b, Lanes4 ifTrue, Lanes4 ifFalse) noexcept
    {
        const __m128 mask = _mm_cmpgt_ps (a.v, b.v);
        return { _mm_or_ps (_mm_and_ps (mask, ifTrue.v), _mm_andnot_ps (mask, ifFalse.v)) };
    }

    // Lanes 0 and 1 of a, then lanes 0 and 1 of b.
    friend Lanes4 lowHalves (Lanes4 a, Lanes4 b) noexcept { return { _mm_movelh_ps (a.v, b.v) }; }
    // Lanes 2 and 3 moved down to 0 and 1.
    Lanes4 highHalf() const noexcept { return { _mm_movehl_ps (v, v) }; }
    // a0 b0 a1 b1, and a2 b2 a3 b3.
    friend Lanes4 interleaveLow (Lanes4 a, Lanes4 b) noexcept { return { _mm_unpacklo_ps (a.v, b.v) }; }
    friend Lanes4 interleaveHigh (Lanes4 a, Lanes4 b) noexcept { return { _mm_unpackhi_ps (a.v, b.v) }; }

    // For delays in samples in a power-of-two ring: the whole part of each lane (toward zero; the
    // lanes must fit an int) as a float, with (newest - whole) & mask, where each read starts, in
    // index.
    Lanes4 ringPositions (int newest, int mask, int* index) const noexcept
    {
        const __m128i whole = _mm_cvttps_epi32 (v);
        const __m128i start = _mm_and_si128 (_mm_sub_epi32 (_mm_set1_epi32 (newest), whole), _mm_set1_epi32 (mask));
        _mm_storeu_si128 (reinterpret_cast<__m128i*> (index), start);
        return { _mm_cvtepi32_ps (whole) };
    }

    // Two adjacent floats from each of four places: the first of each in first, the second in second.
    static void loadPairs (const float* p0, const float* p1, const float* p2, const float* p3, Lanes4& first,
                           Lanes4& second) noexcept
    {
        const __m128 pairs01 = _mm_loadh_pi (_mm_loadl_pi (_mm_setzero_ps(), reinterpret_cast<const __m64*> (p0)),
                                             reinterpret_cast<const __m64*> (p1));
        const __m128 pairs23 = _mm_loadh_pi (_mm_loadl_pi (_mm_setzero_ps(), reinterpret_cast<const __m64*> (p2)),
                                             reinterpret_cast<const __m64*> (p3));
        first.v = _mm_shuffle_ps (pairs01, pairs23, _MM_SHUFFLE (2, 0, 2, 0));
        second.v = _mm_shuffle_ps (pairs01, pairs23, _MM_SHUFFLE (3, 1, 3, 1));
    }

    // The same from two places, into lanes 0 and 1 (and again into 2 and 3).
    static void loadPairs (const float* p0, const float* p1, Lanes4& first, Lanes4& second) noexcept
    {
        const __m128 pairs = _mm_loadh_pi (_mm_loadl_pi (_mm_setzero_ps(), reinterpret_cast<const __m64*> (p0)),
                                           reinterpret_cast<const __m64*> (p1));
        first.v = _mm_shuffle_ps (pairs, pairs, _MM_SHUFFLE (2, 0, 2, 0));
        second.v = _mm_shuffle_ps (pairs, pairs, _MM_SHUFFLE (3, 1, 3, 1));
    }

    // Whether lanes 0 and 1 are both below limit (false for NaN).
    bool firstTwoBelow (float limit) const noexcept
    {
        return (_mm_movemask_ps (_mm_cmplt_ps (v, _mm_set1_ps (limit))) & 3) == 3;
    }
#else
    float v[4];

    static Lanes4 fill (float x) noexcept { return { { x, x, x, x } }; }
    static Lanes4 stereo (float x) noexcept { return { { x, x, 0.0f, 0.0f } }; }
    static Lanes4 of (float a, float b, float c, float d) noexcept { return { { a, b, c, d } }; }
    static Lanes4 load (const float* p) noexcept { return { { p[0], p[1], p[2], p[3] } }; }
    void store (float* out) const noexcept
    {
        for (int i = 0; i < 4; ++i)
            out[i] = v[i];
    }
    float first() const noexcept { return v[0]; }
    float second() const noexcept { return v[1]; }

    template <typename Op>
    static Lanes4 each (Lanes4 a, Lanes4 b, Op op) noexcept
    {
        return { { op (a.v[0], b.v[0]), op (a.v[1], b.v[1]), op (a.v[2], b.v[2]), op (a.v[3], b.v[3]) } };
    }

    friend Lanes4 operator+ (Lanes4 a, Lanes4 b) noexcept { return each (a, b, [] (float x, float y) { return x + y; }); }
    friend Lanes4 operator- (Lanes4 a, Lanes4 b) noexcept { return each (a, b, [] (float x, float y) { return x - y; }); }
    friend Lanes4 operator* (Lanes4 a, Lanes4 b) noexcept { return each (a, b, [] (float x, float y) { return x * y; }); }
    friend Lanes4 lesser (Lanes4 a, Lanes4 b) noexcept { return each (a, b, [] (float x, float y) { return x < y ? x : y; }); }
    friend Lanes4 greater (Lanes4 a, Lanes4 b) noexcept { return each (a, b, [] (float x, float y) { return x > y ? x : y; }); }
    friend Lanes4 absolute (Lanes4 a) noexcept { return each (a, a, [] (float x, float) { return std::abs (x); }); }
    friend Lanes4 copySign (Lanes4 a, Lanes4 b) noexcept { return each (a, b, [] (float x, float y) { return std::copysign (x, y); }); }

    friend Lanes4 whereGreater (Lanes4 a, Lanes4 b, Lanes4 ifTrue, Lanes4 ifFalse) noexcept
    {
        Lanes4 r;
        for (int i = 0; i < 4; ++i)
            r.v[i] = a.v[i] > b.v[i] ? ifTrue.v[i] : ifFalse.v[i];
        return r;
    }

    friend Lanes4 lowHalves (Lanes4 a, Lanes4 b) noexcept { return { { a.v[0], a.v[1], b.v[0], b.v[1] } }; }
    Lanes4 highHalf() const noexcept { return { { v[2], v[3], v[2], v[3] } }; }
    friend Lanes4 interleaveLow (Lanes4 a, Lanes4 b) noexcept { return { { a.v[0], b.v[0], a.v[1], b.v[1] } }; }
    friend Lanes4 interleaveHigh (Lanes4 a, Lanes4 b) noexcept { return { { a.v[2], b.v[2], a.v[3], b.v[3] } }; }

    Lanes4 ringPositions (int newest, int mask, int* index) const noexcept
    {
        Lanes4 r;
        for (int i = 0; i < 4; ++i)
        {
            const int whole = (int) v[i];
            index[i] = (newest - whole) & mask;
            r.v[i] = (float) whole;
        }
        return r;
    }

    static void loadPairs (const float* p0, const float* p1, const float* p2, const float* p3, Lanes4& first,
                           Lanes4& second) noexcept
    {
        first = { { p0[0], p1[0], p2[0], p3[0] } };
        second = { { p0[1], p1[1], p2[1], p3[1] } };
    }

    static void loadPairs (const float* p0, const float* p1, Lanes4& first, Lanes4& second) noexcept
    {
        loadPairs (p0, p1, p0, p1, first, second);
    }

    bool firstTwoBelow (float limit) const noexcept { return v[0] < limit && v[1] < limit; }
#endif
};

// Four LFO phases in double, stepped and wrapped as advancePhase does in the engine: phase += step,
// then less 1 once it reaches 1.
struct Phases4
{
#if QUARNELLE_TEXTURE_SSE2
    __m128d low, high;

    static Phases4 load (const double* p) noexcept { return { _mm_loadu_pd (p), _mm_loadu_pd (p + 2) }; }
    void store (double* p) const noexcept
    {
        _mm_storeu_pd (p, low);
        _mm_storeu_pd (p + 2, high);
    }

    void advance (const Phases4& step) noexcept
    {
        const __m128d one = _mm_set1_pd (1.0);
        low = _mm_add_pd (low, step.low);
        high = _mm_add_pd (high, step.high);
        low = _mm_sub_pd (low, _mm_and_pd (_mm_cmpge_pd (low, one), one));
        high = _mm_sub_pd (high, _mm_and_pd (_mm_cmpge_pd (high, one), one));
    }

    Lanes4 toFloat() const noexcept { return { _mm_movelh_ps (_mm_cvtpd_ps (low), _mm_cvtpd_ps (high)) }; }
#else
    double p[4];

    static Phases4 load (const double* from) noexcept { return { { from[0], from[1], from[2], from[3] } }; }
    void store (double* to) const noexcept
    {
        for (int i = 0; i < 4; ++i)
            to[i] = p[i];
    }

    void advance (const Phases4& step) noexcept
    {
        for (int i = 0; i < 4; ++i)
        {
            p[i] += step.p[i];
            if (p[i] >= 1.0)
                p[i] -= 1.0;
        }
    }

    Lanes4 toFloat() const noexcept { return Lanes4::of ((float) p[0], (float) p[1], (float) p[2], (float) p[3]); }
#endif
};
