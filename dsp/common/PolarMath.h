#pragma once

// Array conversions between rectangular and polar form, four values at a time with SSE2 (the
// library's atan2, sin and cos would cost more than the FFTs around them). Accuracy is a few units
// in the last place of a float: phase error below 3e-7 rad.

// magnitude = |re + i im|, phase = atan2(im, re) in -pi..pi; the phase of 0 + 0i is 0.
void toPolar (const float* re, const float* im, float* magnitude, float* phase, int count) noexcept;

// re = magnitude cos(phase), im = magnitude sin(phase). Phases must be finite and within a few
// turns of zero (callers keep them wrapped into -pi..pi).
void fromPolar (const float* magnitude, const float* phase, float* re, float* im, int count) noexcept;
