#include "dsp/diffusion/DiffusionNetwork.h"

#include "dsp/common/FadeTimes.h"
#include "dsp/common/FastMath.h"
#include "dsp/common/Float4Math.h"
#include "dsp/common/Float8Math.h"
#include "dsp/common/LoopSaturation.h"
#include "dsp/common/RingLanes.h"
#include "dsp/common/RingLanes8.h"
#include "dsp/common/MathConstants.h"
#include "dsp/common/ReferenceRate.h"
#include "dsp/common/SCurve.h"

#include <algorithm>
#include <cmath>

namespace
{
// The lengths and depths here are samples at 48 kHz; prepare carries them to the rate in use.
constexpr double diffuserRates[] { 0.13, 0.19, 0.31, 0.43 };
constexpr float diffuserBaseL[] { 191.0f, 419.0f, 743.0f, 1217.0f };
constexpr float diffuserBaseR[] { 211.0f, 443.0f, 769.0f, 1259.0f };

constexpr double lineRates[] { 0.27, 0.34, 0.41, 0.49, 0.59, 0.71, 0.83, 0.97 };
constexpr float lineLengths[] { 1409.0f, 1867.0f, 2393.0f, 3011.0f, 3779.0f, 4547.0f, 5417.0f, 6421.0f };
constexpr float lineOffsetsR[] { 53.0f, 71.0f, 89.0f, 107.0f, 127.0f, 149.0f, 173.0f, 191.0f };
constexpr int allPassDelays[] { 167, 193, 281, 337, 463, 587, 977, 1020 };
constexpr float diffuserDepth = 2.5f, lineDepth = 18.0f;
// Every modulated line read stays below this: the longest line at size 1 with its right offset.
constexpr float longestLine = 6421.0f * 2.26f + 191.0f + lineDepth;

constexpr float invSqrt8 = 0.35355338f;
using maths::twoPi;

int nextPowerOfTwo (int n)
{
    int p = 1;
    while (p < n)
        p <<= 1;
    return p;
}

// How far a fade of `length` samples has come with `left` samples to go, this one included: up to 1
// at its last sample, S-shaped so that neither end leaves a corner.
inline float fadeAt (int left, int length) noexcept
{
    return sCurve ((float) (length - left + 1) / (float) length);
}

// The pieces of the network that differ between four-lane (SSE2) and eight-lane (AVX2) groups.
template <typename Lanes>
struct NetworkLanes;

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

template <>
struct NetworkLanes<Float4>
{
    static constexpr int width = 4;
    static constexpr int phasesPerStep = 2;

    static void stepLfos (double* phase, const double* step, float* values, int rows, int rowStride) noexcept
    {
        stepPhases (phase, step, values, rows, rowStride);
    }

    // The diffusers' taps: stages 0 and 1, then 2 and 3, each as L R L R.
    static void diffuserTaps (const float* rings, int stride, int mask, int write, const float* lfo,
                              const float* bases, const float* depths, Float4& first, Float4& second) noexcept
    {
        const Float4 sines = Float4::load (lfo), depth = Float4::load (depths);
        first = readRingLanes (rings, stride, mask, write, Float4::load (bases) + interleaveLow (sines, sines) * depth);
        second = readRingLanes (rings + 4 * stride, stride, mask, write,
                                Float4::load (bases + 4) + interleaveHigh (sines, sines) * depth);
    }

    static void storeTanh (Float4 first, Float4 second, float* to) noexcept
    {
        loopSaturate (first).store (to);
        loopSaturate (second).store (to + 4);
    }

    // The groups of both channels: left lines 0..3, 4..7, then the right ones.
    static void mixChannels (Float4* groups) noexcept
    {
        hadamard8 (groups[0], groups[1]);
        hadamard8 (groups[2], groups[3]);
    }

    // Lines 0 and 1 of both channels as L R L R, then lines 2 and 3, ... 6 and 7.
    static void channelPairs (const Float4* groups, Float4 (&pairs)[4]) noexcept
    {
        pairs[0] = interleaveLow (groups[0], groups[2]);
        pairs[1] = interleaveHigh (groups[0], groups[2]);
        pairs[2] = interleaveLow (groups[1], groups[3]);
        pairs[3] = interleaveHigh (groups[1], groups[3]);
    }
};

#if QUARNELLE_FLOAT8_AVX2
template <>
struct NetworkLanes<Float8>
{
    static constexpr int width = 8;
    static constexpr int phasesPerStep = 4;

    QUARNELLE_AVX2 static void stepLfos (double* phase, const double* step, float* values, int rows,
                                         int rowStride) noexcept
    {
        const __m256d one = _mm256_set1_pd (1.0), increment = _mm256_loadu_pd (step);
        // The phases only rise between wraps: when none has reached 1 by the last row, none wrapped.
        __m256d p = _mm256_loadu_pd (phase);
        for (int row = 0; row < rows; ++row)
        {
            p = _mm256_add_pd (p, increment);
            _mm_storeu_ps (values + row * rowStride, _mm256_cvtpd_ps (p));
        }
        if (_mm256_movemask_pd (_mm256_cmp_pd (p, one, _CMP_GE_OS)) != 0)
        {
            p = _mm256_loadu_pd (phase);
            for (int row = 0; row < rows; ++row)
            {
                p = _mm256_add_pd (p, increment);
                p = _mm256_sub_pd (p, _mm256_and_pd (_mm256_cmp_pd (p, one, _CMP_GE_OS), one));
                _mm_storeu_ps (values + row * rowStride, _mm256_cvtpd_ps (p));
            }
        }
        _mm256_storeu_pd (phase, p);
    }

    QUARNELLE_AVX2 static void diffuserTaps (const float* rings, int stride, int mask, int write, const float* lfo,
                                             const float* bases, const float* depths, Float4& first,
                                             Float4& second) noexcept
    {
        const __m256 sines = _mm256_permutevar8x32_ps (_mm256_castps128_ps256 (_mm_loadu_ps (lfo)),
                                                       _mm256_setr_epi32 (0, 0, 1, 1, 2, 2, 3, 3));
        const Float8 delays = Float8::load (bases) + Float8 { sines } * Float8::load (depths);
        const Float8 taps = readRingLanes (rings, stride, mask, write, delays);
        first = taps.low();
        second = taps.high();
    }

    QUARNELLE_AVX2 static void storeTanh (Float4 first, Float4 second, float* to) noexcept
    {
        loopSaturate (Float8::halves (first, second)).store (to);
    }

    QUARNELLE_AVX2 static void mixChannels (Float8* groups) noexcept
    {
        for (int ch = 0; ch < 2; ++ch)
            groups[ch] = butterflyQuads (butterflyHalves (butterflyPairs (groups[ch])));
    }

    QUARNELLE_AVX2 static void channelPairs (const Float8* groups, Float4 (&pairs)[4]) noexcept
    {
        const Float8 low { _mm256_unpacklo_ps (groups[0].v, groups[1].v) };
        const Float8 high { _mm256_unpackhi_ps (groups[0].v, groups[1].v) };
        pairs[0] = low.low();
        pairs[1] = high.low();
        pairs[2] = low.high();
        pairs[3] = high.high();
    }
};
#endif
} // namespace

void DiffusionNetwork::prepare (double newSampleRate)
{
    sampleRate = (float) std::max (1.0, newSampleRate);
#if QUARNELLE_FLOAT8_AVX2
    eightLanes = eightLanesAllowed.load() && float8Available();
#endif

    // Sized from the rate so the whole displayed pre-delay range plays at every rate.
    const int preDelaySize = nextPowerOfTwo ((int) std::ceil (maxPreDelayMs * 0.001f * sampleRate) + 8);
    for (auto& ring : preDelayRing)
        ring.assign ((size_t) preDelaySize, 0.0f);
    preDelayMask = preDelaySize - 1;

    // Samples at 48 kHz to samples at this rate: 1 exactly at 48 kHz, so the figures stay as voiced.
    const float scale = referenceRate::scale (sampleRate);
    for (int n = 0; n < numLines; ++n)
    {
        lineLength[(size_t) n] = lineLengths[n] * scale;
        lineOffsetR[(size_t) n] = lineOffsetsR[n] * scale;
    }
    // In stage order, the two channels side by side: L0 R0 L1 R1 ... L3 R3. The right ones move
    // against the left: base - m, written as base + (-m).
    for (int k = 0; k < numDiffusers; ++k)
    {
        diffuserBase[(size_t) (2 * k)] = diffuserBaseL[k] * scale;
        diffuserBase[(size_t) (2 * k + 1)] = diffuserBaseR[k] * scale;
        diffuserDepth[(size_t) (2 * k)] = ::diffuserDepth * scale;
        diffuserDepth[(size_t) (2 * k + 1)] = -::diffuserDepth * scale;
    }
    modulationDepth = lineDepth * scale;
    readBlendScale = 1.0f / (200.0f * scale);
    readGlide = referenceRate::step (0.0008f, sampleRate);
    outputGlide = referenceRate::step (0.0008f, sampleRate);

    diffuserSize = nextPowerOfTwo ((int) std::ceil ((diffuserBaseR[3] + ::diffuserDepth) * scale) + 4);
    diffuserStride = diffuserSize + ringPad;
    lineSize = nextPowerOfTwo ((int) std::ceil (longestLine * scale) + 4);
    lineStride = lineSize + ringPad;
    allPassSize = nextPowerOfTwo (referenceRate::samples (allPassDelays[numLines - 1], sampleRate) + 4);
    diffuserRing.assign ((size_t) (numDiffusers * 2 * diffuserStride), 0.0f);
    lineRing.assign ((size_t) (lanes * lineStride), 0.0f);
    allPassRing.assign ((size_t) (allPassSize * lanes), 0.0f);
    highPassCoefficient = std::exp (-twoPi * 40.0f / sampleRate);
    changeFadeLength = std::max (1, (int) (FadeTime::tapChange * sampleRate));
    for (int k = 0; k < numDiffusers; ++k)
        lfoIncrement[(size_t) k] = diffuserRates[k] / sampleRate;
    for (int n = 0; n < numLines; ++n)
    {
        lfoIncrement[(size_t) (numDiffusers + n)] = lineRates[n] / sampleRate;
        const int delay = std::clamp (referenceRate::samples (allPassDelays[n], sampleRate), 8, allPassSize - 4);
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
    preDelayInForce = -1;
    preDelayFadeLeft = 0;

    for (int c = 0; c < 2; ++c)
        highPassX[c] = highPassY[c] = 0.0f;
    for (int k = 0; k < numDiffusers; ++k)
        lfoPhase[(size_t) k] = 0.0;
    for (int n = 0; n < numLines; ++n)
        lfoPhase[(size_t) (numDiffusers + n)] = 0.27 * n;
    lfoRow = lfoRows;
    currentDelay.fill (0.0f);
    sizeInForce = -1.0f;
    sizeFadeLeft = 0;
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
    if (! preDelayRing[0].empty())
    {
        // Written even while bypassed, so that a pre-delay fading in reads the input of its time.
        // Read 0 samples back, the ring gives the input itself.
        const int d = std::clamp (preDelaySamples, 0, maxPreDelaySamples());
        if (preDelayInForce < 0)
            preDelayInForce = d;
        else if (d != preDelayInForce && preDelayFadeLeft == 0)
        {
            incomingPreDelay = d;
            preDelayFadeLeft = changeFadeLength;
        }
        for (int ch = 0; ch < 2; ++ch)
        {
            auto& ring = preDelayRing[ch];
            ring[(size_t) preDelayWrite] = x[ch];
            x[ch] = ring[(size_t) ((preDelayWrite - preDelayInForce) & preDelayMask)];
            if (preDelayFadeLeft > 0)
                x[ch] += (ring[(size_t) ((preDelayWrite - incomingPreDelay) & preDelayMask)] - x[ch])
                         * fadeAt (preDelayFadeLeft, changeFadeLength);
        }
        if (preDelayFadeLeft > 0 && --preDelayFadeLeft == 0)
            preDelayInForce = incomingPreDelay;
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

template <typename Lanes>
void DiffusionNetwork::refillLfos() noexcept
{
    using Pieces = NetworkLanes<Lanes>;
    // The phases stay in double: they run for hours, and a float step would drift from the rate.
    for (int i = 0; i < numLfos; i += Pieces::phasesPerStep)
        Pieces::stepLfos (lfoPhase.data() + i, lfoIncrement.data() + i, lfoAhead.data() + i, lfoRows, numLfos);
    for (size_t i = 0; i < lfoAhead.size(); i += Pieces::width)
        sin2Pi (Lanes::load (lfoAhead.data() + i)).store (lfoAhead.data() + i);
    lfoRow = 0;
}

template <typename Lanes>
Float4 DiffusionNetwork::diffuse (Float4 x, const float* diffuserLfo, float diffusion) noexcept
{
    // The sine stays within +-1, so every delay stays within 188.5 .. 1261.5 samples at 48 kHz: no
    // clamp needed. No read reaches the write position (delays >= 2), so every stage reads before
    // any writes.
    const int mask = diffuserSize - 1;
    Float4 taps01, taps23;
    NetworkLanes<Lanes>::diffuserTaps (diffuserRing.data(), diffuserStride, mask, diffuserWrite, diffuserLfo,
                                       diffuserBase.data(), diffuserDepth.data(), taps01, taps23);

    // Both channels at once, in lanes 0 and 1.
    const Float4 taps[] { taps01, taps01.highHalf(), taps23, taps23.highHalf() };
    const float g = diffusion * 0.55f + 0.3f;
    Float4 writes[numDiffusers];
    for (int k = 0; k < numDiffusers; ++k)
    {
        const Float4 y = taps[k] - g * x;
        writes[k] = g * y + x;
        x = y;
    }
    alignas (32) float written[numDiffusers * 2];
    NetworkLanes<Lanes>::storeTanh (lowHalves (writes[0], writes[1]), lowHalves (writes[2], writes[3]), written);

    float* ring = diffuserRing.data() + diffuserWrite;
    for (int i = 0; i < numDiffusers * 2; ++i)
        ring[i * diffuserStride] = written[i];
    if (diffuserWrite == 0)
        for (int i = 0; i < numDiffusers * 2; ++i)
            ring[i * diffuserStride + diffuserSize] = written[i];
    diffuserWrite = (diffuserWrite + 1) & mask;
    return x;
}

void DiffusionNetwork::followSize (float size) noexcept
{
    // The first size after a reset is taken as it is: the lines then start from 0 as they always did.
    if (sizeInForce < 0.0f)
    {
        sizeInForce = size;
        return;
    }
    // The incoming lines keep the lag behind their modulated targets that the lines in force have.
    const float shift = (size - sizeInForce) * 2.1f;
    for (int i = 0; i < lanes; ++i)
        incomingDelay[(size_t) i] = currentDelay[(size_t) i] + lineLength[(size_t) (i % numLines)] * shift;
    incomingSize = size;
    sizeFadeLeft = changeFadeLength;
}

template <typename Lanes>
void DiffusionNetwork::lineTargets (float size, float depth, const float* lfo, Lanes* target) const noexcept
{
    // Groups of lanes in lane order: the left lines, then the right ones.
    constexpr int width = NetworkLanes<Lanes>::width, groups = lanes / width, groupsPerChannel = numLines / width;
    const float scale = size * 2.1f + 0.16f;
    for (int j = 0; j < groups; ++j)
    {
        const int firstLine = (j % groupsPerChannel) * width;
        const Lanes m = depth * Lanes::load (lfo + numDiffusers + firstLine);
        const Lanes base = Lanes::load (lineLength.data() + firstLine) * scale;
        target[j] = j < groupsPerChannel ? base + m : Lanes::load (lineOffsetR.data() + firstLine) + base - m;
    }
}

template <typename Lanes>
void DiffusionNetwork::readLines (float* delays, const Lanes* target, Lanes* read) const noexcept
{
    // Each line glides from its current delay toward its modulated target, reading at both.
    constexpr int width = NetworkLanes<Lanes>::width, groups = lanes / width;
    const Lanes shortest = Lanes::fill (1.0f), longest = Lanes::fill ((float) (lineSize - 4));
    for (int j = 0; j < groups; ++j)
    {
        const float* rings = lineRing.data() + j * width * lineStride;
        Lanes current = Lanes::load (delays + j * width);
        const Lanes readCurrent = readRingLanes (rings, lineStride, lineSize - 1, lineWrite,
                                                 lesser (longest, greater (shortest, current)));
        const Lanes readTarget = readRingLanes (rings, lineStride, lineSize - 1, lineWrite,
                                                lesser (longest, greater (shortest, target[j])));
        const Lanes w = lesser (Lanes::fill (1.0f), absolute (target[j] - current) * readBlendScale);
        read[j] = readCurrent + (readTarget - readCurrent) * w;
        current = current + (target[j] - current) * readGlide;
        current.store (delays + j * width);
    }
}

template <typename Lanes>
void DiffusionNetwork::processLanes (float inL, float inR, int preDelaySamples, const Controls& c, float& wetL,
                                     float& wetR) noexcept
{
    using Pieces = NetworkLanes<Lanes>;
    constexpr int width = Pieces::width, groups = lanes / width, groupsPerChannel = numLines / width;

    // The LFOs do not depend on the audio, so they run a few samples ahead: the sines of a whole row
    // of samples then pipeline instead of lengthening each sample's chain.
    if (lfoRow == lfoRows)
        refillLfos<Lanes>();
    const float* lfo = lfoAhead.data() + numLfos * lfoRow++;

    updateDampingCoefficient (c.damp);
    const float depth = c.modulation * modulationDepth;
    if (c.size != sizeInForce && sizeFadeLeft == 0)
        followSize (c.size);

    Lanes target[(size_t) groups], read[(size_t) groups];
    lineTargets<Lanes> (sizeInForce, depth, lfo, target);
    readLines<Lanes> (currentDelay.data(), target, read);
    if (sizeFadeLeft > 0)
    {
        Lanes incomingTarget[(size_t) groups], incoming[(size_t) groups];
        lineTargets<Lanes> (incomingSize, depth, lfo, incomingTarget);
        readLines<Lanes> (incomingDelay.data(), incomingTarget, incoming);
        const float fade = fadeAt (sizeFadeLeft, changeFadeLength);
        for (int j = 0; j < groups; ++j)
            read[j] = read[j] + (incoming[j] - read[j]) * fade;
        if (--sizeFadeLeft == 0)
        {
            currentDelay = incomingDelay;
            sizeInForce = incomingSize;
        }
    }

    const float damp = c.damp, dampCoeff = dampCoefficient;
    Lanes out[(size_t) groups];
    for (int j = 0; j < groups; ++j)
    {
        Lanes state = Lanes::load (dampState.data() + j * width);
        state = state + (read[j] - state) * dampCoeff;
        state.store (dampState.data() + j * width);
        out[j] = damp * state + (1.0f - damp) * read[j];
    }

    // Hadamard mixing within each channel; the channels stay apart.
    Lanes mixed[(size_t) groups];
    for (int j = 0; j < groups; ++j)
        mixed[j] = out[j];
    Pieces::mixChannels (mixed);

    // The input's path is the shorter one, so it comes after the line reads have been started.
    float in[2] { inL, inR };
    preDelayAndHighPass (in, preDelaySamples);
    const Float4 diffused = diffuse<Lanes> (Float4::stereo (in[0], in[1]), lfo, c.diffusion);
    const float x[2] { diffused.first(), diffused.second() };

    const float a = c.diffusion * 0.25f + 0.55f;
    const float feedback = std::clamp (std::sqrt (std::max (0.0f, c.decay)) * 0.965f, 0.0f, 0.965f);
    const float shape = c.shape;
    // Each lane writes its delay ahead of the row it reads, so no write lands in that row.
    float* allPass = allPassRing.data();
    const int row = allPassRead * lanes;
    alignas (32) float lineNew[lanes];
    for (int j = 0; j < groups; ++j)
    {
        const Lanes fbIn = shape * mixed[j] * invSqrt8 + (1.0f - shape) * out[j];
        const Lanes v = Lanes::load (allPass + row + j * width) - a * fbIn;
        writeLanes (allPass, allPassAhead.data() + j * width, row, allPassSize * lanes - 1, loopSaturate (a * v + fbIn));
        loopSaturate (v * feedback + x[j / groupsPerChannel]).store (lineNew + j * width);
    }

    float* line = lineRing.data() + lineWrite;
    for (int i = 0; i < lanes; ++i)
        line[i * lineStride] = lineNew[i];
    if (lineWrite == 0)
        for (int i = 0; i < lanes; ++i)
            line[i * lineStride + lineSize] = lineNew[i];
    lineWrite = (lineWrite + 1) & (lineSize - 1);
    allPassRead = (allPassRead + 1) & (allPassSize - 1);

    // The plain sum of each channel's lines, added in line order, both channels at once.
    Float4 pairs[4];
    Pieces::channelPairs (out, pairs);
    Float4 sum = Float4::fill (0.0f);
    for (const Float4 pair : pairs)
        sum = sum + pair + pair.highHalf();
    sum = sum * invSqrt8;
    Float4 smoother = Float4::stereo (outputSmootherL, outputSmootherR);
    smoother = smoother + (sum - smoother) * outputGlide;
    outputSmootherL = smoother.first();
    outputSmootherR = smoother.second();
    const float h = c.damp * 0.15f;
    const Float4 wet = 2.0f * tanhApprox (0.5f * (smoother * h * 1.4f + (1.0f - h) * sum));
    wetL = wet.first();
    wetR = wet.second();
}

void DiffusionNetwork::processFour (const float* inL, const float* inR, int preDelaySamples, const Controls* c,
                                    float* wetL, float* wetR, int n) noexcept
{
    for (int k = 0; k < n; ++k)
        processLanes<Float4> (inL[k], inR[k], preDelaySamples, c[k], wetL[k], wetR[k]);
}

#if QUARNELLE_FLOAT8_AVX2
void DiffusionNetwork::processEight (const float* inL, const float* inR, int preDelaySamples, const Controls* c,
                                     float* wetL, float* wetR, int n) noexcept
{
    for (int k = 0; k < n; ++k)
        processLanes<Float8> (inL[k], inR[k], preDelaySamples, c[k], wetL[k], wetR[k]);
}
#endif
