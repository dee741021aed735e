/*
 * Runs the whole engine one sample at a time and checks what comes out: its level, its recovery
 * from NaN and infinity, the timing of the pre-delay, the meters, and how hard a moving control
 * bends the wave. Each test gets its engines from makeEngine(), which sets the rate before the
 * controls. The longer noise tests go through renderPeaks(), which keeps one peak a second; the
 * tests that change controls in mid-sound call prepareBlock() and run their own blocks.
 */
#include "dsp/diffusion/DiffusionEngine.h"
#include "helpers/BlockSound.h"
#include "helpers/WaveBend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
// Each new Noise starts from the same seed, so two of them give two engines the same input.
struct Noise
{
    uint32_t seed = 1;
    float next (float amplitude)
    {
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits over 2^23 run from 0 to just under 2, so the result lies from -amplitude
        // to just under +amplitude. The first draw at amplitude 1 is about -0.527.
        return amplitude * ((float) (seed >> 8) / 8388608.0f - 1.0f);
    }
};

std::unique_ptr<DiffusionEngine> makeEngine (double sampleRate, const DiffusionBlockValues& values)
{
    auto engine = std::make_unique<DiffusionEngine>();
    engine->prepare (sampleRate);
    engine->prepareBlock (values);
    return engine;
}

// Renders numSamples of noise (amplitude 0 = silence) and returns the peak of |L|, |R| per second.
std::vector<float> renderPeaks (DiffusionEngine& engine, double sampleRate, int seconds, float amplitude, float mix,
                                bool& allFinite, Noise& noise)
{
    std::vector<float> peaks;
    for (int s = 0; s < seconds; ++s)
    {
        float peak = 0.0f;
        for (int n = 0; n < (int) sampleRate; ++n)
        {
            float l = noise.next (amplitude), r = noise.next (amplitude);
            engine.processSample (l, r, mix);
            // The peak can't show a NaN, as std::max keeps its first argument when the comparison
            // fails. This flag catches it instead, and since it is never set back to true here,
            // one flag can cover several calls.
            allFinite = allFinite && std::isfinite (l) && std::isfinite (r);
            peak = std::max (peak, std::max (std::abs (l), std::abs (r)));
        }
        // A whole second counts as one block here.
        engine.finishBlock();
        peaks.push_back (peak);
    }
    return peaks;
}

// Sends a unit impulse into both channels and returns the index of the first output above 1e-6, or
// -1 if there is none within length. It returns in mid-tail, so an engine is good for one
// measurement.
int firstAudible (DiffusionEngine& engine, int length)
{
    for (int n = 0; n < length; ++n)
    {
        float l = n == 0 ? 1.0f : 0.0f, r = l;
        engine.processSample (l, r, 1.0f);
        if (std::abs (l) > 1.0e-6f || std::abs (r) > 1.0e-6f)
            return n;
    }
    return -1;
}
} // namespace

TEST (DiffusionEngine, PassesInputUnchangedWithMixAtZeroAndNoFreeze)
{
    auto engine = makeEngine (48000.0, {});
    Noise noise;
    for (int n = 0; n < 4800; ++n)
    {
        const float inL = noise.next (0.5f), inR = noise.next (0.5f);
        float l = inL, r = inR;
        engine->processSample (l, r, 0.0f);
        // Compared exactly: a mix that only came close to the dry signal would fail.
        ASSERT_EQ (l, inL);
        ASSERT_EQ (r, inR);
    }
}

TEST (DiffusionEngine, TailDecaysAndStaysBoundedAtMaximumDecayInEveryMode)
{
    for (int mode : { DiffusionBlockValues::ambient, DiffusionBlockValues::storm, DiffusionBlockValues::shatter })
    {
        SCOPED_TRACE (mode);
        DiffusionBlockValues values;
        values.mode = mode;
        values.decay = values.size = values.shape = 1.0f;
        values.release = 1.0f; // the most capture feedback in SHATTER
        values.hold = 0.0f;    // no thunder: STORM would sound out of silence
        auto engine = makeEngine (48000.0, values);

        bool finite = true;
        Noise noise;
        const auto loud = renderPeaks (*engine, 48000.0, 3, 1.0f, 1.0f, finite, noise);
        // The same engine goes on with silence, so these forty seconds hold only what the three
        // loud ones left behind.
        const auto tail = renderPeaks (*engine, 48000.0, 40, 0.0f, 1.0f, finite, noise);
        EXPECT_TRUE (finite);
        for (float p : loud)
            EXPECT_LT (p, 4.0f);
        // The loudest second is the yardstick, wherever in the tail it falls. It must pass 0.05,
        // or an engine with no tail at all would meet the other limits. The last second must then
        // be below a twentieth of it: with a loudest peak of 0.8, below 0.04.
        const float loudestTail = *std::max_element (tail.begin(), tail.end());
        EXPECT_LT (loudestTail, 4.0f);
        EXPECT_GT (loudestTail, 0.05f);
        EXPECT_LT (tail.back(), 0.05f * loudestTail);
    }
}

TEST (DiffusionEngine, RecoversFromNonFiniteInput)
{
    auto engine = makeEngine (48000.0, {});
    Noise noise;
    for (int n = 0; n < 2000; ++n)
    {
        // NaN enters on the left at sample 1000 and infinity on the right at 1001, which leaves
        // 998 samples of ordinary noise to recover in.
        float l = n == 1000 ? std::nanf ("") : noise.next (0.3f), r = n == 1001 ? INFINITY : noise.next (0.3f);
        engine->processSample (l, r, 0.7f);
    }
    // Declared only after the bad samples, so whatever came out around them doesn't count; the
    // second that follows has to be finite throughout.
    bool finite = true;
    renderPeaks (*engine, 48000.0, 1, 0.3f, 0.7f, finite, noise);
    EXPECT_TRUE (finite);
}

TEST (DiffusionEngine, ShatterStartsItsFirstGrainOnTheFirstSample)
{
    auto engine = makeEngine (48000.0, {});
    float l = 0.0f, r = 0.0f;
    // One sample of silence is enough: the first grain is due at once and doesn't wait for input,
    // and the second must not start with it.
    engine->processSample (l, r, 0.5f);
    EXPECT_TRUE (engine->shatterFrontEnd().isVoiceActive (0));
    EXPECT_FALSE (engine->shatterFrontEnd().isVoiceActive (1));
}

// The pre-delay ring must hold the full 200 ms the control shows, at every rate.
TEST (DiffusionEngine, PreDelayDelaysTheWetPathByItsFullRangeAtEveryRate)
{
    for (double rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        SCOPED_TRACE (rate);
        DiffusionBlockValues values;
        values.mode = DiffusionBlockValues::ambient;
        auto direct = makeEngine (rate, values);
        values.preDelayMs = 200.0f;
        auto delayed = makeEngine (rate, values);

        // Leaves 0.4 s after the longest pre-delay for the onset to appear.
        const int length = (int) (rate * 0.6);
        const int onset = firstAudible (*direct, length);
        const int delayedOnset = firstAudible (*delayed, length);
        // An onset of -1 would make the difference below meaningless. That difference has to be
        // 9600 samples at 48 kHz, give or take 2, and 38400 at 192 kHz, give or take 8.
        ASSERT_GE (onset, 0);
        // The diffusers' lengths grow with the rate, and with them how many samples the onset spreads over.
        EXPECT_NEAR (delayedOnset - onset, (int) (0.2 * rate), std::max (2, (int) (2.0 * rate / 48000.0)));
    }
}

TEST (DiffusionEngine, MetersRiseWithDriveAndSurgeAndStayZeroWithout)
{
    DiffusionBlockValues values;
    values.mode = DiffusionBlockValues::ambient;
    auto plain = makeEngine (48000.0, values);
    values.drive = values.surge = 1.0f;
    values.sense = 1.0f;
    auto coloured = makeEngine (48000.0, values);

    bool finite = true;
    // Two generators with equal seeds: the engines hear the same noise, so their meters differ
    // only through the controls.
    Noise a, b;
    renderPeaks (*plain, 48000.0, 1, 0.5f, 0.5f, finite, a);
    renderPeaks (*coloured, 48000.0, 1, 0.5f, 0.5f, finite, b);
    EXPECT_EQ (plain->meter (0), 0.0f);
    EXPECT_EQ (plain->meter (1), 0.0f);
    EXPECT_GT (plain->meter (2), 0.0f);
    EXPECT_GT (coloured->meter (0), 0.5f);
    EXPECT_GT (coloured->meter (1), 0.05f);
    EXPECT_GT (plain->inputEnvelope(), 0.1f);
}

TEST (DiffusionEngine, StaysBoundedAtEveryRateAndResetGivesSilence)
{
    for (double rate : { 44100.0, 96000.0, 192000.0 })
        for (int mode : { DiffusionBlockValues::ambient, DiffusionBlockValues::storm, DiffusionBlockValues::shatter })
        {
            SCOPED_TRACE (testing::Message() << rate << " Hz, mode " << mode);
            DiffusionBlockValues values;
            values.mode = mode;
            values.decay = values.size = values.dark = values.drive = values.surge = 1.0f;
            values.preDelayMs = 200.0f;
            values.freezeOn = true;
            values.rain = values.lofi = 1.0f;
            auto engine = makeEngine (rate, values);

            bool finite = true;
            Noise noise;
            for (float p : renderPeaks (*engine, rate, 1, 1.0f, 1.0f, finite, noise))
                EXPECT_LT (p, 4.0f);
            EXPECT_TRUE (finite);

            // STORM's thunder sounds out of silence by design.
            if (mode == DiffusionBlockValues::storm)
                continue;
            // The freeze is still on at this point, so reset() also has to clear what it holds;
            // the controls set next let it go.
            engine->reset();
            values.freezeOn = false;
            engine->prepareBlock (values);
            for (int n = 0; n < 4800; ++n)
            {
                float l = 0.0f, r = 0.0f;
                engine->processSample (l, r, 1.0f);
                // Rain and lo-fi are still at 1, so exact zeros also show that they add nothing to
                // silence here.
                ASSERT_EQ (l, 0.0f);
                ASSERT_EQ (r, 0.0f);
            }
        }
}

// A block whose controls and mix are all NaN leaves nothing behind: the next block with finite ones
// already sounds, in every mode, frozen or not.
TEST (DiffusionEngine, RecoversWithinABlockFromNaNControls)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    for (int mode : { DiffusionBlockValues::ambient, DiffusionBlockValues::storm, DiffusionBlockValues::shatter })
        for (bool freeze : { false, true })
        {
            SCOPED_TRACE (juce::String (mode) + (freeze ? " frozen" : ""));
            DiffusionBlockValues good;
            good.mode = mode;
            good.freezeOn = freeze;
            // Gives these stages something to do, so that the NaN controls meet them at work and
            // not switched off.
            good.drive = good.surge = good.dark = good.rain = good.lofi = 0.3f;
            auto engine = makeEngine (48000.0, good);
            Noise noise;
            // A NaN amplitude stands for NaN input, so one call can spoil the mix and the sound
            // together.
            const auto run = [&] (float mix, float amplitude) {
                BlockSound sound;
                engine->beginBlock();
                for (int n = 0; n < 512; ++n)
                {
                    float l = std::isnan (amplitude) ? nan : noise.next (amplitude), r = l;
                    engine->processSample (l, r, mix);
                    sound.add (l, r);
                }
                engine->finishBlock();
                return sound;
            };
            // 4096 samples of sound go in first, so the bad block strikes an engine already
            // running.
            for (int b = 0; b < 8; ++b)
                run (0.5f, 0.3f);

            DiffusionBlockValues bad = good;
            bad.size = bad.decay = bad.damp = bad.shape = bad.hold = bad.release = bad.preDelayMs = nan;
            bad.drive = bad.surge = bad.sense = bad.dark = bad.fieldMix = bad.rain = bad.lofi = nan;
            engine->prepareBlock (bad);
            // The result is dropped on purpose: only the block after this one is judged.
            run (nan, nan);

            engine->prepareBlock (good);
            EXPECT_TRUE (run (0.5f, 0.3f).sounds());
        }
}

// A new size moves every line by up to thousands of samples, a new pre-delay the input by up to
// 200 ms: read sliding or jumping that far, the tail swept its pitch or broke, bending the waveform
// many times harder than the sound does. A jump, or a turn with a step every block (faster than one
// change can fade), bends it no harder than the sound of the settings it stands at (the tail rings
// louder at some sizes than at others).
TEST (DiffusionEngine, SizeAndPreDelayChangesBendTheWaveNoHarderThanTheSettingsThemselves)
{
    enum Control { size, preDelay };
    const struct { const char* what; Control control; int from, to, steps; } moves[] = { // in tenths of the knob
        { "size jumped to 0", size, 5, 0, 1 },   { "size jumped to 1", size, 5, 10, 1 },
        { "size turned to 0", size, 5, 0, 5 },   { "size turned to 1", size, 5, 10, 5 },
        { "pre-delay jumped to 1", preDelay, 0, 10, 1 }, { "pre-delay turned to 1", preDelay, 0, 10, 5 },
    };
    constexpr double rate = 48000.0;
    // The move begins at block 12, about 128 ms in, and 28 blocks are left for it to play out.
    constexpr int block = 512, at = block * 12, length = block * 40;
    // AMBIENT: SHATTER goes round the pre-delay.
    const auto render = [] (Control control, int from, int to, int steps)
    {
        DiffusionBlockValues v;
        v.mode = DiffusionBlockValues::ambient;
        auto engine = makeEngine (rate, v);
        std::vector<float> out ((size_t) length);
        for (int start = 0; start < length; start += block)
        {
            // 0 before the move, 1 in the block at which it starts, then one more each block up to
            // steps: a turn in five steps ends in block 16.
            const int done = std::clamp ((start - at) / block + 1, 0, steps);
            // In whole tenths until the last step: size from 5 to 0 in five steps goes 4, 3, 2, 1,
            // 0. A pre-delay knob at 0.4 gives 32 ms.
            const float knob = 0.1f * (float) (from + (to - from) * done / steps);
            if (control == size)
                v.size = knob;
            else
                v.preDelayMs = knob * knob * 200.0f; // the processor's law
            engine->prepareBlock (v);
            engine->beginBlock();
            for (int n = start; n < start + block; ++n)
            {
                // The phase comes from n, counted over the whole render, so the input itself has
                // no break at block edges.
                float l = 0.5f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 440.0 * n / rate), r = l;
                engine->processSample (l, r, 0.5f);
                out[(size_t) n] = l;
            }
        }
        return out;
    };
    // makeEngine() starts from the default controls, so the size moves, which begin at five
    // tenths, stand still until block 12 only if the default is 0.5.
    ASSERT_EQ (DiffusionBlockValues {}.size, 0.5f);
    for (const auto& m : moves)
    {
        SCOPED_TRACE (m.what);
        float sound = 0.0f;
        // Renders every setting the move stops at, both ends included, and keeps the hardest bend.
        // The window starts at the same sample as the move's, so the settling at the start of each
        // render stays out of both.
        for (int k = 0; k <= m.steps; ++k)
        {
            const int standing = m.from + (m.to - m.from) * k / m.steps;
            sound = std::max (sound, worstBend (render (m.control, standing, standing, 1), at, length));
        }
        EXPECT_LE (worstBend (render (m.control, m.from, m.to, m.steps), at, length), 1.5f * sound);
    }
}
