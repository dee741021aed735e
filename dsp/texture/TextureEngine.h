#pragma once

#include "dsp/common/Crossfade.h"
#include "dsp/common/Float4.h"
#include "dsp/common/Phases4.h"
#include "dsp/texture/TextureLevelCurve.h"
#include "dsp/texture/TextureRing.h"
#include "dsp/texture/TextureWiden.h"

#include <algorithm>
#include <array>
#include <atomic>

// The values the frame's smoothers give for one sample, all 0..1. The widen wet amount and the
// output gain are smoothers with the fixed target 1.
struct TextureSmoothedValues
{
    float widen = 0.0f, swell = 0.0f, character = 0.0f, darkness = 0.0f, warp = 0.0f;
    float flangManual = 0.0f, flangRate = 0.0f, flangDepth = 0.0f, flangRes = 0.0f;
    float bloomOpen = 0.0f, bloomShimmer = 0.0f;
    float mix = 1.0f, widenWet = 1.0f, outputGain = 1.0f;
};

// The same values for a run of samples, one row per control, value k for sample k.
struct TextureRunValues
{
    const float *widen, *swell, *character, *darkness, *warp;
    const float *flangManual, *flangRate, *flangDepth, *flangRes;
    const float *bloomOpen, *bloomShimmer;
    const float *mix, *widenWet, *outputGain;

    // The rows from sample start on.
    TextureRunValues from (int start) const noexcept
    {
        return { widen + start, swell + start, character + start, darkness + start, warp + start,
                 flangManual + start, flangRate + start, flangDepth + start, flangRes + start,
                 bloomOpen + start, bloomShimmer + start, mix + start, widenWet + start, outputGain + start };
    }
};

// Engine 2: a fixed chain of seven stages (widen, swell, character, darkness, warp, flanger, bloom),
// an equal-power mix with the input and a soft clipper. Each stage but bloom fades in over 10 ms
// after prepare.
class TextureEngine
{
public:
    // Stage ids reported to the stage probe.
    enum ProbeStage { probeSwell = 0, probeWarp = 1, probeDarkness = 2, probeCharacter = 3, probeWiden = 4, probeBloom = 5 };

    void prepare (double sampleRate);
    void reset() noexcept;

    // While stage holds a negative value, the first stage whose output is large or non-finite writes
    // its id there and the right sample (999 when non-finite) into value.
    void setStageProbe (std::atomic<int>* stage, std::atomic<float>* value) noexcept
    {
        probeStage = stage;
        probeValue = value;
    }

    // Also the engine's way back from NaN controls: a state that a NaN got into starts again.
    void beginBlock() noexcept;
    void processSample (float& l, float& r, const TextureSmoothedValues& v) noexcept;

    // n samples in place. Each stage runs over the whole stretch before the next, which keeps its
    // state in registers and lets the samples overlap; the result is the same as n processSample
    // calls. With rearmProbe the probe is set back to -1 before every sample; probeAfter and
    // valueAfter (may be null) receive the probe's stage and value after each sample.
    void processRun (float* left, float* right, int n, const TextureRunValues& values, bool rearmProbe,
                     int* probeAfter, float* valueAfter = nullptr) noexcept;
    float getBlockPeak() const noexcept { return blockPeak; }

    // Longest stretch run in one go; processRun splits longer ones.
    static constexpr int maxRun = 64;

private:

    // The chain carries the left sample in lane 0 and the right one in lane 1; each stage takes
    // the whole stretch in chain[] and leaves its output there.
    void runChunk (float* left, float* right, int n, const TextureRunValues& v, bool rearmProbe,
                   int* probeAfter, float* valueAfter) noexcept;
    void widen (int n, const TextureRunValues& v) noexcept;

    // The swell stage's envelope followers, in locals for a loop.
    struct SwellFollowers
    {
        float fast, slow;
        Float4 fastRise, fastFall, slowRise, slowFall;

        void follow (Float4 x) noexcept
        {
            const Float4 magnitude = absolute (x);
            const float level = std::max (magnitude.first(), magnitude.second());
            // Rising or falling picked in lanes, as a branch on it would mostly be mispredicted.
            const Float4 levelLanes = Float4::fill (level), fastLanes = Float4::fill (fast);
            fast = (fastLanes + (levelLanes - fastLanes) * whereGreater (levelLanes, fastLanes, fastRise, fastFall)).first();
            const Float4 slowLanes = Float4::fill (slow), newFast = Float4::fill (fast);
            slow = (slowLanes + (newFast - slowLanes) * whereGreater (newFast, slowLanes, slowRise, slowFall)).first();
        }
    };
    SwellFollowers loadSwellFollowers() const noexcept;
    void setSwell (float amount) noexcept;
    void swell (int n, const TextureRunValues& v) noexcept;
    template <bool followSwell>
    void character (int n, const TextureRunValues& v) noexcept;
    void darkness (int n, const TextureRunValues& v) noexcept;
    void updateShelf (float corner, float amount) noexcept;
    void warp (int n, const TextureRunValues& v) noexcept;
    void warpListen (int n) noexcept;
    template <bool fades>
    void warpStretch (int n, const TextureRunValues& v) noexcept;
    void flanger (int n, const TextureRunValues& v) noexcept;
    void bloom (int n, const TextureRunValues& v) noexcept;
    void fillBloomSines() noexcept;
    void mixOut (float* left, float* right, int n, const TextureRunValues& v) noexcept;
    void beginStage() noexcept;
    bool stateIsFinite() const noexcept;
    void endStage (int probeId, bool fades = true) noexcept;
    void publishProbe (int n, bool rearmProbe, int* probeAfter, float* valueAfter) noexcept;

    float sr = 44100.0f;
    float stageLevel = 0.0f; // every stage fades in together after a reset
    float stageFadeStep = 0.0f;
    bool fading = true;

    TextureWiden widenStageProcessor;
    // A stage that switches off below a threshold is not its input just above it: crossing the
    // threshold fades between the two. Silent, the stage need not run.
    Crossfade widenFade, warpFade;

    // Follower coefficients, falling then rising.
    float swellFast = 0.0f, swellSlow = 0.0f;
    float swellFastCoefficients[2] {}, swellSlowCoefficients[2] {};
    float lastSwell = -1.0f;

    struct CharacterState
    {
        Float4 lp, hs, dcIn, dcOut, smooth, tilt;
    };
    CharacterState characterState {};
    float characterGain = 1.0f;
    const TextureLevelCurve* levelCurve = &TextureLevelCurve::get(); // built here, off the audio thread
    float characterCoefficients[2] {}; // release, then attack

    // The filters' per-sample coefficients, tuned at 48 kHz, for the rate in use.
    struct TunedCoefficients
    {
        float characterLowPole = 0.985f, characterLowTake = 0.015f, characterShelf = 0.18f;
        float characterDcPole = 0.995f, characterSmooth = 0.55f, characterTilt = 0.25f;
        float warpTake = 0.55f, warpKeep = 0.45f, bloomSmooth = 0.35f;
    };
    TunedCoefficients tuned;

    struct ShelfCoefficients
    {
        Float4 b0, b1, b2, a1, a2;
    };
    struct ShelfHistory
    {
        Float4 x1, x2, y1, y2;
    };
    ShelfCoefficients shelf {};
    ShelfHistory shelfHistory {};
    float shelfCorner = -1.0f, lastDarkness = -1.0f;

    double warpPhase = 0.0;
    float lastWarp = -1.0f, warpStep = 0.0f;
    Float4 warpWet {}, warpDry {};
    TextureRing warpRing;
    Float4 warpEmphasis {}, warpA {}, warpB {};

    double flangerPhase = 0.0;
    float lastFlangRate = -1.0f, flangerIncrement = 0.0f;
    float lastFlangDepth = -1.0f, flangerAmount = 0.0f;
    Float4 flangerAmountLanes {};
    TextureRing flangerRing;

    std::array<double, 4> bloomPhase {}, bloomStep {};
    // The tap LFOs do not depend on the signal, so their sines are made a batch of samples ahead:
    // per row the four left taps, then the four right ones.
    static constexpr int bloomSineRows = 16;
    std::array<std::array<float, 8>, bloomSineRows> bloomSines {};
    int bloomSineRow = bloomSineRows;
    float lastBloomOpen = -1.0f;
    Float4 bloomFeedback {}, bloomDry {}, bloomWet {};
    TextureRing bloomRing;
    Float4 bloomState {};

    std::atomic<int>* probeStage = nullptr;
    std::atomic<float>* probeValue = nullptr;
    float blockPeak = 0.0f;
    float lastMix = -1.0f;
    Float4 mixDry {}, mixWet {};

    // Scratch for one stretch: the sanitised input, the chain, each stage's input while the stages
    // fade in (fadeCount samples, at fadeLevels), the character stage's saturated signal, and per
    // sample the first stage the probe caught.
    // The stages write the chain through a __restrict pointer of their own, or the compiler would
    // reload their member state after every lane store.
    Float4 dry[maxRun] {}, chain[maxRun] {}, stageInput[maxRun] {}, stageWet[maxRun] {};
    float fadeLevels[maxRun] {};
    int fadeCount = 0;
    int caughtStage[maxRun] {};
    float caughtValue[maxRun] {};
    int uncaught[maxRun] {};
    int uncaughtCount = 0;
    float flangerSines[maxRun] {};
};
