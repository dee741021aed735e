#include "helpers/ClickMeasure.h"
#include "helpers/OfflineRender.h"
#include "processor/ParameterIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

TEST (PrepareToPlay, SizesTheDelayLineForTheRate)
{
    const struct { double rate; int length; } cases[] = { { 8000.0, 20001 }, { 44100.0, 110251 }, { 192000.0, 480001 } };
    for (const auto& c : cases)
    {
        auto processor = std::make_unique<QuarnelleAudioProcessor>();
        OfflineRender::HostTransport transport;
        OfflineRender::prepare (*processor, transport, c.rate, 256);
        EXPECT_EQ (processor->engines.delay.getBufferLength(), c.length) << c.rate;
        EXPECT_EQ (processor->engines.sampleRate, c.rate);
    }
}

TEST (PrepareToPlay, PreparingAgainRestartsFromSilenceAsPreparingOnce)
{
    auto processor = std::make_unique<QuarnelleAudioProcessor>();
    OfflineRender::HostTransport transport;
    OfflineRender::setParameter (*processor, ParamID::driftMode, 0.0f); // the bend's walk draws random numbers
    OfflineRender::setParameter (*processor, ParamID::feedback, 90.0f);
    juce::MidiBuffer midi;

    const auto render = [&]
    {
        juce::AudioBuffer<float> out (2, 48000);
        juce::Random random (3);
        for (int n = 0; n < out.getNumSamples(); ++n)
            out.setSample (0, n, n < 4800 ? random.nextFloat() - 0.5f : 0.0f);
        out.copyFrom (1, 0, out, 0, 0, out.getNumSamples());
        for (int start = 0; start < out.getNumSamples(); start += 512)
        {
            const int length = std::min (512, out.getNumSamples() - start);
            juce::AudioBuffer<float> block (out.getArrayOfWritePointers(), 2, start, length);
            processor->processBlock (block, midi);
            transport.advance (length);
        }
        return out;
    };

    OfflineRender::prepare (*processor, transport, 48000.0, 512);
    const auto first = render();
    // Twice in a row, after audio that filled every line and tail.
    OfflineRender::prepare (*processor, transport, 48000.0, 512);
    OfflineRender::prepare (*processor, transport, 48000.0, 512);
    const auto second = render();
    for (int n = 0; n < first.getNumSamples(); ++n)
        ASSERT_EQ (first.getSample (0, n), second.getSample (0, n)) << n;
}

TEST (PrepareToPlay, UnusableRatesLeaveTheAudioUntouched)
{
    for (const double rate : { 0.0, -44100.0, 2.0 })
    {
        auto processor = std::make_unique<QuarnelleAudioProcessor>();
        OfflineRender::HostTransport transport;
        OfflineRender::prepare (*processor, transport, rate, 64);
        juce::AudioBuffer<float> buffer (2, 64);
        for (int n = 0; n < 64; ++n)
        {
            buffer.setSample (0, n, 0.01f * (float) n);
            buffer.setSample (1, n, -0.01f * (float) n);
        }
        const auto original = buffer;
        juce::MidiBuffer midi;
        processor->processBlock (buffer, midi);
        for (int n = 0; n < 64; ++n)
            ASSERT_EQ (buffer.getSample (0, n), original.getSample (0, n)) << rate;
    }
}

TEST (PrepareToPlay, TheTextureEngineStartsWithoutAClick)
{
    // Its controls once glided from their start values to the knobs' after every prepare, the drop
    // amount across the point where its stage switches off: the first 0.3 s bend no more than the rest.
    EXPECT_LE (ClickMeasure::textureStartFigure(), 2.0f);
}

TEST (PrepareToPlay, AFullyWetEngineLetsNoInputThroughAsItStarts)
{
    // The first block starts where every control stands. Glided in from their start values, the mood
    // engine alone at its defaults (fully wet) let a sine through for its first 30 ms and then fell
    // silent until its grains had something recorded to play (0.5 s): a blip and a hole.
    const struct { double rate; int blockSize; } runs[] = { { 44100.0, 32 }, { 48000.0, 512 }, { 96000.0, 4096 } };
    for (const auto& run : runs)
    {
        auto p = std::make_unique<QuarnelleAudioProcessor>();
        for (const char* id : { ParamID::bypassDelay, ParamID::bypassDiffusion, ParamID::bypassTexture })
            OfflineRender::setParameter (*p, id, 1.0f);
        OfflineRender::HostTransport transport;
        OfflineRender::prepare (*p, transport, run.rate, run.blockSize);
        const auto sound = ClickMeasure::playSine (*p, transport, (int64_t) (0.45 * run.rate), run.blockSize, 0,
                                                   [] (int64_t) { return false; });
        float loudest = 0.0f;
        for (size_t n = 0; n < sound.left.size(); ++n)
            loudest = std::max ({ loudest, std::abs (sound.left[n]), std::abs (sound.right[n]) });
        EXPECT_LT (loudest, 1.0e-4f) << run.rate << " Hz, blocks of " << run.blockSize;
    }
}
