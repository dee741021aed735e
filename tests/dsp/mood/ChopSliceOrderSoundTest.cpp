#include "dsp/common/BarLength.h"
#include "dsp/mood/ChopSlicer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

// CHOP on a ramp: each output sample tells which point of the previous bar it plays, so the slice
// order and the reversed slices can be read straight off the output. The expected order comes from
// the slicer's decision hash, worked through here on its own.
namespace
{
constexpr double chopRate = 48000.0;
constexpr double chopBpm = 120.0;
constexpr int chopBar = 96000; // samples per bar at 120 bpm and 48 kHz
constexpr int chopSteps = 8;
constexpr int chopSlice = chopBar / chopSteps;

float decisionHash (float x)
{
    const float y = std::sin (x) * 43758.546875f;
    return y - std::floor (y);
}

// Slice played by each step and whether it plays backwards, for seed Z = (seed & 15) + 1.
std::vector<std::pair<int, bool>> expectedSteps (int seed, float shuffle, float flip)
{
    const float z = (float) ((seed & 15) + 1);
    std::vector<int> map (chopSteps);
    for (int k = 0; k < chopSteps; ++k)
        map[(size_t) k] = k;
    for (int k = chopSteps - 1; k >= 1; --k)
        if (decisionHash ((float) k * 3.1f + z * 13.7f) * 100.0f < shuffle)
            std::swap (map[(size_t) k], map[(size_t) std::clamp ((int) (decisionHash ((float) k * 5.3f + z * 7.9f) * (float) (k + 1)), 0, k)]);
    std::vector<std::pair<int, bool>> steps;
    for (int s = 0; s < chopSteps; ++s)
        steps.emplace_back (map[(size_t) s], flip > decisionHash ((float) s * 11.1f + z * 7.3f) * 100.0f);
    return steps;
}

struct ChopRampRing
{
    std::vector<Relaxed<float>> left = std::vector<Relaxed<float>> ((size_t) CaptureRing::samplesAt48k);
    std::vector<Relaxed<float>> right = std::vector<Relaxed<float>> ((size_t) CaptureRing::samplesAt48k);
    CaptureRing ring;

    ChopRampRing() { ring.attach (left.data(), right.data(), (int) left.size()); }
};
} // namespace

TEST (ChopSliceOrderSound, StepsPlayTheirSlicesInHashOrderAndFlippedOnesBackwards)
{
    const struct { int seed; float shuffle, flip; } cases[] = {
        { 0, 100.0f, 0.0f }, { 5, 100.0f, 0.0f }, { 9, 60.0f, 100.0f }, { 3, 0.0f, 100.0f }, { 12, 100.0f, 50.0f },
    };
    for (const auto& c : cases)
    {
        const auto label = ::testing::Message() << "seed " << c.seed << " shuffle " << c.shuffle << " flip " << c.flip;
        const auto expected = expectedSteps (c.seed, c.shuffle, c.flip);
        int moved = 0, flipped = 0;
        for (int s = 0; s < chopSteps; ++s)
        {
            moved += expected[(size_t) s].first != s ? 1 : 0;
            flipped += expected[(size_t) s].second ? 1 : 0;
        }
        // The cases are chosen so that the order and the flips really vary.
        EXPECT_EQ (moved > 0, c.shuffle > 0.0f) << label;
        if (c.flip == 0.0f || c.flip == 100.0f)
            EXPECT_EQ (flipped, c.flip == 0.0f ? 0 : chopSteps) << label;
        else
            EXPECT_TRUE (flipped > 0 && flipped < chopSteps) << label;

        auto slicer = std::make_unique<ChopSlicer>();
        slicer->prepare (chopRate);
        ChopRampRing capture;
        ChopBlockParameters p;
        p.active = true;
        p.bpm = chopBpm;
        p.hostPlaying = true;
        p.grid = 1;
        p.seed = c.seed;
        p.size = 100.0f;    // every step rearranged
        p.density = 100.0f; // every step plays
        p.shuffle = c.shuffle;
        p.flip = c.flip;
        p.repeat = 0.0f;
        p.grain = 0.0f;
        p.blend = 0.0f;
        p.sweeps.fill (-1);
        p.grains.fill (-1);
        p.samplesPerBar = samplesPerBar (chopRate, chopBpm);
        p.captureLength = std::clamp (p.samplesPerBar, 4096, CaptureRing::samplesAt48k);
        ASSERT_EQ (p.samplesPerBar, chopBar);

        // Each bar of input is a ramp from 0 to 1, so a value v is the point v x bar of its bar.
        std::vector<float> out (3 * chopBar);
        for (int n = 0; n < 3 * chopBar; ++n)
        {
            if (n % 512 == 0)
            {
                p.hostPpq = n * chopBpm / 60.0 / chopRate;
                slicer->prepareBlock (p);
            }
            const float ramp = (float) (n % chopBar) / (float) chopBar;
            capture.ring.write (ramp, ramp);
            float r;
            slicer->process (ramp, ramp, capture.ring, out[(size_t) n], r);
        }

        // Bars 1 and 2 replay bars 0 and 1 step by step; sample n plays at beat (n + 1) / 24000.
        for (int bar = 1; bar <= 2; ++bar)
            for (int s = 0; s < chopSteps; ++s)
                for (const int t : { 1000, 3000, 9000, 11000 })
                {
                    const int n = bar * chopBar + s * chopSlice + t - 1;
                    const auto [slice, backwards] = expected[(size_t) s];
                    const double heard = out[(size_t) n] * (double) chopBar;
                    const double wanted = backwards ? (slice + 1) * chopSlice - 1 - t : slice * chopSlice + t;
                    EXPECT_NEAR (heard, wanted, 1.5) << label << ", bar " << bar << " step " << s << " t " << t;
                }
    }
}
