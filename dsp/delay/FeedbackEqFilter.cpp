#include "dsp/delay/FeedbackEqFilter.h"

#include <algorithm>
#include <cmath>

void FeedbackEqFilter::reset() noexcept
{
    for (auto& band : state)
        for (auto& stage : band)
            stage = {};
}

void FeedbackEqFilter::processSample (const FeedbackEqCoeffSet& coeffs, float& left, float& right) noexcept
{
    float l = left, r = right;

    for (size_t b = 0; b < coeffs.size(); ++b)
    {
        const auto& c = coeffs[b];
        if (! c.enabled)
            continue;

        const int stages = std::clamp (c.stages, 1, FeedbackEq::maxStages);
        for (int s = 0; s < stages; ++s)
        {
            auto& st = state[b][(size_t) s];
            l = processBiquad (c, st[0], l);
            r = processBiquad (c, st[1], r);
        }
    }

    if (! (std::isfinite (l) && std::isfinite (r)))
    {
        reset();
        l = r = 0.0f;
    }

    left = l;
    right = r;
}
