/*
 * Handles and draws a round switch that eases between red when off and cyan when on. A left click
 * flips the state and reports it; painting then moves the colour, flicker and burst on by the time
 * between animationTime and lastTime. The owner therefore has to advance animationTime and request
 * repaints, or a change stops part-way. A second paint at the same time changes nothing, as every
 * step scales with the elapsed time.
 */
#include "ui/kit/HoloPowerButton.h"

#include "ui/kit/Theme.h"

#include <cmath>

namespace
{
// The glow fades linearly to nothing at `radius`, which reaches far past the button. Cutting it at the
// button's edge would leave a hard square, and shrinking it to fit would swallow the switch-on burst;
// so it keeps its full size and slope and is only faded out over the last stretch before `limit`.
juce::ColourGradient fadedGlow (juce::Colour centre, float cx, float cy, float radius, float limit)
{
    constexpr int stops = 12;
    constexpr float fadeFrom = 0.6f;
    // The small floor keeps the gradient from having zero length while the button has no size.
    const auto extent = juce::jmax (0.001f, juce::jmin (radius, limit));
    juce::ColourGradient gradient (centre, cx, cy, centre.withAlpha (0.0f), cx + extent, cy, true);

    for (int k = 1; k < stops; ++k)
    {
        const auto along = (float) k / (float) stops;
        const auto distance = along * extent;
        // Stays 0 up to 60% of the limit, then climbs to 1 at the limit, and the cubic below
        // smooths it. With radius 40 and limit 20, the stop at distance 15 gives edge 0.375,
        // window 0.68 and slope 0.625, so about 0.43 of the centre's alpha.
        const auto edge = juce::jlimit (0.0f, 1.0f,
                                        (distance / juce::jmax (limit, 0.001f) - fadeFrom) / (1.0f - fadeFrom));
        const auto window = 1.0f - edge * edge * (3.0f - 2.0f * edge);
        const auto slope = juce::jmax (0.0f, 1.0f - distance / juce::jmax (radius, 0.001f));
        gradient.addColour (along, centre.withMultipliedAlpha (slope * window));
    }
    return gradient;
}

float nextFlickerRandom()
{
    thread_local juce::Random random;
    return random.nextFloat();
}
} // namespace

// Does not call onToggle and starts no burst, so the owner can mirror a parameter change without
// an echo.
void HoloPowerButton::setOn (bool shouldBeOn)
{
    isOn = shouldBeOn;
    repaint();
}

void HoloPowerButton::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
    {
        if (onRightClick)
            onRightClick (e);
        return;
    }

    // The state and burst are set before the callback, so a setOn() made inside it has the last
    // word.
    isOn = ! isOn;
    if (isOn)
        pulse = 1.0f;
    if (onToggle)
        onToggle (isOn);
    repaint();
}

void HoloPowerButton::paint (juce::Graphics& g)
{
    auto dt = animationTime - lastTime;
    // A clock that went backwards or a gap over 0.2 seconds counts as one ordinary frame, so the
    // animation does not leap.
    if (dt < 0.0f || dt > 0.2f)
        dt = 1.0f / 30.0f;
    lastTime = animationTime;

    // The power is the share of the gap that remains, which makes the easing independent of the
    // frame rate: 1/30 second closes about 21% of it, and two steps of half that length close the
    // same.
    onAmount += (1.0f - std::pow (0.0008f, dt)) * ((isOn ? 1.0f : 0.0f) - onAmount);

    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto r = compact ? 15.0f : juce::jmin (w, h) * 0.38f;
    const auto cx = w * 0.5f, cy = h * 0.5f;
    const auto breathe = std::sin (animationTime * 2.5f) * 0.5f + 0.5f;

    flickerTimer -= dt;
    if (flickerTimer <= 0.0f)
    {
        // Each flicker dims the light by a random depth, halves in about 0.09 seconds, and is
        // followed by the next after 1.4 to 4 seconds.
        flicker = 0.45f + 0.25f * nextFlickerRandom();
        flickerTimer = 1.4f + 2.6f * nextFlickerRandom();
    }
    flicker *= std::pow (0.0006f, dt);
    pulse *= std::pow (0.02f, dt);

    const auto colour = juce::Colour (0xffff4d4d).interpolatedWith (Theme::cyan, onAmount);
    const auto intensity = juce::jlimit (0.2f, 1.3f, 0.55f + 0.2f * breathe - 0.3f * flicker + 0.5f * pulse * onAmount);

    const auto glowRadius = (2.4f + 0.5f * breathe) * r + 12.0f * pulse * onAmount;
    const auto glowAlpha = 0.12f + 0.1f * intensity;
    const auto glowLimit = juce::jmin (cx, cy);
    for (int i = 0; i < 3; ++i)
    {
        const auto ri = (1.0f - 0.28f * (float) i) * glowRadius;
        const auto extent = juce::jmin (ri, glowLimit);
        const auto alpha = (1.0f - 0.18f * (float) i) * glowAlpha;
        g.setGradientFill (fadedGlow (colour.withAlpha (alpha), cx, cy, ri, glowLimit));
        g.fillEllipse (cx - extent, cy - extent, extent * 2.0f, extent * 2.0f);
    }

    const auto s = juce::jmax (0.16f * r, 2.2f);
    g.setColour (colour.withAlpha (0.18f + 0.12f * intensity));
    g.drawEllipse (cx - r, cy - r, r * 2.0f, r * 2.0f, 2.0f * s);
    g.setColour (colour.brighter (0.4f).withAlpha (juce::jmin (1.0f, 0.7f + 0.3f * intensity)));
    g.drawEllipse (cx - r, cy - r, r * 2.0f, r * 2.0f, s);

    const auto m = 0.52f * r;
    juce::Path arc, stem;
    // JUCE measures these angles clockwise from the top, so the arc runs from about 47 to 313
    // degrees and leaves the gap for the stem.
    arc.addCentredArc (cx, cy + 0.12f * m, m, m, 0.0f, 0.26f * juce::MathConstants<float>::pi,
                       juce::MathConstants<float>::twoPi - 0.26f * juce::MathConstants<float>::pi, true);
    stem.startNewSubPath (cx, cy - 0.9f * m);
    stem.lineTo (cx, cy + 0.12f * m);

    const auto k = juce::jmax (0.2f * r, 2.4f);
    const auto strokeBoth = [&] (float width)
    {
        const juce::PathStrokeType stroke (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
        g.strokePath (arc, stroke);
        g.strokePath (stem, stroke);
    };
    g.setColour (colour.brighter (0.5f).withAlpha (0.25f + 0.15f * intensity));
    strokeBoth (1.8f * k);
    g.setColour (Theme::white.withAlpha (juce::jmin (1.0f, 0.7f + 0.35f * intensity)));
    strokeBoth (k);
}
