#include "dsp/diffusion/DiffusionNetwork.h"

#include "dsp/common/FastMath.h"
#include "dsp/common/RingRead.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double diffuserRates[] { 0.13, 0.19, 0.31, 0.43 };
constexpr float diffuserBaseL[] { 191.0f, 419.0f, 743.0f, 1217.0f };
constexpr float diffuserBaseR[] { 211.0f, 443.0f, 769.0f, 1259.0f };

constexpr double lineRates[] { 0.27, 0.34, 0.41, 0.49, 0.59, 0.71, 0.83, 0.97 };
constexpr float lineLengths[] { 1409.0f, 1867.0f, 2393.0f, 3011.0f, 3779.0f, 4547.0f, 5417.0f, 6421.0f };
constexpr float lineOffsetsR[] { 53.0f, 71.0f, 89.0f, 107.0f, 127.0f, 149.0f, 173.0f, 191.0f };
constexpr int allPassDelays[] { 167, 193, 281, 337, 463, 587, 977, 1123 };

constexpr float invSqrt8 = 0.35355338f;
constexpr float twoPi = 6.28318530718f;

int nextPowerOfTwo (int n)
{
    int p = 1;
    while (p < n)
        p <<= 1;
    return p;
}
} // namespace

void DiffusionNetwork::prepare (double newSampleRate)
{
    sampleRate = (float) std::max (1.0, newSampleRate);

    // Sized from the rate so the whole displayed pre-delay range plays at every rate.
    const int preDelaySize = nextPowerOfTwo ((int) std::ceil (maxPreDelayMs * 0.001f * sampleRate) + 8);
    for (auto& ring : preDelayRing)
        ring.assign ((size_t) preDelaySize, 0.0f);
    preDelayMask = preDelaySize - 1;

    diffuserRing.assign ((size_t) (numDiffusers * 2 * diffuserSize), 0.0f);
    lineRing.assign ((size_t) (2 * numLines * lineSize), 0.0f);
    allPassRing.assign ((size_t) (2 * numLines * allPassSize), 0.0f);
    highPassCoefficient = std::exp (-twoPi * 40.0f / sampleRate);
    for (int k = 0; k < numDiffusers; ++k)
        diffuserIncrement[(size_t) k] = diffuserRates[k] / sampleRate;
    for (int n = 0; n < numLines; ++n)
    {
        lineIncrement[(size_t) n] = lineRates[n] / sampleRate;
        allPassDelay[(size_t) n] = std::clamp (allPassDelays[n], 8, 1020);
    }
    reset();
}

void DiffusionNetwork::reset()
{
    for (auto& ring : preDelayRing)
        std::fill (ring.begin(), ring.end(), 0.0f);
    std::fill (diffuserRing.begin(), diffuserRing.end(), 0.0f);
    std::fill (lineRing.begin(), lineRing.end(), 0.0f);
    std::fill (allPassRing.begin(), allPassRing.end(), 0.0f);
    preDelayWrite = diffuserWrite = lineWrite = allPassWrite = 0;

    for (int c = 0; c < 2; ++c)
        highPassX[c] = highPassY[c] = 0.0f;
    diffuserPhase.fill (0.0);
    for (int n = 0; n < numLines; ++n)
        linePhase[(size_t) n] = 0.27 * n;
    currentDelay.fill (0.0f);
    dampState.fill (0.0f);
    outputSmootherL = outputSmootherR = 0.0f;
    lastDamp = -1.0f;
}

void DiffusionNetwork::updateDampingCoefficient (float damp) noexcept
{
    if (damp == lastDamp)
        return;
    lastDamp = damp;
    const float fc = std::max (400.0f, 6500.0f - damp * 5700.0f);
    dampCoefficient = 1.0f - std::exp (-twoPi * fc / sampleRate);
}

void DiffusionNetwork::process (float inL, float inR, int preDelaySamples, const Controls& c, float& wetL,
                                float& wetR) noexcept
{
    float x[2] { inL, inR };

    if (preDelaySamples > 0 && ! preDelayRing[0].empty())
    {
        const int d = std::min (preDelaySamples, maxPreDelaySamples());
        for (int ch = 0; ch < 2; ++ch)
        {
            preDelayRing[ch][(size_t) preDelayWrite] = x[ch];
            x[ch] = preDelayRing[ch][(size_t) ((preDelayWrite - d) & preDelayMask)];
        }
        preDelayWrite = (preDelayWrite + 1) & preDelayMask;
    }

    for (int ch = 0; ch < 2; ++ch)
    {
        const float y = (x[ch] + highPassY[ch] - highPassX[ch]) * highPassCoefficient;
        highPassX[ch] = x[ch];
        highPassY[ch] = y;
        x[ch] = y;
    }

    const float g = c.diffusion * 0.55f + 0.3f;
    float diffuserWrites[numDiffusers * 2];
    for (int k = 0; k < numDiffusers; ++k)
    {
        auto& phase = diffuserPhase[(size_t) k];
        phase += diffuserIncrement[(size_t) k];
        if (phase >= 1.0)
            phase -= 1.0;
        const float m = sin2Pi ((float) phase) * 2.5f;
        const float delays[2] { std::clamp (diffuserBaseL[k] + m, 2.0f, 2044.0f),
                                std::clamp (diffuserBaseR[k] - m, 2.0f, 2044.0f) };
        for (int ch = 0; ch < 2; ++ch)
        {
            const float* ring = diffuserRing.data() + (size_t) ((k * 2 + ch) * diffuserSize);
            const float d = readRingLinear (ring, diffuserSize - 1, diffuserWrite, delays[ch]);
            const float y = d - g * x[ch];
            diffuserWrites[k * 2 + ch] = g * y + x[ch];
            x[ch] = y;
        }
    }
    // The writes wait until every stage has read: no read reaches the write position (delays >= 2),
    // and the saturation of all eight then runs as one vector loop.
    for (auto& w : diffuserWrites)
        w = tanhApprox (w);
    for (int i = 0; i < numDiffusers * 2; ++i)
        diffuserRing[(size_t) (i * diffuserSize + diffuserWrite)] = diffuserWrites[i];
    diffuserWrite = (diffuserWrite + 1) & (diffuserSize - 1);

    // Network read: each line glides from its current delay toward its modulated target. Lanes
    // 0..7 are the left lines, 8..15 the right; the loops over lanes vectorise, the reads cannot.
    constexpr int lanes = 2 * numLines;
    updateDampingCoefficient (c.damp);
    const float scale = c.size * 2.1f + 0.16f;
    const float depth = c.modulation * 18.0f;

    float lfo[numLines];
    for (int n = 0; n < numLines; ++n)
    {
        auto& phase = linePhase[(size_t) n];
        phase += lineIncrement[(size_t) n];
        if (phase >= 1.0)
            phase -= 1.0;
        lfo[n] = (float) phase;
    }
    for (auto& v : lfo)
        v = depth * sin2Pi (v);

    float target[lanes], readCurrent[lanes], readTarget[lanes];
    for (int n = 0; n < numLines; ++n)
    {
        const float base = lineLengths[n] * scale;
        target[n] = base + lfo[n];
        target[n + numLines] = lineOffsetsR[n] + base - lfo[n];
    }
    for (int i = 0; i < lanes; ++i)
    {
        const float* ring = lineRing.data() + (size_t) i * lineSize;
        readCurrent[i] = readRingLinear (ring, lineSize - 1, lineWrite, std::clamp (currentDelay[(size_t) i], 1.0f, 16380.0f));
        readTarget[i] = readRingLinear (ring, lineSize - 1, lineWrite, std::clamp (target[i], 1.0f, 16380.0f));
    }

    float out[lanes];
    const float damp = c.damp, dampCoeff = dampCoefficient;
    for (int i = 0; i < lanes; ++i)
    {
        float& current = currentDelay[(size_t) i];
        const float w = std::min (1.0f, std::abs (target[i] - current) * (1.0f / 200.0f));
        const float read = readCurrent[i] + (readTarget[i] - readCurrent[i]) * w;
        current += (target[i] - current) * 0.0008f;
        float& state = dampState[(size_t) i];
        state += (read - state) * dampCoeff;
        out[i] = damp * state + (1.0f - damp) * read;
    }

    // Hadamard mixing within each channel; the channels stay apart.
    float mixed[lanes];
    std::copy (out, out + lanes, mixed);
    for (int span = 1; span < numLines; span <<= 1)
        for (int i = 0; i < lanes; i += span << 1)
            for (int j = i; j < i + span; ++j)
            {
                const float a = mixed[j], b = mixed[j + span];
                mixed[j] = a + b;
                mixed[j + span] = a - b;
            }

    const float a = c.diffusion * 0.25f + 0.55f;
    const float feedback = std::clamp (std::sqrt (std::max (0.0f, c.decay)) * 0.965f, 0.0f, 0.965f);
    float apRead[lanes];
    for (int i = 0; i < lanes; ++i)
        apRead[i] = allPassRing[(size_t) (i * allPassSize + ((allPassWrite - allPassDelay[(size_t) (i % numLines)]) & (allPassSize - 1)))];

    float apWrite[lanes], lineNew[lanes], lineIn[lanes];
    std::fill (lineIn, lineIn + numLines, x[0]);
    std::fill (lineIn + numLines, lineIn + lanes, x[1]);
    const float shape = c.shape;
    for (int i = 0; i < lanes; ++i)
    {
        const float fbIn = shape * mixed[i] * invSqrt8 + (1.0f - shape) * out[i];
        const float v = apRead[i] - a * fbIn;
        apWrite[i] = tanhApprox (a * v + fbIn);
        lineNew[i] = tanhApprox (v * feedback + lineIn[i]);
    }
    for (int i = 0; i < lanes; ++i)
    {
        allPassRing[(size_t) (i * allPassSize + allPassWrite)] = apWrite[i];
        lineRing[(size_t) i * lineSize + (size_t) lineWrite] = lineNew[i];
    }
    lineWrite = (lineWrite + 1) & (lineSize - 1);
    allPassWrite = (allPassWrite + 1) & (allPassSize - 1);

    float sumL = 0.0f, sumR = 0.0f;
    for (int n = 0; n < numLines; ++n)
    {
        sumL += out[n];
        sumR += out[n + numLines];
    }
    sumL *= invSqrt8;
    sumR *= invSqrt8;
    outputSmootherL += (sumL - outputSmootherL) * 0.0008f;
    outputSmootherR += (sumR - outputSmootherR) * 0.0008f;
    const float h = c.damp * 0.15f;
    wetL = 2.0f * tanhApprox (0.5f * (outputSmootherL * h * 1.4f + (1.0f - h) * sumL));
    wetR = 2.0f * tanhApprox (0.5f * (outputSmootherR * h * 1.4f + (1.0f - h) * sumR));
}
