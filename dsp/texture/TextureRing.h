#pragma once

#include "dsp/common/RingRead.h"

#include <algorithm>
#include <vector>

// A mono delay ring with linear interpolation between (write - delay) and the sample after it. The
// ring is at least the size asked for, rounded up to a power of two, so reads of any delay below
// the asked size never wrap onto fresh samples.
class TextureRing
{
public:
    void setSize (int minimumSize)
    {
        int size = 1;
        while (size < minimumSize)
            size <<= 1;
        data.assign ((size_t) size, 0.0f);
        mask = size - 1;
        writeIndex = 0;
    }

    void clear() noexcept
    {
        std::fill (data.begin(), data.end(), 0.0f);
        writeIndex = 0;
    }

    void write (float x) noexcept { data[(size_t) writeIndex] = x; }
    void advance() noexcept { writeIndex = (writeIndex + 1) & mask; }

    // delay in samples, 0 .. size - 1.
    float read (float delay) const noexcept { return readRingLinear (data.data(), mask, writeIndex, delay); }

private:
    std::vector<float> data { 0.0f };
    int mask = 0, writeIndex = 0;
};
