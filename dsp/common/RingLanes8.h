#pragma once

#include "dsp/common/Float8.h"
#include "dsp/common/RingLanes.h"

// The reads and writes of RingLanes.h on eight lanes, with the same arithmetic.
#if QUARNELLE_FLOAT8_AVX2
// Linear reads at (write - delay) from eight equal rings laid side by side (stride floats apart), one
// delay per ring; each ring ends in a copy of its first sample.
QUARNELLE_AVX2 inline Float8 readRingLanes (const float* rings, int stride, int mask, int write, Float8 delay) noexcept
{
    const __m256i whole = _mm256_cvttps_epi32 (delay.v);
    const Float8 weight = 1.0f - (delay - Float8 { _mm256_cvtepi32_ps (whole) });
    const __m256i offset = _mm256_and_si256 (_mm256_sub_epi32 (_mm256_set1_epi32 (write - 1), whole),
                                             _mm256_set1_epi32 (mask));
    const __m256i ringStarts = _mm256_mullo_epi32 (_mm256_set1_epi32 (stride),
                                                   _mm256_setr_epi32 (0, 1, 2, 3, 4, 5, 6, 7));
    // The indices (never negative) go out through memory: eight loads cost less than extracting them.
    alignas (32) uint32_t at[8];
    _mm256_store_si256 (reinterpret_cast<__m256i*> (at), _mm256_add_epi32 (offset, ringStarts));
    Float4 a0, b0, a1, b1;
    loadPairs (rings + at[0], rings + at[1], rings + at[2], rings + at[3], a0, b0);
    loadPairs (rings + at[4], rings + at[5], rings + at[6], rings + at[7], a1, b1);
    const Float8 a = Float8::halves (a0, a1), b = Float8::halves (b0, b1);
    return a + (b - a) * weight;
}

// Writes lane k of values to base[(start + offset[k]) & mask]; the eight places must differ.
QUARNELLE_AVX2 inline void writeLanes (float* base, const int* offset, int start, int mask, Float8 values) noexcept
{
    writeLanes (base, offset, start, mask, values.low());
    writeLanes (base, offset + 4, start, mask, values.high());
}
#endif
