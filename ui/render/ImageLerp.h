#pragma once

#include <juce_graphics/juce_graphics.h>

// Writes into `into` the byte-wise blend of two premultiplied ARGB images of its size, each byte
// from + amount * (to - from) rounded, amount taken in 256ths. A picture whose only change is a part
// composited at an opacity proportional to amount is, up to rounding, this blend of its two ends.
// False, leaving `into` as it was, when the three are not ARGB images of one size.
bool lerpImage (const juce::Image& from, const juce::Image& to, float amount, juce::Image& into);
