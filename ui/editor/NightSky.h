#pragma once

#include "ui/editor/EditorState.h"

// The main page's night sky: what never moves is baked once into an image (at the pixel scale it is
// shown at); the stars, shooting stars, drifting lights, horizon and ground wave are drawn over it.
namespace night_sky
{
// The 900 x 750 sky (gradient, nebulae, dust, centre glow) at a pixel scale; opaque.
juce::Image renderBackdropImage (const std::array<BackdropNebula, 6>&, float pixelScale);

// The floor glows under the card row, as an image of the area (0, 360, 900, 280).
inline const juce::Rectangle<int> floorGlowArea { 0, 360, 900, 280 };
juce::Image renderFloorGlow (float pixelScale);

// The editor's vignette: black 0x66000005 fading in from the centre to the corners.
juce::Image renderVignette (float pixelScale);

// The main page at rest has the floor glows baked into its sky (they are faint enough that the stars
// passing in front of them instead of behind make no visible difference).
juce::Image renderRestingSky (const juce::Image& sky, const juce::Image& floorGlow, float pixelScale);

// The 5 x 5 Gaussian (radius 1.8) that the page backdrop and the logo's bloom run at quarter size.
juce::Image blurFiveByFive (const juce::Image&);

// Draws an image baked at pixelScale over its design area.
void drawBaked (juce::Graphics&, const juce::Image&, float pixelScale, juce::Point<float> designOrigin);

// The moving layers over the baked sky, at clock t.
// With sprites (a pixel scale of 1 only), the stars are copied from dots drawn once, placed to a
// quarter of a pixel, instead of being filled as ellipses every frame.
void paintMovingSky (juce::Graphics&, const BackdropAnimation&, float t, std::map<juce::int64, juce::Image>* sprites = nullptr);
} // namespace night_sky
