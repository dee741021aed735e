#pragma once

#include "dsp/common/SmallRandom.h"

// STORM's stage on the wet signal: random gusts sweep a resonant filter across the tail and pan it,
// with now and then a roll of filtered noise ("thunder").
class StormStage
{
public:
    void prepare (double sampleRate);
    void reset();

    // hold and release are 0..1.
    void process (float& wetL, float& wetR, float hold, float release) noexcept;

private:
    float sampleRate = 44100.0f;
    float gustRise = 0.0f, gustFall = 0.0f, thunderRise = 0.0f, thunderFall = 0.0f;
    float noiseStep = 0.3f, noiseLevel = 1.0f;

    int gustCountdown = 0;
    float gust = 0.0f, gustTarget = 0.0f;
    float direction = 1.0f, sweepRamp = 0.0f;
    float pan = 0.0f, panTarget = 0.0f;
    float thunder = 0.0f, thunderTarget = 0.0f;
    double lfoPhase = 0.0;
    float noise[2] {};
    float low1[2] {}, band1[2] {}, low2[2] {}, band2[2] {};

    XorShift32 random { 0x1234567u };
    LcgNoise noiseSource { 0x89ABCDEu };
};
