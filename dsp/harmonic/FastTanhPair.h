#pragma once

#include "dsp/common/FastTanh.h"

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
 #include <emmintrin.h>
 #define QUARNELLE_TANH_PAIR_SSE2 1
#endif

// fastTanh of two values at once, for the stereo stages that run it per sample. The SSE2 path goes
// step for step through fastTanh, so both give the same values: its clamp (max and min return
// their second operand for a NaN, which keeps the NaN), its fit, and the pass-through of tiny
// values as a select.
inline void fastTanhPair (float& a, float& b) noexcept
{
#if QUARNELLE_TANH_PAIR_SSE2
    const float limit = 7.90531110763549805f;
    const __m128 c = _mm_min_ps (_mm_set1_ps (limit), _mm_max_ps (_mm_set1_ps (-limit), _mm_setr_ps (a, b, 0.0f, 0.0f)));
    const __m128 x2 = _mm_mul_ps (c, c);
    const auto step = [&x2] (__m128 acc, float k) { return _mm_add_ps (_mm_mul_ps (acc, x2), _mm_set1_ps (k)); };

    __m128 p = _mm_set1_ps (-2.76076847742355e-16f);
    p = step (p, 2.00018790482477e-13f);
    p = step (p, -8.60467152213735e-11f);
    p = step (p, 5.12229709037114e-08f);
    p = step (p, 1.48572235717979e-05f);
    p = step (p, 6.37261928875436e-04f);
    p = step (p, 4.89352455891786e-03f);
    p = _mm_mul_ps (p, c);

    __m128 q = _mm_set1_ps (1.19825839466702e-06f);
    q = step (q, 1.18534705686654e-04f);
    q = step (q, 2.26843463243900e-03f);
    q = step (q, 4.89352518554385e-03f);

    const __m128 magnitude = _mm_and_ps (c, _mm_castsi128_ps (_mm_set1_epi32 (0x7FFFFFFF)));
    const __m128 tiny = _mm_cmplt_ps (magnitude, _mm_set1_ps (0.0004f));
    const __m128 y = _mm_or_ps (_mm_and_ps (tiny, c), _mm_andnot_ps (tiny, _mm_div_ps (p, q)));
    a = _mm_cvtss_f32 (y);
    b = _mm_cvtss_f32 (_mm_shuffle_ps (y, y, 1));
#else
    a = fastTanh (a);
    b = fastTanh (b);
#endif
}
