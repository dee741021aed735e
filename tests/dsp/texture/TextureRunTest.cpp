/*
 * Feeds two engines the same noise and the same moving controls, one a sample at a time and the
 * other in stretches, and requires bit-identical output. After each stretch it also compares the
 * block peak and what the stage probe recorded, both with the probe re-armed for every sample and
 * with it left armed. The controls are built per sample for the first engine and turned into one
 * row per control for the second, so both see the same numbers.
 */
#include "dsp/texture/TextureEngine.h"
#include "helpers/FloatBits.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Every control ramps across its range at its own pace, so the stretches see changing values,
// the widen stage switching on mid-stretch, and the stage fade after prepare.
TextureSmoothedValues runValues (int n)
{
    // A triangle between 0 and 1: period is the samples of one rise or one fall, offset the
    // starting phase. With period 7000 and offset 0.3 it starts at 0.3, peaks at n = 4900 and then
    // falls.
    const auto ramp = [n] (int period, float offset)
    {
        const float t = std::fmod ((float) n / (float) period + offset, 2.0f);
        return t < 1.0f ? t : 2.0f - t;
    };
    TextureSmoothedValues v;
    // Taking 0.2 off and clamping holds widen at exactly 0 up to n = 1800; it peaks at 0.8 at n =
    // 9000 and is back at 0 from 16200 to 19800, so the stage goes both on and off within the
    // test.
    v.widen = std::max (0.0f, ramp (9000, 0.0f) - 0.2f);
    v.swell = ramp (7000, 0.3f);
    v.character = ramp (5000, 0.9f);
    v.darkness = ramp (6100, 0.5f);
    v.warp = ramp (4300, 0.1f);
    v.flangManual = ramp (3900, 0.7f);
    v.flangRate = ramp (8100, 0.2f);
    v.flangDepth = ramp (5300, 0.4f);
    v.flangRes = ramp (6700, 0.6f);
    v.bloomOpen = ramp (7700, 0.8f);
    v.bloomShimmer = ramp (4700, 0.35f);
    v.mix = ramp (9900, 1.0f);
    return v;
}

// Loud noise with the odd non-finite sample, so the probe catches often.
float runInput (uint32_t& seed, int n)
{
    // The seed steps before the non-finite cases return, so they replace a noise sample without
    // shifting the sequence after them.
    seed = seed * 1664525u + 1013904223u;
    if (n % 3001 == 50)
        return std::nanf ("");
    if (n % 4999 == 70)
        return INFINITY;
    // The top 24 bits fit a float exactly and give a value from -0.8 up to just under 0.8.
    return 0.8f * ((float) (seed >> 8) / 8388608.0f - 1.0f);
}

// The values of every sample, laid out one row per control as the frame hands them over.
struct TextureRows
{
    explicit TextureRows (const std::vector<TextureSmoothedValues>& values)
    {
        // The order must match the members of TextureRunValues, which at() fills by position; a
        // swap here would hand one control's row to another without a compile error.
        static constexpr float TextureSmoothedValues::*fields[] {
            &TextureSmoothedValues::widen,       &TextureSmoothedValues::swell,        &TextureSmoothedValues::character,
            &TextureSmoothedValues::darkness,    &TextureSmoothedValues::warp,         &TextureSmoothedValues::flangManual,
            &TextureSmoothedValues::flangRate,   &TextureSmoothedValues::flangDepth,   &TextureSmoothedValues::flangRes,
            &TextureSmoothedValues::bloomOpen,   &TextureSmoothedValues::bloomShimmer, &TextureSmoothedValues::mix,
            &TextureSmoothedValues::widenWet,    &TextureSmoothedValues::outputGain
        };
        for (size_t i = 0; i < rows.size(); ++i)
            for (const auto& v : values)
                rows[i].push_back (v.*fields[i]);
    }

    // Hands out pointers into the rows, not copies: they hold only while this object lives, and
    // the caller must not read past the last sample.
    TextureRunValues at (int start) const
    {
        const auto r = [&] (size_t i) { return rows[i].data() + start; };
        return { r (0), r (1), r (2), r (3), r (4), r (5), r (6), r (7), r (8), r (9), r (10), r (11), r (12), r (13) };
    }

    std::array<std::vector<float>, 14> rows;
};

// Comparing bits lets a NaN equal the same NaN, which == never does, and tells 0.0 from -0.0.
bool sameBits (float a, float b)
{
    return floatBits (a) == floatBits (b);
}
} // namespace

TEST (TextureRun, GivesWhatTheSameSamplesOneByOneGive)
{
    constexpr int runTotal = 20000;
    for (const int runLength : { 1, 7, 64, 65, 300 })
    {
        for (const bool rearm : { true, false })
        {
            SCOPED_TRACE (testing::Message() << "run " << runLength << (rearm ? ", re-armed" : ", armed once"));
            auto single = std::make_unique<TextureEngine>();
            auto runs = std::make_unique<TextureEngine>();
            std::atomic<int> singleStage { -1 }, runStage { -1 };
            std::atomic<float> singleValue { 0.0f }, runValue { 0.0f };
            single->setStageProbe (&singleStage, &singleValue);
            runs->setStageProbe (&runStage, &runValue);
            single->prepare (44100.0);
            runs->prepare (44100.0);

            uint32_t seedL = 1, seedR = 2;
            std::vector<float> left (runTotal), right (runTotal);
            std::vector<TextureSmoothedValues> values (runTotal);
            for (int n = 0; n < runTotal; ++n)
            {
                left[(size_t) n] = runInput (seedL, n);
                // Shifted by 1000, the right channel's bad samples come at other times than the
                // left's: its first NaN is at n = 2051, the left's at n = 50.
                right[(size_t) n] = runInput (seedR, n + 1000);
                values[(size_t) n] = runValues (n);
            }
            const TextureRows rows (values);
            // Copied before any processing, since both engines overwrite their input.
            auto runLeft = left, runRight = right;
            std::vector<int> singleProbes (runTotal);

            int mismatches = 0, probeMismatches = 0;
            for (int start = 0; start < runTotal; start += runLength)
            {
                // The last stretch may be short: runs of 300 end with one of 200.
                const int n = std::min (runLength, runTotal - start);
                single->beginBlock();
                runs->beginBlock();
                for (int k = start; k < start + n; ++k)
                {
                    // Re-arming by hand before each sample is the counterpart of the rearm flag
                    // given to processRun, which has to do the same inside the stretch.
                    if (rearm)
                        singleStage = -1;
                    single->processSample (left[(size_t) k], right[(size_t) k], values[(size_t) k]);
                    singleProbes[(size_t) k] = singleStage.load();
                }
                std::vector<int> probesAfter ((size_t) n);
                runs->processRun (runLeft.data() + start, runRight.data() + start, n, rows.at (start), rearm,
                                  probesAfter.data());
                for (int k = 0; k < n; ++k)
                {
                    const auto i = (size_t) (start + k);
                    mismatches += sameBits (left[i], runLeft[i]) && sameBits (right[i], runRight[i]) ? 0 : 1;
                    probeMismatches += probesAfter[(size_t) k] == singleProbes[i] ? 0 : 1;
                }
                EXPECT_EQ (single->getBlockPeak(), runs->getBlockPeak());
                EXPECT_EQ (singleStage.load(), runStage.load());
                EXPECT_TRUE (sameBits (singleValue.load(), runValue.load()));
                // Both records are cleared together and only between stretches, so the engines
                // stay armed alike; with runs of 300 this follows the stretches at 0, 3000, 6000
                // and so on.
                if (! rearm && start % 3000 == 0)
                    singleStage = runStage = -1; // the frame clearing its record
            }
            EXPECT_EQ (mismatches, 0);
            EXPECT_EQ (probeMismatches, 0);
        }
    }
}
