#pragma once

#include "dsp/common/SCurve.h"

#include <algorithm>

// The gain of a switch between what passes by (0) and what is switched in (1), or from an old sound
// to a new one. Turning it moves the gain over a time set in seconds, the same at every rate: on an
// S-curve, so that neither its start, its end nor its slope leaves a step in the waveform, or on a
// straight line where a stage has always faded that way. Settled, it only counts samples.
class Crossfade
{
public:
    enum class Shape { sCurve, line };

    void prepare (double sampleRate, double seconds, Shape curve = Shape::sCurve) noexcept
    {
        shape = curve;
        length = std::max (1, (int) (seconds * sampleRate));
        scale = 1.0f / (float) length;
        position = on ? length : 0;
    }

    // Where the switch stands from the start, without a fade.
    void snap (bool switchedOn) noexcept
    {
        on = switchedOn;
        position = on ? length : 0;
    }

    void set (bool switchedOn) noexcept { on = switchedOn; }

    bool isOn() const noexcept { return on; }
    // Off, and the fade down is over: what it switches need not run.
    bool isSilent() const noexcept { return ! on && position == 0; }
    // The gain stands at 0 or 1 as the switch says.
    bool isSettled() const noexcept { return position == (on ? length : 0); }
    bool isFull() const noexcept { return position == length; }

    // The gain of the next sample, the switch set first; at once where it stands settled.
    float next (bool switchedOn) noexcept
    {
        on = switchedOn;
        if (isSettled())
            return on ? 1.0f : 0.0f;
        step();
        return gain();
    }

    // The gains of the next n samples.
    void fill (float* gains, int n) noexcept
    {
        for (int k = 0; k < n; ++k)
        {
            step();
            gains[k] = gain();
        }
    }

    // One sample towards wanted; whether what it fades has to run for it.
    bool advance (bool wanted) noexcept
    {
        on = wanted;
        step();
        return on || position > 0;
    }

    // Between a stage's input and its output at the present gain; fully in, the output untouched.
    float blend (float input, float output) const noexcept
    {
        return position == length ? output : input + (output - input) * gain();
    }

private:
    void step() noexcept { position = std::clamp (position + (on ? 1 : -1), 0, length); }

    float gain() const noexcept
    {
        const float x = (float) position * scale;
        return shape == Shape::sCurve ? sCurve (x) : x;
    }

    int length = 1, position = 1;
    float scale = 1.0f;
    bool on = true;
    Shape shape = Shape::sCurve;
};
