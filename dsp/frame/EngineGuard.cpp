#include "dsp/frame/EngineGuard.h"

#include <cmath>

void EngineGuard::reset() noexcept
{
    previousL.fill (0.0f);
    previousR.fill (0.0f);
    averageL.fill (0.1f);
    averageR.fill (0.1f);
}

EngineGuard::Verdict EngineGuard::check (int e, float inL, float inR, float& left, float& right) noexcept
{
    Verdict v;
    v.outputL = left;
    v.outputR = right;
    // Written so that NaN fails the magnitude test as well.
    v.invalid = ! (std::abs (left) <= maxMagnitude && std::abs (right) <= maxMagnitude);

    v.jumpL = std::abs (left - previousL[(size_t) e]);
    v.jumpR = std::abs (right - previousR[(size_t) e]);
    const bool jumpedL = v.jumpL > 0.08f && v.jumpL > 4.0f * averageL[(size_t) e];
    const bool jumpedR = v.jumpR > 0.08f && v.jumpR > 4.0f * averageR[(size_t) e];
    v.event = v.invalid || jumpedL || jumpedR;

    if (v.invalid)
    {
        left = inL;
        right = inR;
    }

    // The averages learn from every jump, but a non-finite one would freeze them at NaN.
    if (std::isfinite (v.jumpL))
        averageL[(size_t) e] += (v.jumpL - averageL[(size_t) e]) * 0.001f;
    if (std::isfinite (v.jumpR))
        averageR[(size_t) e] += (v.jumpR - averageR[(size_t) e]) * 0.001f;
    previousL[(size_t) e] = left;
    previousR[(size_t) e] = right;
    return v;
}
