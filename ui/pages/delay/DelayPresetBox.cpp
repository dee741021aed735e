/*
 * Paints the preset strip of the delay page: a title, a bar showing the current name between two
 * arrows, and three icon buttons. It only draws: clicks are not handled here, and the button
 * flashes are read from buttonFlash without being decayed. Positions are design units multiplied
 * by s, while several line widths stay in plain pixels whatever the scale. The name arrives
 * through delay_readouts::presetName, which copes with a callback that is not set.
 */
#include "ui/pages/delay/DelayTerminalUI.h"

#include "ui/pages/delay/DelayPaintKit.h"
#include "ui/pages/delay/DelayReadoutText.h"

#include <cmath>

using namespace delay_paint;

void DelayTerminalUI::drawPresetBox (juce::Graphics& g, float s, float t)
{
    // A faint flicker from two sines of different rates: F stays within 0.975..1.025 and
    // multiplies the text opacities below.
    const float F = 1 + 0.015f * std::sin (7.3f * t) + 0.01f * std::sin (13.1f * t);
    {
        juce::Graphics::ScopedSaveState state (g);
        // The clip holds for the title and the name bar; it ends with this scope, so the buttons
        // are drawn under the caller's clip again.
        g.reduceClipRegion (scaled (24, 52, 364, 108, s).toNearestInt());
        g.setFont (font (10.5f, s, true));
        g.setColour (accent.withAlpha (juce::jlimit (0.0f, 1.0f, 0.9f * F)));
        text (g, "PRESETS", scaled (32, 57, 348, 12, s), juce::Justification::centredLeft);
        line (g, accent.withAlpha (0.18f), 32, 71, 380, 71, s, 1);

        const auto bar = scaled (31, 76, 350, 30, s);
        g.setColour (accent.withAlpha (0.05f));
        g.fillRoundedRectangle (bar, 5 * s);
        g.setColour (accent.withAlpha (0.28f));
        g.drawRoundedRectangle (bar, 5 * s, 1);
        g.setFont (font (18, s));
        g.setColour (white.withAlpha (0.8f));
        text (g, "<", scaled (35, 76, 22, 30, s), juce::Justification::centred);
        text (g, ">", scaled (355, 76, 22, 30, s), juce::Justification::centred);
        g.setFont (font (17, s, true));
        g.setColour (white.withAlpha (juce::jlimit (0.0f, 1.0f, 0.95f * F)));
        text (g, delay_readouts::presetName (getCurrentPresetName), scaled (59, 76, 294, 30, s), juce::Justification::centred);
    }

    const char* captions[] { "RANDOM", "RESET", "GESTURE" };
    const float bw = 115.33f;
    for (int k = 0; k < 3; ++k)
    {
        // Buttons start at 29, 148.33 and 267.66; a pitch of 119.33 less a width of 115.33 leaves
        // gaps of 4 units.
        const float x = 29 + 119.33f * (float) k, f = buttonFlash[(size_t) k];
        const auto r = scaled (x, 113, bw, 22, s);
        g.setColour (white.withAlpha (0.03f));
        g.fillRect (r);
        if (f > 0.01f)
        {
            g.setColour (white.withAlpha (0.4f * f));
            g.fillRect (r);
        }
        g.setColour (white.withAlpha (0.28f));
        g.drawRect (r, 0.8f);

        const float cx = x + 14, cy = 124;
        if (k == 0)
        {
            g.setColour (white.withAlpha (0.8f));
            g.drawRect (scaled (cx - 5.5f, cy - 5.5f, 11, 11, s), 1.2f);
            for (auto fr : { juce::Point<float> (0.3f, 0.3f), { 0.7f, 0.7f }, { 0.5f, 0.5f }, { 0.3f, 0.7f }, { 0.7f, 0.3f } })
                disc (g, white.withAlpha (0.8f), cx - 5.5f + 11 * fr.x, cy - 5.5f + 11 * fr.y, 2, s);
        }
        else if (k == 1)
        {
            const float a = 5.58319f;
            juce::Path arc;
            arc.addCentredArc (cx * s, cy * s, 5.5f * s, 5.5f * s, 0, 0.9f, a, true);
            g.setColour (white.withAlpha (0.8f));
            g.strokePath (arc, juce::PathStrokeType (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
            // The arc's angles run clockwise from twelve o'clock.
            const juce::Point<float> E ((cx + 5.5f * std::sin (a)) * s, (cy - 5.5f * std::cos (a)) * s);
            juce::Path head;
            // At angle a, (cos a, sin a) points along the clockwise arc and (sin a, -cos a)
            // outwards, so the tip leads the arc's end and the base straddles it.
            head.addTriangle (E + juce::Point<float> (std::cos (a), std::sin (a)) * 4.5f * s,
                              E + juce::Point<float> (std::sin (a), -std::cos (a)) * 2.6f * s,
                              E - juce::Point<float> (std::sin (a), -std::cos (a)) * 2.6f * s);
            g.fillPath (head);
        }
        else
        {
            juce::Path zig;
            zig.startNewSubPath (cx - 7, cy);
            zig.lineTo (cx - 3, cy - 4);
            zig.lineTo (cx + 1, cy + 4);
            zig.lineTo (cx + 5, cy);
            // Only the points are scaled, before stroking, so the line keeps its 1.4 pixels.
            zig.applyTransform (juce::AffineTransform::scale (s));
            g.setColour (white.withAlpha (0.85f));
            g.strokePath (zig, juce::PathStrokeType (1.4f));
            g.fillEllipse (scaled (cx + 5, cy - 2, 4, 4, s));
            g.setColour (white.withAlpha (0.4f));
            g.drawEllipse (scaled (x + bw - 9 - 2.6f, 124 - 2.6f, 5.2f, 5.2f, s), 0.8f);
        }
        g.setFont (font (10, s).withExtraKerningFactor (0.04f));
        // A flashing button reaches 1.0 x F, up to 1.025, hence the clamp.
        g.setColour (white.withAlpha (juce::jlimit (0.0f, 1.0f, (0.85f + (f > 0.01f ? 0.15f : 0.0f)) * F)));
        // GESTURE gives up 13 more units, ending its caption short of the small ring on the right.
        text (g, captions[k], scaled (x + 24, 113, bw - (k == 2 ? 37.0f : 24.0f), 22, s), juce::Justification::centred);
    }

}
