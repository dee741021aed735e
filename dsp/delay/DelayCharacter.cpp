#include "dsp/delay/DelayCharacter.h"

#include "dsp/common/FastTanh.h"
#include "dsp/common/MathConstants.h"

#include <algorithm>
#include <cmath>

namespace
{
using maths::twoPi;
const float analogNormaliser = 1.0f / std::tanh (1.1f);

bool allFinite (const float* a) noexcept
{
    return std::isfinite (a[0]) && std::isfinite (a[1]);
}
} // namespace

void DelayCharacter::prepare (double sampleRate) noexcept
{
    sr = (float) sampleRate;
    inverseRate = 1.0 / (double) sr;
    analogCoefficient = sr > 0.0f ? 1.0f - std::exp (-15707.964f / sr) : 1.0f;
    tapeCoefficient = sr > 0.0f ? 1.0f - std::exp (-7539.8228f / sr) : 1.0f;
    reset();
}

void DelayCharacter::reset() noexcept
{
    analogLp[0] = analogLp[1] = 0.0f;
    tapeLp[0] = tapeLp[1] = 0.0f;
    tapePhase1 = tapePhase2 = 0.0;
    tapeSeed = 48271;
    tapeLevel = 1.0f;
}

void DelayCharacter::processAnalog (float& left, float& right) noexcept
{
    float* channels[2] = { &left, &right };
    for (int ch = 0; ch < 2; ++ch)
    {
        float& lp = analogLp[ch];
        lp += (*channels[ch] - lp) * analogCoefficient;
        const float s = lp + 0.15f * lp * std::abs (lp);
        *channels[ch] = fastTanh (1.1f * s) * analogNormaliser;
    }

    // One bad sample must not leave the filter stuck.
    if (! allFinite (analogLp))
        analogLp[0] = analogLp[1] = 0.0f;
}

float DelayCharacter::tapeCurve (float w) noexcept
{
    float y = w >= 0.0f ? fastTanh (w) : 0.77f * fastTanh (1.3f * w);
    y += 0.025f * y * y * y + 0.05f * y * y;
    return y;
}

void DelayCharacter::processTape (float& left, float& right) noexcept
{
    const double invSr = inverseRate;
    tapePhase2 += (1.5 * std::sin (0.7 * tapePhase1) + 4.5) * invSr;
    if (tapePhase2 >= 1.0)
        tapePhase2 -= 1.0;
    tapePhase1 += 0.45 * invSr;
    if (tapePhase1 >= 1.0)
        tapePhase1 -= 1.0;

    const float m = std::sin (twoPi * (float) tapePhase1);
    const float g = std::clamp ((0.15f * m + 1.0f) * tapeCoefficient, 0.001f, 0.99f);
    const float wobble = (0.012f * std::sin (twoPi * (float) tapePhase2) + 1.0f + 0.008f * m) * 1.6f;

    tapeSeed = tapeSeed * 1664525u + 1013904223u;
    if ((float) (tapeSeed % 65536u) / 65536.0f < 0.000025f && tapeLevel > 0.97f)
        tapeLevel = 0.97f;
    const float target = tapeLevel < 0.96f ? 0.65f : 1.0f;
    tapeLevel += (target - tapeLevel) * (tapeLevel < target ? 0.0003f : 0.0006f);
    tapeLevel = std::clamp (tapeLevel, 0.5f, 1.0f);

    float* channels[2] = { &left, &right };
    for (int ch = 0; ch < 2; ++ch)
    {
        float& lp = tapeLp[ch];
        lp += (*channels[ch] - lp) * g;
        *channels[ch] = tapeLevel * tapeCurve (wobble * lp) * 0.82f;
    }

    if (! allFinite (tapeLp))
        tapeLp[0] = tapeLp[1] = 0.0f;
}
