#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

// The delay's automatic pitch bend: now and then it glides to an interval (a fourth, a fifth or an
// octave, up or down), holds it for a second and glides back. Triggers come from the beat grid
// (SYNC, LOOSE) or a free-running timer (FREE). Runs once per block; the output is in semitones.
class PitchBendWalk
{
public:
    struct Settings
    {
        int driftMode = 1;  // 0 = off
        float pilot = 0.5f; // < 0.33 SYNC, < 0.66 LOOSE, else FREE
        float range = 0.5f, rate = 0.25f, gravity = 0.208f;
        double bpm = 120.0;
        bool hostPlaying = false;
        double ppqPosition = 0.0;
    };

    PitchBendWalk() { random.setSeedRandomly(); }

    void reset() noexcept;
    void setSeed (int64_t seed) noexcept { random.setSeed (seed); }

    // Advances by one block of blockSeconds and returns the bend in semitones.
    float advance (const Settings& settings, double blockSeconds) noexcept;

    float getOutput() const noexcept { return output; }
    bool isActive() const noexcept { return active; }

private:
    bool nextTrigger (const Settings& settings, double blockSeconds) noexcept;

    bool active = false;
    float target = 0.0f, output = 0.0f;
    double time = 0.0, freeTimer = 0.0, nextFreeInterval = 0.0;
    double beatPosition = 0.0;
    int64_t lastBeatIndex = 0;
    juce::Random random;
};
