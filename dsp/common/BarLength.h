#pragma once

#include <algorithm>

// One 4/4 bar in samples at the host tempo; a missing tempo, or one of 1 bpm or less, counts as 120.
inline int samplesPerBar (double sampleRate, double bpm) noexcept
{
    const double tempo = bpm > 1.0 ? bpm : 120.0;
    return std::max (1024, (int) (std::max (1.0, sampleRate) * 240.0 / tempo));
}
