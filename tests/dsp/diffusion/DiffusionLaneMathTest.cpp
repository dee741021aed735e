/*
 * Compares the four-lane maths and ring reads with their scalar counterparts by their bits, so
 * even the sign of a zero counts. Functions of one value go through expectSameBits(), mostly on
 * inputs from sweep(); the ring read has its own loop, as each lane needs its own ring and delay.
 */
#include "dsp/common/FastMath.h"
#include "dsp/common/RingRead.h"
#include "dsp/common/Float4Math.h"
#include "dsp/common/RingLanes.h"

#include "helpers/FloatBits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

// The four-lane maths must give exactly the scalar functions' bits: the engines' output is meant to
// be the same whichever way a value is computed.
namespace
{
// Takes the inputs in fours and leaves out an incomplete last group, so their number has to be a
// multiple of four. A failed ASSERT leaves only this function, and the calling test goes on to its
// next comparison.
template <typename LaneFunction, typename ScalarFunction>
void expectSameBits (const std::vector<float>& inputs, LaneFunction lanes, ScalarFunction scalar)
{
    for (size_t i = 0; i + 4 <= inputs.size(); i += 4)
    {
        float out[4];
        lanes (Float4::load (inputs.data() + i)).store (out);
        for (size_t k = 0; k < 4; ++k)
            ASSERT_EQ (floatBits (out[k]), floatBits (scalar (inputs[i + k]))) << "input " << inputs[i + k];
    }
}

// Spreads count values evenly with both ends included: 0 to 1 in three gives 0, 0.5, 1. Count must
// be at least 2, or the division is by zero.
std::vector<float> sweep (float from, float to, int count)
{
    std::vector<float> v;
    for (int i = 0; i < count; ++i)
        v.push_back (from + (to - from) * (float) i / (float) (count - 1));
    v.insert (v.end(), { 0.0f, -0.0f, 1.0e-30f, -1.0e-30f }); // keeps the size a multiple of 4
    return v;
}
} // namespace

TEST (LaneMath, TanhSineAndCosineMatchTheScalarFunctionsBitForBit)
{
    expectSameBits (sweep (-12.0f, 12.0f, 40004), [] (Float4 x) { return tanhApprox (x); },
                    [] (float x) { return tanhApprox (x); });
    expectSameBits (sweep (-0.25f, 1.25f, 40004), [] (Float4 x) { return sin2Pi (x); },
                    [] (float x) { return sin2Pi (x); });
    expectSameBits (sweep (0.0f, 1.0f, 40004), [] (Float4 x) { return cos2Pi (x); },
                    [] (float x) { return cos2Pi (x); });
}

TEST (LaneMath, FastTanhMatchesTheScalarFunctionBitForBit)
{
    auto inputs = sweep (-12.0f, 12.0f, 40004);
    // The sweep moves in steps of about 0.0006 and would miss these, so they are added by hand;
    // eight of them keep the number a multiple of four.
    inputs.insert (inputs.end(), { 0.0003999f, -0.0003999f, 0.0004f, -0.0004f, 7.9053111f, -7.9053111f,
                                   std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity() });
    expectSameBits (inputs, [] (Float4 x) { return fastTanh (x); }, [] (float x) { return fastTanh (x); });

    // NaN is tested apart, with isnan, as its bits may differ. Its neighbour in the pair must come
    // out untouched.
    float a = std::numeric_limits<float>::quiet_NaN(), b = 0.25f;
    fastTanhPair (a, b);
    EXPECT_TRUE (std::isnan (a));
    EXPECT_EQ (floatBits (b), floatBits (fastTanh (0.25f)));
}

TEST (LaneMath, FlushZeroesNonFiniteAndDenormalRangeValues)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    const std::vector<float> inputs { std::numeric_limits<float>::quiet_NaN(), inf, -inf, 1.0e-21f, -1.0e-21f,
                                      1.0e-20f, -1.0e-20f, std::numeric_limits<float>::max(), -0.0f, 1.0e-40f, 0.5f, -3.0f };
    // The limit itself is kept: 1e-20 passes and 1e-21 becomes zero. So does -0.0, which has to
    // come out as plain 0.0.
    expectSameBits (inputs, [] (Float4 x) { return flushNonFinite (x); },
                    [] (float x) { return std::isfinite (x) && std::abs (x) >= 1.0e-20f ? x : 0.0f; });
}

TEST (LaneMath, RingReadsMatchTheScalarReadIncludingTheWrap)
{
    // A power of two, so that size - 1 can serve as the mask that wraps an index.
    constexpr int size = 64, stride = size + 16;
    std::vector<float> rings ((size_t) (4 * stride));
    for (size_t i = 0; i < rings.size(); ++i)
        rings[i] = std::sin (0.37f * (float) i);
    for (int lane = 0; lane < 4; ++lane) // the copy of sample 0 that readRingLanes relies on
        rings[(size_t) (lane * stride + size)] = rings[(size_t) (lane * stride)];

    const float delays[] { 1.0f, 1.25f, 2.5f, 7.75f, 31.0f, 40.125f, 62.5f, 62.999f };
    for (int write = 0; write < size; ++write)
        for (float d0 : delays)
        {
            // Lane 0 meets every delay at every write position, while the others move on with the
            // write position: at write 0 they take 1.25, 7.75 and 62.5.
            const Float4 delay = Float4::set (d0, delays[(write + 1) % 8], delays[(write + 3) % 8], delays[(write + 6) % 8]);
            float got[4], wanted[4];
            readRingLanes (rings.data(), stride, size - 1, write, delay).store (got);
            delay.store (wanted);
            for (int lane = 0; lane < 4; ++lane)
                ASSERT_EQ (floatBits (got[lane]), floatBits (readRingLinear (rings.data() + lane * stride, size - 1, write, wanted[lane])))
                    << "write " << write << " delay " << wanted[lane];
        }
}
