/*
 * Runs the texture engine sample by sample on a fixed two-tone input and compares its output with
 * that input. The helpers give a neutral set of controls, the input as a function of the sample
 * number, a render through a fresh engine, and the mean distance between output and input. From
 * these the tests show which controls act alone, how the stages fade in, and that the output stays
 * bounded. The rest drive an engine directly, to follow its state through a stage probe, a reset
 * and blocks of NaN.
 */
#include "dsp/texture/TextureEngine.h"
#include "helpers/BlockSound.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace
{
// Sample counts in these tests are worked out for this rate: 480 samples are 10 ms.
constexpr double textureRate = 48000.0;

// Every control at the value where its stage should leave the sound alone.
TextureSmoothedValues neutral()
{
    // Only the mix is raised from its default. At 0 it would hide the stages, and a stage that
    // altered the sound would go unnoticed.
    TextureSmoothedValues v;
    v.mix = 1.0f;
    return v;
}

float input (int n)
{
    // Depends on n alone, so a test can compute the expected sample again instead of storing it.
    // The tones lie near 237 Hz and 3.6 kHz at 48 kHz, and together never exceed 0.4.
    return 0.3f * (float) std::sin (0.031 * n) + 0.1f * (float) std::sin (0.47 * n + 1.0);
}

std::vector<float> render (const TextureSmoothedValues& v, int length, double sampleRate = textureRate)
{
    auto engine = std::make_unique<TextureEngine>();
    engine->prepare (sampleRate);
    std::vector<float> out ((size_t) length);
    for (int n = 0; n < length; ++n)
    {
        // The right side runs 7 samples ahead, so that the two sides differ and a stereo stage has
        // something to work on. Only the left is returned.
        float l = input (n), r = input (n + 7);
        engine->processSample (l, r, v);
        out[(size_t) n] = l;
    }
    return out;
}

// Compares at equal sample numbers, so a delay in the output counts as a difference just as a
// change of tone does. The range excludes its end and must not be empty, since the sum is divided
// by its length.
float meanDifferenceFromInput (const std::vector<float>& out, int from, int to)
{
    double sum = 0.0;
    for (int n = from; n < to; ++n)
        sum += std::abs (out[(size_t) n] - input (n));
    return (float) (sum / (to - from));
}
} // namespace

// Measured from the first sample on, so the start after prepare must be transparent too. The limit
// leaves room for rounding only.
TEST (TextureEngine, EveryStageLeavesTheSoundAloneWhileItsControlIsDown)
{
    const auto out = render (neutral(), 24000);
    EXPECT_LT (meanDifferenceFromInput (out, 0, 24000), 1.0e-6f);
}

TEST (TextureEngine, EachStageChangesTheSoundWhenItsControlIsUp)
{
    struct Case
    {
        const char* name;
        std::function<void (TextureSmoothedValues&)> raise;
        // False marks controls that must do nothing by themselves, or a mix of 0 that must hide
        // stages turned fully up.
        bool changes;
    };
    const std::vector<Case> cases {
        { "widen", [] (auto& v) { v.widen = 1.0f; }, true },
        { "swell", [] (auto& v) { v.swell = 1.0f; }, true },
        { "character", [] (auto& v) { v.character = 1.0f; }, true },
        { "darkness", [] (auto& v) { v.darkness = 1.0f; }, true },
        { "warp", [] (auto& v) { v.warp = 1.0f; }, true },
        { "flanger depth", [] (auto& v) { v.flangDepth = 1.0f; }, true },
        { "bloom open", [] (auto& v) { v.bloomOpen = 1.0f; }, true },
        // Without depth the flanger passes its input; without open the bloom does too.
        { "flanger rate, manual, res", [] (auto& v) { v.flangRate = v.flangManual = v.flangRes = 1.0f; }, false },
        { "bloom shimmer", [] (auto& v) { v.bloomShimmer = 1.0f; }, false },
        { "mix at 0", [] (auto& v) { v.mix = 0.0f; v.character = v.darkness = v.warp = 1.0f; }, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto v = neutral();
        c.raise (v);
        // Only the second quarter of a second is measured, well after the stages have faded in, so
        // a slow effect has time to show.
        const float difference = meanDifferenceFromInput (render (v, 24000), 12000, 24000);
        if (c.changes)
            EXPECT_GT (difference, 0.01f);
        else
            EXPECT_LT (difference, 1.0e-6f);
    }
}

// Compares the first millisecond with the stretch from 20 to 40 ms, when the fade is over. A
// straight 10 ms ramp would average about 5% over its first 48 samples, so the limit of 15% leaves
// room for another curve but not for a stage that starts at full strength.
TEST (TextureEngine, StagesFadeInOverTenMillisecondsAfterPrepare)
{
    auto v = neutral();
    v.darkness = 1.0f;
    const auto out = render (v, 2000);
    const float early = meanDifferenceFromInput (out, 0, 48);
    const float settled = meanDifferenceFromInput (out, 960, 1920);
    // Without this the next check would mean little, as a stage with almost no effect gives
    // nothing to compare.
    EXPECT_GT (settled, 0.01f);
    EXPECT_LT (early, 0.15f * settled);
}

TEST (TextureEngine, StaysBoundedAndRecoversAtExtremeSettings)
{
    TextureSmoothedValues v;
    v.widen = v.swell = v.character = v.darkness = v.warp = 1.0f;
    v.flangManual = v.flangRate = v.flangDepth = v.flangRes = v.bloomOpen = v.bloomShimmer = v.mix = 1.0f;
    for (double sampleRate : { 44100.0, 96000.0, 192000.0 })
    {
        SCOPED_TRACE (sampleRate);
        auto engine = std::make_unique<TextureEngine>();
        engine->prepare (sampleRate);
        uint32_t seed = 7;
        float peak = 0.0f;
        bool finite = true;
        for (int n = 0; n < (int) sampleRate; ++n)
        {
            seed = seed * 1664525u + 1013904223u;
            // The top 24 bits of the seed give noise from -4 up to just under 4, far above full
            // scale. The right side is the left inverted, so the sides cancel when summed and the
            // one NaN reaches both.
            float l = n == 100 ? std::nanf ("") : 4.0f * ((float) (seed >> 8) / 8388608.0f - 1.0f), r = -l;
            engine->processSample (l, r, v);
            if (n > 100)
            {
                // Kept apart from the peak because std::max passes over a NaN given as its second
                // argument, so the peak alone could look normal.
                finite = finite && std::isfinite (l) && std::isfinite (r);
                peak = std::max (peak, std::max (std::abs (l), std::abs (r)));
            }
        }
        EXPECT_TRUE (finite);
        EXPECT_LE (peak, 1.0f);
        EXPECT_GT (peak, 0.1f); // a bad sample must not silence the engine for good
    }
}

// A stage of -1 means that nothing has been caught. The quiet frame of 0.01 must leave it so,
// while the louder one is caught at the widen stage, which at neutral passes it unchanged.
TEST (TextureEngine, ProbeNamesTheFirstStageWithALargeOutput)
{
    auto engine = std::make_unique<TextureEngine>();
    engine->prepare (textureRate);
    std::atomic<int> stage { -1 };
    std::atomic<float> value { 0.0f };
    engine->setStageProbe (&stage, &value);

    float l = 0.01f, r = 0.01f;
    engine->processSample (l, r, neutral());
    EXPECT_EQ (stage.load(), -1);

    l = 0.5f, r = -0.4f;
    engine->processSample (l, r, neutral());
    EXPECT_EQ (stage.load(), TextureEngine::probeWiden);
    // The value keeps its sign, and here it is the right sample, although the left is larger in
    // size.
    EXPECT_FLOAT_EQ (value.load(), -0.4f);

    // Once set, the probe keeps its stage until the frame re-arms it.
    stage = 2;
    l = 0.5f, r = 0.5f;
    engine->processSample (l, r, neutral());
    EXPECT_EQ (stage.load(), 2);
}

// Loads the engine with 100 ms of sound, then demands exact zeros for as long again. The controls
// stay up after the reset, so any remainder in a delay or feedback path would be heard, and so
// would a stage that makes sound without input.
TEST (TextureEngine, ResetGivesSilence)
{
    TextureSmoothedValues v;
    v.widen = v.character = v.warp = v.flangDepth = v.flangRes = v.bloomOpen = v.mix = 1.0f;
    auto engine = std::make_unique<TextureEngine>();
    engine->prepare (textureRate);
    for (int n = 0; n < 4800; ++n)
    {
        float l = input (n), r = input (n + 3);
        engine->processSample (l, r, v);
    }
    engine->reset();
    for (int n = 0; n < 4800; ++n)
    {
        float l = 0.0f, r = 0.0f;
        engine->processSample (l, r, v);
        ASSERT_EQ (l, 0.0f);
        ASSERT_EQ (r, 0.0f);
    }
}

// A block in which one control (or every control and the input) is NaN leaves nothing behind: the
// next block with finite ones already sounds. "Warp" so once kept the engine silent until prepare.
TEST (TextureEngine, RecoversWithinABlockFromNaNControls)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    // Each stage is partly open, so a NaN in any one control meets a signal path that is in use.
    TextureSmoothedValues busy;
    busy.widen = 0.3f;
    busy.swell = busy.character = busy.darkness = busy.warp = 0.5f;
    busy.flangManual = busy.flangRate = busy.flangDepth = busy.flangRes = 0.5f;
    busy.bloomOpen = busy.bloomShimmer = 0.5f;
    busy.mix = 1.0f;

    // Pointers to members let one loop spoil a single control at a time: 14 runs with one field
    // each, then a last one with all of them. The index in a failure message counts through this
    // list, so field 4 is warp.
    float TextureSmoothedValues::*fields[] {
        &TextureSmoothedValues::widen, &TextureSmoothedValues::swell, &TextureSmoothedValues::character,
        &TextureSmoothedValues::darkness, &TextureSmoothedValues::warp, &TextureSmoothedValues::flangManual,
        &TextureSmoothedValues::flangRate, &TextureSmoothedValues::flangDepth, &TextureSmoothedValues::flangRes,
        &TextureSmoothedValues::bloomOpen, &TextureSmoothedValues::bloomShimmer, &TextureSmoothedValues::mix,
        &TextureSmoothedValues::widenWet, &TextureSmoothedValues::outputGain, nullptr, // nullptr: all, and the input
    };
    for (size_t f = 0; f < std::size (fields); ++f)
    {
        SCOPED_TRACE ("field " + std::to_string (f));
        // A new engine for each field, so that damage left by one cannot be blamed on the next.
        auto engine = std::make_unique<TextureEngine>();
        engine->prepare (textureRate);
        int n = 0;
        // The counter n lives outside and moves on through the NaN block as well, so the input
        // tones keep their place in time from block to block.
        const auto run = [&] (const TextureSmoothedValues& v, bool nanInput) {
            BlockSound sound;
            engine->beginBlock();
            for (int k = 0; k < 512; ++k, ++n)
            {
                float l = nanInput ? nan : input (n), r = nanInput ? nan : input (n + 7);
                engine->processSample (l, r, v);
                sound.add (l, r);
            }
            return sound;
        };
        // About 85 ms, well past the fade after prepare, so the NaN strikes while the stages are
        // fully in.
        for (int b = 0; b < 8; ++b)
            run (busy, false);

        auto bad = busy;
        if (fields[f] != nullptr)
            bad.*fields[f] = nan;
        else
            for (auto field : fields)
                if (field != nullptr)
                    bad.*field = nan;
        // The input turns NaN only in the run that spoils all fields; in the others it stays good,
        // so the one control is the sole cause.
        run (bad, fields[f] == nullptr);

        // Looks at the next 512 samples alone, and with no reset or prepare in between: the engine
        // must recover by itself.
        EXPECT_TRUE (run (busy, false).sounds());
    }
}
