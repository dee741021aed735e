/*
 * Looks up the four captions of a motion style in a fixed table.
 */
#include "ui/library/MotionStyleCaptions.h"

#include <juce_core/juce_core.h>

std::array<const char*, 4> motionStyleCaptions (int styleIndex) noexcept
{
    static constexpr std::array<std::array<const char*, 4>, 4> captions { {
        { "FLOW", "DAMPING", "SPREAD", "DENSITY" },
        { "CUTOFF", "RES", "SPEED", "DEPTH" },
        { "RANGE", "RATE", "SPEED", "SMEAR" },
        { "SPEED", "WIDTH", "TILT", "DEPTH" },
    } };
    // Index -1 reads the first row and 7 the last.
    return captions[(size_t) juce::jlimit (0, 3, styleIndex)];
}
