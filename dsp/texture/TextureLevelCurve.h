#pragma once

#include "dsp/common/FastMath.h"

#include <array>
#include <cstdint>
#include <cstring>

// The character stage's levelling curve, gain^0.4 as fastExp2 (0.4 fastLog2 (gain)) gives it, read
// from parabolic segments (256 per octave, indexed by the float's own bits) for gains of 0.05 .. 1.
// The direct form sits in the middle of every sample's chain and costs two polynomials and a
// division; the segments stay within its own rounding noise, about 2e-7. Where fastExp2's whole
// part steps (its input crossing -1) the curve jumps, so the segments around that point, and gains
// of 1 and above, use the direct form.
class TextureLevelCurve
{
public:
    static float direct (float gain) noexcept { return fastExp2 (0.4f * fastLog2 (gain)); }

    // Built once, on first use; call it off the audio thread first.
    static const TextureLevelCurve& get()
    {
        static const TextureLevelCurve curve;
        return curve;
    }

    // gain >= 0.05.
    float operator() (float gain) const noexcept
    {
        const uint32_t bits = bitsOf (gain);
        const uint32_t segment = (bits >> fractionBits) - firstSegment;
        if (segment >= numSegments || segment - firstStepping < 3u)
            return direct (gain);
        const float f = (float) (bits & fractionMask) * (1.0f / (float) (fractionMask + 1));
        return base[segment] + f * (slope[segment] + f * bend[segment]);
    }

private:
    static constexpr int fractionBits = 15; // 23 mantissa bits less 8 for the segment
    static constexpr uint32_t fractionMask = (1u << fractionBits) - 1u;
    static constexpr uint32_t firstSegment = 122u << 8; // exponent of 2^-5, the octave holding 0.05
    static constexpr uint32_t numSegments = 5u << 8;    // up to 1

    TextureLevelCurve()
    {
        auto wholePart = [] (float gain)
        {
            const float x = 0.4f * fastLog2 (gain);
            return (int) (x < 0.0f ? x - 1.0f : x);
        };
        for (uint32_t s = 0; s < numSegments; ++s)
        {
            // A parabola through the segment's first, middle and last values.
            const uint32_t first = (firstSegment + s) << fractionBits;
            const double y0 = direct (floatOf (first));
            const double y1 = direct (floatOf (first + (fractionMask + 1) / 2));
            const double y2 = direct (floatOf (first + fractionMask));
            const double end = (double) fractionMask / (fractionMask + 1);
            // y = y0 + f (b + f c) with y (0.5) = y1 and y (end) = y2.
            const double c = ((y2 - y0) / end - (y1 - y0) / 0.5) / (end - 0.5);
            const double b = (y1 - y0) / 0.5 - 0.5 * c;
            base[s] = (float) y0;
            slope[s] = (float) b;
            bend[s] = (float) c;
            if (wholePart (floatOf (first)) != wholePart (floatOf (first + fractionMask)))
                firstStepping = s - 1u;
        }
    }

    static uint32_t bitsOf (float x) noexcept
    {
        uint32_t bits;
        std::memcpy (&bits, &x, sizeof bits);
        return bits;
    }

    static float floatOf (uint32_t bits) noexcept
    {
        float x;
        std::memcpy (&x, &bits, sizeof x);
        return x;
    }

    uint32_t firstStepping = numSegments;
    std::array<float, numSegments> base {}, slope {}, bend {};
};
