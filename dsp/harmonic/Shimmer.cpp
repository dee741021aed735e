#include "dsp/harmonic/Shimmer.h"

#include "dsp/common/FastMath.h"
#include "dsp/common/FastTanh.h"
#include "dsp/common/RingRead.h"

#include <cmath>

namespace
{
constexpr float window = 4096.0f;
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

float Shimmer::readWindowed (const std::array<float, ringSize>& ring, int write, float phase) noexcept
{
    float sum = 0.0f;
    for (float head : { phase / window, phase / window + 0.5f })
    {
        if (head >= 1.0f)
            head -= 1.0f;
        const float gain = 0.5f - 0.5f * cos2Pi (head);
        sum += readRingLinear (ring.data(), ringSize - 1, write, (1.0f - head) * window) * gain;
    }
    return sum;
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

    const float octaveL = readWindowed (ringL, writeIndex, octavePhase);
    const float octaveR = readWindowed (ringR, writeIndex, octavePhase);
    const float fifthL = readWindowed (ringL, writeIndex, fifthPhase);
    const float fifthR = readWindowed (ringR, writeIndex, fifthPhase);
    writeIndex = (writeIndex + 1) & (ringSize - 1);

    lowL += (fifthL * 0.8f + octaveL - lowL) * lowPassCoefficient;
    lowR += (fifthR * 0.8f + octaveR - lowR) * lowPassCoefficient;
    fbL = fastTanh (amount * 0.6f * lowL * 0.14f);
    fbR = fastTanh (amount * 0.6f * lowR * 0.14f);
}
