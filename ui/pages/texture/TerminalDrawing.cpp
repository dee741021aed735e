/*
 * Provides the terminal style's drawing pieces: boxes, text and segment bars. drawSegmentBar
 * frames itself with drawHoloBox, and fills and text take their colour through at, which limits
 * the alpha to 0..255 before it is narrowed to a byte.
 */
#include "ui/pages/texture/TerminalDrawing.h"

#include "ui/kit/HoloDrawing.h"
#include "ui/kit/ThemeFonts.h"

#include <cmath>

namespace terminal_drawing
{
juce::Colour at (juce::Colour c, float a) noexcept
{
    const auto alpha = a <= 0.0f ? 0 : a >= 1.0f ? 255 : juce::roundToInt (a * 255.0f);
    return c.withAlpha ((juce::uint8) alpha);
}

void drawHoloBox (juce::Graphics& g, float x, float y, float w, float h, float time, juce::Colour colour, float intensity,
                  float width, float phase)
{
    drawHoloLine (g, x, y, x + w, y, time, colour, intensity, width, phase, 0.0f, 7, 1.0f, 1.2f);
    drawHoloLine (g, x, y + h, x + w, y + h, time, colour, intensity, width, phase + 1.0f, 0.0f, 7, 1.0f, 1.2f);
    drawHoloLine (g, x, y, x, y + h, time, colour, intensity, width, phase + 2.0f, 0.0f, 4, 1.0f, 1.2f);
    drawHoloLine (g, x + w, y, x + w, y + h, time, colour, intensity, width, phase + 3.0f, 0.0f, 4, 1.0f, 1.2f);
}

juce::Font terminalTextFont (float size, bool bold)
{
    return getTerminalThemeFont (size * 1.17f / 1.35f, bold);
}

void drawTerminalText (juce::Graphics& g, const juce::String& text, float x, float y, juce::Colour colour, float alpha,
                       float size, Anchor anchor, bool bold)
{
    g.setFont (terminalTextFont (size, bold));
    g.setColour (at (colour, juce::jlimit (0.0f, 1.0f, alpha)));
    // The text sits on y, in a box reaching 1.5 * size above it. The anchor says whether x is the
    // box's left edge, right edge or middle.
    const float h = 1.5f * size;
    switch (anchor)
    {
        case Anchor::left: g.drawText (text, juce::Rectangle<float> (x, y - h, 460.0f, h), juce::Justification::bottomLeft, false); break;
        case Anchor::right: g.drawText (text, juce::Rectangle<float> (x - 460.0f, y - h, 460.0f, h), juce::Justification::bottomRight, false); break;
        case Anchor::centre: g.drawText (text, juce::Rectangle<float> (x - 230.0f, y - h, 460.0f, h), juce::Justification::centredBottom, false); break;
    }
}

void drawSegmentBar (juce::Graphics& g, float x, float y, float w, float h, float fraction, float alpha, juce::Colour colour,
                     float time, float c)
{
    drawHoloBox (g, x, y, w, h, time, colour, alpha * 0.45f, 1.0f, x * 0.7f + y);
    // Cells are 6 px apart, 5 lit and 1 of gap: w 100 gives 16, and a fraction of 0.5 lights 8.
    const int n = (int) std::floor ((w - 4.0f) / 6.0f);
    const int lit = juce::roundToInt ((float) n * juce::jlimit (0.0f, 1.0f, fraction));
    for (int i = 0; i < lit; ++i)
    {
        // A ripple running along the lit cells as c grows; it varies between 0.6 and 1 before
        // alpha and the 0.9 are applied.
        g.setColour (at (colour, juce::jlimit (0.0f, 1.0f, (0.8f + 0.2f * std::sin (0.42f * (float) i - 1.9f * c)) * alpha * 0.9f)));
        g.fillRect (x + 3.0f + 6.0f * (float) i, y + 3.0f, 5.0f, h - 6.0f);
    }
}
} // namespace terminal_drawing
