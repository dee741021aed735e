#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <array>

// The frame's per-sample linear smoothers, by index. Order matters only for the table in the .cpp.
namespace Smooth
{
enum Index
{
    delayTime, feedback, delayMix, saturation, ducking,
    diffusionMix,
    texSwell, texWarp, texDarkness, texCharacter, texWidenRate, texFlangManual, texFlangRate, texFlangDepth,
    texFlangRes, texBloomOpen, texBloomShimmer,
    texFixed0, texFixed1, texFixed2, texFixed3,
    textureMix,
    moodClock, moodModify, moodLength, moodWetMix, moodWetTime, moodWetAmount, moodTone, moodFixed,
    spare0, spare1, spare2, spare3, spare4,
    // Advanced by the harmonic engine itself, not by the frame.
    harmDensity, harmTexVolume, harmTexTone, harmMovement, harmFixed0, harmDecay, harmFixed1, harmFixed2,
    harmShimmer, harmTone, harmFixed3,
    count
};

constexpr int firstHarmonic = harmDensity;
} // namespace Smooth

// Ramp times and starting values come from one table; prepare lands every smoother on its start.
class FrameSmoothers
{
public:
    struct Setting
    {
        float rampSeconds;
        float startValue;
    };

    static const Setting& setting (int index) noexcept;

    void reset (double sampleRate) noexcept;

    // Ignored when approximately equal to the present target (juce::SmoothedValue's rule).
    void setTarget (int index, float target) noexcept { smoothers[(size_t) index].setTargetValue (target); }

    // After the block's targets are set: only the smoothers that are ramping need work per sample.
    void beginBlock() noexcept;

    // One sample of every smoother the frame owns (all but the harmonic ones).
    void advance() noexcept
    {
        for (int k = 0; k < rampingCount;)
        {
            auto& s = smoothers[(size_t) ramping[(size_t) k]];
            values[(size_t) ramping[(size_t) k]] = s.getNextValue();
            if (s.isSmoothing())
                ++k;
            else
                ramping[(size_t) k] = ramping[(size_t) --rampingCount];
        }
    }

    // The value of the present sample, after advance().
    float operator[] (int index) const noexcept { return values[(size_t) index]; }

    // The frame runs each engine over a stretch of up to runLength samples in turn, so it takes
    // that many samples of every smoother at once; at() reads sample k of the stretch.
    static constexpr int runLength = 64;
    void advanceRun (int n) noexcept
    {
        for (int k = 0; k < n; ++k)
        {
            advance();
            std::copy (values.begin(), values.begin() + Smooth::firstHarmonic, run[(size_t) k].begin());
        }
    }
    float at (int index, int k) const noexcept { return run[(size_t) k][(size_t) index]; }

    // The harmonic engine advances its own smoothers.
    juce::SmoothedValue<float>& harmonic (int index) noexcept { return smoothers[(size_t) index]; }

private:
    std::array<juce::SmoothedValue<float>, Smooth::count> smoothers;
    std::array<float, Smooth::count> values {};
    std::array<int, Smooth::firstHarmonic> ramping {};
    std::array<std::array<float, Smooth::firstHarmonic>, runLength> run {};
    int rampingCount = 0;
};
