#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <array>
#include <cmath>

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
    globalMix, outputGain, spare2, spare3, spare4,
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

    // Ignored when approximately equal to the present target (juce::SmoothedValue's rule), and when
    // not finite: the smoother would give NaN for its whole ramp.
    void setTarget (int index, float target) noexcept
    {
        if (std::isfinite (target))
            smoothers[(size_t) index].setTargetValue (target);
    }

    // Lands a smoother on its value at once: the first block after a prepare starts where the
    // knob stands.
    void jumpTo (int index, float value) noexcept
    {
        if (! std::isfinite (value))
            return;
        smoothers[(size_t) index].setCurrentAndTargetValue (value);
        if (index < Smooth::firstHarmonic)
            run[(size_t) index].fill (value);
    }

    // The same, onto the target just set.
    void landOnTarget (int index) noexcept { jumpTo (index, smoothers[(size_t) index].getTargetValue()); }

    // After the block's targets are set: only the smoothers that are ramping need work per sample.
    void beginBlock() noexcept;

    // The frame runs each engine over a stretch of up to runLength samples in turn, so it takes
    // that many samples of every smoother at once; at() reads sample k of the stretch. Only the
    // ramping smoothers are stepped: the others' rows already hold their value.
    static constexpr int runLength = 64;
    void advanceRun (int n) noexcept
    {
        // A smoother that settled in the last run still has that run's ramp at the head of its row.
        for (int i = 0; i < settledCount; ++i)
        {
            auto& row = run[(size_t) settled[(size_t) i]];
            row.fill (row[runLength - 1]);
        }
        settledCount = 0;

        for (int r = 0; r < rampingCount;)
        {
            const int index = ramping[(size_t) r];
            auto& s = smoothers[(size_t) index];
            float* row = run[(size_t) index].data();
            bool stopped = false;
            for (int k = 0; k < n; ++k)
            {
                row[k] = s.getNextValue();
                if (! s.isSmoothing())
                {
                    std::fill (row + k + 1, row + runLength, row[k]);
                    stopped = true;
                    break;
                }
            }
            if (stopped)
            {
                settled[(size_t) settledCount++] = index;
                ramping[(size_t) r] = ramping[(size_t) --rampingCount];
            }
            else
                ++r;
        }
    }
    float at (int index, int k) const noexcept { return run[(size_t) index][(size_t) k]; }
    const float* row (int index) const noexcept { return run[(size_t) index].data(); }

    // The harmonic engine advances its own smoothers.
    juce::SmoothedValue<float>& harmonic (int index) noexcept { return smoothers[(size_t) index]; }

private:
    std::array<juce::SmoothedValue<float>, Smooth::count> smoothers;
    std::array<int, Smooth::firstHarmonic> ramping {}, settled {};
    std::array<std::array<float, runLength>, Smooth::firstHarmonic> run {};
    int rampingCount = 0, settledCount = 0;
};
