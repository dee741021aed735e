/*
 * Works out where the GRIT panel's knobs and pad go, and how its SENSE column and OVERLOAD lamp
 * move. The layout runs in one pass with each size feeding the next: title and pad widths first,
 * then the span left between them, then the knob radius.
 */
#include "ui/pages/diffusion/DiffusionCharacterGeometry.h"

#include "ui/pages/diffusion/DiffusionGateLevels.h"

#include <cmath>

DiffusionCharacterGeometry computeCharacterGeometry (juce::Rectangle<float> G, juce::Rectangle<float> gate) noexcept
{
    DiffusionCharacterGeometry c;
    // A panel placed left of -500 counts as hidden: the result keeps its defaults, with visible
    // false and empty rectangles.
    if (G.getX() < -500.0f)
        return c;
    c.visible = true;
    const auto R = juce::Rectangle<float> (G.getX() + 2.0f, G.getY() + 2.0f, G.getWidth() - 4.0f, G.getHeight() - 4.0f);
    c.panel = R;
    c.contentTop = gate.getY() + gate.getHeight() + 8.0f;
    c.below = juce::jmax (0.0f, R.getBottom() - c.contentTop);
    c.titleWidth = juce::jmax (0.17f * R.getWidth(), 84.0f);
    c.padSide = juce::jlimit (50.0f, 104.0f, juce::jmin (0.21f * R.getWidth(), c.below - 30.0f));
    c.centreY = c.contentTop + c.below / 2.0f;

    c.controlsStart = R.getX() + c.titleWidth + 12.0f;
    c.padX = R.getRight() - 14.0f - c.padSide;
    c.padY = c.centreY + 2.0f - c.padSide / 2.0f;
    c.span = juce::jmax (60.0f, c.padX - 16.0f - c.controlsStart);
    c.radius = juce::jlimit (14.0f, 22.0f, juce::jmin (0.36f * c.padSide, c.span / 6.8f));
    c.controlY = c.centreY - 2.0f;

    // Small control i is stored under its knob index, so control 1, SENSE, fills knobs[2]; the pad
    // fills knobs[1] below.
    const int knobOfControl[] = { 0, 2, 3 };
    for (int i = 0; i < 3; ++i)
    {
        const auto cx = c.controlX (i), r = c.radius;
        c.knobs[(size_t) knobOfControl[i]] = { juce::roundToInt (cx - r - 2.0f), juce::roundToInt (c.controlY - r - 2.0f),
                                               juce::roundToInt (2.0f * r + 4.0f), juce::roundToInt (2.0f * r + 21.0f) };
    }
    c.knobs[1] = { juce::roundToInt (c.padX - 2.0f), juce::roundToInt (c.padY - 2.0f), juce::roundToInt (c.padSide + 4.0f),
                   juce::roundToInt (c.padSide + 4.0f) };
    return c;
}

float approachSenseLevel (float current, float envelopeLevel) noexcept
{
    const auto m = DiffusionGate::meterPosition (envelopeLevel);
    return current + (m - current) * (m > current ? 0.5f : 0.15f);
}

float overloadLampDrive (float secondGateMeter, double t) noexcept
{
    const auto g2 = juce::jlimit (0.0f, 1.0f, secondGateMeter);
    // At g2 = 1 the product swings between 0.88 and 1.12 and the limit cuts it at 1; at 0.5 it
    // stays within 0.47 to 0.53.
    return juce::jlimit (0.0f, 1.0f, g2 * (1.0f + 0.12f * g2 * (float) std::sin (43.0 * t)));
}
