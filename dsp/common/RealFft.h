#pragma once

#include <vector>

// Real-input FFT of 2^order points in split (separate real and imaginary) form, computed through a
// complex FFT of half the size. Tables and work buffers are built by the constructor; the transforms
// never allocate. One instance per user: the work buffers make it stateful.
class RealFft
{
public:
    // order 3..16 (8 to 65536 points); values outside are clamped.
    explicit RealFft (int order);

    int getSize() const noexcept { return size; }

    // size real samples -> bins 0..size/2 in re and im (size/2 + 1 values each), without scaling.
    void forward (const float* input, float* re, float* im) noexcept;

    // Bins 0..size/2 -> size real samples, the rest of the spectrum taken as conjugate-symmetric.
    // Unscaled: forward then inverse gives size times the input. im[0] and im[size/2] are ignored.
    void inverse (const float* re, const float* im, float* output) noexcept;

private:
    // Complex FFT of size/2 points in place, input in bit-reversed order.
    void transformHalf (float* xr, float* xi) noexcept;

    int size = 0, half = 0;
    std::vector<int> bitReverse;
    std::vector<float> stageCos, stageSin; // twiddles of the radix-2 passes, one run per pass
    std::vector<float> splitCos, splitSin; // cos and sin of 2 pi k / size, k = 0..size/2 - 1
    std::vector<float> zr, zi, scratchR, scratchI;
};
