#pragma once

#include "dsp/common/RingLanes.h"

#include <algorithm>
#include <vector>

// A stereo delay ring read with linear interpolation between (write - delay) and the sample after
// it, as readRingLinear does. It holds at least the samples asked for, rounded up to a power of
// two, so reads of any delay below the asked size never wrap onto fresh samples. The channels lie
// one after the other, each followed by a copy of its first sample, so the two samples of a read
// always sit side by side. Samples travel in lanes 0 (left) and 1 (right) of a Float4.
class TextureRing
{
public:
    void setSize (int minimumSize)
    {
        int size = 1;
        while (size < minimumSize)
            size <<= 1;
        data.assign ((size_t) (2 * size + 2), 0.0f);
        mask = size - 1;
        writeIndex = 0;
    }

    void clear() noexcept
    {
        std::fill (data.begin(), data.end(), 0.0f);
        writeIndex = 0;
    }

    void write (Float4 frame) noexcept
    {
        float* left = data.data();
        float* right = left + mask + 2;
        left[writeIndex] = frame.first();
        right[writeIndex] = frame.second();
        if (writeIndex == 0)
        {
            left[mask + 1] = left[0];
            right[mask + 1] = right[0];
        }
    }

    void advance() noexcept { writeIndex = (writeIndex + 1) & mask; }

    // Both channels at delay samples, 0 .. size - 1.
    Float4 read (float delay) const noexcept
    {
        // Ordered so that a NaN delay (a poisoned control, before the engine's block check resets it)
        // reads at 0 rather than converting NaN to an int.
        delay = std::min (std::max (0.0f, delay), (float) mask);
        const int whole = (int) delay;
        const float t = 1.0f - (delay - (float) whole);
        const int i = (writeIndex - whole - 1) & mask;
        const float* left = data.data();
        Float4 a, b;
        loadPairs (left + i, left + mask + 2 + i, a, b);
        return a + (b - a) * Float4::fill (t);
    }

    // Four reads of each channel, each channel at its own four delays.
    void read (Float4 delaysL, Float4 delaysR, Float4& outL, Float4& outR) const noexcept
    {
        // Four reads of one ring: the lanes' rings all lie at the same place.
        const float* left = data.data();
        outL = readRingLanes (left, 0, mask, writeIndex, delaysL);
        outR = readRingLanes (left + mask + 2, 0, mask, writeIndex, delaysR);
    }

private:

    std::vector<float> data { 0.0f, 0.0f, 0.0f, 0.0f };
    int mask = 0, writeIndex = 0;
};
