#include "dsp/harmonic/Shimmer.h"

#include "dsp/common/FastMath.h"
#include "dsp/common/Float4Math.h"
#include "dsp/common/RingRead.h"

#include <cmath>

namespace
{
constexpr float window = 4096.0f;

// The raised-cosine window gain per step; it does not depend on the rate, so one table serves all.
struct WindowGain
{
    std::array<float, Shimmer::windowSteps> values {};

    WindowGain()
    {
        // Step k is head k / 8192 exactly, the head a phase of k / 2 samples gives.
        for (int k = 0; k < Shimmer::windowSteps; ++k)
            values[(size_t) k] = 0.5f - 0.5f * cos2Pi ((float) k / (float) Shimmer::windowSteps);
    }
};

const WindowGain windowGain;
} // namespace

void Shimmer::prepare (double sampleRate) noexcept
{
    const double sr = sampleRate > 0.0 ? sampleRate : 44100.0;
    lowPassCoefficient = (float) (1.0 - std::exp (-6.283185307179586 * 2600.0 / sr));
    reset();
}

void Shimmer::reset() noexcept
{
    ringL.fill (0.0f);
    ringR.fill (0.0f);
    writeIndex = 0;
    octavePhase = fifthPhase = 0.0f;
    lowL = lowR = 0.0f;
}

void Shimmer::readHeads (float phase, float& outL, float& outR) const noexcept
{
    // head = phase / window and the second head half a window on, both exact multiples of 1/8192.
    const int step = (int) (phase * 2.0f);
    float sumL = 0.0f, sumR = 0.0f;
    for (const int k : { step, (step + windowSteps / 2) & (windowSteps - 1) })
    {
        const float head = (float) k / (float) windowSteps;
        const float delay = (1.0f - head) * window;
        const float gain = windowGain.values[(size_t) k];
        sumL += readRingLinear (ringL.data(), ringSize - 1, writeIndex, delay) * gain;
        sumR += readRingLinear (ringR.data(), ringSize - 1, writeIndex, delay) * gain;
    }
    outL = sumL;
    outR = sumR;
}

void Shimmer::process (float inL, float inR, float amount, float& fbL, float& fbR) noexcept
{
    ringL[(size_t) writeIndex] = inL;
    ringR[(size_t) writeIndex] = inR;

    // The heads read towards the newest sample at one (octave) or half (fifth) a sample per sample.
    octavePhase += 1.0f;
    if (octavePhase >= window)
        octavePhase -= window;
    fifthPhase += 0.5f;
    if (fifthPhase >= window)
        fifthPhase -= window;

    float octaveL, octaveR, fifthL, fifthR;
    readHeads (octavePhase, octaveL, octaveR);
    readHeads (fifthPhase, fifthL, fifthR);
    writeIndex = (writeIndex + 1) & (ringSize - 1);

    lowL += (fifthL * 0.8f + octaveL - lowL) * lowPassCoefficient;
    lowR += (fifthR * 0.8f + octaveR - lowR) * lowPassCoefficient;
    fbL = amount * 0.6f * lowL * 0.14f;
    fbR = amount * 0.6f * lowR * 0.14f;
    fastTanhPair (fbL, fbR);
}
