#pragma once

#include "dsp/mood/MoodChopBlock.h"
#include "dsp/mood/StereoLanes.h"

#include <array>
#include <vector>

// The wet sub-mode "reverb": a damped pre-delay feeding three saturating all-pass stages whose
// output is fed back into the pre-delay.
class WetReverb
{
public:
    static constexpr int preDelaySize = 4096;
    static constexpr int allPassSize = 2048;
    static constexpr int numStages = 3;

    void prepare (double sampleRate);

    // time sets the sizes and pre-delay, amount the feedback, density and mix.
    void process (float& wetL, float& wetR, float time, float amount, float damp, float width) noexcept
    {
        if (amount <= 0.001f)
        {
            rest();
            return;
        }
        if (amount != lowPassAmount)
            updateLowPass (amount);
        if (time != delayTime)
            updateDelays (time);
        run (wetL, wetR, amount, damp, width);
    }

private:
    void rest() noexcept;
    void updateLowPass (float amount) noexcept;
    void updateDelays (float time) noexcept;

    // Both channels step together in the lanes; the rings hold left and right interleaved. The
    // rings store what goes into the saturators and the saturators run as the values come back
    // out: the same numbers, but the reads do not wait for this sample's chain and four of them
    // share one pass.
    void run (float& wetL, float& wetR, float amount, float damp, float width) noexcept
    {
        constexpr int preMask = preDelaySize - 1, allPassMask = allPassSize - 1;
        const float g = amount * 0.15f + 0.5f;
        const int w = allPassWrite;
        const auto tapOf = [w, this] (size_t k, int ch)
        { return allPass[k][2 * ((w - allPassDelay[k][(size_t) ch]) & allPassMask) + ch]; };
        const float* pre = preDelay + 2 * ((preDelayWrite - preDelaySamples) & preMask);
        const Lanes early = tanhApprox (Lanes { pre[0], pre[1], tapOf (0, 0), tapOf (0, 1) });
        const Lanes late = tanhApprox (Lanes { tapOf (1, 0), tapOf (1, 1), tapOf (2, 0), tapOf (2, 1) });
        const Lanes fed = flushLanes (early * 0.995f);
        const std::array<Lanes, numStages> read { stereo (early[2], early[3]), stereo (late[0], late[1]),
                                                  stereo (late[2], late[3]) };

        damped += (stereo (fed[0], fed[1]) - damped) * damp;
        const Lanes send = damped * amount * 0.45f;
        highPassOut = (send + highPassOut - highPassIn) * highPassCoefficient;
        highPassIn = send;
        Lanes x = highPassOut + stereo (wetL, wetR);

        for (size_t k = 0; k < (size_t) numStages; ++k)
        {
            const Lanes v = read[k] - x * g;
            storeStereo (allPass[k] + 2 * w, v * g + x);
            lowPass[k] += (v - lowPass[k]) * lowPassCoefficient[k];
            x = lowPass[k];
        }

        storeStereo (preDelay + 2 * preDelayWrite, x);
        preDelayWrite = (preDelayWrite + 1) & preMask;
        allPassWrite = (w + 1) & allPassMask;

        const Lanes tap = tanhApprox (x);
        float tapL = tap[0], tapR = tap[1];
        MoodChopBlock::applyWidth (tapL, tapR, width);
        wetL = (1.0f - amount) * wetL + amount * tapL;
        wetR = (1.0f - amount) * wetR + amount * tapR;
    }

    float sr = 44100.0f;
    float highPassCoefficient = 1.0f;
    // Every ring in one block, left and right interleaved: the pre-delay, then the all-passes.
    // The pre-delay holds the tail before its saturation, flush and 0.995 (applied as it is read).
    std::vector<float> storage;
    float* preDelay = nullptr;
    std::array<float*, numStages> allPass {};
    Lanes damped {}, highPassIn {}, highPassOut {};
    std::array<Lanes, numStages> lowPass {};
    int preDelayWrite = 0, allPassWrite = 0;

    float lowPassAmount = -1.0f, delayTime = -1.0f;
    std::array<float, numStages> lowPassCoefficient {};
    int preDelaySamples = 1;
    std::array<std::array<int, 2>, numStages> allPassDelay {};
};
