/*
 * Measures each paint's step from the last finite time; a NaN or infinite time gives 0 and is not
 * stored.
 */
#include "ui/pages/diffusion/FieldFrameClock.h"

#include <cmath>

float FieldFrameClock::advance (double nowSeconds) noexcept
{
    if (! std::isfinite (nowSeconds))
        return 0.0f;

    const auto step = started ? (float) (nowSeconds - lastSeconds) : firstStep;
    lastSeconds = nowSeconds;
    started = true;
    return step > 0.0f ? std::min (step, maxStep) : 0.0f;
}
