#include "dsp/mood/WetReverb.h"

#include "dsp/common/FastMath.h"
#include "dsp/mood/MoodChopBlock.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float twoPi = 6.28318530718f;
constexpr std::array<float, WetReverb::numStages> baseMs { 11.3f, 23.7f, 41.1f };
constexpr std::array<float, WetReverb::numStages> rightExtraMs { 1.1f, 0.7f, 1.3f };

float flush (float x) noexcept
{
    return std::isfinite (x) && std::abs (x) >= 1.0e-20f ? x : 0.0f;
}
} // namespace

void WetReverb::prepare (double sampleRate)
{
    sr = sampleRate > 0.0 ? (float) sampleRate : 44100.0f;
    highPassCoefficient = std::exp (-twoPi * 35.0f / sr);
    storage.assign ((size_t) (2 * preDelaySize + 2 * numStages * allPassSize), 0.0f);
    float* next = storage.data();
    for (auto& ring : preDelay)
    {
        ring = next;
        next += preDelaySize;
    }
    for (auto& stage : allPass)
        for (auto& ring : stage)
        {
            ring = next;
            next += allPassSize;
        }
    damped = highPassIn = highPassOut = Pair {};
    lowPass = {};
    preDelayWrite = allPassWrite = 0;
    lowPassAmount = -1.0f;
    delayTime = -1.0f;
}

void WetReverb::updateLowPass (float amount) noexcept
{
    if (amount == lowPassAmount)
        return;
    lowPassAmount = amount;
    for (int k = 0; k < numStages; ++k)
    {
        const float fc = std::max (8000.0f - amount * 3000.0f - 400.0f * (float) k, 3000.0f);
        lowPassCoefficient[(size_t) k] = 1.0f - std::exp (-twoPi * fc / sr);
    }
}

void WetReverb::updateDelays (float time) noexcept
{
    if (time == delayTime)
        return;
    delayTime = time;
    preDelaySamples = std::clamp ((int) ((time * 55.0f + 45.0f) * 0.001f * sr), 1, preDelaySize - 2);
    const float scale = 2.0f * time + 0.3f;
    for (size_t k = 0; k < (size_t) numStages; ++k)
        for (size_t ch = 0; ch < 2; ++ch)
        {
            const float ms = (baseMs[k] + (ch == 1 ? rightExtraMs[k] : 0.0f)) * scale;
            allPassDelay[k][ch] = std::clamp ((int) (ms * 0.001f * sr), 1, allPassSize - 2);
        }
}

void WetReverb::process (float& wetL, float& wetR, float time, float amount, float damp, float width) noexcept
{
    constexpr int preMask = preDelaySize - 1, allPassMask = allPassSize - 1;
    if (amount <= 0.001f)
    {
        // Resting: the filters die away and the pre-delay empties as the write index passes.
        for (size_t ch = 0; ch < 2; ++ch)
        {
            damped[ch] *= 0.99f;
            highPassIn[ch] *= 0.99f;
            highPassOut[ch] *= 0.99f;
            for (auto& lp : lowPass)
                lp[ch] *= 0.99f;
            preDelay[ch][preDelayWrite] = 0.0f;
        }
        preDelayWrite = (preDelayWrite + 1) & preMask;
        allPassWrite = (allPassWrite + 1) & allPassMask;
        return;
    }

    updateLowPass (amount);
    updateDelays (time);
    const float g = amount * 0.15f + 0.5f;
    const int preRead = (preDelayWrite - preDelaySamples) & preMask;

    Pair x {};
    const Pair wet { wetL, wetR };
    for (size_t ch = 0; ch < 2; ++ch)
    {
        damped[ch] += (preDelay[ch][preRead] - damped[ch]) * damp;
        const float send = damped[ch] * amount * 0.45f;
        highPassOut[ch] = (send + highPassOut[ch] - highPassIn[ch]) * highPassCoefficient;
        highPassIn[ch] = send;
        x[ch] = highPassOut[ch] + wet[ch];
    }

    for (size_t k = 0; k < (size_t) numStages; ++k)
    {
        const float coefficient = lowPassCoefficient[k];
        Pair read {}, v {}, written {};
        for (size_t ch = 0; ch < 2; ++ch)
            read[ch] = allPass[k][ch][(allPassWrite - allPassDelay[k][ch]) & allPassMask];
        for (size_t ch = 0; ch < 2; ++ch)
        {
            v[ch] = read[ch] - x[ch] * g;
            written[ch] = tanhApprox (v[ch] * g + x[ch]);
            lowPass[k][ch] += (v[ch] - lowPass[k][ch]) * coefficient;
            x[ch] = lowPass[k][ch];
        }
        for (size_t ch = 0; ch < 2; ++ch)
            allPass[k][ch][allPassWrite] = written[ch];
    }

    Pair tap {};
    for (size_t ch = 0; ch < 2; ++ch)
    {
        tap[ch] = tanhApprox (x[ch]);
        preDelay[ch][preDelayWrite] = flush (tap[ch] * 0.995f);
    }
    preDelayWrite = (preDelayWrite + 1) & preMask;
    allPassWrite = (allPassWrite + 1) & allPassMask;

    MoodChopBlock::applyWidth (tap[0], tap[1], width);
    wetL = (1.0f - amount) * wetL + amount * tap[0];
    wetR = (1.0f - amount) * wetR + amount * tap[1];
}
