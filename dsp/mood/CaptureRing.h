#pragma once

#include "dsp/common/Relaxed.h"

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

    // Four cells and their neighbours at once, for four grains (the grains' reads are in range).
    template <typename Indices, typename Values>
    void gather (Indices i, Indices j, Values& l0, Values& l1, Values& r0, Values& r1) const noexcept
    {
        l0 = Values::set (left[i[0]].load(), left[i[1]].load(), left[i[2]].load(), left[i[3]].load());
        l1 = Values::set (left[j[0]].load(), left[j[1]].load(), left[j[2]].load(), left[j[3]].load());
        r0 = Values::set (right[i[0]].load(), right[i[1]].load(), right[i[2]].load(), right[i[3]].load());
        r1 = Values::set (right[j[0]].load(), right[j[1]].load(), right[j[2]].load(), right[j[3]].load());
    }

    // The newest n samples, oldest first (n is limited to the ring). Copied in the two runs on
    // either side of the ring's end, channel by channel, since a bar's worth is large.
    void copyLatest (int n, float* destL, float* destR) const noexcept
    {
        n = std::clamp (n, 0, size);
        int start = writeIndex - n;
        if (start < 0)
            start += size;
        const int first = std::min (n, size - start);
        copyRun (left + start, destL, first);
        copyRun (left, destL + first, n - first);
        copyRun (right + start, destR, first);
        copyRun (right, destR + first, n - first);
    }

private:
    static void copyRun (const Relaxed<float>* from, float* to, int n) noexcept
    {
        for (int k = 0; k < n; ++k)
            to[k] = from[k].load();
    }

    Relaxed<float>* left = nullptr;
    Relaxed<float>* right = nullptr;
    int writeIndex = 0;
};
