#include "helpers/OfflineRender.h"
#include "processor/ParameterIds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
struct Host
{
    std::unique_ptr<QuarnelleAudioProcessor> processor = std::make_unique<QuarnelleAudioProcessor>();
    OfflineRender::HostTransport transport;
    juce::MidiBuffer midi;
    juce::Random random { 3 };

    explicit Host (double rate = 48000.0)
    {
        transport.bpm = 120.0;
        OfflineRender::prepare (*processor, transport, rate, 512);
    }

    void set (const char* id, float value) { ASSERT_TRUE (OfflineRender::setParameter (*processor, id, value)); }

    void run (double seconds, float gain)
    {
        juce::AudioBuffer<float> buffer (2, 512);
        const int blocks = (int) (seconds * transport.sampleRate / 512.0);
        for (int b = 0; b < blocks; ++b)
        {
            OfflineRender::fillSignal (buffer, OfflineRender::Signal::Noise, transport.samplePosition,
                                       transport.sampleRate, 0.0f, gain, random);
            processor->processBlock (buffer, midi);
            transport.advance (512);
        }
    }
};
} // namespace

TEST (EngineBlockWork, PreparationPublishesTheDefaultFreezeLength)
{
    for (double rate : { 44100.0, 96000.0 })
    {
        Host host (rate);
        EXPECT_FLOAT_EQ (host.processor->freezeLengthSeconds.load(), 2.0f);
        EXPECT_EQ (host.processor->freezeState.load(), 0);
    }
}

TEST (EngineBlockWork, FreezeIsPublishedForThePageAndClearsOnRequest)
{
    Host host;
    host.set (ParamID::diffFreeze, 1.0f);
    host.set (ParamID::diffMode, 0.0f);
    auto& p = *host.processor;

    host.run (0.5, 0.5f);
    EXPECT_EQ (p.freezeState.load(), 2);
    EXPECT_GT (p.freezeFill.load(), 0.1f);
    EXPECT_FLOAT_EQ (p.freezeLengthSeconds.load(), 2.0f); // one bar at 120 bpm

    host.run (2.0, 0.5f);
    EXPECT_EQ (p.freezeState.load(), 3);
    EXPECT_FLOAT_EQ (p.freezeFill.load(), 1.0f);
    EXPECT_GT (p.freezeOverview[100].load(), 0.0f);

    p.freezeClearRequest = true;
    host.run (0.02, 0.0f);
    EXPECT_FALSE (p.freezeClearRequest.load());
    EXPECT_LT (p.freezeState.load(), 3);
    EXPECT_EQ (p.freezeOverview[100].load(), 0.0f);
}

TEST (EngineBlockWork, KeyAndScaleSetTheMaskAndTheVowelPointIsPublished)
{
    Host host;
    host.set (ParamID::harmKey, 9.0f);   // A
    host.set (ParamID::harmScale, 1.0f); // Minor
    host.set (ParamID::harmVowelPos, 30.0f);
    host.set (ParamID::harmVowelDepth, 60.0f);
    host.set (ParamID::harmVowelMotion, 0.0f);
    host.run (0.05, 0.1f);

    auto& p = *host.processor;
    EXPECT_EQ (p.harmMaskKey.load(), 9);
    EXPECT_EQ (p.harmMaskScale.load(), 1);
    const bool aMinor[12] { true, false, true, false, true, true, false, true, false, true, false, true };
    for (int pc = 0; pc < 12; ++pc)
        EXPECT_EQ (p.harmScaleToggles[(size_t) pc].load(), aMinor[pc]) << pc;
    EXPECT_EQ (p.resonatorKeySignature.load(), 9);
    EXPECT_NEAR (p.vowelX.load(), 0.3f, 1.0e-5f);
    EXPECT_NEAR (p.vowelY.load(), 0.6f, 1.0e-5f);
}

TEST (EngineBlockWork, TheVowelCycleIsTheFractionOfTheMotionLapSoFar)
{
    Host host;
    host.set (ParamID::harmVowelMotion, 1.0f); // circle
    host.set (ParamID::harmVowelMotionRate, 100.0f);
    auto& p = *host.processor;

    // At full rate the motion laps 0.8 times a second: 75 blocks of 512 samples are 0.64 laps.
    const double seconds = 75 * 512 / 48000.0;
    host.run (seconds, 0.0f);
    EXPECT_NEAR (p.vowelMotionCycle.load(), 0.8 * seconds, 1.0e-4);

    // The fraction wraps at a whole lap, and a reset starts it again.
    host.run (seconds, 0.0f);
    EXPECT_NEAR (p.vowelMotionCycle.load(), 0.8 * 2.0 * seconds - 1.0, 1.0e-4);
    p.vowelMotionResetRequest = true;
    host.run (512 / 48000.0, 0.0f);
    EXPECT_NEAR (p.vowelMotionCycle.load(), 0.8 * 512 / 48000.0, 1.0e-4);
}
