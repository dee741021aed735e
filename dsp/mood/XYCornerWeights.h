#pragma once

#include <algorithm>
#include <array>

// The chop collage's four corners (DRAG, RATCHET, GHOST, WAH) weighed by where texture and spray put
// the point between them. Shared by the slicer and the page that draws the pad.
struct XYCornerWeights
{
    std::array<float, 4> weights {};
    float c = 0.0f, s = 0.0f; // texture and spray as 0..1
    float largest = 0.0f;
    int largestIndex = 0;     // ties keep the lower index
};

inline XYCornerWeights xyCornerWeights (float texture, float spray) noexcept
{
    XYCornerWeights w;
    w.c = std::clamp ((texture - 15.0f) / 65.0f, 0.0f, 1.0f);
    w.s = std::clamp (spray / 100.0f, 0.0f, 1.0f);
    w.weights = { (1.0f - w.c) * (1.0f - w.s), w.c * (1.0f - w.s), (1.0f - w.c) * w.s, w.c * w.s };
    w.largest = w.weights[0];
    for (int k = 1; k < 4; ++k)
        if (w.weights[(size_t) k] > w.largest)
        {
            w.largest = w.weights[(size_t) k];
            w.largestIndex = k;
        }
    return w;
}
