#include "dsp/harmonic/Shimmer.h"

#include "dsp/common/FastMath.h"
#include "dsp/common/Float4Math.h"
#include "dsp/common/ReferenceRate.h"
#include "dsp/common/RingRead.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
// The raised-cosine window gain per step, shared by all rates: a head's step is looked up in
// proportion.
struct WindowGain
{
    std::array<float, Shimmer::windowSteps> values {};

    WindowGain()
    {
        // At 48 kHz step k is head k / 8192 exactly, the head a phase of k / 2 samples gives.
        for (int k = 0; k < Shimmer::windowSteps; ++k)
            values[(size_t) k] = 0.5f - 0.5f * cos2Pi ((float) k / (float) Shimmer::windowSteps);
    }
};

const WindowGain windowGain;
} // namespace

void Shimmer::prepare (double sampleRate) noexcept
{
    const double sr = sampleRate > 0.0 ? sampleRate : 44100.0;
    const int halfSteps = std::min (ringSize / 2 - 8, referenceRate::samples (2048, sr));
    steps = 4 * halfSteps;
    window = (float) (2 * halfSteps);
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
    // head = phase / window and the second head half a window on, both exact multiples of 1 / steps.
    const int step = (int) (phase * 2.0f);
    float sumL = 0.0f, sumR = 0.0f;
    const int half = steps / 2;
    for (const int k : { step, step < half ? step + half : step - half })
    {
        const float head = (float) k / (float) steps;
        const float delay = (1.0f - head) * window;
        const float gain = windowGain.values[(size_t) (steps == windowSteps ? k : (int) ((int64_t) k * windowSteps / steps))];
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
