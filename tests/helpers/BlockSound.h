#pragma once

#include <cmath>

// What a block of an engine's output sounded like: whether every sample was a finite number, and
// whether it was more than silence.
struct BlockSound
{
    bool finite = true;
    double energy = 0.0;
    int samples = 0;

    void add (float left, float right)
    {
        finite = finite && std::isfinite (left) && std::isfinite (right);
        energy += (double) left * left;
        ++samples;
    }

    // Finite and above -30 dB, as a 0.3 noise through any of the engines' mixes is.
    bool sounds() const { return finite && samples > 0 && energy / samples > 1.0e-3; }
};
