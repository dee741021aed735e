#include "dsp/delay/DelayEngine.h"
#include "helpers/BlockSound.h"
#include "helpers/WaveBend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace
{
constexpr double delayRate = 48000.0;

// A delay with no pitch bend, full wet, no feedback: the plain line.
DelayBlockParameters plainLine (float timeMs)
{
    DelayBlockParameters p;
    p.numSamples = 512;
    p.syncMode = false;
    p.timeMs = p.rawTimeMs = timeMs;
    p.feedbackPercent = 0.0f;
    p.mix = 1.0f;
    p.driftMode = 0;
    return p;
}

DelaySmoothedValues settled (const DelayBlockTargets& t)
{
    return { t.timeMs, t.feedback, t.mix, t.saturation, t.ducking };
}

struct Stereo
{
    std::vector<float> left, right;
};

std::vector<float> delayNoise (int length, float amplitude, int seed = 7)
{
    juce::Random random (seed);
    std::vector<float> out ((size_t) length);
    for (auto& v : out)
        v = amplitude * (2.0f * random.nextFloat() - 1.0f);
    return out;
}

// Runs the engine in blocks of 512 as the frame does: block part, then samples with settled
// smoothers, advancing the write position after every sample.
Stereo render (DelayEngine& engine, DelayBlockParameters p, const std::vector<float>& inL,
               const std::vector<float>& inR, const FeedbackEqBandSet* bands = nullptr)
{
    Stereo out { inL, inR };
    const int total = (int) inL.size();
    for (int start = 0; start < total; start += 512)
    {
        p.numSamples = std::min (512, total - start);
        const auto targets = engine.prepareBlock (p);
        if (bands != nullptr)
            engine.updateEqCoefficients (*bands);
        engine.beginBlock();
        const auto v = settled (targets);
        for (int n = start; n < start + p.numSamples; ++n)
        {
            engine.processSample (out.left[(size_t) n], out.right[(size_t) n], v);
            engine.advanceWriteIndex();
        }
    }
    return out;
}

std::unique_ptr<DelayEngine> makeEngine (double rate = delayRate)
{
    auto engine = std::make_unique<DelayEngine>();
    engine->prepare (rate);
    engine->seedPitchBendWalk (1234);
    return engine;
}

size_t indexOfPeak (const std::vector<float>& x)
{
    size_t best = 0;
    for (size_t i = 1; i < x.size(); ++i)
        if (std::abs (x[i]) > std::abs (x[best]))
            best = i;
    return best;
}

std::vector<float> sine440 (int length)
{
    std::vector<float> out ((size_t) length);
    for (size_t n = 0; n < out.size(); ++n)
        out[n] = 0.5f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 440.0 * (double) n / delayRate);
    return out;
}

// The left output of render for a mono input (the right one too where asked), the parameters
// switching from `before` to `after` at sample `at` (a block boundary; the choice flags of `after`
// hold for that block only, as the frame gives them), and each sample's smoothed values moved by
// glide where given.
std::vector<float> renderSwitching (DelayEngine& engine, const DelayBlockParameters& before,
                                    const DelayBlockParameters& after, int at, const std::vector<float>& in,
                                    const std::function<void (int, DelaySmoothedValues&)>& glide = {},
                                    std::vector<float>* rightOut = nullptr)
{
    std::vector<float> out = in;
    if (rightOut != nullptr)
        *rightOut = in;
    for (int start = 0; start < (int) in.size(); start += 512)
    {
        auto p = start < at ? before : after;
        if (start > at)
            p.choicesLanded = p.choicesAtOnce = false;
        p.numSamples = std::min (512, (int) in.size() - start);
        auto v = settled (engine.prepareBlock (p));
        engine.beginBlock();
        for (int n = start; n < start + p.numSamples; ++n)
        {
            if (glide)
                glide (n, v);
            float right = in[(size_t) n];
            engine.processSample (out[(size_t) n], rightOut != nullptr ? (*rightOut)[(size_t) n] : right, v);
            engine.advanceWriteIndex();
        }
    }
    return out;
}

// The frame's linear smoother from `from` to `to`, set out at sample `at` and taking `ramp` samples.
float frameRamp (float from, float to, int n, int at, int ramp)
{
    return n < at ? from : (n >= at + ramp ? to : from + (to - from) * (float) (n + 1 - at) / (float) ramp);
}

double maxDifference (const Stereo& a, const Stereo& b)
{
    double worst = 0.0;
    for (size_t i = 0; i < a.left.size(); ++i)
        worst = std::max ({ worst, (double) std::abs (a.left[i] - b.left[i]), (double) std::abs (a.right[i] - b.right[i]) });
    return worst;
}
} // namespace

TEST (DelayEngine, BufferHoldsTwoAndAHalfSecondsAtEveryRate)
{
    const struct { double rate; int length; } cases[] = { { 8000.0, 20001 }, { 44100.0, 110251 }, { 192000.0, 480001 } };
    for (const auto& c : cases)
    {
        auto engine = makeEngine (c.rate);
        EXPECT_EQ (engine->getBufferLength(), c.length) << c.rate;
        EXPECT_TRUE (engine->isReady());
    }
}

TEST (DelayEngine, NotReadyBeforePrepareAfterReleaseOrAtAnUnusableRate)
{
    DelayEngine engine;
    EXPECT_FALSE (engine.isReady());
    engine.prepare (44100.0);
    engine.releaseBuffers();
    EXPECT_FALSE (engine.isReady());
    EXPECT_EQ (engine.getBufferLength(), 110251); // the recorded length survives the release
    engine.prepare (0.0);
    EXPECT_FALSE (engine.isReady());
    engine.prepare (44100.0);
    EXPECT_TRUE (engine.isReady());
}

TEST (DelayEngine, BlockTargetsFollowModeFeedbackSyncAndThermae)
{
    auto engine = makeEngine();
    struct Case
    {
        const char* what;
        int mode;
        float feedback, saturation;
        bool sync;
        int division;
        double bpm;
        float slot, raw;
        bool gesture;
        float expectedTime, expectedFeedback;
    };
    const Case cases[] = {
        { "free digital", DelayMode::digital, 40, 0, false, 5, 120, 350, 350, false, 350, 0.16f },
        { "tape scales feedback", DelayMode::tape, 40, 0, false, 5, 120, 350, 350, false, 350, 0.096f },
        { "analog and saturation", DelayMode::analog, 40, 0.5f, false, 5, 120, 350, 350, false, 350, 0.16f * 0.875f * 0.85f },
        { "capped below full", DelayMode::digital, 99, 0, false, 5, 120, 350, 350, false, 350, 0.97f },
        { "full is unscaled", DelayMode::tape, 100, 1, false, 5, 120, 350, 350, false, 350, 1.0f },
        { "1/4 at 120 bpm", DelayMode::digital, 40, 0, true, 5, 120, 350, 350, false, 500, 0.16f },
        { "1/1 at 30 bpm clamps", DelayMode::digital, 40, 0, true, 0, 30, 350, 350, false, 2000, 0.16f },
        { "gesture doubles synced time", DelayMode::digital, 40, 0, true, 5, 120, 700, 350, true, 1000, 0.16f },
        { "gesture ratio limited to 4", DelayMode::digital, 40, 0, true, 8, 120, 2000, 100, true, 1000, 0.16f },
        { "free time clamps", DelayMode::digital, 40, 0, false, 5, 120, 5000, 5000, false, 2000, 0.16f },
    };
    for (const auto& c : cases)
    {
        auto p = plainLine (0.0f);
        p.mode = c.mode;
        p.feedbackPercent = c.feedback;
        p.saturation = c.saturation;
        p.syncMode = c.sync;
        p.noteDivision = c.division;
        p.bpm = c.bpm;
        p.timeMs = c.slot;
        p.rawTimeMs = c.raw;
        p.timeGesturePlaying = c.gesture;
        const auto t = engine->prepareBlock (p);
        EXPECT_NEAR (t.timeMs, c.expectedTime, 1e-3) << c.what;
        EXPECT_NEAR (t.feedback, c.expectedFeedback, 1e-6) << c.what;
    }

    auto p = plainLine (350.0f);
    p.mix = 0.3f;
    p.saturation = 0.6f;
    p.bypassed = true;
    auto t = engine->prepareBlock (p);
    EXPECT_EQ (t.mix, 0.0f);
    EXPECT_EQ (t.saturation, 0.0f);

    // THERMAE takes over time, regeneration and mix while it runs.
    p.bypassed = false;
    p.thermae.runState = 1;
    p.thermae.values = { 0.5f, 0.8f, 1.0f, 0.5f, 0.5f, 0.5f, 0.2f };
    t = engine->prepareBlock (p);
    EXPECT_NEAR (t.timeMs, 200.0f, 1e-3);
    EXPECT_NEAR (t.feedback, 0.54f, 1e-6);
    EXPECT_NEAR (t.mix, 0.8f, 1e-6);
    p.thermae.options[7] = 1;
    EXPECT_NEAR (engine->prepareBlock (p).feedback, 1.04f, 1e-6);
}

TEST (DelayEngine, RepeatArrivesAfterTheDelayTimeWithAndWithoutPitchBend)
{
    const int length = 4096;
    std::vector<float> impulse ((size_t) length, 0.0f);
    impulse[0] = 0.01f;

    auto engine = makeEngine();
    auto out = render (*engine, plainLine (10.0f), impulse, impulse);
    // The loop's tanh on the write, then the saturation block's fixed curve.
    const float repeat = std::tanh (1.2f * std::tanh (0.01f)) * 0.833f;
    EXPECT_EQ (indexOfPeak (out.left), 480u);
    EXPECT_NEAR (out.left[480], repeat, 1e-7);
    EXPECT_EQ (out.left[0], 0.0f); // mix 1: no dry signal

    // The bend's shifter holds what is heard back by its 1024-sample frame, and the heard repeats are
    // read that much sooner; below a frame they come as soon as the frame lets them. With the walk
    // idle the blend of shifted and delayed dry still gives the repeat.
    auto p = plainLine (10.0f);
    p.driftMode = 1;
    p.driftRate = 0.0f;  // beat division of two beats: no trigger within this render
    p.driftPilot = 0.0f; // SYNC
    engine = makeEngine();
    out = render (*engine, p, impulse, impulse);
    EXPECT_EQ (indexOfPeak (out.left), 2u + 1024u);
    EXPECT_NEAR (out.left[2 + 1024], repeat, 2e-4);

    p.timeMs = p.rawTimeMs = 30.0f;
    engine = makeEngine();
    out = render (*engine, p, impulse, impulse);
    EXPECT_EQ (indexOfPeak (out.left), 1440u);
    EXPECT_NEAR (out.left[1440], repeat, 2e-4);
}

// With the bend on, every repeat of a fed-back impulse lands on its time, synced or not, at each
// rate: the loop keeps its own length while the heard repeats are read ahead.
TEST (DelayEngine, EchoesLandOnTimeWithPitchBend)
{
    const struct { const char* what; bool sync; int division; double bpm; float timeMs; } cases[] = {
        { "300 ms", false, 5, 120.0, 300.0f },
        { "1/4 at 120 BPM", true, 5, 120.0, 500.0f },
        { "1/32 at 300 BPM", true, 13, 300.0, 25.0f },
    };
    for (const double rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (testing::Message() << c.what << " at " << rate);
            auto p = plainLine (c.timeMs);
            p.syncMode = c.sync;
            p.noteDivision = c.division;
            p.bpm = c.bpm;
            p.feedbackPercent = 50.0f;
            p.driftMode = 1;
            p.driftPilot = 0.0f;
            p.hostPlaying = true; // the host's beat stands still: the walk stays idle
            const int echo = (int) std::lround (c.timeMs * 0.001 * rate);
            std::vector<float> impulse ((size_t) (3 * echo + 512), 0.0f);
            impulse[0] = 0.01f;
            auto engine = makeEngine (rate);
            const auto out = render (*engine, p, impulse, impulse);

            // Each repeat's peak within a millisecond of its time.
            const auto oneMs = (long) (rate / 1000.0);
            for (int k = 1; k <= 3; ++k)
            {
                const long from = (long) k * echo - echo / 2, to = std::min ((long) k * echo + echo / 2, (long) out.left.size());
                const std::vector<float> around (out.left.begin() + from, out.left.begin() + to);
                EXPECT_NEAR ((long) indexOfPeak (around) + from, (long) k * echo, oneMs) << "repeat " << k;
            }
        }
}

// The shifters sit idle while drift is off; switching it back on must not replay what they held.
TEST (DelayEngine, SwitchingDriftBackOnStartsFromSilence)
{
    const struct { const char* what; float step1; } cases[] = { { "shifted only", 1.0f }, { "delayed dry only", 0.0f },
                                                                { "blend", 0.408f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto engine = makeEngine();
        auto p = plainLine (10.0f);
        p.driftMode = 1;
        p.driftRate = 0.0f;  // no bend within this render: the shifter passes its input
        p.driftPilot = 0.0f;
        p.driftStep1 = c.step1;
        const auto loud = delayNoise (4096, 0.5f);
        const std::vector<float> silence (4096, 0.0f);

        render (*engine, p, loud, loud);
        p.driftMode = 0;
        const auto drained = render (*engine, p, silence, silence); // the 10 ms line empties at once
        ASSERT_EQ (drained.left[2048], 0.0f);

        p.driftMode = 1;
        const auto resumed = render (*engine, p, silence, silence);
        double worst = 0.0;
        for (size_t n = 0; n < resumed.left.size(); ++n)
            worst = std::max ({ worst, (double) std::abs (resumed.left[n]), (double) std::abs (resumed.right[n]) });
        EXPECT_EQ (worst, 0.0);
    }
}

TEST (DelayEngine, ReverseGrainLengthFollowsTheTimeWithinLimits)
{
    EXPECT_EQ (ReverseGrains::grainLength (44100.0f, 2000.0f, 110251), 55125);
    EXPECT_EQ (ReverseGrains::grainLength (44100.0f, 10.0f, 110251), 1024);
    EXPECT_EQ (ReverseGrains::grainLength (48000.0f, 500.0f, 120001), 24000);

    // Running REVERSE: the first grain takes its length from the time, the second starts halfway.
    auto engine = makeEngine();
    auto p = plainLine (500.0f);
    p.mode = DelayMode::reverse;
    const auto in = delayNoise (12500, 0.3f);
    render (*engine, p, in, in);
    const auto& a = engine->getReverseGrains().grainA();
    const auto& b = engine->getReverseGrains().grainB();
    EXPECT_TRUE (a.active);
    EXPECT_EQ (a.length, 24000);
    EXPECT_TRUE (b.active);
    EXPECT_EQ (b.length, 24000);
}

TEST (DelayEngine, ChainOrderMattersOnlyBetweenSaturationAndDucking)
{
    auto base = plainLine (120.0f);
    base.feedbackPercent = 85.0f;
    base.mix = 0.6f;
    base.saturation = 0.8f;
    base.ducking = 0.7f;
    base.driftMode = 1;
    base.driftPilot = 0.0f;
    base.driftRate = 1.0f; // a bend every quarter beat
    base.driftStep1 = 0.7f;

    FeedbackEqBandSet bands {};
    bands[0] = { 900.0f, 9.0f, 2.0f, 0.0f, 0.0f, 0.0f, 1.0f };
    bands[1] = { 300.0f, 0.0f, 6.0f, 3.0f, 0.0f, 0.0f, 1.0f };

    auto in = delayNoise (48000, 0.4f);
    for (size_t n = 0; n < in.size(); n += 9000)
        in[n] = 0.9f;
    const auto runWith = [&] (std::array<int, 6> order, std::array<bool, 6> bypass)
    {
        auto p = base;
        p.chainOrder = order;
        p.stageBypass = bypass;
        auto engine = makeEngine();
        return render (*engine, p, in, in, &bands);
    };

    const std::array<bool, 6> none {};
    const auto reference = runWith ({ 0, 2, 3, 5, 1, 4 }, none);

    // EQ, pitch bend and the spare blocks have fixed places; the spare blocks have no function,
    // while bypassing EQ or bend takes them out.
    EXPECT_EQ (maxDifference (reference, runWith ({ 2, 5, 0, 1, 4, 3 }, none)), 0.0);
    EXPECT_EQ (maxDifference (reference, runWith ({ 0, 2, 3, 5, 1, 4 }, { false, true, false, false, true, false })), 0.0);
    EXPECT_GT (maxDifference (reference, runWith ({ 0, 2, 3, 5, 1, 4 }, { false, false, true, false, false, false })), 1e-3);
    EXPECT_GT (maxDifference (reference, runWith ({ 0, 2, 3, 5, 1, 4 }, { false, false, false, false, false, true })), 1e-3);

    // Saturation after ducking, or without saturation, sounds different.
    EXPECT_GT (maxDifference (reference, runWith ({ 3, 2, 0, 5, 1, 4 }, none)), 1e-3);
    EXPECT_GT (maxDifference (reference, runWith ({ 0, 2, 3, 5, 1, 4 }, { true, false, false, false, false, false })), 1e-3);
}

TEST (DelayEngine, DuckGainIsReportedOnlyWhenTheDuckingStageRuns)
{
    auto engine = makeEngine();
    auto p = plainLine (50.0f);
    p.ducking = 1.0f;
    std::vector<float> loud (1024, 0.5f);
    render (*engine, p, loud, loud);
    // At the start of the second block the envelope has reached the input level.
    ASSERT_TRUE (engine->hasDuckGainForBlock());
    EXPECT_NEAR (engine->getDuckGainAtBlockStart(), 0.05f, 1e-6); // envelope far above 1/3 ducks fully

    p.stageBypass[DelayStage::ducking] = true;
    render (*engine, p, loud, loud);
    EXPECT_FALSE (engine->hasDuckGainForBlock());
}

TEST (DelayEngine, EveryModeStaysBoundedAtFullFeedback)
{
    for (int mode = 0; mode < 4; ++mode)
        for (bool pingPong : { false, true })
        {
            auto engine = makeEngine();
            auto p = plainLine (37.0f);
            p.mode = mode;
            p.pingPong = pingPong;
            p.feedbackPercent = 100.0f;
            p.saturation = 0.0f;
            p.mix = 0.5f;
            p.driftMode = 1;
            const auto in = delayNoise (48000 * 3, 0.9f, 99 + mode);
            const auto out = render (*engine, p, in, in);
            for (size_t n = 0; n < out.left.size(); ++n)
            {
                ASSERT_TRUE (std::isfinite (out.left[n]) && std::isfinite (out.right[n])) << mode << " " << n;
                // Wet is tanh-limited, then at most doubled by ping-pong's level compensation.
                ASSERT_LT (std::abs (out.left[n]), 3.0f) << mode;
                ASSERT_LT (std::abs (out.right[n]), 3.0f) << mode;
            }
        }
}

// TAPE's curve is lopsided, so each pass round a full-feedback loop adds to the DC the last left.
// 200 passes of a 50 ms line show it as well as a minute of the usual times, in a fraction of the time.
TEST (DelayEngine, TapeAtFullFeedbackKeepsDcOutOfItsRepeats)
{
    auto engine = makeEngine();
    auto p = plainLine (50.0f);
    p.mode = DelayMode::tape;
    p.feedbackPercent = 100.0f;
    p.mix = 0.5f;
    auto in = delayNoise (48000 * 10, 0.5f, 11);
    std::fill (in.begin() + 24000, in.end(), 0.0f);
    const auto out = render (*engine, p, in, in);

    double sum = 0.0, power = 0.0;
    const size_t from = out.left.size() - 96000;
    for (size_t n = from; n < out.left.size(); ++n)
    {
        sum += out.left[n] + out.right[n];
        power += (double) out.left[n] * out.left[n];
    }
    const double count = (double) (out.left.size() - from);
    EXPECT_LT (std::abs (sum / (2.0 * count)), 0.01) << "the mean of the last two seconds";
    EXPECT_GT (std::sqrt (power / count), 0.05) << "the repeats go on";
}

TEST (DelayEngine, RecoversFromNonFiniteInputByItself)
{
    // Every stateful part on: ducking envelope, character filters, THERMAE tone, EQ, shifters.
    for (int mode : { DelayMode::analog, DelayMode::tape, DelayMode::digital })
    {
        auto engine = makeEngine();
        auto p = plainLine (20.0f);
        p.mode = mode;
        p.feedbackPercent = 70.0f;
        p.mix = 0.5f;
        p.ducking = 0.5f;
        p.driftMode = 1;
        p.thermae.runState = 1;
        p.thermae.values[2] = 0.5f;
        FeedbackEqBandSet bands {};
        bands[0] = { 1000.0f, 6.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f };

        auto in = delayNoise (48000, 0.3f);
        for (int n = 1000; n < 1010; ++n)
            in[(size_t) n] = std::numeric_limits<float>::quiet_NaN();
        in[1010] = std::numeric_limits<float>::infinity();
        const auto out = render (*engine, p, in, in, &bands);

        // Past the bad samples (and the shifter's frame), the output is finite and not silent.
        double energy = 0.0;
        for (size_t n = 4000; n < out.left.size(); ++n)
        {
            ASSERT_TRUE (std::isfinite (out.left[n]) && std::isfinite (out.right[n])) << mode << " " << n;
            energy += (double) out.left[n] * out.left[n];
        }
        EXPECT_GT (energy / (double) (out.left.size() - 4000), 1e-3) << mode;
    }
}

// A block whose controls and input are all NaN leaves nothing behind: the next block with finite
// ones already sounds (dry and repeats), in every mode, with and without THERMAE.
TEST (DelayEngine, RecoversWithinABlockFromNaNControls)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    for (int mode : { DelayMode::digital, DelayMode::analog, DelayMode::tape, DelayMode::reverse })
        for (int thermaeRun : { 0, 1 })
        {
            SCOPED_TRACE (juce::String (mode) + " thermae " + juce::String (thermaeRun));
            auto engine = makeEngine();
            auto good = plainLine (30.0f);
            good.mode = mode;
            good.feedbackPercent = 60.0f;
            good.mix = 0.5f;
            good.ducking = 0.3f;
            good.saturation = 0.4f;
            good.driftMode = 1;
            good.thermae.runState = thermaeRun;
            good.thermae.values[1] = 0.5f; // THERMAE's own mix: keep the dry signal
            const auto in = delayNoise (512 * 4, 0.3f);
            render (*engine, good, in, in);

            auto bad = good;
            bad.timeMs = bad.rawTimeMs = bad.feedbackPercent = bad.mix = bad.saturation = bad.ducking = nan;
            bad.driftPilot = bad.driftRange = bad.driftRate = bad.driftGravity = bad.driftStep1 = nan;
            bad.bpm = bad.ppqPosition = (double) nan;
            bad.thermae.values.fill (nan);
            engine->prepareBlock (bad);
            engine->beginBlock();
            const DelaySmoothedValues nanValues { nan, nan, nan, nan, nan };
            for (int n = 0; n < 512; ++n)
            {
                float l = nan, r = nan;
                engine->processSample (l, r, nanValues);
                engine->advanceWriteIndex();
            }

            const auto out = render (*engine, good, in, in);
            BlockSound first, rest;
            for (size_t n = 0; n < out.left.size(); ++n)
                (n < 512 ? first : rest).add (out.left[n], out.right[n]);
            EXPECT_TRUE (first.sounds());
            EXPECT_TRUE (rest.finite);
        }
}

TEST (DelayEngine, ThermaeStepsIdleWithoutIntervalsAndGlideToTheInterval)
{
    ThermaeSettings s;
    s.runState = 1;
    s.options[5] = 0; // step mode
    s.values[4] = 0.5f;
    s.values[5] = 0.505f; // round(0.24) = 0 semitones
    ThermaeSection section;
    section.prepareBlock (s, delayRate);
    for (int n = 0; n < 1000; ++n)
        EXPECT_EQ (section.modulateTime (300.0f), 300.0f);
    EXPECT_EQ (section.getRatio(), 1.0f);
    EXPECT_EQ (section.getCrushAmount(), 0.0f);

    // Hold on interval 1 (+12): the ratio glides to one half, and the crush follows the shift.
    s.values[4] = 0.75f;
    s.values[6] = 0.0f;
    s.options[4] = 1;
    section.prepareBlock (s, delayRate);
    float t = 0.0f;
    for (int n = 0; n < 2000; ++n)
        t = section.modulateTime (300.0f);
    EXPECT_NEAR (section.getRatio(), 0.5f, 1e-4);
    EXPECT_NEAR (t, 150.0f, 0.05f);
    EXPECT_NEAR (section.getCrushAmount(), 0.4f, 1e-3);

    // LFO mode: crush from the depth, no ratio.
    s.options[5] = 1;
    s.values[5] = 0.8f;
    section.prepareBlock (s, delayRate);
    section.modulateTime (300.0f);
    EXPECT_EQ (section.getRatio(), 1.0f);
    EXPECT_NEAR (section.getCrushAmount(), 0.32f, 1e-6);
}

// The page's FEEDBACK EQ and PITCH BEND badges: a bypassed stage leaves the wet signal as if the
// stage had nothing to do (flat bands, drift off).
TEST (DelayEngine, BypassedEqAndBendStagesPassTheWetSignal)
{
    const auto noise = delayNoise (8192, 0.1f);
    FeedbackEqBandSet boosted {}, flat {};
    boosted[0] = { 1000.0f, 18.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f };

    auto p = plainLine (20.0f);
    const auto reference = render (*makeEngine(), p, noise, noise, &flat);

    p.stageBypass[DelayStage::feedbackEq] = true;
    EXPECT_EQ (maxDifference (render (*makeEngine(), p, noise, noise, &boosted), reference), 0.0);
    p.stageBypass[DelayStage::feedbackEq] = false;
    EXPECT_GT (maxDifference (render (*makeEngine(), p, noise, noise, &boosted), reference), 0.01);

    p.driftMode = 1;
    p.driftStep1 = 1.0f;
    p.stageBypass[DelayStage::pitchBend] = true;
    EXPECT_EQ (maxDifference (render (*makeEngine(), p, noise, noise, &flat), reference), 0.0);
}

// The bend's blend ramps to a new value as the delay's smoothed controls do: a step in it would step
// between the shifted repeats and the unshifted ones. Once there, the sound is the one that stood at
// the new blend all along.
TEST (DelayEngine, BendBlendMovesWithoutAStepAndThenSoundsAsIfItStoodThere)
{
    const struct { float from, to; } cases[] = { { 0.408f, 0.0f }, { 0.408f, 1.0f }, { 1.0f, 0.0f } };
    constexpr int at = 512 * 40, length = 512 * 48, ramp = 960; // 20 ms at 48 kHz
    const auto in = sine440 (length);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.from) + " to " + juce::String (c.to));
        auto from = plainLine (10.0f);
        from.driftMode = 1;
        from.driftPilot = 1.0f; // FREE: the walk bends at once, and holds the bend past the move
        from.driftRange = 1.0f;
        from.driftStep1 = c.from;
        auto to = from;
        to.driftStep1 = c.to;

        const auto moved = renderSwitching (*makeEngine(), from, to, at, in);
        const auto before = renderSwitching (*makeEngine(), from, from, at, in);
        const auto after = renderSwitching (*makeEngine(), to, to, at, in);
        float apart = 0.0f;
        for (int n = at; n < at + ramp; ++n)
            apart = std::max (apart, std::abs (before[(size_t) n] - after[(size_t) n]));
        ASSERT_GT (apart, 0.05f) << "the shifted and unshifted repeats differ";
        const float sound = std::max (worstBend (before, at - 4800, length), worstBend (after, at - 4800, length));
        EXPECT_LE (worstBend (moved, at, at + 2 * ramp), 1.5f * sound);
        for (int n = at + ramp; n < length; ++n)
            ASSERT_EQ (moved[(size_t) n], after[(size_t) n]) << n;
    }
}

// Ping-pong writes the repeats into the lines another way, and what they hold from the old routing
// is heard the old way until it comes round. Landed at the bottom of a whole-sound change (unheard,
// at once) the new routing was written in at once, and the step it left in the right line came round
// one delay time later; and a new time landing with it was heard the old way for the old time.
TEST (DelayEngine, APingPongSwitchComesRoundWithoutAStepOrALevelJump)
{
    const struct
    {
        const char* what;
        bool from, atOnce;
        float fromMs, toMs;
    } cases[] = { { "off at the bottom of a whole-sound change", true, true, 250.0f, 250.0f },
                  { "on at the bottom of a whole-sound change", false, true, 250.0f, 250.0f },
                  { "off with a shorter time, at the bottom", true, true, 250.0f, 150.0f },
                  { "off with a shorter time, heard", true, false, 250.0f, 150.0f },
                  { "on with a longer time, heard", false, false, 150.0f, 250.0f } };
    constexpr int at = 512 * 100, length = 512 * 170; // a few round trips in; past two after
    const auto in = sine440 (length);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto from = plainLine (c.fromMs);
        from.feedbackPercent = 60.0f;
        from.pingPong = c.from;
        auto to = from;
        to.timeMs = to.rawTimeMs = c.toMs;
        to.pingPong = ! c.from;
        to.choicesLanded = true;
        to.choicesAtOnce = c.atOnce;

        std::vector<float> movedR, beforeR, afterR;
        const auto movedL = renderSwitching (*makeEngine(), from, to, at, in, {}, &movedR);
        const auto beforeL = renderSwitching (*makeEngine(), from, from, at, in, {}, &beforeR);
        const auto afterL = renderSwitching (*makeEngine(), to, to, at, in, {}, &afterR);
        const auto worstOf = [] (const std::vector<float>& l, const std::vector<float>& r, int a, int b)
        {
            float bend = std::max (worstBend (l, (size_t) a, (size_t) b), worstBend (r, (size_t) a, (size_t) b));
            float peak = 0.0f;
            for (int n = a; n < b; ++n)
                peak = std::max ({ peak, std::abs (l[(size_t) n]), std::abs (r[(size_t) n]) });
            return std::pair { bend, peak };
        };
        // At rest: a few round trips in, both settings.
        const auto [restBeforeBend, restBeforePeak] = worstOf (beforeL, beforeR, at - 4800, at);
        const auto [restAfterBend, restAfterPeak] = worstOf (afterL, afterR, length - 4800, length);
        const auto [bend, peak] = worstOf (movedL, movedR, at, length);
        EXPECT_LE (bend, 2.0f * std::max (restBeforeBend, restAfterBend));
        EXPECT_LE (peak, 1.25f * std::max (restBeforePeak, restAfterPeak));
    }
}

// The frame ramps the mix linearly, and the equal-power law is infinitely steep at 0 and 1: its gains
// turned at once where a ramp reached or left an end. Once settled, the sound is the one that stood
// at the new mix all along.
TEST (DelayEngine, MixRampedToOrFromAnEndBendsTheWaveNoHarderThanTheSound)
{
    const struct { float from, to; } cases[] = { { 0.5f, 1.0f }, { 1.0f, 0.5f }, { 0.5f, 0.0f }, { 0.0f, 0.5f } };
    constexpr int at = 512 * 12, length = 512 * 24, ramp = 960; // the frame's 20 ms at 48 kHz
    const auto in = sine440 (length);
    auto p = plainLine (10.0f);
    p.feedbackPercent = 40.0f;
    const auto mixing = [] (float from, float to)
    {
        return [from, to] (int n, DelaySmoothedValues& v) { v.mix = frameRamp (from, to, n, at, ramp); };
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.from) + " to " + juce::String (c.to));
        const auto moved = renderSwitching (*makeEngine(), p, p, at, in, mixing (c.from, c.to));
        const auto before = renderSwitching (*makeEngine(), p, p, at, in, mixing (c.from, c.from));
        const auto after = renderSwitching (*makeEngine(), p, p, at, in, mixing (c.to, c.to));
        const float sound = std::max (worstBend (before, 4800, length), worstBend (after, 4800, length));
        EXPECT_LE (worstBend (moved, at, at + 2 * ramp), 1.5f * sound);
        for (int n = at + 2 * ramp; n < length; ++n)
            ASSERT_EQ (moved[(size_t) n], after[(size_t) n]) << n;
    }
}

// The drive curve does not reach the untouched repeats as its amount goes to nothing, so a
// saturation gliding to or from 0 (a preset, a restore) must not step where the curve drops out.
TEST (DelayEngine, SaturationGlidingToOrFromNothingBendsTheWaveNoHarderThanTheSound)
{
    const struct { float from, to; } cases[] = { { 0.1f, 0.0f }, { 0.0f, 0.1f }, { 0.3f, 0.1f } };
    constexpr int at = 512 * 12, length = 512 * 24, ramp = 960; // the frame's 20 ms at 48 kHz
    const auto in = sine440 (length);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.from) + " to " + juce::String (c.to));
        auto from = plainLine (10.0f);
        from.feedbackPercent = 40.0f;
        from.saturation = c.from;
        auto to = from;
        to.saturation = c.to;
        const auto gliding = [&c] (int n, DelaySmoothedValues& v) { v.saturation = frameRamp (c.from, c.to, n, at, ramp); };
        const auto moved = renderSwitching (*makeEngine(), from, to, at, in, gliding);
        const auto before = renderSwitching (*makeEngine(), from, from, at, in);
        const auto after = renderSwitching (*makeEngine(), to, to, at, in);
        const float sound = std::max (worstBend (before, 4800, length), worstBend (after, 4800, length));
        EXPECT_LE (worstBend (moved, at, at + 2 * ramp), 1.5f * sound);
        // Once glided, and the repeats of the glide died away, it plays as if it had stood there.
        for (int n = length - 1024; n < length; ++n)
            ASSERT_NEAR (moved[(size_t) n], after[(size_t) n], 1e-3f) << n;
    }
}
