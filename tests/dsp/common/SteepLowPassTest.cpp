/*
 * Measures the low-pass filter's gain by running a cosine through it and taking the peak once the
 * start-up has died away. The test compares that gain at DC, within the passband and beyond the
 * corner, for corners from wide to very narrow.
 */
#include "dsp/common/SteepLowPass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
// Steady-state gain in dB at a frequency (fraction of the rate), on both channels alike.
double steepGainDb (double corner, double frequency)
{
    SteepLowPass filter;
    filter.design (corner);
    filter.reset();
    // Both lengths grow as the corner falls: 0.19 settles for 2105 samples, 0.0016 for 250000.
    // Taking the larger of the two frequencies also avoids dividing by zero at DC.
    const int settle = (int) (400.0 / corner), measured = (int) (4.0 / std::max (frequency, corner)) + 64;
    double peakL = 0.0, peakR = 0.0;
    for (int n = 0; n < settle + measured; ++n)
    {
        const float x = (float) std::cos (6.283185307179586 * frequency * n);
        float l = x, r = -x;
        filter.process (l, r);
        if (n >= settle)
        {
            peakL = std::max (peakL, (double) std::abs (l));
            peakR = std::max (peakR, (double) std::abs (r));
        }
    }
    EXPECT_EQ (peakL, peakR);
    // The small offset keeps the logarithm finite: a peak of zero reads as -240 dB.
    return 20.0 * std::log10 (peakL + 1.0e-12);
}
} // namespace

TEST (SteepLowPass, FlatToItsCornerAndSeventyDecibelsDownPastOnePointSixFive)
{
    for (const double corner : { 0.19, 0.38 / 6.0, 0.0016 })
    {
        SCOPED_TRACE (corner);
        EXPECT_NEAR (steepGainDb (corner, 0.0), 0.0, 1.0e-3); // unity at DC
        for (const double f : { 0.3, 0.7, 1.0 })
            EXPECT_NEAR (steepGainDb (corner, f * corner), 0.05, 0.06); // within the 0.1 dB ripple
        EXPECT_LT (steepGainDb (corner, 1.65 * corner), -70.0);
    }
}
