/*
 * Filters and soft-clips the delay's repeats one sample at a time, overwriting the lanes it is
 * given. The analog and tape paths keep separate low-pass states, while the tape's phases, noise
 * seed and level advance once per call and act on all lanes alike. prepare must come first, as it
 * derives the coefficients from the rate. The engine runs removeTapeDc straight after processTape,
 * and matchHeardLanes when lanes 2 and 3 come into use.
 */
#include "dsp/delay/DelayCharacter.h"

#include "dsp/common/FastTanh.h"
#include "dsp/common/Float4Math.h"
#include "dsp/common/MathConstants.h"

#include <algorithm>
#include <cmath>

namespace
{
using maths::twoPi;
// Brings a shaped input of 1 back to 1: tanh (1.1) is about 0.80, so the factor, and with it the
// clip's ceiling, is about 1.25.
const float analogNormaliser = 1.0f / std::tanh (1.1f);

bool allFinite (const float* a, int count) noexcept
{
    bool finite = true;
    for (int k = 0; k < count; ++k)
        finite = finite && std::isfinite (a[k]);
    return finite;
}

template <size_t n>
void clear (float (&lanes)[n]) noexcept
{
    std::fill (lanes, lanes + n, 0.0f);
}

// 3 Hz: a DC offset goes within a fraction of a second, while the lowest notes' repeats lose
// under 0.03 dB a pass.
constexpr double dcCutoffHz = 3.0;
} // namespace

void DelayCharacter::prepare (double sampleRate) noexcept
{
    sr = (float) sampleRate;
    inverseRate = 1.0 / (double) sr;
    // At 44100 Hz this gives about 0.30, and the tape's 0.16. A rate of 0 gives 1: the low-pass
    // then simply follows its input.
    analogCoefficient = sr > 0.0f ? 1.0f - std::exp (-15707.964f / sr) : 1.0f;
    tapeCoefficient = sr > 0.0f ? 1.0f - std::exp (-7539.8228f / sr) : 1.0f;
    dcPole = sr > 0.0f ? (float) std::exp (-maths::twoPiDouble * dcCutoffHz / sampleRate) : 0.0f;
    reset();
}

void DelayCharacter::reset() noexcept
{
    clear (analogLp);
    clear (tapeLp);
    clearTapeDc();
    tapePhase1 = tapePhase2 = 0.0;
    // The same seed after each reset makes the level dips repeatable.
    tapeSeed = 48271;
    tapeLevel = 1.0f;
}

void DelayCharacter::processAnalog (float* lanes, int count) noexcept
{
    for (int ch = 0; ch < count; ++ch)
    {
        float& lp = analogLp[ch];
        lp += (lanes[ch] - lp) * analogCoefficient;
        const float s = lp + 0.15f * lp * std::abs (lp);
        lanes[ch] = fastTanh (1.1f * s) * analogNormaliser;
    }

    // One bad sample must not leave the filter stuck.
    if (! allFinite (analogLp, count))
        clear (analogLp);
}

void DelayCharacter::processAnalog (float& left, float& right) noexcept
{
    float lanes[2] = { left, right };
    processAnalog (lanes, 2);
    left = lanes[0];
    right = lanes[1];
}

void DelayCharacter::processTape (float& left, float& right) noexcept
{
    float lanes[2] = { left, right };
    processTape (lanes, 2);
    left = lanes[0];
    right = lanes[1];
}

void DelayCharacter::removeTapeDc (float* lanes, int count) noexcept
{
    for (int ch = 0; ch < count; ++ch)
    {
        const float y = lanes[ch] - dcIn[ch] + dcPole * dcOut[ch];
        dcIn[ch] = lanes[ch];
        dcOut[ch] = y;
        lanes[ch] = y;
    }
    // Checking dcOut is enough: a bad input reaches it in the same step that stores it in dcIn.
    if (! allFinite (dcOut, count))
        clearTapeDc();
}

void DelayCharacter::clearTapeDc() noexcept
{
    clear (dcIn);
    clear (dcOut);
}

void DelayCharacter::matchHeardLanes() noexcept
{
    for (auto* lanes : { &analogLp, &tapeLp })
    {
        (*lanes)[2] = (*lanes)[0];
        (*lanes)[3] = (*lanes)[1];
    }
    // The high-pass takes off dcIn - dcPole * dcOut from its next input: the same offset as the loop's.
    for (int ch = 0; ch < 2; ++ch)
    {
        dcIn[ch + 2] = dcIn[ch] - dcPole * dcOut[ch];
        dcOut[ch + 2] = 0.0f;
    }
}

// The halves meet at zero with nearly equal slopes (0.77 * 1.3 = 1.001) but flatten differently: 1
// gives about 0.80 and -1 about -0.65. processTape repeats this arithmetic in lanes, so a change
// here belongs there too.
float DelayCharacter::tapeCurve (float w) noexcept
{
    float y = w >= 0.0f ? fastTanh (w) : 0.77f * fastTanh (1.3f * w);
    y += 0.025f * y * y * y + 0.05f * y * y;
    return y;
}

void DelayCharacter::processTape (float* lanes, int count) noexcept
{
    const double invSr = inverseRate;
    tapePhase2 += (1.5 * std::sin (0.7 * tapePhase1) + 4.5) * invSr;
    if (tapePhase2 >= 1.0)
        tapePhase2 -= 1.0;
    tapePhase1 += 0.45 * invSr;
    if (tapePhase1 >= 1.0)
        tapePhase1 -= 1.0;

    const float m = std::sin (twoPi * (float) tapePhase1);
    // m moves the coefficient by up to 15 % either way, about 0.13 to 0.18 at 44100 Hz; staying
    // below 1 keeps the low-pass from overshooting.
    const float g = std::clamp ((0.15f * m + 1.0f) * tapeCoefficient, 0.001f, 0.99f);
    const float wobble = (0.012f * std::sin (twoPi * (float) tapePhase2) + 1.0f + 0.008f * m) * 1.6f;

    tapeSeed = tapeSeed * 1664525u + 1013904223u;
    // Of the 65536 values drawn, only 0 and 1 fall below the threshold (65536 * 0.000025 = 1.6).
    if ((float) (tapeSeed % 65536u) / 65536.0f < 0.000025f && tapeLevel > 0.97f)
        tapeLevel = 0.97f;
    const float target = tapeLevel < 0.96f ? 0.65f : 1.0f;
    tapeLevel += (target - tapeLevel) * (tapeLevel < target ? 0.0003f : 0.0006f);
    tapeLevel = std::clamp (tapeLevel, 0.5f, 1.0f);

    for (int ch = 0; ch < count; ++ch)
        tapeLp[ch] += (lanes[ch] - tapeLp[ch]) * g;
    // The curve on all four lanes at once, each as tapeCurve gives it.
    const Float4 w = Float4::fill (wobble) * Float4::load (tapeLp);
    const Float4 rising = fastTanh (w), falling = Float4::fill (0.77f) * fastTanh (Float4::fill (1.3f) * w);
    Float4 y = whereGreater (Float4::fill (0.0f), w, falling, rising);
    y = y + (Float4::fill (0.025f) * y * y * y + Float4::fill (0.05f) * y * y);
    // The store writes four floats, but the caller's array may hold only two, so the result goes
    // through a buffer.
    float curved[maxLanes];
    (Float4::fill (tapeLevel) * y * Float4::fill (0.82f)).store (curved);
    std::copy (curved, curved + count, lanes);

    if (! allFinite (tapeLp, count))
        clear (tapeLp);
}
