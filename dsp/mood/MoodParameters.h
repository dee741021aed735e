#pragma once

#include "dsp/mood/MoodChopBlock.h"

#include <array>

// The chop slicer's values for one block.
struct ChopBlockParameters
{
    static constexpr int numSteps = 32;

    bool active = false;          // CHOP selected and the engine not bypassed
    double bpm = 120.0;           // host tempo as published (120 when none)
    bool hostPlaying = false;
    double hostPpq = 0.0;         // host position in quarter notes
    int grid = 1;                 // 0..3: 4, 8, 12 or 16 steps per bar
    int seed = 0;                 // user seed; the hash uses (seed & 15) + 1
    // Controls 0..100 as the parameters hold them.
    float size = 100.0f, density = 100.0f, shuffle = 0.0f, repeat = 0.0f, flip = 0.0f;
    float gate = 0.0f, grain = 0.0f, texture = 44.5f, spray = 0.0f;
    float depth = 1.0f, blend = 0.0f; // fractions
    std::array<int, numSteps> sweeps {}; // per step: sweep shape, -1 none
    std::array<int, numSteps> grains {}; // per step: <0 follow the hash, 0 off, 1 up, 2 down, else on
    int samplesPerBar = 96000;
    int captureLength = 96000;
};

// The mood/chop engine's values for one block, read once from the parameters by the frame.
struct MoodBlockParameters
{
    bool chopMode = false;
    bool bypassed = false;
    MoodChopBlock block;          // wet sub-mode, damping, width, grain shape, spread, direction
    bool clockSync = false, delaySync = false;
    double bpm = 120.0;           // host tempo as published, for the note divisions
    ChopBlockParameters chop;
};

// The engine's smoothed values of the present sample, all fractions 0..1.
struct MoodSmoothedValues
{
    float clock = 1.0f, modify = 0.3f, length = 0.5f;
    float mix = 0.35f, time = 0.5f, amount = 0.2f, tone = 0.75f;
    // The engine's switch or its dip for a choice while it fades (1 otherwise). The grains and slices
    // play from what was recorded before the fade, so they fade here before the wet sub-mode's delay
    // or reverb records them.
    float fade = 1.0f;
};
