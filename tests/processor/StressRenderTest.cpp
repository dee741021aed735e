/*
 * Feeds noise, impulses and, in some cases, NaN and infinity through the processor while its
 * settings jump at random, and checks that each output sample is finite and within ±4. Each case
 * prepares a new processor at its own sample rate and block size, then loops: change settings when
 * due, fill a block, process it in place, check it and advance the transport. One seeded generator
 * drives everything, so a failure can be repeated.
 */
#include "helpers/OfflineRender.h"
#include "processor/ParameterIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>

namespace
{
// Fisher-Yates shuffle: each step swaps position i with one from 0 to i, so every index from 0 to
// N - 1 appears exactly once. N must be at least 1, because N - 1 is unsigned.
template <size_t N>
std::array<int, N> randomPermutation (juce::Random& random)
{
    std::array<int, N> order {};
    std::iota (order.begin(), order.end(), 0);
    for (size_t i = N - 1; i > 0; --i)
        std::swap (order[i], order[(size_t) random.nextInt ((int) i + 1)]);
    return order;
}

// Every parameter, the orders, the chain, the THERMAE section and the EQ bands at random.
void randomise (QuarnelleAudioProcessor& p, juce::Random& random)
{
    for (auto* parameter : p.getParameters())
        parameter->setValueNotifyingHost (random.nextFloat());
    // Must follow the loop above, which gives bypass a random value too.
    OfflineRender::setParameter (p, ParamID::bypass, 0.0f);

    p.engineOrder.store (randomPermutation<5> (random));
    p.delayChainOrder.store (randomPermutation<6> (random));
    for (auto& b : p.delayStageBypass)
        b = random.nextFloat() < 0.3f;
    for (auto& v : p.thermae.floats)
        v = random.nextFloat();
    for (auto& v : p.thermae.ints)
        v = random.nextInt (4);
    p.thermaeRunState = random.nextInt (2);
    for (auto& band : p.feedbackEq)
    {
        // Reaches past half the sample rate in several cases: at 8000 Hz that limit is 4000.
        band.frequency = random.nextFloat() * 30000.0f;
        band.gainDb = random.nextFloat() * 60.0f - 30.0f;
        band.q = random.nextFloat() * 15.0f;
        // Whole numbers from -1 to 6.
        band.type = (float) (random.nextInt (8) - 1);
        band.enabled = random.nextFloat() < 0.7f ? 1.0f : 0.0f;
    }
    // Raised only after all bands are written, so a new version goes with finished settings.
    p.feedbackEqVersion++;
}

float nextInput (juce::Random& random, bool withNonFinite)
{
    const float r = random.nextFloat();
    // One draw picks the kind of sample: 0.2 % impulses, then 0.05 % non-finite if allowed,
    // otherwise noise within ±0.8.
    if (r < 0.002f)
        return (random.nextBool() ? 1.0f : -1.0f) * (1.0f + 9.0f * random.nextFloat()); // impulse up to 10
    if (withNonFinite && r < 0.0025f)
        return random.nextBool() ? std::numeric_limits<float>::quiet_NaN() : std::numeric_limits<float>::infinity();
    return random.nextFloat() * 1.6f - 0.8f;
}
} // namespace

TEST (StressRender, RandomSettingsStayFiniteAndWithinFour)
{
    const struct { double rate; int blockSize; bool nonFinite; } cases[] = {
        { 44100.0, 1, false },  { 48000.0, 4096, false }, { 96000.0, 333, true },
        { 192000.0, 4096, false }, { 8000.0, 64, true },  { 22050.0, 0, false }, // 0: random sizes
    };

    // Shared by all cases, so adding or reordering cases changes the random values of those after
    // them.
    juce::Random random (2024);
    for (const auto& c : cases)
    {
        auto processor = std::make_unique<QuarnelleAudioProcessor>();
        OfflineRender::HostTransport transport;
        transport.bpm = 40.0 + random.nextFloat() * 200.0;
        const int maxBlock = c.blockSize > 0 ? c.blockSize : 2048;
        OfflineRender::prepare (*processor, transport, c.rate, maxBlock);
        juce::MidiBuffer midi;
        juce::AudioBuffer<float> block (2, maxBlock);

        const int total = (int) (c.rate * 1.5);
        int done = 0, nextRandomise = 0;
        while (done < total)
        {
            if (done >= nextRandomise)
            {
                randomise (*processor, random);
                // Due times are checked only between blocks. At 8000 Hz with blocks of 64, the
                // change due at sample 2000 happens at 2048, and the next is due at 4048.
                nextRandomise = done + (int) (c.rate * 0.25);
            }
            const int length = c.blockSize > 0 ? c.blockSize : 1 + random.nextInt (maxBlock);
            // Refers to the memory of block without copying, so the processor sees exactly length
            // samples, even when that is below the prepared maximum.
            juce::AudioBuffer<float> view (block.getArrayOfWritePointers(), 2, 0, length);
            for (int n = 0; n < length; ++n)
            {
                view.setSample (0, n, nextInput (random, c.nonFinite));
                view.setSample (1, n, nextInput (random, c.nonFinite));
            }
            processor->processBlock (view, midi);
            for (int ch = 0; ch < 2; ++ch)
                for (int n = 0; n < length; ++n)
                {
                    const float y = view.getSample (ch, n);
                    ASSERT_TRUE (std::isfinite (y) && std::abs (y) <= 4.0f)
                        << c.rate << " Hz, block " << c.blockSize << ", sample " << done + n << ": " << y;
                }
            // Advanced by the length just rendered, so the transport position matches the start of
            // the next block.
            transport.advance (length);
            done += length;
        }
    }
}
