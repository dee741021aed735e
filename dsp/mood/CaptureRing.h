#pragma once

#include "dsp/common/ReferenceRate.h"
#include "dsp/common/Relaxed.h"

#include <algorithm>
#include <cmath>

// The mood engine's record of its recent input, four seconds per channel at the rate in use (more
// below 48 kHz). The storage is the processor's published ring (the chop view draws from it), so
// cells are relaxed atomics; it is laid out once, long enough for the highest rate, and a prepare
// takes as much of it as four seconds need, so that the view never reads past what it was handed.
class CaptureRing
{
public:
    // Four seconds at 48 kHz, and at the highest rate the storage is laid out for (192 kHz).
    static constexpr int samplesAt48k = 192000;
    static constexpr int maxSize = 4 * samplesAt48k;

    // Never fewer samples than at 48 kHz: the grains' reach is counted in samples, and at the lower
    // rates the ring then holds a little more than four seconds.
    static int sizeFor (double sampleRate) noexcept
    {
        return std::clamp (referenceRate::samples (samplesAt48k, sampleRate), samplesAt48k, maxSize);
    }

    // cells: how many the storage holds on either side.
    void attach (Relaxed<float>* leftCells, Relaxed<float>* rightCells, int cells) noexcept
    {
        left = leftCells;
        right = rightCells;
        capacity = std::max (0, cells);
        length = std::max (1, std::min (length, capacity));
    }
    // Takes four seconds of the storage (or all it has) and empties them.
    void prepare (double sampleRate) noexcept
    {
        length = std::max (1, std::min (sizeFor (sampleRate), capacity));
        clear();
    }
    int size() const noexcept { return length; }

    bool isAttached() const noexcept { return left != nullptr && right != nullptr; }

    void clear() noexcept
    {
        if (! isAttached())
            return;
        for (int i = 0; i < length; ++i)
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
        if (++writeIndex >= length)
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
        n = std::clamp (n, 0, length);
        int start = writeIndex - n;
        if (start < 0)
            start += length;
        const int first = std::min (n, length - start);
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
    int capacity = 0, length = samplesAt48k, writeIndex = 0;
};
