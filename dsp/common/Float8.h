#pragma once

#include "dsp/common/Float4.h"

// Eight float lanes in one AVX2 register, for the few hot loops that pay for a second code path.
// The build targets plain x86-64, so only functions compiled for AVX2 may use this type: give them
// QUARNELLE_AVX2_FLATTEN (which inlines everything they call under the same target) and pick them at
// run time with float8Available(). As with Float4, every operation rounds each lane exactly like
// its scalar form (no fused multiply-add), so both paths give the same bits.
#if ! defined(QUARNELLE_NO_AVX2) && QUARNELLE_FLOAT4_SSE2 && defined(__GNUC__)
 #include <immintrin.h>
 #define QUARNELLE_FLOAT8_AVX2 1
 #define QUARNELLE_AVX2 __attribute__ ((target ("avx2")))
 #define QUARNELLE_AVX2_FLATTEN __attribute__ ((target ("avx2"), flatten))
 // For lane code written once for Float4 and Float8: some compilers flatten only one level deep,
 // and the Float8 version must end up inside its AVX2 caller to be compiled for AVX2.
 #define QUARNELLE_LANES_INLINE inline __attribute__ ((always_inline))
#else
 #define QUARNELLE_FLOAT8_AVX2 0
 #define QUARNELLE_LANES_INLINE inline
#endif

#if QUARNELLE_FLOAT8_AVX2
inline bool float8Available() noexcept
{
    __builtin_cpu_init(); // harmless once done, and safe however early this is asked
    return __builtin_cpu_supports ("avx2");
}

struct Float8
{
    __m256 v;

    // The copy is spelled out so that the shared generic maths (written for float and Float4) passes
    // Float8 by reference when compiled on its own for plain x86-64; inlined, it costs nothing.
    Float8() noexcept = default;
    QUARNELLE_AVX2 Float8 (__m256 x) noexcept : v (x) {}
    QUARNELLE_AVX2 Float8 (const Float8& other) noexcept : v (other.v) {}
    QUARNELLE_AVX2 Float8& operator= (const Float8& other) noexcept
    {
        v = other.v;
        return *this;
    }

    QUARNELLE_AVX2 static Float8 fill (float x) noexcept { return _mm256_set1_ps (x); }
    QUARNELLE_AVX2 static Float8 load (const float* p) noexcept { return _mm256_loadu_ps (p); }
    QUARNELLE_AVX2 static Float8 halves (Float4 low, Float4 high) noexcept { return _mm256_set_m128 (high.v, low.v); }
    QUARNELLE_AVX2 void store (float* p) const noexcept { _mm256_storeu_ps (p, v); }
    QUARNELLE_AVX2 Float4 low() const noexcept { return { _mm256_castps256_ps128 (v) }; }
    QUARNELLE_AVX2 Float4 high() const noexcept { return { _mm256_extractf128_ps (v, 1) }; }

    QUARNELLE_AVX2 friend Float8 operator+ (Float8 a, Float8 b) noexcept { return _mm256_add_ps (a.v, b.v); }
    QUARNELLE_AVX2 friend Float8 operator- (Float8 a, Float8 b) noexcept { return _mm256_sub_ps (a.v, b.v); }
    QUARNELLE_AVX2 friend Float8 operator* (Float8 a, Float8 b) noexcept { return _mm256_mul_ps (a.v, b.v); }
    QUARNELLE_AVX2 friend Float8 operator/ (Float8 a, Float8 b) noexcept { return _mm256_div_ps (a.v, b.v); }
    QUARNELLE_AVX2 friend Float8 operator- (Float8 x) noexcept { return _mm256_xor_ps (_mm256_set1_ps (-0.0f), x.v); }

    QUARNELLE_AVX2 friend Float8 operator+ (Float8 a, float b) noexcept { return a + fill (b); }
    QUARNELLE_AVX2 friend Float8 operator- (Float8 a, float b) noexcept { return a - fill (b); }
    QUARNELLE_AVX2 friend Float8 operator* (Float8 a, float b) noexcept { return a * fill (b); }
    QUARNELLE_AVX2 friend Float8 operator/ (Float8 a, float b) noexcept { return a / fill (b); }
    QUARNELLE_AVX2 friend Float8 operator+ (float a, Float8 b) noexcept { return fill (a) + b; }
    QUARNELLE_AVX2 friend Float8 operator- (float a, Float8 b) noexcept { return fill (a) - b; }
    QUARNELLE_AVX2 friend Float8 operator* (float a, Float8 b) noexcept { return fill (a) * b; }

    // As Float4's: minps/maxps return b when either is NaN.
    QUARNELLE_AVX2 friend Float8 lesser (Float8 a, Float8 b) noexcept { return _mm256_min_ps (a.v, b.v); }
    QUARNELLE_AVX2 friend Float8 greater (Float8 a, Float8 b) noexcept { return _mm256_max_ps (a.v, b.v); }
    // a > b ? ifTrue : ifFalse, lane by lane, as Float4's.
    QUARNELLE_AVX2 friend Float8 whereGreater (Float8 a, Float8 b, Float8 ifTrue, Float8 ifFalse) noexcept
    {
        return _mm256_blendv_ps (ifFalse.v, ifTrue.v, _mm256_cmp_ps (a.v, b.v, _CMP_GT_OQ));
    }
    QUARNELLE_AVX2 friend Float8 absolute (Float8 x) noexcept { return _mm256_andnot_ps (_mm256_set1_ps (-0.0f), x.v); }
    QUARNELLE_AVX2 friend Float8 copySign (Float8 magnitude, Float8 sign) noexcept
    {
        const __m256 signBit = _mm256_set1_ps (-0.0f);
        return _mm256_or_ps (_mm256_andnot_ps (signBit, magnitude.v), _mm256_and_ps (signBit, sign.v));
    }

    // Butterflies within each four-lane half, as Float4's butterflyPairs and butterflyHalves.
    QUARNELLE_AVX2 friend Float8 butterflyPairs (Float8 x) noexcept
    {
        const __m256 even = _mm256_shuffle_ps (x.v, x.v, _MM_SHUFFLE (2, 2, 0, 0));
        const __m256 odd = _mm256_shuffle_ps (x.v, x.v, _MM_SHUFFLE (3, 3, 1, 1));
        const __m256 signs = _mm256_setr_ps (0.0f, -0.0f, 0.0f, -0.0f, 0.0f, -0.0f, 0.0f, -0.0f);
        return _mm256_add_ps (even, _mm256_xor_ps (odd, signs));
    }
    QUARNELLE_AVX2 friend Float8 butterflyHalves (Float8 x) noexcept
    {
        const __m256 low = _mm256_shuffle_ps (x.v, x.v, _MM_SHUFFLE (1, 0, 1, 0));
        const __m256 high = _mm256_shuffle_ps (x.v, x.v, _MM_SHUFFLE (3, 2, 3, 2));
        const __m256 signs = _mm256_setr_ps (0.0f, 0.0f, -0.0f, -0.0f, 0.0f, 0.0f, -0.0f, -0.0f);
        return _mm256_add_ps (low, _mm256_xor_ps (high, signs));
    }
    // [low + high, low - high] of the two four-lane halves.
    QUARNELLE_AVX2 friend Float8 butterflyQuads (Float8 x) noexcept
    {
        const __m256 swapped = _mm256_permute2f128_ps (x.v, x.v, 0x01);
        const __m256 signs = _mm256_setr_ps (0.0f, 0.0f, 0.0f, 0.0f, -0.0f, -0.0f, -0.0f, -0.0f);
        const __m256 negatedHigh = _mm256_xor_ps (x.v, signs);
        return _mm256_add_ps (negatedHigh, swapped);
    }
};
#endif
