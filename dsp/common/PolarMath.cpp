/*
 * Converts arrays between rectangular and polar form by folding each angle into a small range,
 * evaluating a short polynomial there and undoing the folds. With SSE2 the array functions take
 * groups of four and leave the last one to three values to the scalar functions; without it the
 * scalar functions do everything. Both paths follow the same steps with the same constants, so a
 * change to one belongs in the other too. No state is kept between calls.
 */
#include "dsp/common/PolarMath.h"
#include "dsp/common/MathConstants.h"

#include <cmath>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
 #include <emmintrin.h>
 #define QUARNELLE_POLAR_SSE2 1
#endif

namespace
{
using maths::pi, maths::halfPi;
constexpr float quarterPi = 0.78539816339745f;
constexpr float tanPiOver8 = 0.41421356237310f;

// pi/2 split in two so that r = x - q pi/2 keeps its low bits (Cody-Waite reduction).
constexpr float halfPiHigh = 1.5707963705062866f;
// Negative because halfPiHigh lies slightly above pi/2; the two together come closer to pi/2 than
// one float can.
constexpr float halfPiLow = -4.371139000186243e-8f;

// Minimax polynomials (Cephes): atan on |t| <= tan(pi/8), sin and cos on |r| <= pi/4.
constexpr float atan3 = 8.05374449538e-2f, atan2c = -1.38776856032e-1f, atan1 = 1.99777106478e-1f,
                atan0 = -3.33329491539e-1f;
constexpr float sin2 = -1.9515295891e-4f, sin1 = 8.3321608736e-3f, sin0 = -1.6666654611e-1f;
constexpr float cos2 = 2.443315711809948e-5f, cos1 = -1.388731625493765e-3f, cos0 = 4.166664568298827e-2f;

inline void toPolarScalar (float x, float y, float& magnitude, float& phase) noexcept
{
    const float ax = std::abs (x), ay = std::abs (y);
    magnitude = std::sqrt (x * x + y * y);

    const float hi = ax > ay ? ax : ay;
    const float lo = ax > ay ? ay : ax;
    // The smaller part over the larger keeps the ratio in 0..1; the test avoids 0/0 and gives 0 +
    // 0i its phase of 0.
    const float a = hi > 0.0f ? lo / hi : 0.0f;

    // Above tan(pi/8) the polynomial would leave its range, so atan(a) = pi/4 + atan((a - 1) / (a
    // + 1)) is used. For a = 0.5, t is -1/3 and r is 0.7854 - 0.3217 = 0.4636.
    const bool upper = a > tanPiOver8;
    const float t = upper ? (a - 1.0f) / (a + 1.0f) : a;
    const float z = t * t;
    float r = (((atan3 * z + atan2c) * z + atan1) * z + atan0) * z * t + t;
    r += upper ? quarterPi : 0.0f;

    // The folds come off in this order: the swapped ratio, then the sign of x, then that of y. For
    // x = -1, y = -2 the 0.4636 becomes 1.1071, then 2.0344, then -2.0344.
    r = ay > ax ? halfPi - r : r;
    r = x < 0.0f ? pi - r : r;
    phase = y < 0.0f ? -r : r;
}

inline void fromPolarScalar (float magnitude, float x, float& re, float& im) noexcept
{
    // The cast truncates towards zero, so adding half with the sign of x rounds to the nearest
    // quadrant and keeps r within about pi/4 of zero. Phase 3.0 gives 1.91 + 0.5, so quadrant 2
    // and r = -0.1416; both signs then flip, for sin 0.1411 and cos -0.9900.
    const int quadrant = static_cast<int> (x * (2.0f / pi) + (x >= 0.0f ? 0.5f : -0.5f));
    const float q = static_cast<float> (quadrant);
    const float r = (x - q * halfPiHigh) - q * halfPiLow;
    const float z = r * r;
    const float s = ((sin2 * z + sin1) * z + sin0) * z * r + r;
    const float c = ((cos2 * z + cos1) * z + cos0) * z * z - 0.5f * z + 1.0f;

    // Rotate by the quadrant: sin and cos swap on odd quadrants, signs follow the quadrant.
    const bool odd = (quadrant & 1) != 0;
    const float sinR = odd ? c : s;
    const float cosR = odd ? s : c;
    im = magnitude * ((quadrant & 2) != 0 ? -sinR : sinR);
    re = magnitude * (((quadrant + 1) & 2) != 0 ? -cosR : cosR);
}

#if QUARNELLE_POLAR_SSE2
// Picks bit by bit, so each mask lane must be all ones or all zeros, as the SSE2 compares deliver.
inline __m128 select (__m128 mask, __m128 ifTrue, __m128 ifFalse) noexcept
{
    return _mm_or_ps (_mm_and_ps (mask, ifTrue), _mm_andnot_ps (mask, ifFalse));
}

// Horner's scheme for a cubic; the sine and cosine pass c3 = 0 to use it for their three
// coefficients.
inline __m128 polynomial (__m128 z, float c3, float c2, float c1, float c0) noexcept
{
    __m128 p = _mm_add_ps (_mm_mul_ps (_mm_set1_ps (c3), z), _mm_set1_ps (c2));
    p = _mm_add_ps (_mm_mul_ps (p, z), _mm_set1_ps (c1));
    return _mm_add_ps (_mm_mul_ps (p, z), _mm_set1_ps (c0));
}
#endif
} // namespace

void toPolar (const float* re, const float* im, float* magnitude, float* phase, int count) noexcept
{
    int k = 0;

#if QUARNELLE_POLAR_SSE2
    const __m128 signBit = _mm_set1_ps (-0.0f);
    const __m128 zero = _mm_setzero_ps();
    const __m128 one = _mm_set1_ps (1.0f);

    for (; k + 4 <= count; k += 4)
    {
        const __m128 x = _mm_loadu_ps (re + k), y = _mm_loadu_ps (im + k);
        const __m128 ax = _mm_andnot_ps (signBit, x), ay = _mm_andnot_ps (signBit, y);
        _mm_storeu_ps (magnitude + k, _mm_sqrt_ps (_mm_add_ps (_mm_mul_ps (x, x), _mm_mul_ps (y, y))));

        const __m128 hi = _mm_max_ps (ax, ay), lo = _mm_min_ps (ax, ay);
        // The floor on the divisor keeps zero lanes from dividing 0 by 0, and the mask then sets
        // their ratio to 0.
        const __m128 a = _mm_and_ps (_mm_cmpgt_ps (hi, zero), _mm_div_ps (lo, _mm_max_ps (hi, _mm_set1_ps (1.0e-30f))));

        const __m128 upper = _mm_cmpgt_ps (a, _mm_set1_ps (tanPiOver8));
        const __m128 t = select (upper, _mm_div_ps (_mm_sub_ps (a, one), _mm_add_ps (a, one)), a);
        const __m128 z = _mm_mul_ps (t, t);
        __m128 r = _mm_add_ps (_mm_mul_ps (_mm_mul_ps (polynomial (z, atan3, atan2c, atan1, atan0), z), t), t);
        r = _mm_add_ps (r, _mm_and_ps (upper, _mm_set1_ps (quarterPi)));

        r = select (_mm_cmpgt_ps (ay, ax), _mm_sub_ps (_mm_set1_ps (halfPi), r), r);
        r = select (_mm_cmplt_ps (x, zero), _mm_sub_ps (_mm_set1_ps (pi), r), r);
        // Flipping the sign bit where y is below zero negates just those lanes.
        r = _mm_xor_ps (r, _mm_and_ps (_mm_cmplt_ps (y, zero), signBit));
        _mm_storeu_ps (phase + k, r);
    }
#endif

    for (; k < count; ++k)
        toPolarScalar (re[k], im[k], magnitude[k], phase[k]);
}

void fromPolar (const float* magnitude, const float* phase, float* re, float* im, int count) noexcept
{
    int k = 0;

#if QUARNELLE_POLAR_SSE2
    const __m128i oneI = _mm_set1_epi32 (1), twoI = _mm_set1_epi32 (2);

    for (; k + 4 <= count; k += 4)
    {
        const __m128 x = _mm_loadu_ps (phase + k);
        // Rounds to nearest by the current rounding mode, normally ties to even. The scalar form
        // rounds ties away from zero, but at a tie either quadrant leaves r at the edge of the
        // polynomials' range.
        const __m128i quadrant = _mm_cvtps_epi32 (_mm_mul_ps (x, _mm_set1_ps (2.0f / pi)));
        const __m128 q = _mm_cvtepi32_ps (quadrant);
        const __m128 r = _mm_sub_ps (_mm_sub_ps (x, _mm_mul_ps (q, _mm_set1_ps (halfPiHigh))),
                                     _mm_mul_ps (q, _mm_set1_ps (halfPiLow)));
        const __m128 z = _mm_mul_ps (r, r);

        const __m128 s = _mm_add_ps (_mm_mul_ps (_mm_mul_ps (polynomial (z, 0.0f, sin2, sin1, sin0), z), r), r);
        __m128 c = _mm_mul_ps (_mm_mul_ps (polynomial (z, 0.0f, cos2, cos1, cos0), z), z);
        c = _mm_add_ps (_mm_sub_ps (c, _mm_mul_ps (_mm_set1_ps (0.5f), z)), _mm_set1_ps (1.0f));

        const __m128 odd = _mm_castsi128_ps (_mm_cmpeq_epi32 (_mm_and_si128 (quadrant, oneI), oneI));
        const __m128 sinR = select (odd, c, s);
        const __m128 cosR = select (odd, s, c);
        // Bit 1 of the quadrant shifted up by 30 lands on the float's sign bit. Sine is negated in
        // quadrants 2 and 3, cosine in 1 and 2, hence the added one below; two's complement makes
        // this hold for negative quadrants too.
        const __m128 sinSign = _mm_castsi128_ps (_mm_slli_epi32 (_mm_and_si128 (quadrant, twoI), 30));
        const __m128 cosSign = _mm_castsi128_ps (_mm_slli_epi32 (_mm_and_si128 (_mm_add_epi32 (quadrant, oneI), twoI), 30));

        // Read before either store, so re and im may be the very arrays that held magnitude and
        // phase.
        const __m128 m = _mm_loadu_ps (magnitude + k);
        _mm_storeu_ps (im + k, _mm_mul_ps (m, _mm_xor_ps (sinR, sinSign)));
        _mm_storeu_ps (re + k, _mm_mul_ps (m, _mm_xor_ps (cosR, cosSign)));
    }
#endif

    for (; k < count; ++k)
        fromPolarScalar (magnitude[k], phase[k], re[k], im[k]);
}
