#pragma once

#include "ui/editor/EditorState.h"
#include "ui/editor/EngineCardPainting.h"

// The small animated screens on the front of the delay, diffusion, texture and harmonic cards. They
// draw past the sheared face and rely on the caller's clip; they keep no state of their own.
namespace card_screens
{
struct ScreenInputs
{
    float animClock = 0.0f;
    const AmbientState* ambient = nullptr;
    engine_card::TextMasks* masks = nullptr;
    float pixelScale = 1.0f;
};

void paintDelayEngineScreen (juce::Graphics&, juce::Rectangle<int> area, juce::Colour accent, const ScreenInputs&);
void paintDiffusionEngineScreen (juce::Graphics&, juce::Rectangle<int> area, juce::Colour accent, const ScreenInputs&);
void paintTextureEngineScreen (juce::Graphics&, juce::Rectangle<int> area, juce::Colour accent, const ScreenInputs&);
void paintHarmonicEngineScreen (juce::Graphics&, juce::Rectangle<int> area, juce::Colour accent, const ScreenInputs&);

// The delay screen's glow strip is lines stacked along themselves, so it draws as one line whose
// opacity is theirs combined.
float stackedAlpha (float strength);
} // namespace card_screens
