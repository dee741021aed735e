/*
 * Draws one frame of a glitching wire-frame sphere and blends it over the fading frames before it.
 * A frame goes from the picture to persist, which lays trailImage over the dimmed persistImage,
 * and from there to the caller's display image. The flicker comes from hashes and noise of the
 * time, an index and a seed rather than from kept random state. The images, the row buffer, the
 * path and the ring points are shared members, so resize has to come first and two frames can't be
 * drawn at once.
 */
#include "ui/pages/mood/HologramTrail.h"

#include "ui/kit/HoloDrawing.h"
#include "ui/pages/mood/HologramPixels.h"

#include <cmath>

// The MOOD trail frame: the wire-frame figure, its afterimages and streaks; then the glitches and
// the persistence every trail frame gets, and the display image the screen shows.
using hologram::Frame;
using hologram::clamp01;
using hologram::pale;

namespace
{
// The result is opaque whatever the inputs' alpha; drawFigureRing sets the alpha when it strokes.
juce::Colour withTonesOf (juce::Colour hueOf, juce::Colour tones)
{
    return juce::Colour::fromHSV (hueOf.getHue(), tones.getSaturation(), tones.getBrightness(), 1.0f);
}

// One stroke of a ring. The offset shifts it by that much in x and 0.6 of it in y, so the two
// tinted passes show as colour fringes on either side of the main line.
struct RingPass
{
    juce::Colour colour;
    float width, alpha, offset;
};
} // namespace

// The image starts cleared, which persist relies on: it draws persistImage before any frame has
// gone into it.
juce::Image HologramTrail::softwareImage (int w, int h)
{
    // Software, explicitly: the trail steps work on the pixel bytes.
    return juce::Image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
}

// All three images share one size, so persist can lay them over each other at the origin and swap
// them. The fading history is lost here.
void HologramTrail::resize (int width, int height)
{
    const int w = juce::jmax (width, hologram::minimumImageSide);
    const int trailH = hologram::trailHeightFor (height);
    trailImage = softwareImage (w, trailH);
    persistImage = softwareImage (w, trailH);
    scratchImage = softwareImage (w, trailH);
    rowCopy.assign ((size_t) w, {});
}

void HologramTrail::drawFigureRing (juce::Graphics& g, const std::vector<juce::Point<float>>& points, float t, float seed, float alpha,
                                       float width, juce::Colour colour, bool afterimage)
{
    const int count = (int) points.size();
    if (count < 2)
        return;

    const RingPass mainPasses[] { { withTonesOf (colour, juce::Colour (0xff1e5adc)), width + 3.4f, 0.32f * alpha, 3.4f },
                                  { withTonesOf (colour, juce::Colour (0xffaef0ff)), width + 1.8f, 0.16f * alpha, -1.7f },
                                  { colour, width + 1.4f, 0.45f * alpha, 0.0f } };
    const RingPass afterPasses[] { { colour, width + 1.2f, 0.5f * alpha, 0.0f }, { withTonesOf (colour, pale), 0.8f * width, 0.7f * alpha, 0.0f } };
    // An afterimage has a higher threshold, so fewer points drop out, and half the jitter. The
    // gaps stay put until t has moved on by 0.2.
    const float gapThreshold = afterimage ? 0.92f : 0.86f, s = afterimage ? 0.5f : 1.0f;
    const float gapBase = std::floor (5.0f * t);

    // The noise depends on the point, the seed and the time but not on the pass, so the strokes of
    // a ring wobble together and differ by their offset alone.
    const auto jittered = [&] (int i, float offset)
    {
        const float fi = (float) i;
        const auto& p = points[(size_t) i];
        return juce::Point<float> (
            p.x + s * ((valueNoise1D (0.9f * fi + seed + 1.6f * t) - 0.5f) * 3.6f + (valueNoise1D (3.1f * t + 3.7f * fi + seed) - 0.5f) * 1.8f + offset),
            p.y + s * ((valueNoise1D (seed + 80.0f + 3.7f * fi + 2.9f * t) - 0.5f) * 1.8f + (valueNoise1D (seed + 50.0f + 0.9f * fi + 1.5f * t) - 0.5f) * 3.6f + 0.6f * offset));
    };

    const auto* passes = afterimage ? afterPasses : mainPasses;
    const int passCount = afterimage ? 2 : 3;
    for (int k = 0; k < passCount; ++k)
    {
        const auto& pass = passes[k];
        trailPath.clear();
        bool penDown = false;
        for (int i = 0; i < count; ++i)
        {
            // No pass number enters the hash, so the gaps line up in each stroke. A dropped point
            // takes away both segments that touch it.
            if (holoHash (gapBase + 3.7f * (float) i + seed) > gapThreshold)
            {
                penDown = false;
                continue;
            }
            const auto p = jittered (i, pass.offset);
            if (penDown)
                trailPath.lineTo (p);
            else
                trailPath.startNewSubPath (p);
            penDown = true;
        }
        if (! trailPath.isEmpty())
        {
            g.setColour (pass.colour.withAlpha (clamp01 (pass.alpha)));
            g.strokePath (trailPath, juce::PathStrokeType (pass.width));
        }
    }

    if (afterimage)
        return;

    const float glintTime = std::floor (4.5f * t);
    for (int i = 0; i + 1 < count; ++i)
    {
        const float base = 7.3f * (float) i + seed + glintTime;
        // One hash picks what a segment gets: nothing above 0.88, a small dot below 0.22, a bright
        // line between. The gaps aren't consulted, so a glint may bridge one.
        const float u = holoHash (base);
        if (u > 0.88f)
            continue;
        const auto a = jittered (i, 0.0f), b = jittered (i + 1, 0.0f);
        const float K = holoHash (1.7f * base) * 1.1f + 0.25f;
        if (u < 0.22f)
        {
            g.setColour (pale.withAlpha (clamp01 (0.9f * K * alpha)));
            const auto mid = (a + b) * 0.5f;
            g.fillRect (mid.x, mid.y, 1.3f, 1.3f);
            continue;
        }
        // K above 1.05 marks a hot glint, pale and half as wide again; a hash of 0.8 gives K =
        // 1.13 and passes.
        g.setColour ((K > 1.05f ? pale : colour.interpolatedWith (pale, 0.4f)).withAlpha (clamp01 (K * alpha)));
        const float w = (holoHash (2.3f * base) * 1.1f + 0.55f) * width * (K > 1.05f ? 1.5f : 1.0f);
        g.drawLine ({ a, b }, w);
    }
}

void HologramTrail::drawHologramFigure (juce::Graphics& g, float x, float size, float alpha, float t, float yawPhase, float skew, float smear,
                                           juce::Colour colour, float seed, bool afterimage)
{
    const int rings = afterimage ? 5 : 8, segments = afterimage ? 36 : 48;
    const int layerCount = afterimage ? 1 : hologram::countsFor (smear).layers;
    const float ringWidth = afterimage ? 0.9f : 1.1f;
    hologram::RingView view;
    view.x = x;
    // Set by drawMoodTrail, which therefore has to run before any figure is drawn.
    view.cy = figureCentreY;
    view.size = size;
    view.skew = skew;
    view.wob = 1.6f * smear + 1.0f;
    view.t = t;

    for (int layer = 0; layer < layerCount; ++layer)
    {
        const float fl = (float) layer;
        // The first layer carries the figure and the others fade out behind it: with three layers
        // the factors are 0.85, about 0.2 and about 0.1.
        const float layerAlpha = alpha * (layer == 0 ? 0.85f : (1.0f - fl / ((float) layerCount + 0.001f)) * 0.3f);
        view.yaw = yawPhase + 0.05f * fl * smear;
        view.twistOffset = 0.15f * fl * smear;
        // The poles, ring 0 and the last, are left out, as they would be mere points. The seed
        // differs by ring and layer so that their gaps and jitter don't repeat.
        for (int i = 1; i < rings; ++i)
        {
            hologram::projectRing (view, i, rings, segments, ringPoints);
            drawFigureRing (g, ringPoints, t, seed + 97.0f * fl + 11.0f * (float) i, layerAlpha * ((i & 1) != 0 ? 1.0f : 0.55f), ringWidth, colour,
                            afterimage);
        }
    }

    if (afterimage)
        return;

    const auto counts = hologram::countsFor (smear);
    const float pi = juce::MathConstants<float>::pi, particleTime = std::floor (3.0f * t);
    for (int k = 0; k < counts.particles; ++k)
    {
        const float fk = (float) k;
        // The place hashes take k alone, so a particle keeps its place on the sphere from frame to
        // frame, and a larger smear adds new ones without reshuffling the rest.
        const float o = holoHash (3.3f * fk) * 2.0f * pi;
        // The arc cosine of an evenly spread value spreads the latitudes evenly over the sphere's
        // surface; a plain random angle would crowd the poles.
        const float e = std::acos (juce::jlimit (-1.0f, 1.0f, holoHash (7.7f * fk) * 2.0f - 1.0f)) - pi / 2.0f;
        const float r = holoHash (5.1f * fk) * smear * 0.45f + 1.0f;
        const auto p = hologram::project (std::cos (o) * std::cos (e) * r, std::sin (e) * r, std::sin (o) * std::cos (e) * r, std::sin (e) * skew, yawPhase, x,
                                          view.cy, size);
        if (p.depth >= 0.3f)
            continue;
        const float h = holoHash (particleTime + fk);
        g.setColour ((k % 5 == 0 ? pale : colour).withAlpha (clamp01 ((0.7f * smear + 0.5f) * (0.55f * h + 0.1f) * alpha)));
        const float side = h > 0.85f ? 2.0f : 1.3f;
        g.fillRect (p.point.x, p.point.y, side, side);
    }
}

void HologramTrail::drawMoodTrail (juce::Graphics& g, const Frame& f)
{
    const auto& geo = f.geo;
    // The same height as geo.padMidY: 0.075 + 0.373 / 2 = 0.2615.
    figureCentreY = 0.2615f * geo.height;
    const int n = hologram::countsFor (f.smear).afterimages;
    // From the farthest to the nearest, so that stronger afterimages lie over weaker ones. With
    // four of them w runs from 0.2 to 0.8 of the smear.
    for (int i = n; i >= 1; --i)
    {
        const float fi = (float) i;
        const float w = (1.0f - fi / (float) (n + 1)) * f.smear;
        const float size = std::pow (0.82f, fi) * geo.spread, ph = f.phase - 0.35f * fi, smear2 = 0.5f * f.smear;
        // A frozen point has no direction to trail in, so each afterimage is drawn on both sides
        // at 0.55 strength, with separate seeds to keep the pair from matching.
        if (f.freeze)
        {
            drawHologramFigure (g, geo.centreX - 1.35f * fi * geo.spread, size, 0.55f * w * f.glow, f.t, ph, f.skew, smear2, f.accent, 131.0f * fi, true);
            drawHologramFigure (g, geo.centreX + 1.35f * fi * geo.spread, size, 0.55f * w * f.glow, f.t, ph, f.skew, smear2, f.accent, 151.0f * fi, true);
            continue;
        }
        drawHologramFigure (g, geo.centreX + f.sign * 1.35f * fi * geo.spread, size, w * f.glow, f.t, ph, f.skew, smear2, f.accent, 131.0f * fi, true);
        // One faint, smaller ghost on the opposite side of the trail, once per frame.
        if (i == 1)
            drawHologramFigure (g, geo.centreX - f.sign * 1.35f * 0.9f * geo.spread, 0.7f * geo.spread, 0.25f * w * f.glow, f.t, ph, f.skew, 0.4f * f.smear,
                                f.accent, 977.0f, true);
    }

    if (! f.freeze && n >= 1)
    {
        const float streakTime = std::floor (5.0f * f.t);
        // Places and lengths hang on j, so streaks hold still while their strength flickers; they
        // reach as far out as the afterimages do.
        for (int j = 0; j < 26; ++j)
        {
            const float fj = (float) j;
            const float x = holoHash (3.7f * fj) * (float) n * f.sign * 1.35f * geo.spread + geo.centreX + (holoHash (7.1f * fj) - 0.5f) * 1.4f * geo.spread;
            const float y = geo.padMidY + (holoHash (11.3f * fj) - 0.5f) * 1.5f * geo.spread;
            const float length = holoHash (5.3f * fj) * 26.0f + 8.0f;
            g.setColour (f.accent.withAlpha (clamp01 ((holoHash (streakTime + fj) * 0.7f + 0.3f) * 0.2f * f.smear * f.glow)));
            g.drawLine (x, y, x + f.sign * length, y, 1.0f);
        }
    }

    // Last, so that the full figure lies over its afterimages and streaks.
    drawHologramFigure (g, geo.centreX, geo.spread, f.glow, f.t, f.phase, f.skew, f.smear, f.accent, 0.0f, false);
}

void HologramTrail::applyGlitch (float t)
{
    // Both steps change the same pixels in place, so the dropouts fall on the torn picture.
    juce::Image::BitmapData bits (trailImage, juce::Image::BitmapData::readWrite);
    hologram_pixels::tear (bits, t, rowCopy);
    hologram_pixels::dropouts (bits, t);
}

void HologramTrail::persist()
{
    // Persistence: old frames fade by 30 % each trail frame.
    scratchImage.clear (scratchImage.getBounds());
    {
        // An image can't be faded onto itself, hence the cleared scratch. A mark left in one frame
        // has 0.7 x 0.7 x 0.7 = 0.34 of its strength three frames later. The block ends the
        // drawing before the swap, which exchanges the images without copying pixels.
        juce::Graphics sg (scratchImage);
        sg.setOpacity (0.7f);
        sg.drawImageAt (persistImage, 0, 0);
        sg.setOpacity (1.0f);
        sg.drawImageAt (trailImage, 0, 0);
    }
    std::swap (persistImage, scratchImage);
}

void HologramTrail::rebuildDisplayInto (juce::Image& target, float floorY, int jitterKey) const
{
    // persistImage is only read, so the wobble and the reflection don't build up from frame to
    // frame.
    const juce::Image::BitmapData source (persistImage, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData bits (target, juce::Image::BitmapData::writeOnly);
    hologram_pixels::wobbleRows (source, bits, jitterKey);
    hologram_pixels::addReflection (source, bits, floorY);
}

void HologramTrail::drawMoodPicture (const Frame& f)
{
    // f is captured by reference, so the drawing has to be done before this returns.
    drawPicture (f.t, [this, &f] (juce::Graphics& g) { drawMoodTrail (g, f); });
}

void HologramTrail::drawMoodFrameInto (juce::Image& display, const Frame& f, int jitterKey)
{
    drawMoodPicture (f);
    persist();
    // An empty display, or one from before a resize, is replaced here, so the row steps get two
    // images of one size.
    if (display.getBounds() != persistImage.getBounds())
        display = softwareImage (persistImage.getWidth(), persistImage.getHeight());
    rebuildDisplayInto (display, f.geo.floorY, jitterKey);
}
