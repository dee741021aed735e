#pragma once

#include <algorithm>

// A stage that is switched on and off by a threshold (or swapped for another) fades over a few
// milliseconds rather than stepping: it keeps running while it fades out, so that the sound lands on
// the stage's input. Fully in, the stage's own output passes untouched.
class StageFade
{
public:
    void prepare (double sampleRate, double seconds) noexcept
    {
        step = (float) (1.0 / std::max (1.0, sampleRate * seconds));
    }

    void snap (bool wanted) noexcept { level = wanted ? 1.0f : 0.0f; }

    // One sample towards wanted; whether the stage has to run for it.
    bool advance (bool wanted) noexcept
    {
        level = wanted ? std::min (1.0f, level + step) : std::max (0.0f, level - step);
        return wanted || level > 0.0f;
    }

    bool isFull() const noexcept { return level >= 1.0f; }
    bool isSilent() const noexcept { return level <= 0.0f; }
    float blend (float input, float output) const noexcept { return level >= 1.0f ? output : input + (output - input) * level; }

private:
    float step = 1.0f / 480.0f, level = 0.0f;
};
