#pragma once

#include "dsp/common/Float8.h"

#include <array>
#include <atomic>
#include <vector>

// The reverb core of the diffusion engine: pre-delay, a 40 Hz high-pass, four modulated all-pass
// diffusers per channel and an eight-line feedback delay network with Hadamard mixing.
class DiffusionNetwork
{
public:
    static constexpr int numDiffusers = 4;
    static constexpr int numLines = 8;
    static constexpr float maxPreDelayMs = 200.0f;

    // The smoothed controls the network reads each sample, all 0..1.
    struct Controls
    {
        float size = 0.5f, diffusion = 0.5f, decay = 0.71f, damp = 0.38f, modulation = 0.22f, shape = 0.68f;
    };

    // Allocates the rings; the pre-delay ring holds the longest pre-delay at this rate.
    void prepare (double sampleRate);
    void reset();

    // One stereo sample in, the wet pair out. preDelaySamples below 1 bypasses the pre-delay.
    void process (float inL, float inR, int preDelaySamples, const Controls& controls, float& wetL, float& wetR) noexcept
    {
        processRun (&inL, &inR, preDelaySamples, &controls, &wetL, &wetR, 1);
    }

    // n samples, sample k with controls[k]: process in a loop, with the network's state kept in
    // registers from sample to sample.
    void processRun (const float* inL, const float* inR, int preDelaySamples, const Controls* controls, float* wetL,
                     float* wetR, int n) noexcept
    {
#if QUARNELLE_FLOAT8_AVX2
        if (eightLanes)
        {
            processEight (inL, inR, preDelaySamples, controls, wetL, wetR, n);
            return;
        }
#endif
        processFour (inL, inR, preDelaySamples, controls, wetL, wetR, n);
    }

    // Longest pre-delay the ring can give, in samples.
    int maxPreDelaySamples() const noexcept { return preDelayMask - 3; }

    // Whether prepare may pick the eight-lane (AVX2) path where the processor has it; both paths give
    // the same bits, so this is only for tests of that.
    static void setEightLanesAllowed (bool allowed) noexcept { eightLanesAllowed.store (allowed); }
    bool usesEightLanes() const noexcept { return eightLanes; }

private:
    // "Lane" = channel * numLines + line; lanes 0..7 are the left lines, 8..15 the right.
    static constexpr int lanes = 2 * numLines;
    // The diffusers' LFOs come first, then the lines'.
    static constexpr int numLfos = numDiffusers + numLines;

    // The diffuser and line rings are one cache line longer than their power-of-two size: rings
    // written at the same index would otherwise all map to the same cache set and evict one another.
    // The first extra sample mirrors sample 0, so an interpolated read never wraps between its taps.
    // The sizes hold the longest lengths at the rate in use (2048, 16384 and 1024 at 48 kHz).
    static constexpr int ringPad = 16;
    int diffuserSize = 2048, diffuserStride = diffuserSize + ringPad;
    int lineSize = 16384, lineStride = lineSize + ringPad;
    int allPassSize = 1024;

    // The network written once for four- and eight-lane groups (Lanes is Float4 or Float8).
    template <typename Lanes>
    QUARNELLE_LANES_INLINE void processLanes (float inL, float inR, int preDelaySamples, const Controls& controls,
                                              float& wetL, float& wetR) noexcept;
    template <typename Lanes>
    QUARNELLE_LANES_INLINE void refillLfos() noexcept;
    template <typename Lanes>
    QUARNELLE_LANES_INLINE void lineTargets (float size, float depth, const float* lfo, Lanes* target) const noexcept;
    template <typename Lanes>
    QUARNELLE_LANES_INLINE void readLines (float* delays, const Lanes* target, Lanes* read) const noexcept;
    void followSize (float size) noexcept;
    template <typename Lanes>
    QUARNELLE_LANES_INLINE Float4 diffuse (Float4 x, const float* diffuserLfo, float diffusion) noexcept;
    void processFour (const float* inL, const float* inR, int preDelaySamples, const Controls* controls, float* wetL,
                      float* wetR, int n) noexcept;
#if QUARNELLE_FLOAT8_AVX2
    QUARNELLE_AVX2_FLATTEN void processEight (const float* inL, const float* inR, int preDelaySamples,
                                              const Controls* controls, float* wetL, float* wetR, int n) noexcept;
#endif
    void preDelayAndHighPass (float (&x)[2], int preDelaySamples) noexcept;
    void updateDampingCoefficient (float damp) noexcept;

    static inline std::atomic<bool> eightLanesAllowed { true };
    bool eightLanes = false;

    float sampleRate = 44100.0f;
    // The lengths and steps, voiced in samples at 48 kHz, at the rate in use.
    alignas (32) std::array<float, numLines> lineLength {}, lineOffsetR {};
    alignas (32) std::array<float, 2 * numDiffusers> diffuserBase {}, diffuserDepth {};
    float modulationDepth = 18.0f, readBlendScale = 1.0f / 200.0f, readGlide = 0.0008f, outputGlide = 0.0008f;

    std::vector<float> preDelayRing[2];
    int preDelayMask = 0, preDelayWrite = 0;
    // A new pre-delay fades its read in over the old one's, as a new size does (-1: none yet).
    int preDelayInForce = -1, incomingPreDelay = 0, preDelayFadeLeft = 0;

    float highPassCoefficient = 0.0f;
    float highPassX[2] {}, highPassY[2] {};

    alignas (16) std::array<double, numLfos> lfoPhase {};
    alignas (16) std::array<double, numLfos> lfoIncrement {};
    // The sines of the next lfoRows samples, numLfos per sample.
    static constexpr int lfoRows = 16;
    alignas (16) std::array<float, lfoRows * numLfos> lfoAhead {};
    int lfoRow = lfoRows;

    std::vector<float> diffuserRing; // [stage * 2 + channel][diffuserStride]
    int diffuserWrite = 0;

    std::vector<float> lineRing;     // [lane][lineStride]
    int lineWrite = 0;
    // [position][lane]: each lane writes its delay ahead of the read position, so the sixteen
    // all-pass reads of a sample are one contiguous row.
    std::vector<float> allPassRing;
    int allPassRead = 0;
    alignas (16) std::array<int, lanes> allPassAhead {}; // where each lane writes, from the read row

    alignas (16) std::array<float, lanes> currentDelay {};
    // A new size moves every line by up to thousands of samples; a read sliding that far would
    // sweep the pitch, so the lines at the new size fade in over the ones at the old size instead.
    // A size that comes during a fade waits for its end.
    float sizeInForce = -1.0f, incomingSize = 0.0f;
    int sizeFadeLeft = 0;
    int changeFadeLength = 1;
    alignas (16) std::array<float, lanes> incomingDelay {};
    alignas (16) std::array<float, lanes> dampState {};
    float outputSmootherL = 0.0f, outputSmootherR = 0.0f;

    float lastDamp = -1.0f, dampCoefficient = 0.0f;
};
