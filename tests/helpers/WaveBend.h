#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

struct WaveBend
{
    float bend = 0.0f;
    size_t at = 0;
};

// The largest |second difference| of x over samples from .. to-1, and the first sample that bends
// that hard (from where nothing bends): how sharply the waveform bends there. A click bends it far
// harder than the sound around it does.
inline WaveBend worstBendAt (const std::vector<float>& x, size_t from, size_t to)
{
    WaveBend worst { 0.0f, from };
    for (size_t n = std::max<size_t> (from, 1); n + 1 < std::min (to + 1, x.size()); ++n)
        if (const float bend = std::abs (x[n + 1] - 2.0f * x[n] + x[n - 1]); bend > worst.bend)
            worst = { bend, n };
    return worst;
}

inline float worstBend (const std::vector<float>& x, size_t from, size_t to)
{
    return worstBendAt (x, from, to).bend;
}
