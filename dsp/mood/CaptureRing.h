#pragma once

#include "processor/Relaxed.h"

#include <algorithm>
#include <cmath>

// The mood engine's record of its recent input, 192000 samples per channel. The storage is the
// processor's published ring (the chop view draws from it), so cells are relaxed atomics.
class CaptureRing
{
public:
    static constexpr int size = 192000;

    void attach (Relaxed<float>* leftCells, Relaxed<float>* rightCells) noexcept
    {
        left = leftCells;
        right = rightCells;
    }
    bool isAttached() const noexcept { return left != nullptr && right != nullptr; }

    void clear() noexcept
    {
        if (! isAttached())
            return;
        for (int i = 0; i < size; ++i)
        {
            left[i].store (0.0f);
            right[i].store (0.0f);
        }
        writeIndex = 0;
    }

    void write (float l, float r) noexcept
    {
        left[writeIndex].store (l);
        right[writeIndex].store (r);
        if (++writeIndex >= size)
            writeIndex = 0;
    }

    int getWriteIndex() const noexcept { return writeIndex; }

    // Linear interpolation at any position; the position is wrapped into the ring first.
    void readInterpolated (double position, float& l, float& r) const noexcept
    {
        double p = std::fmod (position, (double) size);
        if (p < 0.0)
            p += size;
        int i = (int) p;
        if (i >= size)
            i = 0;
        const float f = (float) (p - i);
        const int j = i + 1 < size ? i + 1 : 0;
        const float l0 = left[i].load(), r0 = right[i].load();
        l = l0 + (left[j].load() - l0) * f;
        r = r0 + (right[j].load() - r0) * f;
    }

    // Linear interpolation at a position already inside 0 .. size (the grains' fast path).
    void readInRange (double position, float& l, float& r) const noexcept
    {
        int i = (int) position;
        const float f = (float) (position - i);
        if (i >= size)
            i -= size;
        const int j = i + 1 < size ? i + 1 : 0;
        const float l0 = left[i].load(), r0 = right[i].load();
        l = l0 + (left[j].load() - l0) * f;
        r = r0 + (right[j].load() - r0) * f;
    }

    // The newest n samples, oldest first (n is limited to the ring).
    void copyLatest (int n, float* destL, float* destR) const noexcept
    {
        n = std::clamp (n, 0, size);
        int i = writeIndex - n;
        if (i < 0)
            i += size;
        for (int k = 0; k < n; ++k)
        {
            destL[k] = left[i].load();
            destR[k] = right[i].load();
            if (++i >= size)
                i = 0;
        }
    }

private:
    Relaxed<float>* left = nullptr;
    Relaxed<float>* right = nullptr;
    int writeIndex = 0;
};
