#include "helpers/OfflineRender.h"
#include "processor/ParameterIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace
{
constexpr double frameRate = 48000.0;

struct Rig
{
    std::unique_ptr<QuarnelleAudioProcessor> processor = std::make_unique<QuarnelleAudioProcessor>();
    OfflineRender::HostTransport transport;
    juce::MidiBuffer midi;

    void prepare (int blockSize = 512) { OfflineRender::prepare (*processor, transport, frameRate, blockSize); }
    void set (const char* id, float value) { ASSERT_TRUE (OfflineRender::setParameter (*processor, id, value)); }

    void process (juce::AudioBuffer<float>& buffer)
    {
        processor->processBlock (buffer, midi);
        transport.advance (buffer.getNumSamples());
    }

    void bypassAllEngines()
    {
        for (const char* id : { ParamID::bypassDelay, ParamID::bypassDiffusion, ParamID::bypassTexture,
                                ParamID::bypassHarmonic, ParamID::bypassMood })
            set (id, 1.0f);
    }
};

juce::AudioBuffer<float> noiseBlock (int channels, int length, float gain, int seed = 5)
{
    juce::AudioBuffer<float> b (channels, length);
    juce::Random random (seed);
    for (int ch = 0; ch < channels; ++ch)
        for (int n = 0; n < length; ++n)
            b.setSample (ch, n, gain * (random.nextFloat() * 2.0f - 1.0f));
    return b;
}

bool identical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        for (int n = 0; n < a.getNumSamples(); ++n)
            if (a.getSample (ch, n) != b.getSample (ch, n))
                return false;
    return true;
}
} // namespace

TEST (ProcessBlockFrame, UnpreparedAndReleasedProcessorLeavesTheAudioUntouched)
{
    Rig rig;
    auto buffer = noiseBlock (2, 512, 0.5f);
    const auto original = buffer;
    rig.process (buffer);
    EXPECT_TRUE (identical (buffer, original));
    EXPECT_EQ (rig.processor->processedBlockCount.load(), 0);

    rig.prepare();
    rig.process (buffer);
    EXPECT_FALSE (identical (buffer, original));

    // A block between releaseResources and the next prepare must not touch the emptied line.
    rig.processor->releaseResources();
    buffer = original;
    rig.process (buffer);
    EXPECT_TRUE (identical (buffer, original));

    rig.prepare();
    rig.process (buffer);
    EXPECT_FALSE (identical (buffer, original));
}

TEST (ProcessBlockFrame, GlobalBypassIsBitExactAndFreezesTheMetersOnceFadedOut)
{
    Rig rig;
    rig.prepare();
    // Past the fully wet mood engine's first half second, which has nothing recorded yet to play.
    for (int block = 0; block < 60; ++block)
    {
        auto warmup = noiseBlock (2, 512, 0.5f, 100 + block);
        rig.process (warmup);
    }
    ASSERT_GT (rig.processor->outputLevelL.load(), 0.0f);

    // The first block after the switch fades the output to the input (well within 512 samples).
    rig.set (ParamID::bypass, 1.0f);
    auto fading = noiseBlock (2, 512, 0.5f, 9);
    const auto fadingInput = fading;
    rig.process (fading);
    EXPECT_FALSE (identical (fading, fadingInput));
    EXPECT_EQ (fading.getSample (0, 511), fadingInput.getSample (0, 511));
    EXPECT_EQ (fading.getSample (1, 511), fadingInput.getSample (1, 511));
    const float levelL = rig.processor->outputLevelL.load();
    const float meter0 = rig.processor->engineMeters[0].load();
    rig.processor->audioHeartbeat = 0.25f;

    for (int block = 0; block < 5; ++block)
    {
        auto buffer = noiseBlock (2, 512, 3.0f, 10 + block); // with values the clamp would change
        buffer.setSample (0, 7, 9.0f);
        const auto original = buffer;
        rig.process (buffer);
        EXPECT_TRUE (identical (buffer, original));
    }
    EXPECT_TRUE (rig.processor->globalBypassed.load());
    EXPECT_EQ (rig.processor->outputLevelL.load(), levelL);
    EXPECT_EQ (rig.processor->engineMeters[0].load(), meter0);
    EXPECT_EQ (rig.processor->audioHeartbeat.load(), 0.25f);
}

TEST (ProcessBlockFrame, MonoBusGivesBothSidesOfTheStereoSound)
{
    // A mono track gets the stereo stream of a duplicated input folded to half of each side: the
    // dry signal passes at its level and a repeat on one side alone still sounds.
    const struct { const char* what; bool pingPong; } cases[] = { { "every engine at its defaults", false },
                                                                  { "the delay in ping-pong", true } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Rig stereo, mono;
        stereo.prepare();
        mono.transport.sampleRate = frameRate;
        mono.processor->setPlayHead (&mono.transport);
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (juce::AudioChannelSet::mono());
        layout.outputBuses.add (juce::AudioChannelSet::mono());
        ASSERT_TRUE (mono.processor->setBusesLayout (layout));
        mono.processor->setRateAndBufferSizeDetails (frameRate, 512);
        mono.processor->prepareToPlay (frameRate, 512);
        for (auto* rig : { &stereo, &mono })
        {
            rig->set (ParamID::driftMode, 0.0f);
            if (c.pingPong)
            {
                rig->bypassAllEngines();
                rig->set (ParamID::bypassDelay, 0.0f);
                rig->set (ParamID::pingPong, 1.0f);
                rig->set (ParamID::syncMode, 0.0f);
                rig->set (ParamID::delayTime, 100.0f);
            }
        }

        // Ping-pong: a short burst, whose repeats alternate between the sides.
        double onlyRight = 0.0;
        for (int block = 0; block < 40; ++block)
        {
            auto in = noiseBlock (1, 512, 0.4f, block);
            if (c.pingPong)
            {
                in.clear();
                if (block == 4) // after the output's fade in from the prepare
                    for (int n = 0; n < 240; ++n)
                        in.setSample (0, n, 0.5f * std::sin (0.1309f * (float) n)); // 5 ms of 1 kHz
            }
            juce::AudioBuffer<float> pair (2, 512);
            pair.copyFrom (0, 0, in, 0, 0, 512);
            pair.copyFrom (1, 0, in, 0, 0, 512);
            stereo.process (pair);
            mono.process (in);
            for (int n = 0; n < 512; ++n)
            {
                const float left = pair.getSample (0, n), right = pair.getSample (1, n);
                ASSERT_EQ (in.getSample (0, n), 0.5f * (left + right)) << block << " " << n;
                if (std::abs (left) < 1.0e-4f)
                    onlyRight = std::max (onlyRight, (double) std::abs (in.getSample (0, n)));
            }
        }
        if (c.pingPong)
            EXPECT_GT (onlyRight, 0.05) << "the right side's repeats";
    }
}

TEST (ProcessBlockFrame, GuardReplacesABlownUpEngineOutputAndRecordsOnlyTheFirstEvent)
{
    Rig rig;
    rig.prepare();
    rig.set (ParamID::driftMode, 0.0f);
    rig.processor->engineOrder.store ({ 0, 1, 2, 3, 4 });
    // Only the delay runs, so every event below is the delay's and nothing else adds a tail.
    for (const char* id : { ParamID::bypassDiffusion, ParamID::bypassTexture, ParamID::bypassHarmonic, ParamID::bypassMood })
        rig.set (id, 1.0f);
    auto& record = rig.processor->blowUpRecord;

    // 20 in: the delay puts out 20 x sqrt(1/2) (no repeats yet), beyond 8.
    juce::AudioBuffer<float> buffer (2, 256);
    buffer.clear();
    buffer.setSample (0, 100, 20.0f);
    buffer.setSample (1, 100, 20.0f);
    rig.process (buffer);
    ASSERT_TRUE (record.captured.load());
    EXPECT_EQ (record.engine.load(), 0);
    EXPECT_TRUE (record.invalid.load());
    EXPECT_EQ (record.inputL.load(), 20.0f);
    EXPECT_NEAR (record.outputL.load(), 20.0f * std::sqrt (0.5f), 1e-4);
    // Replaced by the input, which the bypassed engines after it carry on: all finite.
    for (int n = 0; n < 256; ++n)
        ASSERT_TRUE (std::abs (buffer.getSample (0, n)) <= 4.0f);

    // A second event leaves the record alone until the editor re-arms it.
    buffer.clear();
    buffer.setSample (0, 10, std::numeric_limits<float>::quiet_NaN());
    rig.process (buffer);
    EXPECT_EQ (record.inputL.load(), 20.0f);
    for (int n = 0; n < 256; ++n)
        ASSERT_TRUE (std::isfinite (buffer.getSample (0, n)));

    // Re-armed: a plain jump (1.0 into the delay, 0.707 out) is recorded without replacement.
    record.captured = false;
    juce::AudioBuffer<float> quiet (2, 4096);
    quiet.clear();
    rig.process (quiet);
    ASSERT_FALSE (record.captured.load());
    juce::AudioBuffer<float> step (2, 64);
    step.clear();
    for (int n = 32; n < 64; ++n)
        step.setSample (0, n, 1.0f);
    rig.process (step);
    ASSERT_TRUE (record.captured.load());
    EXPECT_EQ (record.engine.load(), 0);
    EXPECT_FALSE (record.invalid.load());
    EXPECT_NEAR (record.jumpL.load(), std::sqrt (0.5f), 1e-3);
}

TEST (ProcessBlockFrame, WithEveryEngineBypassedOnlySuppressorAndClampAct)
{
    Rig rig;
    rig.bypassAllEngines();
    rig.prepare();

    juce::AudioBuffer<float> buffer (2, 2048);
    for (int n = 0; n < 2048; ++n)
    {
        const float x = 0.6f * std::sin (0.05f * (float) n);
        buffer.setSample (0, n, x);
        buffer.setSample (1, n, n < 1024 ? -x : 5.0f);
    }
    const auto original = buffer;
    rig.process (buffer);
    for (int n = 0; n < 2048; ++n)
    {
        ASSERT_EQ (buffer.getSample (0, n), original.getSample (0, n)) << n;
        if (n > 1100) // after the jump to 5 has been let through by the raised threshold
        {
            ASSERT_EQ (buffer.getSample (1, n), 4.0f) << n;
        }
    }

    // An isolated click in quiet material is taken out.
    juce::AudioBuffer<float> quiet (2, 256);
    quiet.clear();
    quiet.setSample (0, 100, 0.8f);
    rig.processor->prepareToPlay (frameRate, 512);
    rig.process (quiet);
    EXPECT_EQ (quiet.getSample (0, 100), 0.0f);
}

TEST (ProcessBlockFrame, OutputGainGlobalMixAndScopeRing)
{
    Rig rig;
    rig.prepare();
    rig.set (ParamID::outputGain, -60.0f);
    auto buffer = noiseBlock (2, 512, 0.5f);
    rig.process (buffer);
    EXPECT_EQ (buffer.getMagnitude (0, 512), 0.0f);

    // Global mix 0 with every engine on gives the dry signal back (output gain 0 dB), once their
    // ramps have run (20 ms).
    rig.set (ParamID::outputGain, 0.0f);
    rig.set (ParamID::globalMix, 0.0f);
    buffer = noiseBlock (2, 1024, 0.05f, 3);
    rig.process (buffer);
    buffer = noiseBlock (2, 512, 0.05f, 9);
    const auto original = buffer;
    rig.process (buffer);
    EXPECT_TRUE (identical (buffer, original));

    // The scope ring takes every fourth sample: ceil(10 / 4) = 3 values for a 10-sample block.
    const int before = rig.processor->scopeWriteIndex.load();
    juce::AudioBuffer<float> small (2, 10);
    small.clear();
    rig.process (small);
    EXPECT_EQ (rig.processor->scopeWriteIndex.load(), (before + 3) % 512);
}

TEST (ProcessBlockFrame, PublishesTransportAndDecayingMeters)
{
    Rig rig;
    rig.transport.bpm = 97.0;
    rig.prepare();
    auto buffer = noiseBlock (2, 512, 0.5f);
    buffer.setSample (1, 3, 1.0f);
    rig.process (buffer);
    EXPECT_EQ (rig.processor->hostBpm.load(), 97.0f);
    EXPECT_TRUE (rig.processor->hostIsPlaying.load());
    EXPECT_EQ (rig.processor->audioHeartbeat.load(), 1.0f);
    EXPECT_TRUE (rig.processor->inputClip.load());
    EXPECT_EQ (rig.processor->inputPeak.load(), 1.0f);

    juce::AudioBuffer<float> silence (2, 512);
    silence.clear();
    rig.process (silence);
    EXPECT_NEAR (rig.processor->inputPeak.load(), 0.82f, 1e-6);

    // No play head: 120 bpm, stopped.
    rig.processor->setPlayHead (nullptr);
    rig.process (silence);
    EXPECT_EQ (rig.processor->hostBpm.load(), 120.0f);
    EXPECT_FALSE (rig.processor->hostIsPlaying.load());
}

// The frame runs engines over stretches of samples; an event captured part-way through one must
// leave the texture probe as sample-by-sample processing (blocks of one) leaves it.
TEST (ProcessBlockFrame, TextureProbeAfterAnEventMatchesSampleBySampleProcessing)
{
    Rig bySample, byBlock;
    for (Rig* rig : { &bySample, &byBlock })
    {
        rig->prepare (rig == &bySample ? 1 : 512);
        for (const char* id : { ParamID::bypassDelay, ParamID::bypassDiffusion, ParamID::bypassHarmonic, ParamID::bypassMood })
            rig->set (id, 1.0f);
    }

    const auto input = noiseBlock (2, 512, 0.9f, 17);
    juce::AudioBuffer<float> whole (input);
    byBlock.process (whole);
    juce::AudioBuffer<float> one (2, 1);
    for (int n = 0; n < 512; ++n)
    {
        one.setSample (0, 0, input.getSample (0, n));
        one.setSample (1, 0, input.getSample (1, n));
        bySample.process (one);
        ASSERT_EQ (one.getSample (0, 0), whole.getSample (0, n)) << n;
        ASSERT_EQ (one.getSample (1, 0), whole.getSample (1, n)) << n;
    }

    const auto& a = bySample.processor->blowUpRecord;
    const auto& b = byBlock.processor->blowUpRecord;
    ASSERT_TRUE (a.captured.load());
    ASSERT_TRUE (b.captured.load());
    EXPECT_EQ (a.engine.load(), b.engine.load());
    EXPECT_EQ (a.probeStageAtEvent.load(), b.probeStageAtEvent.load());
    EXPECT_EQ (a.probeStage.load(), b.probeStage.load());
    EXPECT_EQ (a.probeValue.load(), b.probeValue.load());
}

// A host may set a parameter to NaN. The block reads it as the parameter's default, so the sound is
// bit for bit the default's, and setting a real value afterwards goes on from there. (Integer and
// choice parameters turn NaN into a legal value themselves.)
TEST (ProcessBlockFrame, ANaNParameterReadsAsItsDefault)
{
    const char* ids[] { ParamID::texWarp, ParamID::texMix, ParamID::delayTime, ParamID::feedback,
                        ParamID::diffDecay, ParamID::harmAmount,
                        ParamID::harmVowelMotionAngle, ParamID::harmTexVolume, ParamID::moodTimeRev,
                        ParamID::moodClock, ParamID::moodShape, ParamID::globalMix, ParamID::outputGain,
                        ParamID::bypassTexture, ParamID::syncMode };

    for (const char* id : ids)
    {
        SCOPED_TRACE (id);
        Rig poisoned, plain;
        for (Rig* rig : { &poisoned, &plain })
        {
            rig->prepare();
            rig->set (ParamID::bypassHarmonic, 0.0f);
        }
        auto* parameter = poisoned.processor->apvts.getParameter (id);
        ASSERT_NE (parameter, nullptr);
        parameter->setValueNotifyingHost (std::numeric_limits<float>::quiet_NaN()); // as a host's change arrives
        ASSERT_TRUE (std::isnan (poisoned.processor->apvts.getRawParameterValue (id)->load()));

        auto* plainParameter = plain.processor->apvts.getParameter (id);
        const float later = plainParameter->getNormalisableRange().convertFrom0to1 (0.3f);
        for (int block = 0; block < 8; ++block)
        {
            if (block == 4)
                for (Rig* rig : { &poisoned, &plain })
                    rig->set (id, later);
            auto a = noiseBlock (2, 512, 0.3f, 40 + block);
            auto b = a;
            poisoned.process (a);
            plain.process (b);
            if (! identical (a, b))
            {
                ADD_FAILURE() << "differs from block " << block;
                break;
            }
        }
    }
}

TEST (ProcessBlockFrame, TextureRingsHoldTheTextureOutputOnly)
{
    Rig rig;
    rig.bypassAllEngines();
    rig.set (ParamID::bypassTexture, 0.0f);
    rig.set (ParamID::texMix, 100.0f);
    rig.prepare();

    // With texture the only engine and the master stage neutral, the output is the texture output.
    juce::AudioBuffer<float> out (2, 5 * 512);
    for (int b = 0; b < 5; ++b)
    {
        auto buffer = noiseBlock (2, 512, 0.05f, 20 + b);
        rig.process (buffer);
        for (int ch = 0; ch < 2; ++ch)
            out.copyFrom (ch, b * 512, buffer, ch, 0, 512);
    }
    const auto& p = *rig.processor;
    constexpr int size = EditorFields::textureScopeRingSize;
    const int w = p.textureScopeWriteIndex.load();
    EXPECT_EQ (w, (5 * 512) % size);
    for (int i = 0; i < size; ++i)
    {
        const int n = out.getNumSamples() - size + i;
        ASSERT_EQ (p.textureScopeRingL[(size_t) ((w + i) % size)].load(), out.getSample (0, n)) << i;
        ASSERT_EQ (p.textureScopeRingR[(size_t) ((w + i) % size)].load(), out.getSample (1, n)) << i;
    }

    // A bypassed texture engine leaves the rings as they were, once it has faded out.
    rig.set (ParamID::bypassTexture, 1.0f);
    auto fading = noiseBlock (2, 512, 0.05f, 40);
    rig.process (fading);
    const int faded = p.textureScopeWriteIndex.load();
    auto buffer = noiseBlock (2, 512, 0.05f, 41);
    rig.process (buffer);
    EXPECT_EQ (p.textureScopeWriteIndex.load(), faded);
}
