/*
 * Renders the processor offline against a simulated host transport and checks the delay time in
 * force, as the published millisecond value and as the position of the repeat in the audio. The
 * transport stays linked after preparation, so a tempo the test changes reaches the processor with
 * its next block.
 */
#include "helpers/OfflineRender.h"
#include "processor/ParameterIds.h"

#include <gtest/gtest.h>

#include <memory>

TEST (DelayTempoSync, QuarterNoteAt120BpmRepeatsAfter500Ms)
{
    auto processor = std::make_unique<QuarnelleAudioProcessor>();
    OfflineRender::HostTransport transport;
    transport.bpm = 120.0;
    for (const char* id : { ParamID::bypassDiffusion, ParamID::bypassTexture, ParamID::bypassHarmonic, ParamID::bypassMood })
        OfflineRender::setParameter (*processor, id, 1.0f);
    OfflineRender::setParameter (*processor, ParamID::syncMode, 1.0f);
    OfflineRender::setParameter (*processor, ParamID::noteDivision, 5.0f);
    OfflineRender::setParameter (*processor, ParamID::driftMode, 0.0f);
    // Without feedback and fully wet, the impulse leaves a single repeat to look for.
    OfflineRender::setParameter (*processor, ParamID::feedback, 0.0f);
    OfflineRender::setParameter (*processor, ParamID::mix, 100.0f);
    OfflineRender::prepare (*processor, transport, 48000.0, 480);

    // 63 blocks are 30240 samples, or 630 ms, enough to hold a repeat at 0.5 s x 48000 = sample
    // 24000.
    juce::AudioBuffer<float> out (2, 480 * 63);
    out.clear();
    out.setSample (0, 0, 0.1f);
    out.setSample (1, 0, 0.1f);
    juce::MidiBuffer midi;
    for (int start = 0; start < out.getNumSamples(); start += 480)
    {
        // The block refers to the memory of out, so the impulse is read from it and the result
        // written over it in place.
        juce::AudioBuffer<float> block (out.getArrayOfWritePointers(), 2, start, 480);
        processor->processBlock (block, midi);
        transport.advance (480);
    }

    EXPECT_EQ (processor->currentDelayTimeMs.load(), 500.0f);
    // Sample 0, where the impulse went in, stays out of the search.
    int peak = 1;
    for (int n = 1; n < out.getNumSamples(); ++n)
        if (std::abs (out.getSample (0, n)) > std::abs (out.getSample (0, peak)))
            peak = n;
    EXPECT_EQ (peak, 24000);
    EXPECT_GT (out.getSample (0, peak), 0.05f);

    // The tempo follows the host: at 60 bpm the same division is 1000 ms.
    transport.bpm = 60.0;
    juce::AudioBuffer<float> block (2, 480);
    block.clear();
    processor->processBlock (block, midi);
    EXPECT_EQ (processor->currentDelayTimeMs.load(), 1000.0f);
}

TEST (DelayTempoSync, RunningThermaeSectionSetsTheTimeInForce)
{
    auto processor = std::make_unique<QuarnelleAudioProcessor>();
    OfflineRender::HostTransport transport;
    OfflineRender::prepare (*processor, transport, 44100.0, 256);
    juce::AudioBuffer<float> block (2, 256);
    block.clear();
    juce::MidiBuffer midi;

    processor->thermae.floats[0] = 0.5f; // 20 x 100^0.5 = 200 ms
    processor->thermaeRunState = 1;
    processor->processBlock (block, midi);
    EXPECT_NEAR (processor->currentDelayTimeMs.load(), 200.0f, 1e-3);

    // The next block must return to the synced time by itself.
    processor->thermaeRunState = 0;
    processor->processBlock (block, midi);
    EXPECT_EQ (processor->currentDelayTimeMs.load(), 500.0f); // synced 1/4 at the transport's 120 bpm
}
