/*
 * Plays a loop by linear interpolation, evens it out by its running mean power and low-passes it,
 * one sample per call. The follower and filters also run on silence, so a loop that goes missing
 * decays through the low-pass. The play position belongs to the loop, so reset leaves it alone.
 */
#include "dsp/harmonic/TextureLayer.h"

#include "dsp/common/ReferenceRate.h"

#include <algorithm>
#include <cmath>

void TextureLayer::prepare (double sampleRate) noexcept
{
    sr = sampleRate > 0.0 ? sampleRate : 44100.0;
    levelStep = referenceRate::step (0.0008f, sr);
    reset();
}

void TextureLayer::reset() noexcept
{
    lowL = lowR = 0.0f;
    level = 0.04f;
    // These two impossible values make the next process recompute the coefficient and the step,
    // which prepare needs when the rate changes.
    lastDistance = -1.0f;
    stepRate = -1.0;
}

void TextureLayer::process (int texture, const TextureLoopView& loop, float volume, float distance,
                            float& outL, float& outR) noexcept
{
    float sourceL = 0.0f, sourceR = 0.0f;
    if (texture >= 1 && texture <= numLoops && loop.playable())
    {
        double& pos = *loop.position;
        // Written as a negation so that NaN also restarts the loop.
        if (! (pos >= 0.0 && pos < (double) loop.frames))
            pos = 0.0;
        const int i = (int) pos;
        // The last frame blends towards frame 0, which joins the loop's ends.
        const int j = i + 1 < loop.frames ? i + 1 : 0;
        const float frac = (float) (pos - (double) i);
        sourceL = loop.left[i] + (loop.left[j] - loop.left[i]) * frac;
        sourceR = loop.right[i] + (loop.right[j] - loop.right[i]) * frac;
        // A user's float file may hold NaN or infinity; it must not poison the follower.
        if (! std::isfinite (sourceL) || ! std::isfinite (sourceR))
            sourceL = sourceR = 0.0f;
        if (loop.sampleRate != stepRate)
        {
            stepRate = loop.sampleRate;
            step = stepRate / sr;
        }
        pos += step;
        if (pos >= (double) loop.frames)
            pos -= (double) loop.frames;
    }

    level += (0.5f * (sourceL * sourceL + sourceR * sourceR) - level) * levelStep;
    // The starting level of 0.04 gives 0.16 / 0.2 = 0.8. The threshold keeps near-silence from
    // dividing by zero.
    const float norm = level > 0.0000001f ? std::clamp (0.16f / std::sqrt (level), 0.15f, 5.0f) : 1.0f;

    if (distance != lastDistance)
    {
        lastDistance = distance;
        // Distance 0 puts the cutoff at 450 Hz, distance 1 at 19950 Hz.
        lowPassCoefficient = 1.0f - std::exp (-6.2831853f * (distance * distance * 19500.0f + 450.0f) / (float) sr);
    }
    const float gain = norm * volume * 0.32f;
    lowL += (gain * sourceL - lowL) * lowPassCoefficient;
    lowR += (gain * sourceR - lowR) * lowPassCoefficient;
    outL = std::clamp (lowL, -1.0f, 1.0f);
    outR = std::clamp (lowR, -1.0f, 1.0f);
}
