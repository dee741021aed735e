#include "dsp/common/SteepLowPass.h"

#include <algorithm>
#include <cmath>

void SteepLowPass::design (double corner) noexcept
{
    constexpr double pi = 3.14159265358979323846;
    constexpr double rippleDb = 0.1;
    const double epsilon = std::sqrt (std::pow (10.0, rippleDb / 10.0) - 1.0);
    const double mu = std::asinh (1.0 / epsilon) / order;

    // The analog prototype's poles scaled to the pre-warped corner, then the bilinear transform
    // s = (1 - 1/z) / (1 + 1/z). Each section is w / (s^2 + a s + w): unity at DC.
    const double warped = std::tan (pi * std::clamp (corner, 1.0e-6, 0.49));
    for (int k = 0; k < sections; ++k)
    {
        const double theta = pi * (2 * k + 1) / (2.0 * order);
        const double re = -std::sinh (mu) * std::sin (theta) * warped;
        const double im = std::cosh (mu) * std::cos (theta) * warped;
        const double a = -2.0 * re, w = re * re + im * im;
        const double a0 = 1.0 + a + w;
        auto& c = coefficients[(size_t) k];
        for (int ch = 0; ch < 2; ++ch)
        {
            c.b0[ch] = w / a0;
            c.b1[ch] = 2.0 * w / a0;
            c.a1[ch] = (2.0 * w - 2.0) / a0;
            c.a2[ch] = (1.0 - a + w) / a0;
        }
    }
}
