/*
 * Keeps a replaced resonator bank sounding, one sample per call, until its fade ends. start
 * records each voice's read position and weight from the bank as it stands and holds the bank by
 * pointer, so the bank must stay in place, with its voice count and size unchanged, while ring
 * runs. ring moves that bank's rings, damping and write index itself, adds the faded output to the
 * caller's sums, and drops the pointer once the fade is out.
 */
#include "dsp/harmonic/FadingBank.h"

#include "dsp/common/LoopSaturation.h"

#include <algorithm>
#include <cmath>

void FadingBank::start (ResonatorBank& previous) noexcept
{
    bank = &previous;
    fade.snap (true);
    fill.snap (false);
    // 16 voices give 0.25; the floor of 1 keeps an empty bank from dividing by zero.
    voiceScale = 1.0f / std::max (std::sqrt ((float) previous.voiceCount), 1.0f);
    for (int j = 0; j < previous.voiceCount; ++j)
    {
        // The read HarmonicEngine::setDelay makes for the same period.
        const float delay = std::min ((float) (previous.combSize - 2), std::max (2.0f, previous.voices[(size_t) j].currentPeriod));
        const int whole = (int) delay;
        readBack[(size_t) j] = whole + 1;
        readWeight[(size_t) j] = 1.0f - (delay - (float) whole);
    }
}

void FadingBank::ring (float exciteL, float exciteR, float feedback, float dampingStep, float& sumL, float& sumR) noexcept
{
    if (bank == nullptr)
        return;
    if (! fade.advance (false))
    {
        bank = nullptr;
        return;
    }
    auto& b = *bank;
    const int write = b.writeIndex;
    const int combMask = b.combSize - 1;
    const float excite[2] = { exciteL, exciteR };
    float sum[2] = { 0.0f, 0.0f };
    for (int j = 0; j < b.voiceCount; ++j)
    {
        float* ring = b.ring (j);
        const float* older = ring + 2 * ((write - readBack[(size_t) j]) & combMask);
        for (int c = 0; c < 2; ++c)
        {
            const float d = older[c] + (older[c + 2] - older[c]) * readWeight[(size_t) j];
            float& damping = b.damping[(size_t) (2 * j + c)];
            damping += (d - damping) * dampingStep;
            ring[2 * write + c] = 2.0f * loopSaturate (0.5f * (excite[c] + feedback * damping));
            sum[c] += d;
        }
    }
    // A read from the last frame takes its newer frame one place past the ring, where this copy of
    // frame 0 stands.
    if (write == 0)
        for (int j = 0; j < b.voiceCount; ++j)
            std::copy (b.ring (j), b.ring (j) + 2, b.ring (j) + 2 * b.combSize);
    b.writeIndex = (write + 1) & combMask;
    const float gain = fade.blend (0.0f, 1.0f) * voiceScale;
    sumL += sum[0] * gain;
    sumR += sum[1] * gain;
}
