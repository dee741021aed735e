#include "helpers/FloatBits.h"
#include "helpers/OfflineRender.h"
#include "processor/ParameterIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

// The frame runs engines over stretches of samples and the engines take lane paths on long runs;
// a host that sends one sample at a time must hear exactly the same thing, bit for bit.
namespace
{
struct BlockSizeRender
{
    std::vector<float> left, right;
};

BlockSizeRender renderAllEngines (int blockSize, bool chop, int length)
{
    auto processor = std::make_unique<QuarnelleAudioProcessor>();
    OfflineRender::HostTransport transport;
    OfflineRender::prepare (*processor, transport, 48000.0, blockSize);
    for (const char* id : { ParamID::bypassDelay, ParamID::bypassDiffusion, ParamID::bypassTexture,
                            ParamID::bypassHarmonic, ParamID::bypassMood })
        OfflineRender::setParameter (*processor, id, 0.0f);
    // The delay's pitch-bend walk is the one thing meant to run per block (its bends start at block
    // boundaries), so it stays off here.
    OfflineRender::setParameter (*processor, ParamID::driftMode, 0.0f);
    OfflineRender::setParameter (*processor, ParamID::moodMode, chop ? 1.0f : 0.0f);
    OfflineRender::setParameter (*processor, ParamID::harmMix, 40.0f);
    OfflineRender::setParameter (*processor, ParamID::texWidenRate, 100.0f * 3.0f / 7.0f);
    OfflineRender::setParameter (*processor, ParamID::harmVowelDepth, 60.0f);
    // Away from the defaults where those leave a path idle.
    OfflineRender::setParameter (*processor, ParamID::delayMode, 2.0f);
    OfflineRender::setParameter (*processor, ParamID::harmTexture, 3.0f);
    OfflineRender::setParameter (*processor, ParamID::harmShimmer, 30.0f);
    OfflineRender::setParameter (*processor, ParamID::harmDensity, 40.0f);
    OfflineRender::setParameter (*processor, ParamID::harmMovement, 30.0f);
    OfflineRender::setParameter (*processor, ParamID::chopBlend, 60.0f);
    OfflineRender::setParameter (*processor, ParamID::chopGrain, 50.0f);

    BlockSizeRender out;
    juce::Random noise (3);
    juce::MidiBuffer midi;
    juce::AudioBuffer<float> buffer (2, blockSize);
    for (int start = 0; start < length; start += blockSize)
    {
        const int n = std::min (blockSize, length - start);
        buffer.setSize (2, n, false, false, true);
        OfflineRender::fillSignal (buffer, OfflineRender::Signal::Sine, start, 48000.0, 330.0f, 0.3f, noise);
        for (int i = 0; i < n; ++i)
            buffer.addSample (0, i, 0.05f * (noise.nextFloat() * 2.0f - 1.0f));
        processor->processBlock (buffer, midi);
        transport.advance (n);
        for (int i = 0; i < n; ++i)
        {
            out.left.push_back (buffer.getSample (0, i));
            out.right.push_back (buffer.getSample (1, i));
        }
    }
    return out;
}
} // namespace

TEST (BlockSizeRender, OneSampleBlocksSoundExactlyLike512SampleBlocks)
{
    constexpr int length = 2 * 48000;
    for (const bool chop : { false, true })
    {
        const auto whole = renderAllEngines (512, chop, length);
        const auto single = renderAllEngines (1, chop, length);
        int firstDifference = -1;
        for (int n = 0; n < length && firstDifference < 0; ++n)
            if (floatBits (whole.left[(size_t) n]) != floatBits (single.left[(size_t) n])
                || floatBits (whole.right[(size_t) n]) != floatBits (single.right[(size_t) n]))
                firstDifference = n;
        EXPECT_EQ (firstDifference, -1) << (chop ? "CHOP" : "MOOD");

        float peak = 0.0f;
        for (const float v : whole.left)
            peak = std::max (peak, std::abs (v));
        EXPECT_GT (peak, 0.01f) << "the render should not be silent";
    }
}

