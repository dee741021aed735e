#include "dsp/analysis/KeyDetector.h"
#include "helpers/OfflineRender.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace
{
constexpr double detectRate = 44100.0;
constexpr int detectBlock = 512;

// A held chord of MIDI notes, each with a few decaying harmonics as an instrument would have.
std::function<float (int64_t)> chord (std::vector<int> notes)
{
    return [notes] (int64_t n)
    {
        double sum = 0.0;
        for (int note : notes)
        {
            const double f = 440.0 * std::pow (2.0, (note - 69) / 12.0);
            for (int h = 1; h <= 4; ++h)
                sum += std::sin (juce::MathConstants<double>::twoPi * f * h * (double) n / detectRate) / (h * h);
        }
        return (float) (0.06 * sum);
    };
}

struct Detection
{
    bool finished = false;
    int64_t samples = 0; // input fed when the request was served
    float progress = 0.0f;
};

// Feeds the signal through the processor with a pending request until it is served or time runs out.
Detection runDetection (QuarnelleAudioProcessor& processor, const std::function<float (int64_t)>& signal, double seconds)
{
    juce::MidiBuffer midi;
    juce::AudioBuffer<float> block (2, detectBlock);
    Detection d;
    for (int64_t start = 0; start < (int64_t) (seconds * detectRate); start += detectBlock)
    {
        for (int i = 0; i < detectBlock; ++i)
            block.setSample (0, i, signal (start + i));
        block.copyFrom (1, 0, block, 0, 0, detectBlock);
        processor.processBlock (block, midi);
        d.progress = processor.keyDetectProgress.load();
        if (! processor.keyDetectRequest.load())
        {
            d.finished = true;
            d.samples = start + detectBlock;
            return d;
        }
    }
    return d;
}

std::unique_ptr<QuarnelleAudioProcessor> preparedProcessor (OfflineRender::HostTransport& transport)
{
    auto processor = std::make_unique<QuarnelleAudioProcessor>();
    OfflineRender::prepare (*processor, transport, detectRate, detectBlock);
    processor->keyDetectNoResult = false;
    processor->keyDetectRequest = true;
    return processor;
}
} // namespace

TEST (KeyDetection, ChordsAreFoundAtTheSecondCheck)
{
    const struct { const char* name; std::vector<int> notes; int key, mode; } cases[] = {
        { "C major", { 36, 48, 52, 55, 60, 64, 67 }, 0, 0 },
        { "A minor", { 45, 57, 60, 64, 69, 72, 76 }, 9, 1 },
    };
    // The first check comes once 2.5 s have been heard, the second 0.5 s later; a stable result
    // needs both, so it is published with the block that crosses 3 s.
    const int64_t earliest = (int64_t) (2.5 * detectRate) + (int64_t) (0.5 * detectRate);

    for (const auto& c : cases)
    {
        OfflineRender::HostTransport transport;
        auto processor = preparedProcessor (transport);
        const auto d = runDetection (*processor, chord (c.notes), 21.0);

        ASSERT_TRUE (d.finished) << c.name;
        EXPECT_GE (d.samples, earliest) << c.name;
        EXPECT_LE (d.samples, earliest + 2 * detectBlock) << c.name;
        EXPECT_EQ (processor->detectedKey.load(), c.key) << c.name;
        EXPECT_EQ (processor->detectedMode.load(), c.mode) << c.name;
        EXPECT_GE (processor->detectedScore.load(), 0.6f) << c.name;
        EXPECT_LE (processor->detectedScore.load(), 1.0f) << c.name;
        EXPECT_FALSE (processor->keyDetectNoResult.load()) << c.name;
        EXPECT_GT (d.progress, 0.9f) << c.name;
    }
}

TEST (KeyDetection, SilenceNeverFinishes)
{
    OfflineRender::HostTransport transport;
    auto processor = preparedProcessor (transport);
    const auto d = runDetection (*processor, [] (int64_t) { return 0.0f; }, 22.0);

    EXPECT_FALSE (d.finished);
    EXPECT_TRUE (processor->keyDetectRequest.load());
    EXPECT_EQ (d.progress, 0.0f);
    EXPECT_EQ (processor->detectedKey.load(), -1);
    EXPECT_FALSE (processor->keyDetectNoResult.load());
}

TEST (KeyDetection, ClearingTheRequestCancelsAndANewOneStartsOver)
{
    OfflineRender::HostTransport transport;
    auto processor = preparedProcessor (transport);
    const auto cMajor = chord ({ 48, 52, 55 });

    auto d = runDetection (*processor, cMajor, 2.0);
    ASSERT_FALSE (d.finished);
    EXPECT_GT (d.progress, 0.5f);

    processor->keyDetectRequest = false;
    runDetection (*processor, cMajor, 2.0);
    EXPECT_EQ (processor->detectedKey.load(), -1);

    // Had the old analysis carried on, this second request would finish within a second.
    processor->keyDetectRequest = true;
    d = runDetection (*processor, cMajor, 2.0);
    EXPECT_FALSE (d.finished);
    EXPECT_LT (d.progress, 0.75f);
}

// The detector alone, where the input can hold values a host would not pass through the engines.
TEST (KeyDetection, NonFiniteInputIsIgnoredLikeSilence)
{
    KeyDetector detector;
    detector.prepare (detectRate);
    detector.start();

    const auto cMajor = chord ({ 36, 48, 52, 55, 60, 64, 67 });
    std::vector<float> samples (detectBlock);
    int key = -1, mode = -1;
    float score = 0.0f;
    bool found = false, finished = false;
    for (int64_t start = 0; start < (int64_t) (21 * detectRate) && ! finished; start += detectBlock)
    {
        const bool broken = start / detectBlock == 10;
        for (int i = 0; i < detectBlock; ++i)
            samples[(size_t) i] = broken ? (i % 2 == 0 ? std::numeric_limits<float>::quiet_NaN()
                                                       : std::numeric_limits<float>::infinity())
                                         : cMajor (start + i);
        const float* channels[] = { samples.data() };
        detector.analyseBlock (channels, 1, detectBlock);
        finished = detector.detect (key, mode, score, found);
    }

    ASSERT_TRUE (finished);
    EXPECT_TRUE (found);
    EXPECT_EQ (key, 0);
    EXPECT_EQ (mode, 0);
    EXPECT_TRUE (std::isfinite (score));
}

TEST (KeyDetection, FinishesAtTheLimitWhenNoStableAnswerComes)
{
    // Noise has no key worth a confident answer: the detector keeps listening up to its 20 s limit
    // and then finishes, with or without a candidate.
    KeyDetector detector;
    detector.prepare (detectRate);
    detector.start();

    std::vector<float> samples (detectBlock);
    juce::Random random (11);
    int key = -1, mode = -1;
    float score = 0.0f;
    bool found = false, finished = false;
    int64_t fed = 0;
    for (; fed < (int64_t) (25 * detectRate) && ! finished; fed += detectBlock)
    {
        for (auto& s : samples)
            s = 0.2f * (random.nextFloat() * 2.0f - 1.0f);
        const float* channels[] = { samples.data() };
        detector.analyseBlock (channels, 1, detectBlock);
        finished = detector.detect (key, mode, score, found);
    }

    ASSERT_TRUE (finished);
    // Checks come every 0.5 s of heard input, so the limit is noticed at the first check past it.
    EXPECT_GE (fed, (int64_t) (20 * detectRate));
    EXPECT_LE (fed, (int64_t) (20.5 * detectRate) + detectBlock);
    EXPECT_FLOAT_EQ (detector.progress(), 1.0f);
}
