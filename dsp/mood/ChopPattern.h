#pragma once

#include "dsp/mood/MoodParameters.h"

#include <array>
#include <cmath>

// The decision hash of the chop slicer: the fractional part of a scaled sine, in float arithmetic
// so that a pattern is the same on every machine that rounds like IEEE floats.
inline float chopHash (float x) noexcept
{
    const float y = std::sin (x) * 43758.546875f;
    return y - std::floor (y);
}

// The volume sweep shapes a user draws per step, x in 0..1.
float sweepShapeValue (int type, float x) noexcept;

// One bar's step pattern: the slice map and the per-step decisions, all drawn from the seed.
struct ChopPattern
{
    static constexpr int maxSteps = ChopBlockParameters::numSteps;

    int steps = 8;
    int hashSeed = 1; // Z = (user seed & 15) + 1
    std::array<int, maxSteps> map {};
    std::array<bool, maxSteps> flip {}, repeat {}, play {}, rearrange {}, grain {}, grainUp {};

    static int stepsForGrid (int grid) noexcept;
    void build (const ChopBlockParameters& p) noexcept;
};
