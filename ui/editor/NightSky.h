#pragma once

#include "ui/editor/EditorState.h"

#include <limits>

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

// Draws an image at whole pixels and an opacity, as drawImageAt does, but as a fill of its rectangle:
// under a clip of many small areas that costs only the areas.
void blitAt (juce::Graphics&, const juce::Image&, int x, int y, float opacity);

// Draws an image baked at pixelScale over its design area; asFill when the graphics stand untransformed
// under a clip of many small areas (see blitAt).
void drawBaked (juce::Graphics&, const juce::Image&, float pixelScale, juce::Point<float> designOrigin, bool asFill = false);

// Draws an image baked at a pixel scale of 1 at a whole-pixel origin: inside each of parts (disjoint
// areas, what the frame is known to repaint) as a plain copy of that part, and in the rest of the
// clip as blitAt does. A copy per part skips both the clip's conversion and the fill's tiling.
void drawBakedInParts (juce::Graphics&, const juce::Image&, const juce::RectangleList<int>& parts, juce::Point<int> origin = {});

// A drifting light's centre and its pulse (0 .. 1) at clock t; its radius is 30 + 20 x pulse.
struct DriftingLight
{
    float cx = 0, cy = 0, pulse = 0;
};
DriftingLight driftingLight (int index, float t);
// An orbiting light's angle at clock t, and its point at an angle (its trail runs 0.32 behind).
float orbitAngle (int index, float t);
juce::Point<float> orbitPoint (int index, float angle);

// The faint full-width layers: the horizon band stays inside the first, the ground wave's edge inside the second.
inline const juce::Rectangle<int> horizonBandArea { 0, 261, 900, 154 };
inline const juce::Rectangle<int> groundWaveArea { 0, 571, 900, 89 };

// The moving layers over the baked sky, at clock t.
// With sprites (a pixel scale of 1 only), the stars are copied from dots drawn once, placed to a
// quarter of a pixel, instead of being filled as ellipses every frame, and each mover draws only
// within its own repaint area; with parts too (see drawBakedInParts), the full-width layers draw
// piece by piece where the frame repaints them.
// Which of them: all, or the horizon band and the ground wave alone (the slowest), or all but those.
enum class SkyLayers { all, ground, movers };
void paintMovingSky (juce::Graphics&, const BackdropAnimation&, float t, StarSprites* sprites = nullptr,
                     const juce::RectangleList<int>* parts = nullptr, bool bandBaked = false, SkyLayers = SkyLayers::all);

// The horizon band's height at clock t (it drifts by a pixel in a second and a half at most).
float horizonBandY (float t);
// Its height laid into the resting sky: the middle of the pixel it is in, so that it steps a whole
// pixel at a time and never flickers between two at the ends of its swing (337.5 +- 15). At 10/255 at
// most, a step changes the sky by a level at most, under stars drawn over it instead of under it.
inline float bakedHorizonBandY (float t) { return std::floor (horizonBandY (t)) + 0.5f; }
// The horizon band at height h over g.
void paintHorizonBand (juce::Graphics&, float h, juce::Rectangle<float> within);

// Makes resting the resting sky (renderRestingSky) with the horizon band laid at bandY. Where it
// holds one made so for the band at previousY, at the same size, only the rows either band reaches
// are made again: a whole sky would be a frame's worth of work every few seconds.
void layRestingSky (juce::Image& resting, const juce::Image& sky, const juce::Image& floorGlow, float pixelScale, float bandY,
                    float previousY = std::numeric_limits<float>::quiet_NaN());
} // namespace night_sky
