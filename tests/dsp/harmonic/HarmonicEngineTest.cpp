/*
 * Drives the harmonic engine, its formant filter and its texture layer sample by sample and checks
 * gains, bounds, pitches, fades, meters and recovery from NaN. Rig owns an engine, a resonator
 * bank and the smoothers. A test may set control targets, then hands the block values and the bank
 * to the engine with begin, and only then pushes samples through process, which changes them in
 * place. The wander's state lives in the bank's voices, so tests read it there. Signals come from
 * fixed seeds or formulas, so a failing sample number can be reproduced.
 */
#include "dsp/harmonic/HarmonicEngine.h"
#include "dsp/harmonic/ScaleTable.h"
#include "helpers/BlockSound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace
{
// The engine's smoothed controls, 0..1 as the frame's smoothers deliver them.
struct Controls
{
    // Tests fill this by position, as in { 1, 0.7f, 0, 1, 1, 1, 1 }, so changing the order of the
    // fields would silently give those cases other settings.
    float density = 0.0f, texVolume = 0.35f, distance = 1.0f, movement = 0.0f, decay = 1.0f, shimmer = 0.0f, glide = 0.0f;
};

// A stereo sine loop of the given amplitude, in the layout of a stored texture slot.
struct SineLoop
{
    std::vector<float> samples;
    // The play position lives here rather than in the engine: the view carries its address, so
    // playback carries on from one block to the next.
    double position = 0.0;

    // Ten whole cycles fit the buffer whatever its length, so the end meets the start without a
    // step. The default 4410 frames last 0.1 s at 44.1 kHz, which makes a 100 Hz tone.
    SineLoop (float amplitude, int frames = 4410)
    {
        for (int i = 0; i < frames; ++i)
            samples.push_back (amplitude * (float) std::sin (2.0 * 3.141592653589793 * 10.0 * i / frames));
    }

    // The view borrows the buffer and the position, so the loop must outlive every block that
    // plays it. Left and right point at the same samples, which is why tests may demand equal
    // channels.
    TextureLoopView view()
    {
        return { samples.data(), samples.data(), (int) samples.size(), 44100.0, &position };
    }
};

// The engine, a bank and the frame's smoothers, wired as the processor wires them.
struct Rig
{
    double rate;
    std::unique_ptr<HarmonicEngine> engine = std::make_unique<HarmonicEngine>();
    std::unique_ptr<ResonatorBank> bank = std::make_unique<ResonatorBank>();
    FrameSmoothers smoothers;

    // Leaves the control targets as the smoothers' reset sets them; a test that needs particular
    // values calls set as well. With all twelve toggles off the bank has no voices.
    explicit Rig (double sampleRate, std::array<bool, 12> toggles = scaleMaskFor (0, 0)) : rate (sampleRate)
    {
        engine->prepare (rate);
        smoothers.reset (rate);
        bank->rebuild (0, 0, toggles, rate);
    }

    // Moves the targets only, so the engine hears the controls glide there while samples run. Note
    // the pairing: distance drives harmTexTone and glide drives harmTone.
    void set (const Controls& c)
    {
        smoothers.setTarget (Smooth::harmDensity, c.density);
        smoothers.setTarget (Smooth::harmTexVolume, c.texVolume);
        smoothers.setTarget (Smooth::harmTexTone, c.distance);
        smoothers.setTarget (Smooth::harmMovement, c.movement);
        smoothers.setTarget (Smooth::harmDecay, c.decay);
        smoothers.setTarget (Smooth::harmShimmer, c.shimmer);
        smoothers.setTarget (Smooth::harmTone, c.glide);
    }

    // The bank goes in by reference, and processing moves its voices' periods, so what a test
    // reads from the bank afterwards is the live state.
    void begin (const HarmonicBlockValues& v) { engine->beginBlock (v, *bank); }
    void process (float& l, float& r) { engine->processSample (l, r, smoothers); }
};
} // namespace

TEST (HarmonicEngine, WetAndDryGainsLieOnTheUnitCircle)
{
    auto rig = std::make_unique<Rig> (48000.0);
    for (float mix : { 0.0f, 0.001f, 0.25f, 0.5f, 0.8f, 1.0f })
    {
        HarmonicBlockValues v;
        v.mix = mix;
        rig->begin (v);
        const float wet = rig->engine->getWetGain(), dry = rig->engine->getDryGain();
        EXPECT_NEAR (wet * wet + dry * dry, 1.0f, 1.0e-5f) << mix;
        // Before scaling to unit length the pair is mix * 1.15 and 1 - mix * 0.4. For a mix of 0.5
        // that is 0.575 and 0.8, a length of about 0.985, so wet is about 0.584 and dry 0.812. The
        // dry part is at least 0.6 before scaling, so the division holds at full mix.
        EXPECT_NEAR (wet / dry, mix * 1.15f / (1.0f - mix * 0.4f), 1.0e-4f) << mix;
    }

    // At zero mix the gains must be exact, not just near: a dry gain a rounding step below 1 would
    // alter the input.
    HarmonicBlockValues none;
    none.mix = 0.0f;
    rig->begin (none);
    EXPECT_EQ (rig->engine->getWetGain(), 0.0f);
    EXPECT_EQ (rig->engine->getDryGain(), 1.0f);
}

TEST (HarmonicEngine, EmptyBankPassesInputPlusTheTextureUnderTheMix)
{
    std::array<bool, 12> off {};
    auto rig = std::make_unique<Rig> (48000.0, off);
    ASSERT_EQ (rig->bank->voiceCount, 0);

    // Silence through the layer first: its output is then zero, and the input passes untouched.
    HarmonicBlockValues v;
    v.mix = 0.6f;
    rig->begin (v);
    for (int n = 0; n < 2000; ++n)
    {
        const float x = 0.5f * (float) std::sin (0.01 * n);
        float l = x, r = -x;
        rig->process (l, r);
        ASSERT_EQ (l, x);
        ASSERT_EQ (r, -x);
    }

    // With a loop the output moves away from the input by (1 - mix) * 0.55 of the layer.
    SineLoop loop (0.5f);
    v.texture = 2;
    v.loop = loop.view();
    rig->begin (v);
    float largest = 0.0f;
    for (int n = 0; n < 20000; ++n)
    {
        float l = 0.0f, r = 0.0f;
        rig->process (l, r);
        largest = std::max (largest, std::abs (l));
        // Input is silent and there are no voices, so all that is heard is the layer, whose two
        // channels read one buffer.
        ASSERT_EQ (l, r);
        // With a mix of 0.6 the layer's share is 0.4 * 0.55 = 0.22, which bounds the output as
        // long as the layer itself stays within 1.
        ASSERT_LE (std::abs (l), 0.4f * 0.55f + 1.0e-6f);
    }
    EXPECT_GT (largest, 0.01f);
}

TEST (HarmonicEngine, OutputStaysBoundedAtExtremeSettings)
{
    struct Case
    {
        const char* name;
        Controls controls;
        float amount, mix, vowelX, vowelY, vowelMix;
        bool withLoop;
    };
    // The seven braced numbers follow the field order of Controls, so the third one, 0 in each
    // case, is distance. The last case keeps a mix of 0.002, so a trace of wet signal still runs.
    const Case cases[] = {
        { "everything up", { 1, 0.7f, 0, 1, 1, 1, 1 }, 1, 1, 1, 1, 1, true },
        { "no mix, dense", { 1, 0.7f, 0, 1, 1, 1, 1 }, 1, 0, 0, 1, 1, true },
        { "far and still", { 0, 0.7f, 0, 0, 1, 1, 0 }, 1, 1, 0.5f, 0, 0, false },
        { "all at zero", { 0, 0, 0, 0, 0, 0, 0 }, 0, 0.002f, 0, 0, 0, false },
    };

    for (double rate : { 8000.0, 44100.0, 192000.0 })
        for (const auto& c : cases)
        {
            auto rig = std::make_unique<Rig> (rate, scaleMaskFor (0, 4));
            SineLoop loop (1.0f);
            rig->set (c.controls);
            HarmonicBlockValues v;
            v.amount = c.amount;
            v.mix = c.mix;
            v.vowelX = c.vowelX;
            v.vowelY = c.vowelY;
            v.vowelMix = c.vowelMix;
            v.texture = c.withLoop ? 1 : 0;
            if (c.withLoop)
                v.loop = loop.view();
            rig->begin (v);

            juce::Random random (7);
            // There is no term for the input, although it reaches 10: the output has to be limited
            // whatever comes in. Full mix allows 0.72, no mix 0.72 + 0.55 = 1.27, plus a little
            // for rounding.
            const float bound = 0.72f + (1.0f - c.mix) * 0.55f + 1.0e-4f;
            const int total = (int) rate * 2;
            for (int n = 0; n < total; ++n)
            {
                float in = random.nextFloat() * 8.0f - 4.0f;
                // The two periods share no factor, so loud clicks and NaNs keep falling at
                // different distances from each other. The first NaN comes at sample 3, before the
                // engine has settled; where both would meet, the NaN wins.
                if (n % 5000 == 17)
                    in = 10.0f;
                if (n % 7919 == 3)
                    in = std::numeric_limits<float>::quiet_NaN();
                float l = in, r = -in;
                rig->process (l, r);
                // Must come before the bound: std::max returns its first argument when the second
                // is NaN, so a NaN on the right alone would slip past the next check.
                ASSERT_TRUE (std::isfinite (l) && std::isfinite (r)) << c.name << " at " << rate << ", sample " << n;
                ASSERT_LE (std::max (std::abs (l), std::abs (r)), bound) << c.name << " at " << rate << ", sample " << n;
            }
        }
}

TEST (HarmonicEngine, WanderOnlyVisitsTheBanksOwnPitches)
{
    auto rig = std::make_unique<Rig> (48000.0);
    HarmonicBlockValues v;
    rig->begin (v);

    // Without glide every voice sits on its own period.
    for (int n = 0; n < 48000; ++n)
    {
        float l = n == 0 ? 1.0f : 0.0f, r = l;
        rig->process (l, r);
    }
    // An exact comparison is right here, as a whole number of samples of this size has an exact
    // float value.
    for (int j = 0; j < rig->bank->voiceCount; ++j)
        EXPECT_EQ (rig->bank->voices[(size_t) j].currentPeriod, (float) rig->bank->voices[(size_t) j].period);

    Controls c;
    c.glide = 1.0f;
    rig->set (c);
    int moved = 0;
    for (int second = 0; second < 8; ++second)
    {
        for (int n = 0; n < 48000; ++n)
        {
            float l = 0.0f, r = 0.0f;
            rig->process (l, r);
        }
        const auto& b = *rig->bank;
        for (int j = 0; j < b.voiceCount; ++j)
        {
            const auto& voice = b.voices[(size_t) j];
            // The rank indexes sortedPeriods just below, so its range is asserted first and a bad
            // one ends the test before the read.
            ASSERT_GE (voice.rank, 0);
            ASSERT_LT (voice.rank, b.sortedCount);
            EXPECT_EQ (voice.targetPeriod, b.sortedPeriods[(size_t) voice.rank]);
            // A voice on its way between two notes has a period that is in no table, so the
            // current period is held to the bank's lowest and highest, while the target must be an
            // entry exactly.
            EXPECT_GE (voice.currentPeriod, b.sortedPeriods[0]);
            EXPECT_LE (voice.currentPeriod, b.sortedPeriods[(size_t) b.sortedCount - 1]);
            moved += voice.currentPeriod != (float) voice.period ? 1 : 0;
        }
    }
    // Without this the test would also pass if no voice ever left its own note.
    EXPECT_GT (moved, 0);
}

// Glide turned back to 0 must not jump the wandering voices home: each comes back at the wander's
// own pace, and once back sits exactly on its own period again.
TEST (HarmonicEngine, GlideBackAtZeroBringsTheVoicesHomeByGliding)
{
    auto rig = std::make_unique<Rig> (48000.0);
    HarmonicBlockValues v;
    rig->begin (v);
    Controls c;
    c.glide = 1.0f;
    rig->set (c);
    for (int n = 0; n < 48000 * 4; ++n)
    {
        float l = 0.0f, r = 0.0f;
        rig->process (l, r);
    }

    // A reference, not a copy: the loops below must see the periods change as samples are
    // processed.
    const auto& b = *rig->bank;
    float farthest = 0.0f;
    std::array<float, ResonatorBank::maxVoices> last {};
    for (int j = 0; j < b.voiceCount; ++j)
    {
        last[(size_t) j] = b.voices[(size_t) j].currentPeriod;
        farthest = std::max (farthest, std::abs (last[(size_t) j] - (float) b.voices[(size_t) j].period));
    }
    ASSERT_GT (farthest, 5.0f) << "the wander should have taken a voice well away";

    c.glide = 0.0f;
    rig->set (c);
    // Starts at the voice count so that the loop runs at least once; it ends when every voice is
    // home or after one second, enough for a distance of 0.055 * 48000 = 2640 samples of period.
    int away = b.voiceCount, samples = 0;
    for (; away > 0 && samples < 48000; ++samples)
    {
        float l = 0.0f, r = 0.0f;
        rig->process (l, r);
        away = 0;
        for (int j = 0; j < b.voiceCount; ++j)
        {
            const float now = b.voices[(size_t) j].currentPeriod;
            // The wander moves a period by at most 0.055 per sample; the extra 1.0e-4 covers float
            // rounding on periods of this size.
            ASSERT_LE (std::abs (now - last[(size_t) j]), 0.055f + 1.0e-4f) << "voice " << j << ", sample " << samples;
            last[(size_t) j] = now;
            away += now != (float) b.voices[(size_t) j].period ? 1 : 0;
        }
    }
    EXPECT_EQ (away, 0);
    // The farthest voice cannot be home sooner than its distance divided by the largest step: 5.5
    // samples away takes about 100 samples. An earlier arrival means a jump.
    EXPECT_GE (samples, (int) (farthest / 0.055f));
}

// Choosing another loop fades the one playing out and the new one in (from and to no loop too): a
// cut from one loop to the other would step the layer by the whole difference of their levels.
TEST (HarmonicEngine, ChangingTheLoopFadesThroughSilence)
{
    // Two loops that each hold one level, so that the layer's own movement is nil.
    std::vector<float> up (4410, 0.5f), down (4410, -0.5f);
    double upPosition = 0.0, downPosition = 0.0;
    // The index serves as both texture number and loop, so entry 0 is the empty view that stands
    // for no loop.
    const TextureLoopView loops[] = { {}, { up.data(), up.data(), 4410, 44100.0, &upPosition },
                                      { down.data(), down.data(), 4410, 44100.0, &downPosition } };
    struct Case
    {
        int from, to;
    };
    for (const auto& c : { Case { 1, 2 }, Case { 0, 1 }, Case { 2, 0 } })
    {
        SCOPED_TRACE (testing::Message() << "loop " << c.from << " to " << c.to);
        std::array<bool, 12> off {};
        auto rig = std::make_unique<Rig> (48000.0, off);
        HarmonicBlockValues v;
        // No voices, silent input and zero mix leave the layer alone in the output, at its largest
        // share.
        v.mix = 0.0f;
        float last = 0.0f, step = 0.0f;
        // Plays 94 blocks of 512, just over a second, and returns the settled level. The last
        // sample carries over between calls, so the step into a new loop is measured too.
        const auto play = [&] (int texture)
        {
            v.texture = texture;
            v.loop = loops[texture];
            step = 0.0f;
            for (int block = 0; block < 94; ++block)
            {
                rig->begin (v);
                for (int k = 0; k < 512; ++k)
                {
                    float l = 0.0f, r = 0.0f;
                    rig->process (l, r);
                    step = std::max (step, std::abs (l - last));
                    last = l;
                }
            }
            return last;
        };
        const float before = play (c.from);
        const float steady = play (c.to);
        // Saved here because the next play clears step.
        const float stepThere = step;
        const float after = play (c.from);
        EXPECT_NEAR (after, before, 1.0e-6f);
        ASSERT_GT (std::abs (steady - before), 0.005f);
        // A cut would be one step of the whole difference. Staying under a 200th of it forces the
        // change to spread over more than 200 samples, about 4 ms.
        EXPECT_LT (std::max (stepThere, step), std::abs (steady - before) / 200.0f);
    }
}

TEST (HarmonicEngine, VoicePeaksOfABlockAreTheLoudestOfItsSamples)
{
    // The same gliding bank metered sample by sample and block by block: voices change note inside
    // the blocks, and each block's peaks must still be the loudest of its samples, per note.
    auto perSample = std::make_unique<Rig> (48000.0, scaleMaskFor (0, 4));
    auto perBlock = std::make_unique<Rig> (48000.0, scaleMaskFor (0, 4));
    Controls c;
    c.glide = 1.0f;
    perSample->set (c);
    perBlock->set (c);

    HarmonicBlockValues v;
    juce::Random random (3);
    constexpr int blockSize = 512;
    int lit = 0;
    for (int block = 0; block < 400; ++block)
    {
        std::array<float, HarmonicEngine::numVoiceMeters> loudest {};
        perBlock->begin (v);
        for (int n = 0; n < blockSize; ++n)
        {
            // One noise burst every 50 blocks, drawn once and fed to both rigs; between bursts the
            // bank rings on alone.
            const float in = block % 50 == 0 ? random.nextFloat() - 0.5f : 0.0f;
            float l1 = in, r1 = in, l2 = in, r2 = in;
            // Beginning a block before every sample makes the peaks those of that one sample. It
            // must not touch the sound, which the equality of l1 and l2 confirms.
            perSample->begin (v);
            perSample->process (l1, r1);
            perBlock->process (l2, r2);
            ASSERT_EQ (l1, l2);
            const auto& peaks = perSample->engine->getVoicePeaks();
            for (size_t i = 0; i < loudest.size(); ++i)
                loudest[i] = std::max (loudest[i], peaks[i]);
        }
        const auto& peaks = perBlock->engine->getVoicePeaks();
        for (size_t i = 0; i < loudest.size(); ++i)
        {
            // Exact, since taking a maximum picks one of the values and rounds nothing.
            ASSERT_EQ (peaks[i], loudest[i]) << "block " << block << ", note " << i;
            lit += peaks[i] > 0.0f ? 1 : 0;
        }
    }
    EXPECT_GT (lit, 0);
}

TEST (FormantFilter, FastCoefficientsFollowTheExactFormulas)
{
    for (double rate : { 8000.0, 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        FormantFilter filter;
        filter.prepare (rate);
        juce::Random random (11);
        float x = 0.0f, y = 0.7f, mix = 1.0f;
        double worst = 0.0;
        for (int n = 0; n < 60000; ++n)
        {
            // Jumps in the vowel point, so the smoothed values glide as well as sit still.
            if (n % 6000 == 0)
            {
                x = random.nextFloat();
                // Keeps the target between 0.05 and 1, above the 0.01 at which the comparison
                // below is skipped, so the skip covers just the climb from a lower start.
                y = 0.05f + 0.95f * random.nextFloat();
            }
            float l = random.nextFloat() - 0.5f, r = random.nextFloat() - 0.5f;
            filter.process (l, r, x, y, mix);
            if (filter.smoothedY() <= 0.01f)
                continue;
            // Fed with the filter's own smoothed point and LFO phase after the sample, not the
            // targets, so both sets of coefficients describe the same moment.
            const auto exact = FormantFilter::exactCoefficients (filter.smoothedX(), filter.smoothedY(),
                                                                  filter.lastLfoPhase(), rate);
            const auto& fast = filter.lastCoefficients();
            for (size_t i = 0; i < exact.size(); ++i)
            {
                worst = std::max (worst, (double) std::abs (fast[i].b0 - exact[i].b0));
                worst = std::max (worst, (double) std::abs (fast[i].a1 - exact[i].a1));
                worst = std::max (worst, (double) std::abs (fast[i].a2 - exact[i].a2));
            }
        }
        EXPECT_LT (worst, 1.0e-5) << rate;
    }
}

TEST (FormantFilter, StaysStableAndLeavesTheSignalAloneWhenClosed)
{
    FormantFilter filter;
    filter.prepare (48000.0);
    for (int n = 0; n < 1000; ++n)
    {
        float l = 0.3f, r = -0.2f;
        filter.process (l, r, 0.5f, 0.0f, 1.0f);
        ASSERT_EQ (l, 0.3f);
        ASSERT_EQ (r, -0.2f);
    }

    // Fully open on every vowel, an impulse dies away.
    for (float x : { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f })
    {
        // Clears the ringing of the previous vowel, which would otherwise add to this one's tail.
        filter.reset();
        float tail = 0.0f;
        for (int n = 0; n < 96000; ++n)
        {
            float l = n == 0 ? 1.0f : 0.0f, r = l;
            filter.process (l, r, x, 1.0f, 1.0f);
            ASSERT_TRUE (std::isfinite (l) && std::abs (l) < 10.0f);
            if (n > 90000)
                tail = std::max (tail, std::abs (l));
        }
        EXPECT_LT (tail, 1.0e-3f) << x;
    }
}

TEST (TextureLayer, LevelFollowsTheLoopAndTheOutputFollowsTheVolume)
{
    struct Result
    {
        float level, peak;
    };
    const auto play = [] (float amplitude, float volume)
    {
        TextureLayer layer;
        layer.prepare (48000.0);
        SineLoop loop (amplitude);
        float peak = 0.0f;
        for (int n = 0; n < 48000 * 4; ++n)
        {
            float l = 0.0f, r = 0.0f;
            layer.process (1, loop.view(), volume, 1.0f, l, r);
            // Measures the last of four seconds only, when the fade-in is over and the level
            // follower has settled.
            if (n > 48000 * 3)
                peak = std::max (peak, std::abs (l));
        }
        return Result { layer.getLevel(), peak };
    };

    // The follower reads the mean power of the loop (a sine's is half its squared amplitude)...
    const auto quiet = play (0.1f, 0.35f), loud = play (0.5f, 0.35f);
    // Half the squared amplitude: 0.1 gives 0.005 and, below, 0.5 gives 0.125.
    EXPECT_NEAR (quiet.level, 0.005f, 0.0015f);
    EXPECT_NEAR (loud.level, 0.125f, 0.03f);
    // ...and evens the loops out, so both come out alike; the volume scales the layer.
    EXPECT_NEAR (quiet.peak / loud.peak, 1.0f, 0.15f);
    EXPECT_NEAR (play (0.5f, 0.7f).peak / loud.peak, 2.0f, 0.05f);

    // A missing loop plays silence and lets the level sink.
    TextureLayer layer;
    layer.prepare (48000.0);
    // Start at 1 so that the zero expected below shows the layer writes its outputs even without a
    // loop.
    float l = 1.0f, r = 1.0f;
    for (int n = 0; n < 48000; ++n)
        layer.process (3, TextureLoopView {}, 0.7f, 1.0f, l, r);
    EXPECT_EQ (l, 0.0f);
    EXPECT_LT (layer.getLevel(), 0.04f * 0.01f);
}

// A block whose controls, smoothed values and input are all NaN leaves nothing behind: the next
// block with finite ones already sounds, with and without wander, shimmer and a loop.
TEST (HarmonicEngine, RecoversWithinABlockFromNaNControls)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    for (bool busy : { false, true })
    {
        SCOPED_TRACE (busy ? "busy" : "plain");
        Rig rig (48000.0);
        SineLoop loop (0.3f);
        Controls c;
        if (busy)
            c = { 0.6f, 0.5f, 0.7f, 0.8f, 0.9f, 0.6f, 0.5f };
        HarmonicBlockValues good;
        good.mix = 0.5f;
        if (busy)
        {
            good.texture = 1;
            good.loop = loop.view();
        }

        juce::Random random (3);
        const auto run = [&] (const HarmonicBlockValues& v, bool nanInput) {
            BlockSound sound;
            rig.begin (v);
            for (int n = 0; n < 512; ++n)
            {
                float l = nanInput ? nan : 0.3f * (random.nextFloat() * 2.0f - 1.0f), r = l;
                rig.process (l, r);
                sound.add (l, r);
            }
            return sound;
        };
        rig.set (c);
        for (int b = 0; b < 8; ++b)
            run (good, false);

        // Copied from the good values, so the texture number and the loop stay valid and just the
        // five float controls turn NaN.
        auto bad = good;
        bad.amount = bad.mix = bad.vowelX = bad.vowelY = bad.vowelMix = nan;
        // The NaN call overwrites both current and target value, so the targets have to be kept
        // aside first.
        std::array<float, Smooth::count> held {};
        for (int i = Smooth::firstHarmonic; i < Smooth::count; ++i)
        {
            held[(size_t) i] = rig.smoothers.harmonic (i).getTargetValue();
            rig.smoothers.harmonic (i).setCurrentAndTargetValue (nan);
        }
        run (bad, true);

        // Puts finite values straight back, without a glide, so what is tested is the state inside
        // the engine and not the smoothers' own recovery.
        for (int i = Smooth::firstHarmonic; i < Smooth::count; ++i)
            rig.smoothers.harmonic (i).setCurrentAndTargetValue (held[(size_t) i]);
        EXPECT_TRUE (run (good, false).sounds());
    }
}
