/*
 * Transforms real samples by packing even ones as real parts and odd ones as imaginary parts of a
 * half-size complex FFT. The forward path scatters the samples into bit-reversed order, runs
 * transformHalf and separates the two interleaved spectra with untangle. The inverse path merges
 * them again with tangle, reorders and runs the same transformHalf with real and imaginary parts
 * exchanged. Both directions share the zr and zi buffers, so calls on one instance must not
 * overlap.
 */
#include "dsp/common/RealFft.h"

#include <algorithm>
#include <cmath>

namespace
{
// One run of radix-2 butterflies: a += w b, b = a - w b. Separate restrict pointers let the
// compiler vectorise it.
void butterflies (float* __restrict ar, float* __restrict ai, float* __restrict br, float* __restrict bi,
                  const float* __restrict wr, const float* __restrict wi, int count) noexcept
{
    for (int j = 0; j < count; ++j)
    {
        const float tr = br[j] * wr[j] - bi[j] * wi[j];
        const float ti = br[j] * wi[j] + bi[j] * wr[j];
        // b is written first because it needs the old a, which the next two lines overwrite.
        br[j] = ar[j] - tr;
        bi[j] = ai[j] - ti;
        ar[j] += tr;
        ai[j] += ti;
    }
}

// Splits the half-size transform z of the even (real) and odd (imaginary) samples into bins 1..n-1.
void untangle (const float* __restrict zr, const float* __restrict zi, const float* __restrict c,
               const float* __restrict s, float* __restrict re, float* __restrict im, int n) noexcept
{
    // Bins k and n - k are read together, so the output must not share memory with zr and zi. Bin
    // 0 has no partner below n and is left to the caller.
    for (int k = 1; k < n; ++k)
    {
        const float evenR = 0.5f * (zr[k] + zr[n - k]);
        const float evenI = 0.5f * (zi[k] - zi[n - k]);
        const float oddR = 0.5f * (zi[k] + zi[n - k]);
        const float oddI = -0.5f * (zr[k] - zr[n - k]);

        re[k] = evenR + c[k] * oddR + s[k] * oddI;
        im[k] = evenI + c[k] * oddI - s[k] * oddR;
    }
}

// The reverse of untangle (times two), with real and imaginary parts exchanged so that the forward
// transform computes the inverse one.
void tangle (const float* __restrict re, const float* __restrict im, const float* __restrict c,
             const float* __restrict s, float* __restrict zr, float* __restrict zi, int n) noexcept
{
    for (int k = 1; k < n; ++k)
    {
        const float evenR = re[k] + re[n - k];
        const float evenI = im[k] - im[n - k];
        const float diffR = re[k] - re[n - k];
        const float diffI = im[k] + im[n - k];
        const float oddR = diffR * c[k] - diffI * s[k];
        const float oddI = diffR * s[k] + diffI * c[k];

        // The exchange happens here: the real part goes to zi and the imaginary part to zr.
        zi[k] = evenR - oddI;
        zr[k] = evenI + oddR;
    }
}
} // namespace

RealFft::RealFft (int order)
{
    // At least 3, since the first pass of transformHalf works on groups of four and half must be a
    // multiple of 4.
    order = std::clamp (order, 3, 16);
    size = 1 << order;
    half = size / 2;
    const int halfOrder = order - 1;
    const double twoPi = 6.283185307179586476925;

    bitReverse.resize ((size_t) half);
    for (int i = 0; i < half; ++i)
    {
        int r = 0;
        for (int b = 0; b < halfOrder; ++b)
            r |= ((i >> b) & 1) << (halfOrder - 1 - b);
        // With half = 8, index 1 (001) maps to 4 (100) and 3 (011) to 6 (110).
        bitReverse[(size_t) i] = r;
    }

    // The first two passes are one radix-4 pass without multiplies; the rest need e^(-i pi j / h).
    for (int h = 4; h < half; h *= 2)
        for (int j = 0; j < h; ++j)
        {
            // Runs of 4, 8, ... up to half / 2 entries lie end to end, in the order transformHalf
            // walks them; order 5 (half = 16) stores 4 + 8 = 12. Order 3 stores none.
            stageCos.push_back ((float) std::cos (twoPi * j / (2.0 * h)));
            stageSin.push_back ((float) -std::sin (twoPi * j / (2.0 * h)));
        }

    splitCos.resize ((size_t) half);
    splitSin.resize ((size_t) half);
    for (int k = 0; k < half; ++k)
    {
        splitCos[(size_t) k] = (float) std::cos (twoPi * k / size);
        splitSin[(size_t) k] = (float) std::sin (twoPi * k / size);
    }

    zr.assign ((size_t) half, 0.0f);
    zi.assign ((size_t) half, 0.0f);
    scratchR.assign ((size_t) half, 0.0f);
    scratchI.assign ((size_t) half, 0.0f);
}

void RealFft::transformHalf (float* xr, float* xi) noexcept
{
    const int n = half;

    for (int i = 0; i < n; i += 4)
    {
        // Two radix-2 passes in one: their only factors are 1 and -i, which need additions and a
        // swap of parts.
        const float a0r = xr[i] + xr[i + 1], a0i = xi[i] + xi[i + 1];
        const float a1r = xr[i] - xr[i + 1], a1i = xi[i] - xi[i + 1];
        const float a2r = xr[i + 2] + xr[i + 3], a2i = xi[i + 2] + xi[i + 3];
        const float a3r = xr[i + 2] - xr[i + 3], a3i = xi[i + 2] - xi[i + 3];

        xr[i] = a0r + a2r;
        xi[i] = a0i + a2i;
        xr[i + 2] = a0r - a2r;
        xi[i + 2] = a0i - a2i;
        // a3 times -i
        xr[i + 1] = a1r + a3i;
        xi[i + 1] = a1i - a3r;
        xr[i + 3] = a1r - a3i;
        xi[i + 3] = a1i + a3r;
    }

    const float* wr = stageCos.data();
    const float* wi = stageSin.data();

    for (int h = 4; h < n; h *= 2)
    {
        for (int start = 0; start < n; start += 2 * h)
            butterflies (xr + start, xi + start, xr + start + h, xi + start + h, wr, wi, h);

        // Moves on to the next pass's run, which starts right after the h entries just used.
        wr += h;
        wi += h;
    }
}

void RealFft::forward (const float* input, float* re, float* im) noexcept
{
    const int n = half;
    float* pr = zr.data();
    float* pi = zi.data();

    for (int i = 0; i < n; ++i)
    {
        const int j = bitReverse[(size_t) i];
        pr[j] = input[2 * i];
        pi[j] = input[2 * i + 1];
    }

    transformHalf (pr, pi);

    // Bin 0 of the half transform holds the sum of the even samples in pr and of the odd ones in
    // pi. Their sum is the DC bin, their difference the bin at half the sample rate.
    re[0] = pr[0] + pi[0];
    im[0] = 0.0f;
    re[n] = pr[0] - pi[0];
    im[n] = 0.0f;
    untangle (pr, pi, splitCos.data(), splitSin.data(), re, im, n);
}

void RealFft::inverse (const float* re, const float* im, float* output) noexcept
{
    const int n = half;
    float* pr = zr.data();
    float* pi = zi.data();
    float* sr = scratchR.data();
    float* si = scratchI.data();

    // Twice the even and odd sums, already exchanged like tangle's output. Eight samples of 1 give
    // re[0] = 8, so both are 8 and each output sample becomes 8, size times the input.
    si[0] = re[0] + re[n];
    sr[0] = re[0] - re[n];
    tangle (re, im, splitCos.data(), splitSin.data(), sr, si, n);

    // The reordering goes from scratch to work buffer because a plain copy loop could not permute
    // in place.
    for (int i = 0; i < n; ++i)
    {
        const int j = bitReverse[(size_t) i];
        pr[j] = sr[i];
        pi[j] = si[i];
    }

    transformHalf (pr, pi);

    for (int i = 0; i < n; ++i)
    {
        // Exchanging the parts back puts the even samples in pi and the odd ones in pr.
        output[2 * i] = pi[i];
        output[2 * i + 1] = pr[i];
    }
}
