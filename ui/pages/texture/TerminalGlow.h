#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <vector>

// The terminal's phosphor glow: the page image laid over itself at eight offsets (left, right, up,
// down and the diagonals) at three distances, 6 px at 0.028, 3 px at 0.06 and 1 px at 0.1, with the
// image itself on top. Built in one sweep into one image drawn once, instead of 25 draws.
// One glow per thread: it keeps the rows it sums between builds.
class TerminalGlow
{
public:
    // A premultiplied ARGB image over its glow, into glowing (same size, reallocated only on a size change).
    void build (const juce::Image& source, juce::Image& glowing);

private:
    // Per distance, the last rows of the scaled bytes summed across (x - d, x, x + d), kept round robin.
    std::vector<std::uint8_t> acrossRows, scaledRow;
    std::vector<std::uint16_t> sums;
};
