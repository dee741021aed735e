#pragma once

#include <algorithm>
#include <cmath>

// A value handed over once per block, moved to each new target in a straight line over a fixed
// time, sample by sample; at rest it is the target exactly. The first target after prepare is taken
// at once, and a non-finite one is ignored.
class Ramp
{
public:
    void prepare (double sampleRate, double seconds) noexcept
    {
        length = std::max (1, (int) (seconds * sampleRate));
        left = 0;
        started = false;
    }

    void setTarget (float target) noexcept
    {
        if (! std::isfinite (target) || (started && target == goal))
            return;
        goal = target;
        if (! started)
        {
            value = goal;
            started = true;
            left = 0;
            return;
        }
        step = (goal - value) / (float) length;
        left = length;
    }

    // Where nothing of it is heard: the target at once.
    void jumpTo (float target) noexcept
    {
        if (! std::isfinite (target))
            return;
        value = goal = target;
        started = true;
        left = 0;
    }

    bool isRamping() const noexcept { return left > 0; }

    float next() noexcept
    {
        if (left > 0)
            value = --left == 0 ? goal : value + step;
        return value;
    }

private:
    float value = 0.0f, goal = 0.0f, step = 0.0f;
    int length = 1, left = 0;
    bool started = false;
};
