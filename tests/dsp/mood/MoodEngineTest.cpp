/*
 * Checks the mood engine through the whole processor and on its own. The processor tests build an
 * instance through moodOnly, push blocks of 512 samples through it with render, and judge the left
 * output or the state the processor publishes. The other engine tests attach capture cells,
 * prepare the engine, then hand it block parameters before feeding it samples one by one, so they
 * can pass values straight to it. One test calls the grain fitting rule directly. Noise comes from
 * fixed seeds, so a run repeats exactly.
 */
#include "dsp/mood/MoodEngine.h"
#include "helpers/BlockSound.h"
#include "helpers/OfflineRender.h"
#include "processor/ParameterIds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Power of one frequency in a signal (Goertzel).
double powerAt (const std::vector<float>& x, double frequency, double sampleRate)
{
    // Radians per sample. If the signal lasts exactly one second, a whole number of hertz
    // completes whole cycles in it, so a steady sine at 440 Hz leaks almost nothing into 352 or
    // 490 Hz.
    const double w = 2.0 * juce::MathConstants<double>::pi * frequency / sampleRate;
    const double c = 2.0 * std::cos (w);
    double s1 = 0.0, s2 = 0.0;
    for (float v : x)
    {
        const double s0 = v + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    // The squared magnitude, not divided by the length: it grows with the signal's length, so
    // compare only results taken from the same samples.
    return s1 * s1 + s2 * s2 - c * s1 * s2;
}

// A processor with only the mood engine on, fully wet, and the given extra settings.
std::unique_ptr<QuarnelleAudioProcessor> moodOnly (OfflineRender::HostTransport& transport, double rate,
                                                   std::initializer_list<std::pair<const char*, float>> settings)
{
    auto p = std::make_unique<QuarnelleAudioProcessor>();
    for (const char* id : { ParamID::bypassDelay, ParamID::bypassDiffusion, ParamID::bypassTexture, ParamID::bypassHarmonic })
        OfflineRender::setParameter (*p, id, 1.0f);
    OfflineRender::setParameter (*p, ParamID::moodMix, 100.0f);
    for (const auto& [id, value] : settings)
        EXPECT_TRUE (OfflineRender::setParameter (*p, id, value)) << id;
    // Prepared last, so that processing starts with the settings already in place, and for the
    // same 512 samples a block that render uses.
    OfflineRender::prepare (*p, transport, rate, 512);
    return p;
}

// Renders seconds of a signal and returns the left channel of the output.
std::vector<float> render (QuarnelleAudioProcessor& p, OfflineRender::HostTransport& transport, double rate,
                           double seconds, OfflineRender::Signal signal, float frequency)
{
    // The same seed in each call: two renders of noise get identical input, so their outputs can
    // be compared sample by sample.
    juce::Random random (7);
    juce::AudioBuffer<float> block (2, 512);
    juce::MidiBuffer midi;
    std::vector<float> out;
    const int total = (int) (seconds * rate);
    // Whole blocks only, so the result can be longer than asked: 2.5 s at 44.1 kHz is 110250
    // samples, which takes 216 blocks and returns 110592.
    for (int done = 0; done < total; done += 512)
    {
        OfflineRender::fillSignal (block, signal, done, rate, frequency, 0.2f, random);
        p.processBlock (block, midi);
        // Moved on after each block, and kept by the caller, so a second render with the same
        // transport continues in host time although its signal starts again at sample 0.
        transport.advance (512);
        out.insert (out.end(), block.getReadPointer (0), block.getReadPointer (0) + 512);
    }
    return out;
}

// An engine on its own, writing into the given capture cells.
std::unique_ptr<MoodEngine> preparedMoodEngine (std::vector<Relaxed<float>>& left, std::vector<Relaxed<float>>& right,
                                                double rate)
{
    auto engine = std::make_unique<MoodEngine>();
    // The engine is handed bare pointers into the vectors: they must outlive it and must not be
    // resized while it is in use.
    engine->attachCaptureRing (left.data(), right.data(), (int) left.size());
    engine->prepare (rate);
    return engine;
}
} // namespace

// Long unison grains must not be bent off pitch where the capture ring is short in time.
TEST (MoodEngine, UnisonGrainsKeepTheirPitchAtEveryRate)
{
    for (double rate : { 44100.0, 96000.0, 192000.0 })
    {
        SCOPED_TRACE (rate);
        OfflineRender::HostTransport transport;
        auto p = moodOnly (transport, rate, { { ParamID::moodModify, 50.0f }, { ParamID::moodLength, 100.0f },
                                              { ParamID::moodClock, 100.0f }, { ParamID::moodDirection, 100.0f },
                                              { ParamID::moodSpread, 0.0f }, { ParamID::moodTone, 100.0f },
                                              { ParamID::moodWetMode, 1.0f }, { ParamID::moodAmtDly, 0.0f } });
        const auto out = render (*p, transport, rate, 2.5, OfflineRender::Signal::Sine, 440.0f);
        // The last second only, which leaves out the start while the ring fills, and gives powerAt
        // the one-second length at which these frequencies fall on whole cycles.
        const std::vector<float> tail (out.end() - (int) rate, out.end());
        const double atPitch = powerAt (tail, 440.0, rate);
        EXPECT_GT (atPitch, 100.0 * powerAt (tail, 352.0, rate));   // 0.8 x: the old rate bound at 192 kHz
        EXPECT_GT (atPitch, 100.0 * powerAt (tail, 490.0, rate));
        // The spectrum alone could hide a slight detune, so the rate of the last grain spawned is
        // checked as well.
        EXPECT_NEAR (p->engines.mood.getGrains().lastSpawnRate(), 1.0, 1.0e-9);
    }
}

// A grain reads about length times rate samples, and that product must stay within the budget. A
// rate jittered above the wanted ratio is trimmed first: 38400 at 2.02 would read 77568, so it
// falls to 2.0 and reads 76800. If the ratio itself does not fit, the length gives way: 96000 at
// 2.0 becomes 38400 at 2.0. What fits stays as it is, such as 96000 at 0.5, which reads 48000. The
// last row shows the lower limit of the rate, 0.01 raised to 0.1.
TEST (MoodGrains, ShortensGrainsInsteadOfDetuningThem)
{
    const struct { int requested; double ratio, raw; int length; double rate; } cases[] = {
        { 38400, 2.0, 2.02, 38400, 2.0 },     // 48 kHz, length 1, octave up: only the jitter is trimmed
        { 38400, 2.0, 1.99, 38400, 1.99 },
        { 24000, 1.0, 1.0, 24000, 1.0 },
        { 96000, 1.0, 1.0, 76800, 1.0 },      // longer than the budget, unison: shorter, in tune
        { 96000, 2.0, 2.0, 38400, 2.0 },
        { 96000, 0.5, 0.5, 96000, 0.5 },
        { 64, 1.0, 0.01, 64, 0.1 },
    };
    for (const auto& c : cases)
    {
        int length = 0;
        double rate = 0.0;
        MoodGrains::fitGrain (c.requested, c.ratio, c.raw, MoodGrains::spanBudgetAt48k, length, rate);
        EXPECT_EQ (length, c.length) << c.requested << " " << c.raw;
        EXPECT_NEAR (rate, c.rate, 1.0e-12) << c.requested << " " << c.raw;
        // The small allowance is for rounding in the product, as several rows land right on the
        // budget.
        EXPECT_LE (length * rate, MoodGrains::spanBudgetAt48k + 1.0e-6);
    }
}

// The three runs share their input and all their settings but the mode, so a mode that fell
// through to another would give a difference of zero.
TEST (MoodEngine, EachWetSubModeChangesTheSound)
{
    std::vector<std::vector<float>> outputs;
    for (int mode = 0; mode < 3; ++mode)
    {
        OfflineRender::HostTransport transport;
        auto p = moodOnly (transport, 48000.0, { { ParamID::moodWetMode, (float) mode }, { ParamID::moodAmtRev, 80.0f },
                                                 { ParamID::moodAmtDly, 70.0f }, { ParamID::moodAmtPit, 95.0f },
                                                 { ParamID::moodTimeDly, 30.0f }, { ParamID::moodDelaySync, 0.0f } });
        outputs.push_back (render (*p, transport, 48000.0, 1.0, OfflineRender::Signal::Noise, 0.0f));
    }
    // Indexes both signals by the length of the first, so they must be equally long; here each is
    // 94 blocks, or 48128 samples.
    const auto rmsDifference = [] (const std::vector<float>& a, const std::vector<float>& b)
    {
        double sum = 0.0;
        for (size_t i = 0; i < a.size(); ++i)
            sum += (a[i] - b[i]) * (a[i] - b[i]);
        return std::sqrt (sum / (double) a.size());
    };
    EXPECT_GT (rmsDifference (outputs[0], outputs[1]), 0.01);
    EXPECT_GT (rmsDifference (outputs[0], outputs[2]), 0.01);
    EXPECT_GT (rmsDifference (outputs[1], outputs[2]), 0.01);
}

// Runs 36 engines: three rates, both modes, three wet modes, and the controls all at the bottom or
// all at the top. The noise reaches full scale, and an output of up to four times that is
// accepted.
TEST (MoodEngine, StaysBoundedAtExtremeSettings)
{
    // One set of cells serves the engines in turn. Their number does not follow the rate, so at
    // 192 kHz they cover a 24th of the time they could cover at 8 kHz.
    std::vector<Relaxed<float>> left ((size_t) CaptureRing::samplesAt48k), right ((size_t) CaptureRing::samplesAt48k);
    juce::Random random (99);
    for (double rate : { 8000.0, 44100.0, 192000.0 })
        for (int chop = 0; chop < 2; ++chop)
            for (int wet = 0; wet < 3; ++wet)
                for (float extreme : { 0.0f, 1.0f })
                {
                    SCOPED_TRACE (testing::Message() << rate << " chop " << chop << " wet " << wet << " at " << extreme);
                    auto engine = preparedMoodEngine (left, right, rate);

                    MoodChopBlock::Controls c;
                    c.chopMode = chop != 0;
                    c.wetMode = wet;
                    c.damp = c.shape = c.spread = c.direction = 100.0f * extreme;
                    c.width = 100.0f; // widest
                    MoodBlockParameters b;
                    b.chopMode = chop != 0;
                    b.block = MoodChopBlock::make (c, rate, 30.0);
                    b.delaySync = b.clockSync = extreme > 0.5f;
                    b.bpm = 30.0;
                    auto& cp = b.chop;
                    cp.active = chop != 0;
                    // The slicer's tempo runs against the other controls, 300 at the bottom and 30
                    // at the top, so that the largest settings meet the longest bars.
                    cp.bpm = 300.0 - 270.0 * extreme;
                    cp.grid = extreme > 0.5f ? 3 : 0;
                    cp.size = cp.density = cp.shuffle = cp.repeat = cp.flip = cp.gate = cp.grain = cp.spray = 100.0f * extreme;
                    cp.texture = 15.0f + 65.0f * extreme;
                    cp.depth = cp.blend = 1.0f;
                    cp.sweeps.fill (extreme > 0.5f ? 7 : -1);
                    cp.grains.fill (-1);
                    cp.samplesPerBar = samplesPerBar (rate, cp.bpm);
                    // A bar can be far longer than the capture may be: four beats at 30 bpm and
                    // 192 kHz are 1536000 samples, cut here to 192000.
                    cp.captureLength = std::clamp (cp.samplesPerBar, 4096, 192000);
                    engine->prepareBlock (b);

                    // The fourth value is the mix. It stays at 1 in both extremes, as a dry output
                    // would say nothing about the wet path.
                    const MoodSmoothedValues s { extreme, extreme, extreme, 1.0f, extreme, extreme, extreme };
                    const int total = (int) (rate * 2.0);
                    for (int n = 0; n < total; ++n)
                    {
                        float l = random.nextFloat() * 2.0f - 1.0f, r = random.nextFloat() * 2.0f - 1.0f;
                        // The first sample is already bad, before the engine holds any sound, and
                        // later ones arrive while it is running.
                        if (n % 9973 == 0)
                            l = std::numeric_limits<float>::quiet_NaN();
                        engine->processSample (l, r, s);
                        // Only the bad sample itself is excused. The next one must be finite and
                        // bounded again, so a NaN may not linger in a feedback path or in the
                        // ring.
                        if (n % 9973 == 0)
                            continue; // the guard replaces this one
                        // An assertion, not an expectation: it leaves the test at the first bad
                        // sample instead of reporting the many that would follow.
                        ASSERT_TRUE (std::isfinite (l) && std::isfinite (r)) << n;
                        ASSERT_LE (std::max (std::abs (l), std::abs (r)), 4.0f) << n;
                    }
                }
}

// A block whose controls, smoothed values and input are all NaN leaves nothing behind: the next
// block with finite ones already sounds, in MOOD and CHOP with each wet sub-mode.
TEST (MoodEngine, RecoversWithinABlockFromNaNControls)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr double rate = 48000.0;
    std::vector<Relaxed<float>> left ((size_t) CaptureRing::samplesAt48k), right ((size_t) CaptureRing::samplesAt48k);
    for (int chop = 0; chop < 2; ++chop)
        for (int wet = 0; wet < 3; ++wet)
        {
            SCOPED_TRACE (testing::Message() << "chop " << chop << " wet " << wet);
            auto engine = preparedMoodEngine (left, right, rate);

            MoodChopBlock::Controls c;
            c.chopMode = chop != 0;
            c.wetMode = wet;
            c.damp = c.shape = c.spread = c.direction = 50.0f;
            MoodBlockParameters good;
            good.chopMode = chop != 0;
            good.block = MoodChopBlock::make (c, rate, 120.0);
            good.chop.active = chop != 0;
            good.chop.sweeps.fill (-1);
            good.chop.grains.fill (-1);
            good.chop.gate = good.chop.grain = 50.0f;
            const MoodSmoothedValues smooth { 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f };

            juce::Random random (5);
            // Works on the same engine in each call, so whatever one block leaves in it is carried
            // into the next. The block parameters must be given before the samples.
            const auto run = [&] (const MoodBlockParameters& b, const MoodSmoothedValues& v, bool nanInput) {
                BlockSound sound;
                engine->prepareBlock (b);
                engine->beginBlock();
                for (int n = 0; n < 512; ++n)
                {
                    // The right side copies the left, so a NaN input reaches both.
                    float l = nanInput ? nan : 0.3f * (random.nextFloat() * 2.0f - 1.0f), r = l;
                    engine->processSample (l, r, v);
                    sound.add (l, r);
                }
                return sound;
            };
            // Eight good blocks, about 85 ms, so that the NaN meets an engine already in motion
            // and not a freshly prepared one.
            for (int b = 0; b < 8; ++b)
                run (good, smooth, false);

            auto bad = good;
            bad.bpm = bad.chop.bpm = bad.chop.hostPpq = (double) nan;
            // Written over the values that make has already derived, so no check made there can
            // help: the engine has to cope with them itself. The modes and the lane arrays stay
            // valid, which keeps the same path running.
            bad.block.dampCoefficient = bad.block.width = bad.block.shape = bad.block.spread = bad.block.direction = nan;
            auto& cp = bad.chop;
            cp.size = cp.density = cp.shuffle = cp.repeat = cp.flip = cp.gate = cp.grain = cp.texture = cp.spray = nan;
            cp.depth = cp.blend = nan;
            run (bad, { nan, nan, nan, nan, nan, nan, nan }, true);

            // Judged on the very next 512 samples, about 11 ms, so a slow recovery fails too.
            EXPECT_TRUE (run (good, smooth, false).sounds());
        }
}

// At 120 bpm a bar of four beats lasts 2 s, or 96000 samples at 48 kHz, which is the captured
// length expected. Rendering 4.2 s takes the host past two full bars, so a capture has had time to
// complete. The audio is not looked at here.
TEST (MoodEngine, PublishesTheChopPlayStateThroughTheProcessor)
{
    OfflineRender::HostTransport transport;
    transport.bpm = 120.0;
    auto p = moodOnly (transport, 48000.0, { { ParamID::moodMode, 1.0f }, { ParamID::chopGrid, 1.0f } });
    render (*p, transport, 48000.0, 4.2, OfflineRender::Signal::Noise, 0.0f);
    EXPECT_EQ (p->chopCapturedLength.load(), 96000);
    EXPECT_GE (p->chopCurrentStep.load(), 0);
    EXPECT_LT (p->chopCurrentStep.load(), 8);
    EXPECT_GT (p->engineMeters[4].load(), 0.0f);

    // Switched on the running processor, not on a new one: the captured length has to be withdrawn
    // within the next 0.1 s instead of keeping its last value.
    OfflineRender::setParameter (*p, ParamID::moodMode, 0.0f);
    render (*p, transport, 48000.0, 0.1, OfflineRender::Signal::Noise, 0.0f);
    EXPECT_EQ (p->chopCapturedLength.load(), 0);
}
