/*
 * Does the occasional work of a feedback reverb whose sample loop, run, is in the header: sizing
 * rings, deriving coefficients and lengths, resting and waking. process calls rest while amount is
 * near zero, and wakeFromRest before it sounds again. A changing time sets settling, which makes
 * run read through readMoving until settle has brought the lengths to whole samples. prepare must
 * come first, as the rings are pointers into storage.
 */
#include "dsp/mood/WetReverb.h"
#include "dsp/common/FadeTimes.h"
#include "dsp/common/MathConstants.h"
#include "dsp/common/ReferenceRate.h"

#include <algorithm>
#include <cmath>

namespace
{
using maths::twoPi;
constexpr std::array<float, WetReverb::numStages> baseMs { 11.3f, 23.7f, 41.1f };
constexpr std::array<float, WetReverb::numStages> rightExtraMs { 1.1f, 0.7f, 1.3f };
} // namespace

void WetReverb::prepare (double sampleRate)
{
    sr = sampleRate > 0.0 ? (float) sampleRate : 44100.0f;
    highPassCoefficient = std::exp (-twoPi * 35.0f / sr);
    intake.prepare (sr, FadeTime::stageSwitch);
    const float scale = referenceRate::scale (sr);
    longestPreDelay = 4094.0f * scale;
    longestAllPass = 2046.0f * scale;
    const auto ringFor = [] (float longest)
    {
        // A power of two lets a mask wrap the index. The 2 spare slots cover the interpolated read
        // one sample past the longest length: 4094 needs exactly 4096.
        int size = 4;
        while (size < (int) std::ceil (longest) + 2)
            size <<= 1;
        return size;
    };
    const int preDelaySize = ringFor (longestPreDelay), allPassSize = ringFor (longestAllPass);
    preDelayMask = preDelaySize - 1;
    allPassRingMask = allPassSize - 1;
    restFactor = referenceRate::factor (0.99f, sr);
    storage.assign ((size_t) (2 * preDelaySize + 2 * numStages * allPassSize), 0.0f);
    preDelay = storage.data();
    float* next = preDelay + 2 * preDelaySize;
    for (auto& ring : allPass)
    {
        ring = next;
        next += 2 * allPassSize;
    }
    reset();
}

void WetReverb::reset() noexcept
{
    std::fill (storage.begin(), storage.end(), 0.0f);
    damped = highPassIn = highPassOut = Float4 {};
    lowPass = {};
    preDelayWrite = allPassWrite = 0;
    // No amount that reaches the comparison in process equals -1, so the next one recomputes the
    // coefficients.
    lowPassAmount = -1.0f;
    delayTime = -1.0f;
    settling = false;
    resting = false;
    intake.snap (true);
}

bool WetReverb::isFinite() const noexcept
{
    const auto finite = [] (Float4 x) { return std::isfinite (x.first()) && std::isfinite (x.second()); };
    bool ok = finite (damped) && finite (highPassIn) && finite (highPassOut);
    for (const auto& lp : lowPass)
        ok = ok && finite (lp);
    return ok;
}

void WetReverb::wakeFromRest() noexcept
{
    reset();
    // Has to follow reset, which leaves the intake open; closed here, it fades in as run advances
    // it.
    intake.snap (false);
}

void WetReverb::rest() noexcept
{
    resting = true;
    // Resting: the filters die away and the pre-delay empties as the write index passes.
    damped *= restFactor;
    highPassIn *= restFactor;
    highPassOut *= restFactor;
    for (auto& lp : lowPass)
        lp *= restFactor;
    Float4 {}.storeStereo (preDelay + 2 * preDelayWrite);
    preDelayWrite = (preDelayWrite + 1) & preDelayMask;
    allPassWrite = (allPassWrite + 1) & allPassRingMask;
}

void WetReverb::updateLowPass (float amount) noexcept
{
    lowPassAmount = amount;
    for (int k = 0; k < numStages; ++k)
    {
        // Amount 0.5 gives 6500, 6100 and 5700 Hz: more feedback and later stages are darker.
        const float fc = std::max (8000.0f - amount * 3000.0f - 400.0f * (float) k, 3000.0f);
        lowPassCoefficient[(size_t) k] = 1.0f - std::exp (-twoPi * fc / sr);
    }
}

void WetReverb::updateDelays (float time) noexcept
{
    // The first time after a reset there is no tail to step: the lengths are taken as they are.
    const bool glide = delayTime >= 0.0f;
    delayTime = time;
    // A NaN time (a control gone wrong) reads the shortest length, not outside the ring.
    const auto lengthOf = [] (float samples, float longest)
    { return std::isfinite (samples) ? std::clamp (samples, 1.0f, longest) : 1.0f; };
    // Time 0 to 1 asks for 45 to 100 ms; at 48 kHz the limit of 4094 samples is met near time
    // 0.73.
    preDelayAt = lengthOf ((time * 55.0f + 45.0f) * 0.001f * sr, longestPreDelay);
    preDelaySamples = (int) preDelayAt;
    const float scale = 2.0f * time + 0.3f;
    for (size_t k = 0; k < (size_t) numStages; ++k)
        for (size_t ch = 0; ch < 2; ++ch)
        {
            const float ms = (baseMs[k] + (ch == 1 ? rightExtraMs[k] : 0.0f)) * scale;
            allPassAt[k][ch] = lengthOf (ms * 0.001f * sr, longestAllPass);
            allPassDelay[k][ch] = (int) allPassAt[k][ch];
        }
    settling = glide;
}

void WetReverb::readMoving (Float4& early, Float4& late) const noexcept
{
    // A length of 705.25 takes three quarters of the sample 705 back and one quarter of the one
    // 706 back. The mask also wraps indices that fall below zero.
    const auto between = [] (const float* ring, int write, float at, int mask, int ch)
    {
        const int whole = (int) at;
        const float a = ring[2 * ((write - whole) & mask) + ch], b = ring[2 * ((write - whole - 1) & mask) + ch];
        return a + (b - a) * (at - (float) whole);
    };
    const auto tapOf = [&] (size_t k, int ch)
    { return between (allPass[k], allPassWrite, allPassAt[k][(size_t) ch], allPassRingMask, ch); };
    const auto preOf = [&] (int ch) { return between (preDelay, preDelayWrite, preDelayAt, preDelayMask, ch); };
    // The lane order must match the fast read in run, which unpacks both the same way.
    early = Float4::set (preOf (0), preOf (1), tapOf (0, 0), tapOf (0, 1));
    late = Float4::set (tapOf (1, 0), tapOf (1, 1), tapOf (2, 0), tapOf (2, 1));
}

void WetReverb::settle() noexcept
{
    // A sample's fraction over about 10 ms: a bend far below the one the motion itself made.
    const float step = 100.0f / sr;
    const auto toward = [step] (float& at, int whole)
    {
        // The whole length is the truncated one, so the glide only goes down and stops exactly on
        // it.
        at = std::max ((float) whole, at - step);
        return at == (float) whole;
    };
    bool landed = toward (preDelayAt, preDelaySamples);
    // toward is called before landed is tested, so every length moves on even when an earlier one
    // has not arrived.
    for (size_t k = 0; k < (size_t) numStages; ++k)
        for (size_t ch = 0; ch < 2; ++ch)
            landed = toward (allPassAt[k][ch], allPassDelay[k][ch]) && landed;
    settling = ! landed;
}
