#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The CHARACTER section's four stage cards: SWELL, CRUNCH, DARKNESS, WARP.
namespace stage_cards
{
// The card's text size: 11 down to 8.5 in halves until name and value fit 93 px together.
float fontSize (const juce::String& name, const juce::String& valueText);

// SWELL's attack fraction and the half height of bar i of n at the clock c.
float swellAttack (float f) noexcept;
float swellHalfHeight (int i, int n, float f, float c, float h) noexcept;
// CRUNCH's shake at the clock c (zero at f = 0), whether its flash shows, and its spark count.
juce::Point<float> crunchShake (float f, float c) noexcept;
bool crunchFlash (float f, float c) noexcept;
int crunchSparks (float f) noexcept;
// WARP's link strength (0 below 30 %).
float warpLinks (float f) noexcept;

// The picture of stage k in the box; f is the value 0..1, c the page clock, t the line time.
void drawStageVisual (juce::Graphics&, int k, float x, float y, float w, float h, float f, juce::Colour, float phase,
                      float c, float t);
} // namespace stage_cards
