/*
 * Sets the widen stage's sizes and rates for a sample rate, and turns the amount into the speed at
 * which process slides its heads.
 */
#include "dsp/texture/TextureWiden.h"

#include "dsp/common/ReferenceRate.h"

void TextureWiden::prepare (double sampleRate)
{
    ring.setSize (16 + (int) (0.2 * sampleRate));
    span = std::max (1, (int) (0.07 * sampleRate));
    levelRelease = referenceRate::step (0.0005f, sampleRate);
    slewScale = 1.0f / referenceRate::scale (sampleRate);
    reset();
}

void TextureWiden::reset() noexcept
{
    ring.clear();
    for (int h = 0; h < 4; ++h)
        heads[h] = (0.125 + 0.25 * h) * span;
    level = 0.0f;
    // Outside 0..1, so the next process call runs setAmount and replaces the zeroed headStep.
    lastAmount = -1.0f;
    headStep = 0.0;
    channelL.clearHistory();
    channelR.clearHistory();
}

void TextureWiden::setAmount (float amount) noexcept
{
    lastAmount = amount;
    // Rounded half away from zero; only drops (n <= 0) are used, at most seven semitones.
    const int n = std::max (-7, std::min (0, (int) std::round (amount * -7.0f)));
    // At amount 1, n is -7 and delays grow about 0.333 samples per sample, so the ring plays at
    // 0.667 speed.
    headStep = 1.0 - std::exp2 (n / 12.0);
}
