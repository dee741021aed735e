/*
 * Hashes by keeping the fraction of a scaled sine, and eases between the hashes of neighbouring
 * integers with a smoothstep weight.
 */
#include "ui/pages/diffusion/FieldNoise.h"

#include <cmath>

double hash1D (double x) noexcept
{
    const auto v = std::sin (x) * 43758.547;
    return v - std::floor (v);
}

double valueNoise1D (double x) noexcept
{
    const auto i = std::floor (x);
    const auto f = x - i;
    const auto w = f * f * (3.0 - 2.0 * f);
    const auto a = hash1D (i);
    return a + (hash1D (i + 1.0) - a) * w;
}
