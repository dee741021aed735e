#include "dsp/delay/FeedbackEqFilter.h"

#include <algorithm>
#include <cmath>

void FeedbackEqFilter::reset() noexcept
{
    for (auto& band : state)
        for (auto& stage : band)
            stage = {};
}

void FeedbackEqFilter::planBlock (const FeedbackEqCoeffSet& coeffs) noexcept
{
    // A band whose zeros cancel its poles exactly (every flat band at the usual rates), with all of
    // its state at zero, turns a finite x into exactly x and leaves the state at zero, so it stays
    // that way while skipped. A non-finite x fails the check at the end either way.
    for (size_t b = 0; b < coeffs.size(); ++b)
    {
        const auto& c = coeffs[b];
        bool atRest = c.b0 == 1.0f && c.b1 == c.a1 && c.b2 == c.a2;
        for (const auto& stage : state[b])
            for (const auto& channel : stage)
                atRest = atRest && channel.s1 == 0.0f && channel.s2 == 0.0f;
        skip[b] = atRest;
    }
}

void FeedbackEqFilter::processSample (const FeedbackEqCoeffSet& coeffs, float& left, float& right) noexcept
{
    float l = left, r = right;

    for (size_t b = 0; b < coeffs.size(); ++b)
    {
        const auto& c = coeffs[b];
        if (! c.enabled || skip[b])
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
