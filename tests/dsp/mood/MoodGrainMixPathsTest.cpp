#include "dsp/mood/MoodGrains.h"

#include "helpers/FloatBits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
std::unique_ptr<MoodGrains> preparedGrains (bool eight, double rate)
{
    auto grains = std::make_unique<MoodGrains>();
    MoodGrains::setEightAllowed (eight);
    grains->prepare (rate);
    MoodGrains::setEightAllowed (true);
    return grains;
}
} // namespace

// The eight-grain mix must give exactly the bits of the four-grain one: reversed and pitched
// grains, grains that end and respawn, reads that wrap round the ring and pass the write head.
TEST (MoodGrainMixPaths, EightGrainMixGivesTheSameBitsAsFours)
{
    struct Case
    {
        MoodGrains::Settings settings;
        double rate;
    };
    const Case cases[] = {
        { { 1.0f, 0.5f, 0.909f, 0.5f, 0.0f, 1.0f }, 48000.0 },  // the defaults: all eight playing
        { { 0.7f, 0.95f, 0.3f, 0.2f, 1.0f, 0.0f }, 44100.0 },   // short, reversed, pitched up
        { { 0.9f, 0.05f, 0.6f, 0.8f, 0.6f, 0.5f }, 96000.0 },   // pitched down, either direction
        { { 0.3f, 0.5f, 0.1f, 0.94f, 0.3f, 1.0f }, 48000.0 },   // sparse: often none playing
    };

    std::vector<Relaxed<float>> left ((size_t) CaptureRing::samplesAt48k), right ((size_t) CaptureRing::samplesAt48k);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "rate " << c.rate << " modify " << c.settings.modify);
        CaptureRing ring;
        ring.attach (left.data(), right.data(), (int) left.size());
        ring.clear();
        auto eight = preparedGrains (true, c.rate);
        auto fours = preparedGrains (false, c.rate);
        ASSERT_FALSE (fours->usesEight());

        uint32_t noise = 777u;
        int mismatches = 0, playing = 0;
        // Past one trip round the ring, so that the reads wrap.
        for (int i = 0; i < ring.size() + 48000 && mismatches == 0; ++i)
        {
            noise = noise * 1664525u + 1013904223u;
            const float in = (float) (noise >> 8) / 16777216.0f - 0.5f;
            ring.write (in, 0.5f * in);
            float l1, r1, l2, r2;
            eight->process (ring, c.settings, l1, r1);
            fours->process (ring, c.settings, l2, r2);
            mismatches += (floatBits (l1) != floatBits (l2)) + (floatBits (r1) != floatBits (r2));
            mismatches += eight->activeCount() != fours->activeCount();
            playing = std::max (playing, eight->activeCount());
        }
        EXPECT_EQ (mismatches, 0);
        EXPECT_GT (playing, 0);
    }
}
