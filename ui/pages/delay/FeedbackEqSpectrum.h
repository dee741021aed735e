#pragma once

#include "dsp/common/RealFft.h"
#include "processor/EditorFields.h"

#include <array>

// The live spectrum behind the EQ curve: the delay output's last 1024 samples, Hann-windowed,
// read at 288 log-spaced points from 20 Hz to 20 kHz, smoothed, with a falling peak hold.
// Every buffer is made by the constructor; a frame allocates nothing.
class FeedbackEqSpectrum
{
public:
    static constexpr int fftOrder = 10;
    static constexpr int fftSize = 1 << fftOrder;
    static constexpr int numPoints = 288;
    using Ring = std::array<Relaxed<float>, EditorFields::delayScopeRingSize>;
    using Points = std::array<float, numPoints>;

    FeedbackEqSpectrum();

    // One frame: the ring read oldest first from writeIndex, at the given rate (below 1000 Hz,
    // or unknown, taken as 44.1 kHz).
    void analyse (const Ring& ring, int writeIndex, double sampleRate) noexcept;

    const Points& getLevels() const noexcept { return level; }
    const Points& getPeaks() const noexcept { return peak; }

    // Point k's frequency: 20 x 10^(3k / 287).
    static float pointFrequency (int k) noexcept;

    // The drawn line: neighbours blurred 0.11, 0.22, 0.34, 0.22, 0.11, the ends repeated outwards.
    static void blur (const Points& in, Points& out) noexcept;

    // Height of a point as a share of the plot: the level bent by the EQ response (dB) in
    // proportion to the level itself, fully from 0.125 up.
    static float tiltedHeight (float blurredLevel, float responseDb) noexcept;

private:
    RealFft fft { fftOrder };
    std::array<float, fftSize> window {}, frame {};
    std::array<float, fftSize / 2 + 1> re {}, im {};
    Points level {}, peak {};
};
