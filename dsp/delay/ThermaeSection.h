#pragma once

#include "dsp/delay/DelayParameters.h"

// The THERMAE section of the delay: while it runs it sets the delay's time, regeneration and mix,
// modulates the read time per sample (an LFO, or steps through up to three intervals with a glide),
// bit-crushes the repeats in proportion to the pitch shift and runs them through a resonant
// low-pass. Block values come from prepareBlock; the rest runs per sample.
class ThermaeSection
{
public:
    // The values the section imposes on the delay while it runs.
    static float timeMs (const ThermaeSettings& settings) noexcept;
    static float feedback (const ThermaeSettings& settings) noexcept;

    // Idle: ratio 1, phase, step and countdown 0, no crush, tone filter off and cleared.
    void reset() noexcept;
    void prepareBlock (const ThermaeSettings& settings, double sampleRate) noexcept;

    // The smoothed delay time in ms -> the modulated time, clamped to 1..2000 ms.
    float modulateTime (float timeMs) noexcept;

    // Crush and tone on the repeats read from the delay line: lanes left, right, then (while the
    // pitch bend reads ahead) the heard left and right.
    void shape (float* lanes, int count) noexcept;
    // The heard lanes' tone filter takes up the state of the left and right ones.
    void matchHeardLanes() noexcept;

    float getCrushAmount() const noexcept { return crush; }
    float getRatio() const noexcept { return ratio; }
    bool isToneEnabled() const noexcept { return toneEnabled; }

private:
    enum class Motion { idle, lfo, steps };

    float lfoTime (float timeMs) noexcept;
    float stepTime (float timeMs) noexcept;
    void crushChannel (float& x, float levels, float k, float normaliser) const noexcept;
    void clearTone() noexcept;

    ThermaeSettings settings;
    float sr = 44100.0f;
    Motion motion = Motion::idle;

    // Per block.
    float lfoIncrement = 0.0f, lfoDepthOctaves = 0.0f, lfoCrush = 0.0f;
    float stepSemitones[3] {}, stepKindFactor[3] {};
    int stepCount = 1;
    float glideCoefficient = 1.0f;
    int stepLengthMultiplier = 1;

    // Running state.
    float lfoPhase = 0.0f;
    int stepIndex = 0, stepCountdown = 0;
    float ratio = 1.0f, crush = 0.0f;

    bool toneEnabled = false;
    float a1 = 0.0f, a2 = 0.0f, a3 = 0.0f;
    float ic1[4] {}, ic2[4] {};
};
