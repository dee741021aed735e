#pragma once

// Linear interpolation at (write - delay) in a power-of-two ring (mask = size - 1), for a delay of
// 0 .. size - 1 samples. Whole and fractional parts stay apart so the fraction keeps its precision
// in long rings.
inline float readRingLinear (const float* ring, int mask, int write, float delay) noexcept
{
    const int whole = (int) delay;
    const float t = 1.0f - (delay - (float) whole);
    const int i = (write - whole - 1) & mask;
    const float a = ring[i];
    const float b = ring[(i + 1) & mask];
    return a + (b - a) * t;
}
