#include "dsp/diffusion/DiffusionNetwork.h"

#include "dsp/common/FastMath.h"
#include "dsp/common/Float4Math.h"
#include "dsp/common/RingLanes.h"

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

// Steps two phases `rows` times, wrapping each as "if (phase >= 1) phase -= 1", and writes their
// float values row after row (rowStride floats apart).
inline void stepPhases (double* phase, const double* step, float* values, int rows, int rowStride) noexcept
{
#if QUARNELLE_FLOAT4_SSE2
    const __m128d one = _mm_set1_pd (1.0), increment = _mm_load_pd (step);
    __m128d p = _mm_load_pd (phase);
    for (int row = 0; row < rows; ++row)
    {
        p = _mm_add_pd (p, increment);
        p = _mm_sub_pd (p, _mm_and_pd (_mm_cmpge_pd (p, one), one));
        _mm_storel_pi (reinterpret_cast<__m64*> (values + row * rowStride), _mm_cvtpd_ps (p));
    }
    _mm_store_pd (phase, p);
#else
    for (int row = 0; row < rows; ++row)
        for (int i = 0; i < 2; ++i)
        {
            phase[i] += step[i];
            if (phase[i] >= 1.0)
                phase[i] -= 1.0;
            values[row * rowStride + i] = (float) phase[i];
        }
#endif
}

// Unscaled Hadamard mixing of eight values held as lanes 0..3 and 4..7: butterflies of span 1, 2, 4.
inline void hadamard8 (Float4& low, Float4& high) noexcept
{
    const Float4 a = butterflyHalves (butterflyPairs (low));
    const Float4 b = butterflyHalves (butterflyPairs (high));
    low = a + b;
    high = a - b;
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

    diffuserRing.assign ((size_t) (numDiffusers * 2 * diffuserStride), 0.0f);
    lineRing.assign ((size_t) (lanes * lineStride), 0.0f);
    allPassRing.assign ((size_t) (allPassSize * lanes), 0.0f);
    highPassCoefficient = std::exp (-twoPi * 40.0f / sampleRate);
    for (int k = 0; k < numDiffusers; ++k)
        lfoIncrement[(size_t) k] = diffuserRates[k] / sampleRate;
    for (int n = 0; n < numLines; ++n)
    {
        lfoIncrement[(size_t) (numDiffusers + n)] = lineRates[n] / sampleRate;
        const int delay = std::clamp (allPassDelays[n], 8, allPassSize - 4);
        allPassAhead[(size_t) n] = delay * lanes + n;
        allPassAhead[(size_t) (n + numLines)] = delay * lanes + n + numLines;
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
    preDelayWrite = diffuserWrite = lineWrite = allPassRead = 0;

    for (int c = 0; c < 2; ++c)
        highPassX[c] = highPassY[c] = 0.0f;
    for (int k = 0; k < numDiffusers; ++k)
        lfoPhase[(size_t) k] = 0.0;
    for (int n = 0; n < numLines; ++n)
        lfoPhase[(size_t) (numDiffusers + n)] = 0.27 * n;
    lfoRow = lfoRows;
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

void DiffusionNetwork::preDelayAndHighPass (float (&x)[2], int preDelaySamples) noexcept
{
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
}

void DiffusionNetwork::refillLfos() noexcept
{
    // The phases stay in double: they run for hours, and a float step would drift from the rate.
    for (int i = 0; i < numLfos; i += 2)
        stepPhases (lfoPhase.data() + i, lfoIncrement.data() + i, lfoAhead.data() + i, lfoRows, numLfos);
    for (size_t i = 0; i < lfoAhead.size(); i += 4)
        sin2Pi (Float4::load (lfoAhead.data() + i)).store (lfoAhead.data() + i);
    lfoRow = 0;
}

void DiffusionNetwork::diffuse (float (&x)[2], const float* diffuserLfo, float diffusion) noexcept
{
    // The sine stays within +-1, so every delay stays within 188.5 .. 1261.5: no clamp needed. No
    // read reaches the write position (delays >= 2), so every stage reads before any writes.
    const Float4 m = Float4::load (diffuserLfo) * 2.5f;
    const float* rings = diffuserRing.data();
    constexpr int mask = diffuserSize - 1;
    alignas (16) float tap[numDiffusers * 2];
    readRingLanes (rings, diffuserStride, mask, diffuserWrite, Float4::load (diffuserBaseL) + m).store (tap);
    readRingLanes (rings + numDiffusers * diffuserStride, diffuserStride, mask, diffuserWrite,
                   Float4::load (diffuserBaseR) - m).store (tap + numDiffusers);

    const float g = diffusion * 0.55f + 0.3f;
    alignas (16) float writes[numDiffusers * 2];
    for (int k = 0; k < numDiffusers; ++k)
        for (int ch = 0; ch < 2; ++ch)
        {
            const float y = tap[ch * numDiffusers + k] - g * x[ch];
            writes[ch * numDiffusers + k] = g * y + x[ch];
            x[ch] = y;
        }
    tanhApprox (Float4::load (writes)).store (writes);
    tanhApprox (Float4::load (writes + numDiffusers)).store (writes + numDiffusers);

    float* ring = diffuserRing.data() + diffuserWrite;
    for (int i = 0; i < numDiffusers * 2; ++i)
        ring[i * diffuserStride] = writes[i];
    if (diffuserWrite == 0)
        for (int i = 0; i < numDiffusers * 2; ++i)
            ring[i * diffuserStride + diffuserSize] = writes[i];
    diffuserWrite = (diffuserWrite + 1) & mask;
}

void DiffusionNetwork::process (float inL, float inR, int preDelaySamples, const Controls& c, float& wetL,
                                float& wetR) noexcept
{
    float x[2] { inL, inR };
    preDelayAndHighPass (x, preDelaySamples);

    // The LFOs do not depend on the audio, so they run a few samples ahead: the sines of a whole row
    // of samples then pipeline instead of lengthening each sample's chain.
    if (lfoRow == lfoRows)
        refillLfos();
    const float* lfo = lfoAhead.data() + numLfos * lfoRow++;
    diffuse (x, lfo, c.diffusion);

    // The network in four groups of four lanes: left lines 0..3 and 4..7, then the right ones.
    constexpr int groups = lanes / 4;
    updateDampingCoefficient (c.damp);
    const float scale = c.size * 2.1f + 0.16f;
    const float depth = c.modulation * 18.0f;

    Float4 target[groups];
    for (int half = 0; half < 2; ++half)
    {
        const Float4 m = depth * Float4::load (lfo + numDiffusers + half * 4);
        const Float4 base = Float4::load (lineLengths + half * 4) * scale;
        target[half] = base + m;
        target[half + 2] = Float4::load (lineOffsetsR + half * 4) + base - m;
    }

    // Each line glides from its current delay toward its modulated target, reading at both.
    const Float4 shortest = Float4::fill (1.0f), longest = Float4::fill (16380.0f);
    const float damp = c.damp, dampCoeff = dampCoefficient;
    Float4 out[groups];
    for (int j = 0; j < groups; ++j)
    {
        const float* rings = lineRing.data() + j * 4 * lineStride;
        Float4 current = Float4::load (currentDelay.data() + j * 4);
        const Float4 readCurrent = readRingLanes (rings, lineStride, lineSize - 1, lineWrite,
                                                  lesser (longest, greater (shortest, current)));
        const Float4 readTarget = readRingLanes (rings, lineStride, lineSize - 1, lineWrite,
                                                 lesser (longest, greater (shortest, target[j])));
        const Float4 w = lesser (Float4::fill (1.0f), absolute (target[j] - current) * (1.0f / 200.0f));
        const Float4 read = readCurrent + (readTarget - readCurrent) * w;
        current = current + (target[j] - current) * 0.0008f;
        current.store (currentDelay.data() + j * 4);

        Float4 state = Float4::load (dampState.data() + j * 4);
        state = state + (read - state) * dampCoeff;
        state.store (dampState.data() + j * 4);
        out[j] = damp * state + (1.0f - damp) * read;
    }

    // Hadamard mixing within each channel; the channels stay apart.
    Float4 mixed[groups] { out[0], out[1], out[2], out[3] };
    hadamard8 (mixed[0], mixed[1]);
    hadamard8 (mixed[2], mixed[3]);

    const float a = c.diffusion * 0.25f + 0.55f;
    const float feedback = std::clamp (std::sqrt (std::max (0.0f, c.decay)) * 0.965f, 0.0f, 0.965f);
    const float shape = c.shape;
    // Each lane writes its delay ahead of the row it reads, so no write lands in that row.
    float* allPass = allPassRing.data();
    const int row = allPassRead * lanes;
    alignas (16) float lineNew[lanes];
    for (int j = 0; j < groups; ++j)
    {
        const Float4 fbIn = shape * mixed[j] * invSqrt8 + (1.0f - shape) * out[j];
        const Float4 v = Float4::load (allPass + row + j * 4) - a * fbIn;
        writeLanes (allPass, allPassAhead.data() + j * 4, row, allPassSize * lanes - 1, tanhApprox (a * v + fbIn));
        tanhApprox (v * feedback + x[j < 2 ? 0 : 1]).store (lineNew + j * 4);
    }

    float* line = lineRing.data() + lineWrite;
    for (int i = 0; i < lanes; ++i)
        line[i * lineStride] = lineNew[i];
    if (lineWrite == 0)
        for (int i = 0; i < lanes; ++i)
            line[i * lineStride + lineSize] = lineNew[i];
    lineWrite = (lineWrite + 1) & (lineSize - 1);
    allPassRead = (allPassRead + 1) & (allPassSize - 1);

    alignas (16) float lane[lanes];
    for (int j = 0; j < groups; ++j)
        out[j].store (lane + j * 4);
    float sumL = 0.0f, sumR = 0.0f;
    for (int n = 0; n < numLines; ++n)
    {
        sumL += lane[n];
        sumR += lane[n + numLines];
    }
    sumL *= invSqrt8;
    sumR *= invSqrt8;
    outputSmootherL += (sumL - outputSmootherL) * 0.0008f;
    outputSmootherR += (sumR - outputSmootherR) * 0.0008f;
    const float h = c.damp * 0.15f;
    wetL = 2.0f * tanhApprox (0.5f * (outputSmootherL * h * 1.4f + (1.0f - h) * sumL));
    wetR = 2.0f * tanhApprox (0.5f * (outputSmootherR * h * 1.4f + (1.0f - h) * sumR));
}
