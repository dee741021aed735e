#pragma once

#include "ui/editor/EditorState.h"

// The mood engine's CRT-like screen: six layered waves on its card (areas narrower than 400 px), the
// full screen with grid, beam, particles, static and glitches from 400 px on.
namespace mood_screen
{
struct Inputs
{
    float animClock = 0.0f;
    // The larger of the two output levels.
    float outputLevel = 0.0f;
    bool moodBypassed = false;
    juce::Point<float> mouse;
};

// state += (target - state) x (up when rising, else down).
float follow (float& state, float target, float up, float down);

// The smoothed level, glow and power live in cards (moodScreenLevel, moodScreenGlow, moodScreenPower)
// and move once per paint of the full screen; cache keeps the static's pixels.
void paintMoodEngineScreen (juce::Graphics&, juce::Rectangle<int> area, juce::Colour accent, CardState& cards,
                            BackdropCache& cache, const Inputs&);
} // namespace mood_screen
