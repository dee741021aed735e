// Serving the harmonic page's key-detection request, once per block before the engines run. The
// request stays set until a result (or no result) is published; the editor clears it to cancel.
#include "processor/QuarnelleAudioProcessor.h"

#include <algorithm>

void QuarnelleAudioProcessor::serveKeyDetection (const juce::AudioBuffer<float>& buffer) noexcept
{
    auto& detector = engines.keyDetector;
    if (! keyDetectRequest.load())
    {
        detector.stop();
        return;
    }

    if (! detector.isActive())
        detector.start();
    const int channels = std::min ({ 2, getTotalNumInputChannels(), buffer.getNumChannels() });
    detector.analyseBlock (buffer.getArrayOfReadPointers(), channels, buffer.getNumSamples());
    keyDetectProgress = detector.progress();

    int key = 0, mode = 0;
    float score = 0.0f;
    bool found = false;
    if (! detector.detect (key, mode, score, found))
        return;

    if (found)
    {
        detectedMode = mode;
        detectedScore = score;
        detectedKey = key;
    }
    else
    {
        keyDetectNoResult = true;
    }
    detector.stop();
    keyDetectRequest = false;
}
