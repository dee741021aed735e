#pragma once

#include <cfloat>
#include <cstdint>
#include <cstring>

// Four float lanes (GCC/Clang vector extensions, on any target). The wet paths keep left and right
// in the low two lanes (the upper ones carry zeros) so each per-channel step costs one instruction
// for both; the grain cloud runs four grains in them. Every operation is the plain IEEE one per
// lane, so results equal the scalar code's exactly. Build vectors from scalars in registers, not by
// writing lanes through memory: a wide load of narrow stores stalls the pipeline.
using Lanes = float __attribute__ ((vector_size (16)));
using LaneMask = int32_t __attribute__ ((vector_size (16)));

inline Lanes stereo (float l, float r) noexcept { return Lanes { l, r, 0.0f, 0.0f }; }

inline Lanes loadStereo (const float* p) noexcept { return Lanes { p[0], p[1], 0.0f, 0.0f }; }

inline void storeStereo (float* p, Lanes v) noexcept { std::memcpy (p, &v, 2 * sizeof (float)); }

inline Lanes laneAbs (Lanes x) noexcept { return (Lanes) ((LaneMask) x & 0x7fffffff); }

inline Lanes laneSelect (LaneMask m, Lanes ifTrue, Lanes ifFalse) noexcept
{
    return (Lanes) (((LaneMask) ifTrue & m) | ((LaneMask) ifFalse & ~m));
}

// tanhApprox of FastMath.h, lane by lane with the same operations in the same order.
inline Lanes tanhApprox (Lanes x) noexcept
{
    constexpr float limit = 4.9f;
    x = 0.5f * (laneAbs (x + limit) - laneAbs (x - limit));
    const Lanes x2 = x * x;
    const Lanes p = x * (135135.0f + x2 * (17325.0f + x2 * (378.0f + x2)));
    const Lanes q = 135135.0f + x2 * (62370.0f + x2 * (3150.0f + x2 * 28.0f));
    return p / q;
}

// Non-finite and denormal-range values become zero, so they cannot circulate in a feedback ring.
inline Lanes flushLanes (Lanes x) noexcept
{
    const Lanes a = laneAbs (x);
    return (Lanes) ((LaneMask) x & ((a >= 1.0e-20f) & (a <= FLT_MAX)));
}
