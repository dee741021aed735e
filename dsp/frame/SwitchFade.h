#pragma once

#include <algorithm>

// The gain of a switch between what passes by (0) and what is switched in (1). Turning the switch
// moves the gain over a few milliseconds on an S-shaped curve, so that neither its start, its end
// nor its slope leaves a step in the waveform; in between blocks it only counts samples.
class SwitchFade
{
public:
    static constexpr double rampSeconds = 0.01;

    void prepare (double sampleRate) noexcept
    {
        length = std::max (1, (int) (rampSeconds * sampleRate));
        position = on ? length : 0;
    }

    // Where the switch stands from the start, without a ramp.
    void snap (bool switchedOn) noexcept
    {
        on = switchedOn;
        position = on ? length : 0;
    }

    void set (bool switchedOn) noexcept { on = switchedOn; }

    bool isOn() const noexcept { return on; }
    // Off, and the ramp down is over: what it switches need not run.
    bool isSilent() const noexcept { return ! on && position == 0; }
    // The gain stands at 0 or 1 as the switch says.
    bool isSettled() const noexcept { return position == (on ? length : 0); }

    // The gain of the next sample, the switch set first; at once where it stands settled.
    float next (bool switchedOn) noexcept
    {
        on = switchedOn;
        if (isSettled())
            return on ? 1.0f : 0.0f;
        float gain;
        fill (&gain, 1);
        return gain;
    }

    // The gains of the next n samples.
    void fill (float* gains, int n) noexcept
    {
        const int step = on ? 1 : -1;
        const float scale = 1.0f / (float) length;
        for (int k = 0; k < n; ++k)
        {
            position = std::clamp (position + step, 0, length);
            const float x = (float) position * scale;
            gains[k] = x * x * (3.0f - 2.0f * x);
        }
    }

private:
    int length = 1, position = 1;
    bool on = true;
};
