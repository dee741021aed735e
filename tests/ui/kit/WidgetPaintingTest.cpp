// What the widgets put on screen: probes of painted pixels and of the geometry they paint from.
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/HoloIconButton.h"
#include "ui/kit/HoloModeSelector.h"
#include "ui/kit/HoloPowerButton.h"
#include "ui/kit/HoloToggleButton.h"
#include "ui/kit/VUMeterDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{
constexpr int paintMargin = 12;

// Paints the widget without the clip to its bounds, in the middle of a larger transparent image, so
// anything drawn outside the component shows up in the margin.
juce::Image paintUnclipped (juce::Component& widget)
{
    juce::Image image (juce::Image::ARGB, widget.getWidth() + 2 * paintMargin, widget.getHeight() + 2 * paintMargin,
                       true);
    juce::Graphics g (image);
    g.setOrigin (paintMargin, paintMargin);
    widget.paint (g);
    return image;
}

int countPixels (const juce::Image& image, juce::Rectangle<int> area, const std::function<bool (juce::Colour)>& test)
{
    int count = 0;
    for (auto y = area.getY(); y < area.getBottom(); ++y)
        for (auto x = area.getX(); x < area.getRight(); ++x)
            count += test (image.getPixelAt (x, y)) ? 1 : 0;
    return count;
}

bool isInk (juce::Colour c)
{
    return c.getAlpha() > 0;
}
} // namespace

// The CRT brackets breathe in and out; at every moment of their cycle they must stay inside the widget,
// where the window draws them, and stay plainly visible in each corner.
TEST (CrtBrackets, StayInsideTheWidgetThroughTheirWholeCycle)
{
    HoloToggleButton toggle ("OFF", "CAPTURE");
    toggle.isOn = true;
    HoloModeSelector selector;

    struct Case
    {
        const char* name;
        juce::Component& widget;
        int width, height;
        std::function<void (float)> setTime;
        float period;
    };
    const Case cases[] {
        { "toggle", toggle, 96, 30, [&] (float t) { toggle.animationTime = t; }, juce::MathConstants<float>::twoPi },
        { "toggle, small", toggle, 40, 18, [&] (float t) { toggle.animationTime = t; },
          juce::MathConstants<float>::twoPi },
        { "mode selector", selector, 124, 26, [&] (float t) { selector.animationTime = t; },
          juce::MathConstants<float>::twoPi / 0.8f },
    };

    for (const auto& c : cases)
    {
        c.widget.getProperties().set ("moodCRT", true);
        c.widget.setSize (c.width, c.height);
        const juce::Rectangle<int> inside (paintMargin, paintMargin, c.width, c.height);

        for (int step = 0; step < 24; ++step)
        {
            c.setTime (c.period * (float) step / 24.0f);
            const auto image = paintUnclipped (c.widget);
            SCOPED_TRACE (juce::String (c.name) + ", step " + juce::String (step));

            juce::RectangleList<int> outside (image.getBounds());
            outside.subtract (inside);
            int outsideInk = 0;
            for (const auto& r : outside)
                outsideInk += countPixels (image, r, isInk);
            EXPECT_EQ (outsideInk, 0);

            // The bright bracket lines, not just their faint glow, show in each quarter of the widget.
            const auto half = inside.getCentre() - inside.getPosition();
            for (const auto corner : { inside.getTopLeft(), inside.getTopLeft().translated (half.x, 0),
                                       inside.getTopLeft().translated (0, half.y), inside.getCentre() })
                EXPECT_GT (countPixels (image, { corner.x, corner.y, half.x, half.y },
                                        [] (juce::Colour p) { return p.getAlpha() > 100; }),
                           0);
        }
    }
}

// While either channel clips, "CLIP" blinks and the readouts turn red: both must be readable at once.
TEST (VUMeterClip, ShowsTheRedReadoutsAndClipWithoutOverlap)
{
    auto processor = std::make_unique<QuarnelleAudioProcessor>();
    VUMeterDisplay vu (processor.get());
    vu.setSize (60, 200);
    processor->outputLevelL = 1.0f;
    processor->outputLevelR = 0.99f;
    for (int tick = 0; tick < 20; ++tick)
        vu.timerCallback();
    ASSERT_GT (vu.clip[0], 0.1f);

    const auto image = vu.createComponentSnapshot (vu.getLocalBounds());
    const auto red = [] (juce::Colour p) { return p.getAlpha() > 40 && p.getRed() > 2 * p.getGreen() + 20; };
    const auto x0 = (vu.getWidth() - 40) / 2, rowTop = vu.getHeight() - 10;

    // Each readout is centred under its bar, the left one at x0 + 8 and the right one at x0 + 32.
    EXPECT_GT (countPixels (image, { x0 - 1, rowTop, 11, 10 }, red), 0) << "left readout";
    EXPECT_GT (countPixels (image, { x0 + 30, rowTop, 11, 10 }, red), 0) << "right readout";
    // Between the readouts nothing is printed over them.
    EXPECT_EQ (countPixels (image, { x0 + 18, rowTop, 5, 10 }, red), 0);
    // And "CLIP" is there, away from the readouts' row: it crosses the gap between the bars.
    EXPECT_GT (countPixels (image, { x0 + 17, 0, 6, rowTop - 24 }, red), 0) << "CLIP";
}

// Switching on sends a burst of glow out from the ring; it must be plain to see against the resting glow,
// and still fade out before the button's edge instead of being cut off there. The compact button (ring
// radius 15) is the one with room around its ring.
TEST (HoloPowerButtonGlow, SwitchOnPulseReadsAndFadesBeforeTheEdge)
{
    const auto glowOutsideRing = [] (float pulse)
    {
        HoloPowerButton button;
        button.setSize (72, 72);
        button.compact = true;
        button.animationTime = 0.3f;
        button.lastTime = 0.3f - 1.0f / 30.0f;
        button.pulse = pulse;
        const auto image = button.createComponentSnapshot (button.getLocalBounds());

        // Along the horizontal axis from just outside the ring (radius 15 plus its stroke) to the edge.
        int sum = 0;
        for (int x = 36 + 18; x < 72; ++x)
            sum += image.getPixelAt (x, 36).getAlpha();
        return std::pair { sum, (int) image.getPixelAt (71, 36).getAlpha() };
    };

    const auto [resting, restingEdge] = glowOutsideRing (0.0f);
    const auto [pulsing, pulsingEdge] = glowOutsideRing (1.0f);
    EXPECT_GT (pulsing, resting * 17 / 10) << resting << " -> " << pulsing;
    EXPECT_LE (restingEdge, 2);
    EXPECT_LE (pulsingEdge, 2);
}

// The MIX emblem's dots orbit on an ellipse narrowed in x, so the circles seem to turn about a vertical axis.
TEST (GlowTileMixEmblem, OrbitIsNarrowedInX)
{
    constexpr float orbit = 10.0f, cx = 50.0f, cy = 40.0f;
    const struct
    {
        float angle, dx, dy;
    } cases[] { { 0.0f, 4.0f, 0.0f },
                { juce::MathConstants<float>::halfPi, 0.0f, 10.0f },
                { juce::MathConstants<float>::pi, -4.0f, 0.0f },
                { 0.25f * juce::MathConstants<float>::pi, 4.0f * std::sqrt (0.5f), 10.0f * std::sqrt (0.5f) } };

    for (const auto& c : cases)
    {
        const auto dot = HoloIconButton::mixOrbitDot (cx, cy, orbit, c.angle);
        EXPECT_NEAR (dot.x, cx + c.dx, 1.0e-4f) << c.angle;
        EXPECT_NEAR (dot.y, cy + c.dy, 1.0e-4f) << c.angle;
    }
}
