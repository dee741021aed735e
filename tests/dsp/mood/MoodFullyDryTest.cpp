#include "dsp/mood/MoodEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// An engine with its own capture cells.
struct DryTestEngine
{
    std::vector<Relaxed<float>> left = std::vector<Relaxed<float>> ((size_t) CaptureRing::samplesAt48k);
    std::vector<Relaxed<float>> right = std::vector<Relaxed<float>> ((size_t) CaptureRing::samplesAt48k);
    std::unique_ptr<MoodEngine> engine = std::make_unique<MoodEngine>();

    explicit DryTestEngine (double rate)
    {
        engine->attachCaptureRing (left.data(), right.data(), (int) left.size());
        engine->prepare (rate);
    }
};
} // namespace

// Fully dry, the engine still records and the chop still keeps time with the host: once the mix is
// back (and faded in), the capture holds no seam and the slices play what an engine that never went
// dry plays.
TEST (MoodEngine, KeepsRecordingAndTimeWhileFullyDry)
{
    constexpr double rate = 48000.0, bpm = 120.0;
    constexpr int blockSize = 512, blocks = 500, dryFrom = 150, dryTo = 260; // dry from 1.6 s to 2.8 s
    for (const bool chop : { false, true })
    {
        SCOPED_TRACE (chop ? "CHOP" : "MOOD");
        DryTestEngine wet (rate), dried (rate);

        MoodChopBlock::Controls c;
        c.chopMode = chop;
        MoodBlockParameters p;
        p.chopMode = chop;
        p.block = MoodChopBlock::make (c, rate, bpm);
        p.bpm = bpm;
        auto& cp = p.chop;
        cp.active = chop;
        cp.bpm = bpm;
        cp.hostPlaying = true;
        cp.sweeps.fill (-1);
        cp.grains.fill (-1);
        cp.samplesPerBar = p.block.samplesPerBar;
        cp.captureLength = p.block.captureLength;
        // The reverb at no amount passes the slices as they are, so that only the slicer is heard.
        MoodSmoothedValues s;
        s.amount = 0.0f;
        s.mix = 1.0f;

        float worst = 0.0f;
        for (int b = 0; b < blocks; ++b)
        {
            cp.hostPpq = b * blockSize * bpm / 60.0 / rate;
            auto sleeper = s;
            sleeper.mix = b >= dryFrom && b < dryTo ? 0.0f : 1.0f;
            for (auto* e : { wet.engine.get(), dried.engine.get() })
            {
                e->prepareBlock (p);
                e->beginBlock();
            }
            for (int k = 0; k < blockSize; ++k)
            {
                const float in = 0.5f * (float) std::sin (0.0576 * (b * blockSize + k));
                float l1 = in, r1 = in, l2 = in, r2 = in;
                wet.engine->processSample (l1, r1, s);
                dried.engine->processSample (l2, r2, sleeper);
                // Its first block back the wet path fades in.
                if (b > dryTo)
                    worst = std::max (worst, std::abs (l1 - l2));
            }
        }
        for (size_t i = 0; i < wet.left.size(); ++i)
        {
            ASSERT_EQ (wet.left[i].load(), dried.left[i].load()) << "capture cell " << i;
        }
        if (chop)
        {
            EXPECT_EQ (worst, 0.0f);
        }
    }
}
