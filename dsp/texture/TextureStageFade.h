#pragma once

#include <algorithm>

// How much of a stage that switches off below a threshold is heard: its output is not its input
// just above the threshold, so crossing it glides between the two over 10 ms instead of stepping.
// At 1 the stage's output is used as it is; at 0 it may stop running.
class TextureStageFade
{
public:
    void prepare (float sampleRate) noexcept { step = 1.0f / std::max (1.0f, sampleRate * 0.01f); }
    void reset() noexcept { level = 0.0f; }

    // The gain for the next sample. Eased at both ends: a straight ramp's corners bend the waveform
    // by as much as a 440 Hz sine does.
    float next (bool on) noexcept
    {
        level = on ? std::min (1.0f, level + step) : std::max (0.0f, level - step);
        return level * level * (3.0f - 2.0f * level);
    }

    bool silent() const noexcept { return level == 0.0f; }
    bool full() const noexcept { return level == 1.0f; }

private:
    float level = 0.0f, step = 1.0f;
};
