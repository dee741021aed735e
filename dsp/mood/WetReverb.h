#pragma once

#include "dsp/common/Crossfade.h"
#include "dsp/common/Float4Math.h"
#include "dsp/mood/MoodChopBlock.h"

#include <array>
#include <vector>

// The wet sub-mode "reverb": a damped pre-delay feeding three saturating all-pass stages whose
// output is fed back into the pre-delay.
class WetReverb
{
public:
    static constexpr int numStages = 3;

    void prepare (double sampleRate);
    // Silence in every ring and filter, without allocating.
    void reset() noexcept;
    // Whether the filters hold finite numbers: a NaN in them would keep the tail NaN for good.
    bool isFinite() const noexcept;

    // time sets the sizes and pre-delay, amount the feedback, density and mix.
    void process (float& wetL, float& wetR, float time, float amount, float damp, float width) noexcept
    {
        if (amount <= 0.001f)
        {
            rest();
            return;
        }
        if (resting)
            wakeFromRest();
        if (amount != lowPassAmount)
            updateLowPass (amount);
        if (time != delayTime)
            updateDelays (time);
        else if (settling)
            settle();
        run (wetL, wetR, amount, damp, width);
    }

private:
    void rest() noexcept;
    void wakeFromRest() noexcept;
    void updateLowPass (float amount) noexcept;
    void updateDelays (float time) noexcept;
    void settle() noexcept;
    // The rings read between whole samples, for the lengths in motion: kept out of line, as it is
    // rare, so that the resting read stays in the sample loop.
    void readMoving (Float4& early, Float4& late) const noexcept;

    // Both channels step together in the lanes; the rings hold left and right interleaved. The
    // rings store what goes into the saturators and the saturators run as the values come back
    // out: the same numbers, but the reads do not wait for this sample's chain and four of them
    // share one pass.
    void run (float& wetL, float& wetR, float amount, float damp, float width) noexcept
    {
        const int preMask = preDelayMask, allPassMask = allPassRingMask;
        const float g = amount * 0.15f + 0.5f;
        const int w = allPassWrite;
        Float4 early, late;
        if (! settling)
        {
            const auto tapOf = [w, allPassMask, this] (size_t k, int ch)
            { return allPass[k][2 * ((w - allPassDelay[k][(size_t) ch]) & allPassMask) + ch]; };
            const float* pre = preDelay + 2 * ((preDelayWrite - preDelaySamples) & preMask);
            early = Float4::set (pre[0], pre[1], tapOf (0, 0), tapOf (0, 1));
            late = Float4::set (tapOf (1, 0), tapOf (1, 1), tapOf (2, 0), tapOf (2, 1));
        }
        else
            readMoving (early, late);
        early = tanhApprox (early);
        late = tanhApprox (late);
        const Float4 fed = flushNonFinite (early * 0.995f);
        const std::array<Float4, numStages> read { Float4::stereo (early.lane<2>(), early.lane<3>()),
                                                   Float4::stereo (late.lane<0>(), late.lane<1>()),
                                                   Float4::stereo (late.lane<2>(), late.lane<3>()) };

        damped += (Float4::stereo (fed.lane<0>(), fed.lane<1>()) - damped) * damp;
        const Float4 send = damped * amount * 0.45f;
        highPassOut = (send + highPassOut - highPassIn) * highPassCoefficient;
        highPassIn = send;
        Float4 x = highPassOut + Float4::stereo (wetL, wetR) * intake.next (true);

        for (size_t k = 0; k < (size_t) numStages; ++k)
        {
            const Float4 v = read[k] - x * g;
            (v * g + x).storeStereo (allPass[k] + 2 * w);
            lowPass[k] += (v - lowPass[k]) * lowPassCoefficient[k];
            x = lowPass[k];
        }

        x.storeStereo (preDelay + 2 * preDelayWrite);
        preDelayWrite = (preDelayWrite + 1) & preMask;
        allPassWrite = (w + 1) & allPassMask;

        const Float4 tap = tanhApprox (x);
        float tapL = tap.first(), tapR = tap.second();
        MoodChopBlock::applyWidth (tapL, tapR, width);
        wetL = (1.0f - amount) * wetL + amount * tapL;
        wetR = (1.0f - amount) * wetR + amount * tapR;
    }

    float sr = 44100.0f;
    float highPassCoefficient = 1.0f;
    // The rings hold the longest lengths at the rate in use: at 48 kHz 4096 and 2048 samples, whose
    // lengths stop at 4094 and 2046 samples.
    // Each ring's size less one, a power of two less one.
    int preDelayMask = 4095, allPassRingMask = 2047;
    float longestPreDelay = 4094.0f, longestAllPass = 2046.0f;
    float restFactor = 0.99f;
    // Every ring in one block, left and right interleaved: the pre-delay, then the all-passes.
    // The pre-delay holds the tail before its saturation, flush and 0.995 (applied as it is read).
    std::vector<float> storage;
    float* preDelay = nullptr;
    std::array<float*, numStages> allPass {};
    Float4 damped {}, highPassIn {}, highPassOut {};
    std::array<Float4, numStages> lowPass {};
    int preDelayWrite = 0, allPassWrite = 0;

    float lowPassAmount = -1.0f, delayTime = -1.0f;
    std::array<float, numStages> lowPassCoefficient {};
    int preDelaySamples = 1;
    std::array<std::array<int, 2>, numStages> allPassDelay {};
    // A length that jumps a whole sample while the tail rings puts a step in it. While time moves
    // the rings are read where the lengths truly stand, between samples; once it rests they glide
    // on to the whole samples that a resting time reads, so the standing sound is the same.
    float preDelayAt = 1.0f;
    std::array<std::array<float, 2>, numStages> allPassAt {};
    bool settling = false;
    // Resting, the rings are left part old sound, part silence. Waking, they start empty and the
    // sound comes in through a short fade: a step going in would come round the pre-delay later,
    // once the amount is up.
    bool resting = false;
    Crossfade intake;
};
