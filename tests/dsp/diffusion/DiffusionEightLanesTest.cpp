/*
 * Holds the eight-lane code to bit equality, not to a tolerance. The first test feeds the lane
 * maths and ring reads the same values as the scalar functions; the second runs two networks side
 * by side on one stream of noise, jumping controls and pre-delays. The switch between paths is
 * static, so the four-lane network has to be prepared while a guard holds it off.
 */
#include "dsp/common/Float8Math.h"
#include "dsp/common/RingLanes8.h"
#include "dsp/common/RingRead.h"
#include "dsp/diffusion/DiffusionNetwork.h"
#include "helpers/FloatBits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

// The reverb picks its eight-lane (AVX2) path at run time where the processor has it. Both paths
// must give the same bits, or a session would sound different from one machine to the next.
namespace
{
// Restores the default choice of path however the test ends.
struct EightLanesAllowed
{
    explicit EightLanesAllowed (bool allowed) { DiffusionNetwork::setEightLanesAllowed (allowed); }
    // Sets the switch to true, not to what it was before, so guards must not be nested: the inner
    // one would lift the outer one's ban.
    ~EightLanesAllowed() { DiffusionNetwork::setEightLanesAllowed (true); }
};

#if QUARNELLE_FLOAT8_AVX2
// Works in whole groups of eight and leaves up to seven values at the end unwritten, so count has
// to be a multiple of eight.
QUARNELLE_AVX2_FLATTEN void eightLaneTanhAndSine (const float* in, float* tanhOut, float* sineOut, size_t count)
{
    for (size_t i = 0; i + 8 <= count; i += 8)
    {
        tanhApprox (Float8::load (in + i)).store (tanhOut + i);
        sin2Pi (Float8::load (in + i)).store (sineOut + i);
    }
}

QUARNELLE_AVX2_FLATTEN void eightLaneRead (const float* rings, int stride, int mask, int write, const float* delays,
                                           float* out)
{
    readRingLanes (rings, stride, mask, write, Float8::load (delays)).store (out);
}
#endif
} // namespace

TEST (DiffusionEightLanes, LaneMathAndRingReadsMatchTheScalarFunctionsBitForBit)
{
#if QUARNELLE_FLOAT8_AVX2
    // The macro speaks for the build, this call for the processor: it has to come before the first
    // AVX2 instruction, which would fault where there is none.
    if (! float8Available())
        GTEST_SKIP() << "no AVX2 on this processor";

    std::vector<float> inputs;
    for (int i = 0; i < 40000; ++i)
        inputs.push_back (-12.0f + 24.0f * (float) i / 39999.0f);
    // Eight more values make 40008, still a multiple of eight, so the last group is computed too.
    // Comparing bits tells 0.0 from -0.0.
    inputs.insert (inputs.end(), { 0.0f, -0.0f, 1.0e-30f, -1.0e-30f, 0.25f, 0.5f, 0.75f, 1.0f });
    std::vector<float> tanhOut (inputs.size()), sineOut (inputs.size());
    eightLaneTanhAndSine (inputs.data(), tanhOut.data(), sineOut.data(), inputs.size());
    for (size_t i = 0; i < inputs.size(); ++i)
    {
        ASSERT_EQ (floatBits (tanhOut[i]), floatBits (tanhApprox (inputs[i]))) << "tanh of " << inputs[i];
        if (inputs[i] >= -0.25f && inputs[i] <= 1.25f)
        {
            ASSERT_EQ (floatBits (sineOut[i]), floatBits (sin2Pi (inputs[i]))) << "sine of " << inputs[i];
        }
    }

    constexpr int size = 64, stride = size + 16;
    std::vector<float> rings ((size_t) (8 * stride));
    for (size_t i = 0; i < rings.size(); ++i)
        rings[i] = std::sin (0.37f * (float) i);
    for (int lane = 0; lane < 8; ++lane) // the copy of sample 0 that the reads rely on
        rings[(size_t) (lane * stride + size)] = rings[(size_t) (lane * stride)];

    // The longest delay stays just under 63, the mask.
    const float delays[] { 1.0f, 1.25f, 2.5f, 7.75f, 31.0f, 40.125f, 62.5f, 62.999f };
    for (int write = 0; write < size; ++write)
        for (int shift = 0; shift < 8; ++shift)
        {
            float delay[8], got[8];
            // Three shares no factor with eight, so the lanes take all eight delays at once: with
            // write and shift at 0, entries 0, 3, 6, 1, 4, 7, 2, 5. The shift then takes each
            // delay through every lane.
            for (int lane = 0; lane < 8; ++lane)
                delay[lane] = delays[(lane * 3 + shift + write) % 8];
            eightLaneRead (rings.data(), stride, size - 1, write, delay, got);
            for (int lane = 0; lane < 8; ++lane)
                ASSERT_EQ (floatBits (got[lane]),
                           floatBits (readRingLinear (rings.data() + lane * stride, size - 1, write, delay[lane])))
                    << "write " << write << " delay " << delay[lane];
        }
#else
    GTEST_SKIP() << "no eight-lane path in this build";
#endif
}

TEST (DiffusionEightLanes, NetworkGivesTheSameBitsOnBothPaths)
{
    for (const double sampleRate : { 44100.0, 96000.0 })
    {
        auto eight = std::make_unique<DiffusionNetwork>();
        auto four = std::make_unique<DiffusionNetwork>();
        {
            const EightLanesAllowed allowed (false);
            four->prepare (sampleRate);
        }
        eight->prepare (sampleRate);
        ASSERT_FALSE (four->usesEightLanes());
        // Without this the test would compare the other path with itself and pass for nothing.
        if (! eight->usesEightLanes())
            GTEST_SKIP() << "no eight-lane path on this processor or in this build";

        // Every second the controls jump, so the lines glide from far off as well as track their LFOs;
        // the pre-delay comes and goes.
        uint32_t seed = 7;
        const auto next = [&seed]
        {
            // The top 24 bits over 2^24 give 0 to just under 1, exact in a float.
            seed = seed * 1664525u + 1013904223u;
            return (float) (seed >> 8) / 16777216.0f;
        };
        DiffusionNetwork::Controls controls;
        int preDelay = 0;
        const int length = (int) sampleRate * 6;
        for (int n = 0; n < length; ++n)
        {
            if (n % (int) sampleRate == 0)
            {
                controls = { next(), next(), next(), next(), next(), next() };
                // Half the draws give no pre-delay, the others 1 to 8000 samples.
                preDelay = next() < 0.5f ? 0 : 1 + (int) (next() * 8000.0f);
            }
            // Three seconds of noise, then three of silence in which the tail decays while the
            // controls still jump.
            const float inL = n < length / 2 ? next() * 2.0f - 1.0f : 0.0f;
            const float inR = n < length / 2 ? next() * 2.0f - 1.0f : 0.0f;
            float eightL = 0.0f, eightR = 0.0f, fourL = 0.0f, fourR = 0.0f;
            eight->process (inL, inR, preDelay, controls, eightL, eightR);
            four->process (inL, inR, preDelay, controls, fourL, fourR);
            ASSERT_EQ (floatBits (eightL), floatBits (fourL)) << "sample " << n << " at " << sampleRate;
            ASSERT_EQ (floatBits (eightR), floatBits (fourR)) << "sample " << n << " at " << sampleRate;
        }
    }
}
