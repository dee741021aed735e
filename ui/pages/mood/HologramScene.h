#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// The numbers behind the hologram pad's picture, apart from any drawing: where the pad band, the
// figure and the floor sit, what a drag sets, how many afterimages, layers and particles a smear
// gives, the accent, the readouts, the figure's projection and the border's outline.
namespace hologram
{
inline constexpr float padTopFraction = 0.075f, padBottomFraction = 0.448f;
inline constexpr int trailBelowFloor = 70, minimumImageSide = 8;
inline const juce::Colour pale { 0xffeaf6ff };
inline float clamp01 (float v) { return juce::jlimit (0.0f, 1.0f, v); }
// The accent as the kept glow layers take it: in steps of 8 levels a channel, so that a drag across
// the pad redraws them a few dozen times rather than every frame (the steps are too faint to see).
inline juce::Colour layerAccent (juce::Colour c)
{
    auto step = [] (juce::uint8 v) { return (juce::uint8) juce::jmin (255, (v / 8) * 8 + 4); };
    return juce::Colour (step (c.getRed()), step (c.getGreen()), step (c.getBlue()), c.getAlpha());
}
// Each channel c becomes 255 - 0.8 (255 - c).
inline juce::Colour brightQuarter (juce::Colour c)
{
    auto channel = [] (juce::uint8 v) { return (juce::uint8) juce::roundToInt (255.0f - 0.8f * (255.0f - (float) v)); };
    return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
}
// A round gradient from inner at the centre to clear at the radius.
inline juce::ColourGradient radialGradient (juce::Colour inner, juce::Point<float> centre, float radius)
{
    return juce::ColourGradient (inner, centre, inner.withAlpha (0.0f), centre.translated (radius, 0.0f), true);
}

struct Geometry
{
    float width = 0, height = 0, padTop = 0, padH = 0, centreX = 0, padMidY = 0, spread = 0, floorY = 0;
};
Geometry geometryFor (float width, float height);

// Height of the trail images: the pad band and 70 px below it, within the component.
int trailHeightFor (int height);

// The pad point (0..1 each) for a mouse position: x across the width, y from the band's top (1) to
// its bottom (0), clamped outside.
juce::Point<float> padPointAt (int x, int y, int width, int height);

// The page's accent: the CHOP amber, or the MOOD blue leaning cyan (MODIFY right) or violet (left).
juce::Colour accentFor (bool chop, float modifyPercent);

struct FigureCounts
{
    int afterimages = 0, layers = 1, particles = 70;
};
FigureCounts countsFor (float smear);

// The drawn point's motion: dir -1..1 from MODIFY; "frozen" within 0.08 of the centre.
inline float directionFor (float shownX) { return (shownX - 0.5f) * 2.0f; }
inline bool isFreeze (float dir) { return std::abs (dir) < 0.08f; }

juce::String modifyReadout (float shownX);
juce::String wetReadout (float shownY);
juce::String motionReadout (float dir);

// Rounded to the nearest integer, halves away from zero.
inline int nearest (float x) { return (int) std::round (x); }

// One latitude ring of the wire-frame sphere, projected to the screen: segments + 1 points.
struct RingView
{
    float x = 0, cy = 0, size = 0, yaw = 0, skew = 0, twistOffset = 0, wob = 1, t = 0;
};
void projectRing (const RingView&, int ring, int rings, int segments, std::vector<juce::Point<float>>& out);

// A point on a sphere (x0, y0, z0) twisted about the vertical axis, yawed, tilted and put in
// perspective; depth < 0.3 is the front half.
struct Projected
{
    juce::Point<float> point;
    float depth = 0;
};
Projected project (float x0, float y0, float z0, float twist, float yaw, float x, float cy, float size);

// A point at fraction u (wrapping) of the rectangle's perimeter, clockwise from the top-left corner.
juce::Point<float> borderPointAt (juce::Rectangle<float> r, float u);

// The reticle's centre before its jitter: the unsmoothed pad point in the band.
juce::Point<float> reticleCentre (const Geometry&, float padX, float padY);

// The first section caption: the layout's once it draws the frames, else the mode's own.
juce::String firstCaption (bool overlayCaptions, const juce::String& caption1, bool chop);

// Caption colour before the first layout: the accent's hue with the lightened base blue's tones.
juce::Colour fallbackCaptionColour (juce::Colour accent);
// Each channel c becomes 255 - (255 - c) / (1 + amount).
juce::Colour brightenedBy (juce::Colour, float amount);
} // namespace hologram
