#pragma once

#include "dsp/common/Float4.h"

#include <cstdint>

// Four-lane reads and writes for power-of-two rings, with the arithmetic of readRingLinear of
// RingRead.h. The reads need each ring to end in a copy of its first sample (at index mask + 1), so
// that both taps of a read sit next to each other.

// Two adjacent floats from each of four places: the first of each in first, the second in second.
inline void loadPairs (const float* p0, const float* p1, const float* p2, const float* p3, Float4& first,
                       Float4& second) noexcept
{
#if QUARNELLE_FLOAT4_SSE2
    // Each 64-bit load brings both taps of one place; the shuffles sort them.
    const __m128 pairs01 = _mm_loadh_pi (_mm_loadl_pi (_mm_setzero_ps(), reinterpret_cast<const __m64*> (p0)),
                                         reinterpret_cast<const __m64*> (p1));
    const __m128 pairs23 = _mm_loadh_pi (_mm_loadl_pi (_mm_setzero_ps(), reinterpret_cast<const __m64*> (p2)),
                                         reinterpret_cast<const __m64*> (p3));
    first.v = _mm_shuffle_ps (pairs01, pairs23, _MM_SHUFFLE (2, 0, 2, 0));
    second.v = _mm_shuffle_ps (pairs01, pairs23, _MM_SHUFFLE (3, 1, 3, 1));
#else
    first = Float4::set (p0[0], p1[0], p2[0], p3[0]);
    second = Float4::set (p0[1], p1[1], p2[1], p3[1]);
#endif
}

// The same from two places, into lanes 0 and 1 (and again into 2 and 3).
inline void loadPairs (const float* p0, const float* p1, Float4& first, Float4& second) noexcept
{
#if QUARNELLE_FLOAT4_SSE2
    const __m128 pairs = _mm_loadh_pi (_mm_loadl_pi (_mm_setzero_ps(), reinterpret_cast<const __m64*> (p0)),
                                       reinterpret_cast<const __m64*> (p1));
    first.v = _mm_shuffle_ps (pairs, pairs, _MM_SHUFFLE (2, 0, 2, 0));
    second.v = _mm_shuffle_ps (pairs, pairs, _MM_SHUFFLE (3, 1, 3, 1));
#else
    loadPairs (p0, p1, p0, p1, first, second);
#endif
}

// Linear reads at (write - delay) from four equal rings laid side by side (stride floats apart), one
// delay per ring.
inline Float4 readRingLanes (const float* rings, int stride, int mask, int write, Float4 delay) noexcept
{
#if QUARNELLE_FLOAT4_SSE2
    const __m128i whole = _mm_cvttps_epi32 (delay.v);
    const Float4 weight = 1.0f - (delay - Float4 { _mm_cvtepi32_ps (whole) });
    const __m128i offset = _mm_and_si128 (_mm_sub_epi32 (_mm_set1_epi32 (write - 1), whole), _mm_set1_epi32 (mask));
    const __m128i index = _mm_add_epi32 (offset, _mm_setr_epi32 (0, stride, 2 * stride, 3 * stride));
    // The indices are never negative: two 64-bit moves bring out all four.
    const auto low = (uint64_t) _mm_cvtsi128_si64 (index);
    const auto high = (uint64_t) _mm_cvtsi128_si64 (_mm_unpackhi_epi64 (index, index));
    Float4 a, b;
    loadPairs (rings + (uint32_t) low, rings + (low >> 32), rings + (uint32_t) high, rings + (high >> 32), a, b);
    return a + (b - a) * weight;
#else
    Float4 out;
    for (int lane = 0; lane < 4; ++lane)
    {
        const int whole = (int) delay.v[lane];
        const float t = 1.0f - (delay.v[lane] - (float) whole);
        const float* ring = rings + lane * stride + ((write - whole - 1) & mask);
        out.v[lane] = ring[0] + (ring[1] - ring[0]) * t;
    }
    return out;
#endif
}

// Writes lane k of values to base[(start + offset[k]) & mask]; the four places must differ.
inline void writeLanes (float* base, const int* offset, int start, int mask, Float4 values) noexcept
{
#if QUARNELLE_FLOAT4_SSE2
    const __m128i index = _mm_and_si128 (
        _mm_add_epi32 (_mm_loadu_si128 (reinterpret_cast<const __m128i*> (offset)), _mm_set1_epi32 (start)),
        _mm_set1_epi32 (mask));
    const auto low = (uint64_t) _mm_cvtsi128_si64 (index);
    const auto high = (uint64_t) _mm_cvtsi128_si64 (_mm_unpackhi_epi64 (index, index));
    const __m128 v = values.v;
    base[(uint32_t) low] = _mm_cvtss_f32 (v);
    base[low >> 32] = _mm_cvtss_f32 (_mm_shuffle_ps (v, v, _MM_SHUFFLE (1, 1, 1, 1)));
    base[(uint32_t) high] = _mm_cvtss_f32 (_mm_movehl_ps (v, v));
    base[high >> 32] = _mm_cvtss_f32 (_mm_shuffle_ps (v, v, _MM_SHUFFLE (3, 3, 3, 3)));
#else
    for (int k = 0; k < 4; ++k)
        base[(start + offset[k]) & mask] = values.v[k];
#endif
}
