#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

// The largest |second difference| of x over samples from .. to-1: how sharply the waveform bends
// there. A click bends it far harder than the sound around it does.
inline float worstBend (const std::vector<float>& x, size_t from, size_t to)
{
    float worst = 0.0f;
    for (size_t n = std::max<size_t> (from, 1); n + 1 < std::min (to + 1, x.size()); ++n)
        worst = std::max (worst, std::abs (x[n + 1] - 2.0f * x[n] + x[n - 1]));
    return worst;
}
