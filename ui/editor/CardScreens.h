#pragma once

#include "ui/editor/EditorState.h"
#include "ui/editor/EngineCardPainting.h"

#include <utility>
#include <vector>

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
    // Device pixels a screen is laid out in before it goes down through the clip, kept by the editor
    // (a screen makes its own when there is none).
    juce::Image* scratch = nullptr;
};

void paintDelayEngineScreen (juce::Graphics&, juce::Rectangle<int> area, juce::Colour accent, const ScreenInputs&);
void paintDiffusionEngineScreen (juce::Graphics&, juce::Rectangle<int> area, juce::Colour accent, const ScreenInputs&);
void paintTextureEngineScreen (juce::Graphics&, juce::Rectangle<int> area, juce::Colour accent, const ScreenInputs&);
void paintHarmonicEngineScreen (juce::Graphics&, juce::Rectangle<int> area, juce::Colour accent, const ScreenInputs&);

// The texture screen in its two layers: the rain's dots (no text), then its digits over them.
void paintTextureRainDots (juce::Graphics&, juce::Rectangle<int> area, juce::Colour accent, const ScreenInputs&);
void paintTextureRainDigits (juce::Graphics&, juce::Rectangle<int> area, juce::Colour accent, const ScreenInputs&);

// The delay screen's seven faint diagonal lines behind its comets, drifting with the clock.
void paintDelayFaintLines (juce::Graphics&, juce::Rectangle<int> area, juce::Colour accent, float animClock);

// The delay screen's glow strip is lines stacked along themselves, so it draws as one line whose
// opacity is theirs combined.
float stackedAlpha (float strength);

// Parallel lines of one length drawn across a direction, each at its offset along it, filled as one band
// whose gradient is the lines laid over one another in order.
struct StripeBand
{
    struct Stripe
    {
        float at = 0.0f, width = 1.0f;
        juce::Colour colour;
    };
    std::vector<Stripe> stripes;

    // The band's extent along the direction and its gradient's stops (0 to 1 over that extent).
    struct Profile
    {
        float from = 0.0f, to = 0.0f;
        std::vector<std::pair<float, juce::Colour>> stops;
    };
    Profile profile (float pixelScale) const;
    void paint (juce::Graphics&, juce::Point<float> centre, juce::Point<float> dir, float halfLength, float pixelScale) const;
};
} // namespace card_screens
