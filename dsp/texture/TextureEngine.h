#pragma once

#include "dsp/texture/TextureRing.h"
#include "dsp/texture/TextureWiden.h"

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

    void beginBlock() noexcept { blockPeak = 0.0f; }
    void processSample (float& l, float& r, const TextureSmoothedValues& v) noexcept;
    float getBlockPeak() const noexcept { return blockPeak; }

private:
    enum Stage { widenStage, swellStage, characterStage, darknessStage, warpStage, flangerStage, numFadedStages };

    void swell (float& l, float& r, float amount) noexcept;
    void character (float& l, float& r, float amount) noexcept;
    void darkness (float& l, float& r, float amount) noexcept;
    void warp (float& l, float& r, float amount) noexcept;
    void flanger (float& l, float& r, const TextureSmoothedValues& v) noexcept;
    void bloom (float& l, float& r, float open, float shimmer) noexcept;
    void probe (int id, float l, float r) noexcept;

    float sr = 44100.0f;
    std::array<float, numFadedStages> stageLevel {};
    float stageFadeStep = 0.0f;
    bool fading = true;

    TextureWiden widenStageProcessor;

    float swellFast = 0.0f, swellSlow = 0.0f;
    float swellFastRise = 0.0f, swellFastFall = 0.0f, swellSlowFall = 0.0f;
    float lastSwell = -1.0f, swellSlowRise = 0.0f;

    struct CharacterChannel
    {
        float lp = 0.0f, hs = 0.0f, dcIn = 0.0f, dcOut = 0.0f, smooth = 0.0f, tilt = 0.0f;
    };
    CharacterChannel characterL, characterR;
    float characterGain = 1.0f, characterAttack = 0.0f, characterRelease = 0.0f;

    struct ShelfCoefficients
    {
        float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    };
    struct ShelfHistory
    {
        float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
    };
    ShelfCoefficients shelf;
    ShelfHistory shelfL, shelfR;
    float shelfCorner = -1.0f, lastDarkness = -1.0f, darknessCorner = 8000.0f;

    double warpPhase = 0.0;
    float warpEmphasisL = 0.0f, warpEmphasisR = 0.0f;
    TextureRing warpRingL, warpRingR;
    float warpAL = 0.0f, warpBL = 0.0f, warpAR = 0.0f, warpBR = 0.0f;

    double flangerPhase = 0.0;
    float lastFlangRate = -1.0f, flangerIncrement = 0.0f;
    TextureRing flangerRingL, flangerRingR;

    std::array<double, 4> bloomPhase {};
    TextureRing bloomRingL, bloomRingR;
    float bloomStateL = 0.0f, bloomStateR = 0.0f;

    std::atomic<int>* probeStage = nullptr;
    std::atomic<float>* probeValue = nullptr;
    float blockPeak = 0.0f;
};
