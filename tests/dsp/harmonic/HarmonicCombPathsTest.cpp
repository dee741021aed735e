#include "dsp/harmonic/HarmonicEngine.h"
#include "dsp/harmonic/ScaleTable.h"

#include "helpers/FloatBits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

namespace
{
// One engine with its bank and smoothers; quads says whether prepare may pick the AVX2 comb path.
struct CombPathsRig
{
    std::unique_ptr<HarmonicEngine> engine = std::make_unique<HarmonicEngine>();
    std::unique_ptr<ResonatorBank> bank = std::make_unique<ResonatorBank>();
    FrameSmoothers smoothers;

    struct Colour
    {
        float density = 0.0f, movement = 0.0f, distance = 1.0f, vowelY = 0.0f;
    };

    CombPathsRig (bool quads, double rate, const std::array<bool, 12>& toggles, float glide, float shimmer, Colour colour)
    {
        HarmonicEngine::setQuadsAllowed (quads);
        engine->prepare (rate);
        HarmonicEngine::setQuadsAllowed (true);
        smoothers.reset (rate);
        bank->rebuild (0, 0, toggles, rate);
        smoothers.setTarget (Smooth::harmDecay, 0.9f);
        smoothers.setTarget (Smooth::harmTone, glide);
        smoothers.setTarget (Smooth::harmShimmer, shimmer);
        smoothers.setTarget (Smooth::harmDensity, colour.density);
        smoothers.setTarget (Smooth::harmMovement, colour.movement);
        smoothers.setTarget (Smooth::harmTexTone, colour.distance);
        HarmonicBlockValues v;
        v.mix = 0.8f;
        v.vowelX = 0.3f;
        v.vowelY = colour.vowelY;
        engine->beginBlock (v, *bank);
    }
};
} // namespace

// The AVX2 path (four-voice comb groups, the stages after the bank compiled for that processor)
// must give exactly the bits of the plain one, for every voice count (the voices past the last full
// group of four take the narrower comb paths), with and without wander and the colour stages.
TEST (HarmonicCombPaths, Avx2PathGivesTheSameBitsAsThePlainOne)
{
    struct Case
    {
        std::array<bool, 12> toggles;
        float glide, shimmer;
        double rate;
        CombPathsRig::Colour colour;
    };
    const CombPathsRig::Colour busy { 1.0f, 0.6f, 0.3f, 0.8f };
    const std::array<bool, 12> major = scaleMaskFor (0, 0);
    const std::array<bool, 12> rootOnly { true }, rootAndSecond { true, false, true };
    const std::array<bool, 12> rootAndFourth { true, false, false, false, false, true };
    const std::array<bool, 12> triad { true, false, false, false, true, false, false, true };
    const Case cases[] = {
        { major, 0.0f, 0.0f, 48000.0, {} },         { major, 0.6f, 0.5f, 48000.0, busy },
        { rootOnly, 0.0f, 0.0f, 44100.0, {} },      { rootAndSecond, 0.3f, 0.0f, 96000.0, busy },
        { rootAndFourth, 0.0f, 0.4f, 48000.0, {} }, { triad, 0.8f, 0.0f, 44100.0, busy },
    };

    for (const auto& c : cases)
    {
        CombPathsRig quads (true, c.rate, c.toggles, c.glide, c.shimmer, c.colour);
        CombPathsRig pairs (false, c.rate, c.toggles, c.glide, c.shimmer, c.colour);
        SCOPED_TRACE (testing::Message() << "voices " << quads.bank->voiceCount << " glide " << c.glide);
        ASSERT_GT (quads.bank->voiceCount, 0);
        ASSERT_FALSE (pairs.engine->usesQuads());

        uint32_t noise = 12345u;
        int mismatches = 0;
        for (int i = 0; i < 20000 && mismatches == 0; ++i)
        {
            noise = noise * 1664525u + 1013904223u;
            const float in = (float) (noise >> 8) / 16777216.0f - 0.5f;
            float l1 = in, r1 = -0.5f * in, l2 = in, r2 = -0.5f * in;
            quads.engine->processSample (l1, r1, quads.smoothers);
            pairs.engine->processSample (l2, r2, pairs.smoothers);
            mismatches += (floatBits (l1) != floatBits (l2)) + (floatBits (r1) != floatBits (r2));
        }
        EXPECT_EQ (mismatches, 0);
        const auto& peaksA = quads.engine->getVoicePeaks();
        const auto& peaksB = pairs.engine->getVoicePeaks();
        for (size_t n = 0; n < peaksA.size(); ++n)
            EXPECT_EQ (floatBits (peaksA[n]), floatBits (peaksB[n])) << "note " << n;
    }
}

// Once its input stops, the bank dies away to nothing on either comb path and at every rate: a
// value a few rounding steps above zero must not feed back into itself and ring on forever (a tail
// stuck there keeps a switched-off engine from ever coming to rest).
TEST (HarmonicCombPaths, TheBankRingsOutToNothingAtEveryRate)
{
    for (const bool quads : { true, false })
        for (const double rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
        {
            CombPathsRig rig (quads, rate, scaleMaskFor (0, 0), 0.0f, 0.0f, {});
            rig.smoothers.setTarget (Smooth::harmDecay, 0.0f);
            const int burst = (int) (0.2 * rate), total = (int) (1.5 * rate), tail = (int) (0.1 * rate);
            uint32_t noise = 777u;
            float latest = 0.0f;
            for (int i = 0; i < total; ++i)
            {
                noise = noise * 1664525u + 1013904223u;
                const float in = i < burst ? (float) (noise >> 8) / 16777216.0f - 0.5f : 0.0f;
                float l = in, r = -in;
                rig.engine->processSample (l, r, rig.smoothers);
                if (i >= total - tail)
                    latest = std::max (latest, std::max (std::abs (l), std::abs (r)));
            }
            EXPECT_LT (latest, 1.0e-8f) << rate << " Hz, " << (quads ? "quads" : "pairs");
        }
}
