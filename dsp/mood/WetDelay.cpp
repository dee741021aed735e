/*
 * Adds a repeating echo to the wet signal, one sample per call. Both channels read their rings at
 * one shared delay, then write the damped, scaled repeat plus the new input back, while the tap
 * that is heard skips this pass's damping. prepare must run first, as it allocates the rings.
 */
#include "dsp/mood/WetDelay.h"

#include "dsp/common/NoteDivisionTable.h"
#include "dsp/common/ReferenceRate.h"
#include "dsp/common/ShapingCurves.h"
#include "dsp/mood/MoodChopBlock.h"

#include <algorithm>
#include <cmath>

namespace
{
// Non-finite and denormal-range values must not circulate in the feedback ring.
float flush (float x) noexcept
{
    return std::isfinite (x) && std::abs (x) >= 1.0e-20f ? x : 0.0f;
}
} // namespace

void WetDelay::prepare (double sampleRate)
{
    sr = sampleRate > 0.0 ? (float) sampleRate : 44100.0f;
    ringSize = std::max (4, referenceRate::samples (96000, sr));
    ringL.assign ((size_t) ringSize, 0.0f);
    ringR.assign ((size_t) ringSize, 0.0f);
    writeIndex = 0;
    dampedL = dampedR = 0.0f;
}

void WetDelay::process (float& wetL, float& wetR, float time, float amount, bool sync, double bpm, float damp,
                        float width) noexcept
{
    // Free time is quadratic, so 0.5 gives 507.5 ms; synced, 0.5 rounds 6.5 up to division 7 and 1
    // gives division 0.
    const float ms = sync ? noteDivisionToMs (std::clamp ((int) std::lround ((1.0f - time) * 13.0f), 0, 13), bpm)
                          : time * time * 1990.0f + 10.0f;
    // At least 1, since the slot at writeIndex still holds the oldest sample when it is read.
    const int delay = std::clamp ((int) (ms * 0.001f * sr), 1, ringSize - 2);
    int read = writeIndex - delay;
    if (read < 0)
        read += ringSize;

    float rL = ringL[(size_t) read], rR = ringR[(size_t) read];
    dampedL += (rL - dampedL) * damp;
    dampedR += (rR - dampedR) * damp;
    ringL[(size_t) writeIndex] = softKneeLimit (flush (flush (dampedL) * amount * 0.98f + wetL), 0.9f);
    ringR[(size_t) writeIndex] = softKneeLimit (flush (flush (dampedR) * amount * 0.98f + wetR), 0.9f);
    if (++writeIndex >= ringSize)
        writeIndex = 0;

    MoodChopBlock::applyWidth (rL, rR, width);
    if (amount > 0.001f)
    {
        wetL = amount * rL + (1.0f - amount) * wetL;
        wetR = amount * rR + (1.0f - amount) * wetR;
    }
}
