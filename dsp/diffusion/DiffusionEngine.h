#pragma once

#include "dsp/diffusion/DiffusionNetwork.h"
#include "dsp/diffusion/FreezeField.h"
#include "dsp/diffusion/ShatterFrontEnd.h"
#include "dsp/diffusion/StormStage.h"

#include <array>
#include <atomic>

// The per-block values the processor reads from the parameters (percentages already 0..1). The mix
// is ramped per sample by the frame and handed to processSample.
struct DiffusionBlockValues
{
    enum Mode { ambient = 0, storm = 1, shatter = 2 };

    int mode = shatter;
    float size = 0.5f, decay = 0.5f, damp = 0.0f, shape = 0.5f;
    float hold = 0.205f, release = 0.2f;
    float preDelayMs = 0.0f;
    float drive = 0.0f, surge = 0.0f, sense = 0.5f, dark = 0.0f;
    float fieldMix = 1.0f, rain = 0.0f, lofi = 0.0f;
    bool freezeOn = false;
    int freezeLengthIndex = 0;   // used when no live length source is set
    int samplesPerBar = 96000;
    bool clearFreeze = false;    // the editor's clear request, taken once
};

// Stereo reverb: pre-delay, diffusers and an eight-line network, then AMBIENT, STORM or SHATTER,
// the colour stage (dark, drive, surge), the freeze field and an equal-power dry/wet mix.
class DiffusionEngine
{
public:
    static constexpr int numMeters = 4;

    // Allocates every ring for the rate and resets to silence.
    void prepare (double sampleRate);
    void reset();

    // The freeze length is read per sample from this parameter value when set (index 0..3).
    void setFreezeLengthSource (const std::atomic<float>* source) noexcept { freezeLengthSource = source; }

    // Also the engine's way back from NaN: NaN controls read as their defaults, and a state that a
    // NaN got into starts again from silence.
    void prepareBlock (const DiffusionBlockValues& values) noexcept;
    void beginBlock() noexcept { blockPeak = 0.0f; }

    // One sample in place; mix is the frame's smoothed dry/wet 0..1. Not called while bypassed.
    void processSample (float& l, float& r, float mix) noexcept;
    // n samples in place, sample k with mix[k]: the same as processSample in a loop.
    void processRun (float* l, float* r, const float* mix, int n) noexcept;
    static constexpr int maxRun = 64;

    // Rung out on silence: the shatter grains, which read as far back as it has recorded, start
    // from a recording of nothing rather than the silence it has recorded and what came before.
    void forgetRecording() noexcept { shatter.restart(); }

    // After each block: refreshes the freeze overview.
    void finishBlock() noexcept { field.updateOverview(); }

    // Published values, read by the processor after each block.
    float meter (int index) const noexcept { return meters[(size_t) index]; }
    float inputEnvelope() const noexcept { return inputEnv; }
    const FreezeField::Overview& freezeOverview() const noexcept { return field.overview(); }
    int rainEventCount() const noexcept { return field.rainEventCount(); }
    // Peak of the output weighted by max(mix, frozen level) since beginBlock.
    float getBlockPeak() const noexcept { return blockPeak; }

    const FreezeField& freezeField() const noexcept { return field; }
    const ShatterFrontEnd& shatterFrontEnd() const noexcept { return shatter; }
    int preDelaySamplesFor (float ms) const noexcept;

private:
    // The controls that glide toward their block values, kept as lanes so that one step moves them all.
    // The size is not one of them: the network fades between sizes itself.
    struct Lane
    {
        enum { diffusion, decay, damp, modulation, shape, drive, surge, sense, dark, fieldMix, rain, lofi };
    };
    static constexpr int glideLanes = 16; // 12 in use, the rest stay 0
    using Glide = std::array<float, glideLanes>;

    void setGlideTargets() noexcept;
    bool stateIsFinite() const noexcept;
    void changeMode (int newMode) noexcept;
    // A sample's engine input (cleaned) and what goes into the network.
    struct Front
    {
        float inL, inR, netL, netR;
    };
    int enterMode() noexcept;
    void front (float l, float r, int mode, Front& f) noexcept;
    DiffusionNetwork::Controls networkControls() const noexcept;
    void stepFrozenLevel() noexcept;
    void back (float& l, float& r, float mix, int mode, const Front& f, float wetL, float wetR, const Glide& g) noexcept;
    void colour (float& wetL, float& wetR, float inL, float inR, const Glide& g) noexcept;
    int currentFreezeLengthIndex() const noexcept;

    double sampleRate = 44100.0;
    float sr = 44100.0f;

    DiffusionBlockValues block;
    const std::atomic<float>* freezeLengthSource = nullptr;

    DiffusionNetwork network;
    ShatterFrontEnd shatter;
    StormStage storm;
    FreezeField field;

    int storedMode = -1;
    int preDelaySamples = 0;
    alignas (16) Glide glide {};
    alignas (16) Glide glideTarget {};
    float gainsMix = -1.0f, dryGain = 0.0f, wetGain = 0.0f; // the equal-power gains of gainsMix
    float frozenLevel = 0.0f;
    float frozenCoefficient = 0.0f;
    float glideStep = 0.02f, meterFall = 0.999f, driveMeterFall = 0.9986f; // per sample at the rate in use

    float darkL = 0.0f, darkR = 0.0f, lastDark = -1.0f, darkCoefficient = 0.0f;
    float surgeEnv = 0.0f, surgeRise = 0.0f, surgeFall = 0.0f;
    float inputEnv = 0.0f, inputRise = 0.0f, inputFall = 0.0f;
    std::array<float, numMeters> meters {};
    float blockPeak = 0.0f;
};
