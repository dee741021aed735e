#pragma once

#include "dsp/common/Float4Math.h"
#include "dsp/common/ReferenceRate.h"

#include <algorithm>
#include <cmath>

// Keeps the harmonic engine's output near 0.72: a gain that drops fast and recovers slowly, then a
// tanh that rounds off whatever the gain has not caught yet.
class WetLimiter
{
public:
    static constexpr float ceiling = 0.72f;

    void prepare (double sampleRate) noexcept
    {
        attack = referenceRate::step (0.2f, sampleRate);
        release = referenceRate::step (0.0012f, sampleRate);
    }
    void reset() noexcept { gain = 1.0f; }

    void process (float& l, float& r) noexcept
    {
        const float peak = std::max (std::abs (l), std::abs (r));
        const float target = peak > ceiling ? ceiling / peak : 1.0f;
        gain += (target - gain) * (target < gain ? attack : release);
        // Both channels share one pass of the division and the tanh.
        const Float4 rounded = fastTanh (Float4::stereo (l, r) * gain / ceiling) * ceiling;
        l = rounded.first();
        r = rounded.second();
    }

    float getGain() const noexcept { return gain; }

private:
    float gain = 1.0f;
    float attack = 0.2f, release = 0.0012f; // tuned per sample at 48 kHz
};
