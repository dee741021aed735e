/*
 * Sweeps each fast maths function over a range and compares it with the standard function in
 * double. A table row holds the pair, the range and the allowed error; a helper reduces it to the
 * largest error and where that occurred. A second sweep holds both tanh versions to a hard bound
 * of 1.
 */
#include "dsp/common/FastMath.h"
#include "dsp/common/FastTanh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

// Each approximation against the standard function over the whole range its comment promises, so
// that a coefficient changed for speed cannot quietly change the sound.
namespace
{
struct ApproximationCase
{
    const char* name;
    std::function<float (float)> fast;
    std::function<double (double)> exact;
    double from, to;
    double tolerance;
    bool relative;
};

constexpr double twoPi = 6.283185307179586;

double worstError (const ApproximationCase& c, double& worstAt)
{
    constexpr int points = 400000;
    double worst = 0.0;
    for (int i = 0; i <= points; ++i)
    {
        // Rounding to float first gives both functions the same input, so the rounding of the grid
        // point does not count as error.
        const float x = (float) (c.from + (c.to - c.from) * i / points);
        const double exact = c.exact ((double) x);
        double error = std::abs ((double) c.fast (x) - exact);
        // Only the fastExp2 row is relative: its results span about 2^-126 to 2^126, too wide for
        // one absolute limit, and they are never zero, so the division is sound.
        if (c.relative)
            error /= std::abs (exact);
        if (error > worst)
        {
            worst = error;
            worstAt = x;
        }
    }
    return worst;
}
} // namespace

TEST (FastMathAccuracy, EachApproximationHoldsOverItsStatedRange)
{
    // The last row sweeps the exponent: fastLog2 receives 2^x, so the exact answer is x itself.
    const ApproximationCase cases[] = {
        { "fastTanh", [] (float x) { return fastTanh (x); }, [] (double x) { return std::tanh (x); }, -30.0, 30.0, 5.0e-7, false },
        { "tanhApprox", [] (float x) { return tanhApprox (x); }, [] (double x) { return std::tanh (x); }, -30.0, 30.0, 1.0e-4, false },
        { "sin2Pi", [] (float x) { return sin2Pi (x); }, [] (double x) { return std::sin (twoPi * x); }, -0.25, 1.25, 3.0e-7, false },
        { "cos2Pi", [] (float x) { return cos2Pi (x); }, [] (double x) { return std::cos (twoPi * x); }, -0.5, 1.25, 3.0e-7, false },
        { "fastExp2", [] (float x) { return fastExp2 (x); }, [] (double x) { return std::exp2 (x); }, -125.999, 125.999, 1.0e-4, true },
        { "fastLog2 (0.001..1000)", [] (float x) { return fastLog2 (x); }, [] (double x) { return std::log2 (x); }, 0.001, 1000.0, 1.0e-4, false },
        { "fastLog2 (normal range)", [] (float x) { return fastLog2 (std::exp2 (x)); }, [] (double x) { return x; }, -125.9, 127.9, 1.0e-4, false },
    };
    for (const auto& c : cases)
    {
        double at = 0.0;
        EXPECT_LT (worstError (c, at), c.tolerance) << c.name << ", worst at " << at;
    }
}

TEST (FastMathAccuracy, FeedbackTanhNeverLeavesTheUnitRange)
{
    // The table alone would let tanhApprox return 1.00005, which is within its 1e-4 tolerance, so
    // the bound needs its own check.
    for (float x = -100.0f; x <= 100.0f; x += 0.001f)
    {
        ASSERT_LE (std::abs (tanhApprox (x)), 1.0f) << x;
        ASSERT_LE (std::abs (fastTanh (x)), 1.0f) << x;
    }
}
