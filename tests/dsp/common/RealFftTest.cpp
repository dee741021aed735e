/*
 * Checks the real FFT against a DFT summed term by term, then checks that the inverse brings the
 * signal back, and finally tests the conversion between rectangular and polar form. The FFT tests
 * share a seeded generator, so each run sees the same samples. A signal of n samples has n / 2 + 1
 * bins, which sets the size of the real and imaginary arrays.
 */
#include "dsp/common/PolarMath.h"
#include "dsp/common/RealFft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
constexpr double fftTwoPi = 6.283185307179586;

std::vector<float> randomSignal (int length, uint32_t seed)
{
    std::vector<float> out ((size_t) length);
    for (auto& v : out)
    {
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly; dividing by 2^23 and subtracting 1 maps them to the
        // range from -1 up to, but not including, 1.
        v = (float) (seed >> 8) / 8388608.0f - 1.0f;
    }
    return out;
}
} // namespace

TEST (RealFft, ForwardMatchesADirectDft)
{
    for (int order = 3; order <= 11; ++order)
    {
        RealFft fft (order);
        const int n = fft.getSize();
        ASSERT_EQ (n, 1 << order);

        const auto x = randomSignal (n, (uint32_t) order);
        std::vector<float> re ((size_t) n / 2 + 1), im ((size_t) n / 2 + 1);
        fft.forward (x.data(), re.data(), im.data());

        // Each bin sums n products, so the allowed error grows with n: 1.6e-5 for 8 samples, about
        // 0.004 for 2048.
        const double tolerance = 2.0e-6 * n;
        for (int k = 0; k <= n / 2; ++k)
        {
            double dftRe = 0.0, dftIm = 0.0;
            for (int t = 0; t < n; ++t)
            {
                dftRe += x[(size_t) t] * std::cos (fftTwoPi * k * t / n);
                // The minus sign fixes the convention: a positive sine gives a negative imaginary
                // part.
                dftIm -= x[(size_t) t] * std::sin (fftTwoPi * k * t / n);
            }
            ASSERT_NEAR (re[(size_t) k], dftRe, tolerance) << order << " bin " << k;
            ASSERT_NEAR (im[(size_t) k], dftIm, tolerance) << order << " bin " << k;
        }
    }
}

TEST (RealFft, InverseUndoesForwardTimesSizeAndIgnoresEdgeImaginaryParts)
{
    for (int order : { 3, 4, 7, 10, 12 })
    {
        RealFft fft (order);
        const int n = fft.getSize();
        const auto x = randomSignal (n, 99u + (uint32_t) order);
        std::vector<float> re ((size_t) n / 2 + 1), im ((size_t) n / 2 + 1), back ((size_t) n);

        fft.forward (x.data(), re.data(), im.data());
        // The first and last bins of a real signal have no imaginary part, so the inverse must
        // give the same result whatever these two entries hold.
        im[0] = 123.0f;
        im[(size_t) n / 2] = -45.0f;
        fft.inverse (re.data(), im.data(), back.data());

        for (int t = 0; t < n; ++t)
            ASSERT_NEAR (back[(size_t) t] / n, x[(size_t) t], 2.0e-6 * order) << order << " sample " << t;
    }
}

TEST (PolarMath, AgreesWithTheStandardLibrary)
{
    std::vector<float> re, im;
    for (float m : { 1.0e-6f, 1.0e-3f, 1.0f, 3.0e4f })
        for (int i = 0; i < 720; ++i)
        {
            // Half-degree steps from -pi, shifted by 1e-4 so that no point lies exactly on an axis
            // or on the seam at pi; the axes are added separately below.
            const double a = fftTwoPi * i / 720.0 - fftTwoPi / 2 + 1.0e-4;
            re.push_back (m * (float) std::cos (a));
            im.push_back (m * (float) std::sin (a));
        }
    // These points lie on the axes or at the origin, with both signs of zero.
    for (float v : { 0.0f, -0.0f, 2.0f, -2.0f })
    {
        re.push_back (v);
        im.push_back (0.0f);
        re.push_back (0.0f);
        im.push_back (v);
    }

    const int count = (int) re.size();
    std::vector<float> magnitude ((size_t) count), phase ((size_t) count), re2 ((size_t) count), im2 ((size_t) count);
    toPolar (re.data(), im.data(), magnitude.data(), phase.data(), count);
    fromPolar (magnitude.data(), phase.data(), re2.data(), im2.data(), count);

    for (size_t i = 0; i < (size_t) count; ++i)
    {
        const double m = std::hypot ((double) re[i], (double) im[i]);
        ASSERT_NEAR (magnitude[i], m, 1.0e-6 * m) << i;
        ASSERT_GE (phase[i], -3.1415930f) << i;
        ASSERT_LE (phase[i], 3.1415930f) << i;
        // The origin is kept apart because std::atan2 (0, -0) returns pi, whereas toPolar must
        // give phase 0 there.
        if (m > 0.0)
        {
            // Compare on the circle so that -pi and pi count as the same angle.
            const double expected = std::atan2 ((double) im[i], (double) re[i]);
            ASSERT_NEAR (std::remainder (phase[i] - expected, fftTwoPi), 0.0, 3.0e-7) << i;
        }
        else
            ASSERT_EQ (phase[i], 0.0f) << i;

        // The error allowed scales with the magnitude, not with each part, since a tiny part
        // beside a large one inherits the error of the large one.
        ASSERT_NEAR (re2[i], re[i], 3.0e-7 * m + 1.0e-30) << i;
        ASSERT_NEAR (im2[i], im[i], 3.0e-7 * m + 1.0e-30) << i;
    }
}
