/*
 * Draws a pill button whose caption is sorted into one of three looks at paint time; the look then
 * picks both the colours and the icon. A press sets the flash to full, calls the owner and asks
 * for a repaint. Painting reads the flash, hover state and enabled amount but changes none of
 * them.
 */
#include "ui/kit/RandomizeButton.h"

#include "ui/kit/Juce7Compat.h"
#include "ui/kit/Theme.h"
#include "ui/kit/WidgetDrawing.h"

#include <cmath>

namespace
{
enum class ButtonLook { random, reset, settings };

ButtonLook lookFor (const juce::String& caption)
{
    if (caption.equalsIgnoreCase ("RESET"))
        return ButtonLook::reset;
    if (caption.equalsIgnoreCase ("SETTINGS"))
        return ButtonLook::settings;
    return ButtonLook::random;
}

PillColours coloursFor (ButtonLook look)
{
    switch (look)
    {
        case ButtonLook::reset: return { juce::Colour (0xff4a8fff), juce::Colour (0xff6fa8ff) };
        case ButtonLook::settings: return { juce::Colour (0xff7fc0f0), juce::Colour (0xff9fd4ff) };
        case ButtonLook::random: break;
    }
    return { juce::Colour (0xffa88fff), juce::Colour (0xffc0aaff) };
}

// kx, ky is the icon's centre and j its half size; the shapes scale with j while the line widths
// stay fixed.
void drawIcon (juce::Graphics& g, ButtonLook look, float kx, float ky, float j)
{
    switch (look)
    {
        case ButtonLook::settings:
        {
            g.drawEllipse (kx - 0.62f * j, ky - 0.62f * j, 1.24f * j, 1.24f * j, 1.7f);
            for (int i = 0; i < 6; ++i)
            {
                const auto angle = (float) i * juce::MathConstants<float>::twoPi / 6.0f;
                const auto dx = std::cos (angle), dy = std::sin (angle);
                g.drawLine (kx + dx * 0.72f * j, ky + dy * 0.72f * j, kx + dx * 1.15f * j, ky + dy * 1.15f * j, 1.7f);
            }
            break;
        }
        case ButtonLook::reset:
            g.drawEllipse (kx - j, ky - j, 2.0f * j, 2.0f * j, 1.8f);
            g.fillEllipse (kx - 0.32f * j, ky - 0.32f * j, 0.64f * j, 0.64f * j);
            break;
        case ButtonLook::random:
            g.drawRoundedRectangle (kx - j, ky - j, 2.0f * j, 2.0f * j, 0.42f * j, 1.8f);
            // Each offset goes to both axes, so the three dots run down the diagonal from top left
            // to bottom right.
            for (const auto offset : { -0.5f, 0.0f, 0.5f })
                g.fillEllipse (kx + offset * j - 0.2f * j, ky + offset * j - 0.2f * j, 0.4f * j, 0.4f * j);
            break;
    }
}
} // namespace

void RandomizeButton::mouseDown (const juce::MouseEvent&)
{
    // Set before the callback, so that an owner changing flash in onClick has the last word.
    flash = 1.0f;
    if (onClick)
        onClick();
    repaint();
}

void RandomizeButton::paint (juce::Graphics& g)
{
    const auto hover = isHovered();
    const auto look = lookFor (caption);
    auto colours = coloursFor (look);
    const auto u = drawActionPill (g, getWidth(), getHeight(), colours, enabledAmount, hover, flash);

    // A button of 100 by 27 gives d 97 and c 24, so the icon's centre is at 14.7, 13.5 with j
    // 5.76, and the caption starts at 26 with 68 pixels of room.
    const auto d = (float) juce::jmax (getWidth() - 3, 0), c = (float) juce::jmax (getHeight() - 3, 0);
    const auto kx = 0.55f * c + 1.5f, ky = c / 2.0f + 1.5f, j = 0.24f * c;

    g.setColour (colours.light.withAlpha ((hover ? 1.0f : 0.9f) * u));
    drawIcon (g, look, kx, ky, j);

    const auto textLeft = juce::roundToInt (j + kx + 6.0f);
    const auto textWidth = juce::roundToInt (d + 1.5f - (j + kx + 6.0f) - 4.0f);
    // A caption wider than its room (SETTINGS on the narrow pill) is set smaller, never cut short.
    auto font = pillCaptionFont (0.42f * c);
    const auto natural = compat::stringWidth (font, caption);
    // Width grows about in step with font size, so the size is scaled by room over natural width,
    // less 2% for rounding: room 50 for a width of 80 gives 0.6125 of the size. With no room the
    // font is left alone, as the factor would be zero or negative.
    if (natural > (float) textWidth && textWidth > 0)
        font = pillCaptionFont (0.42f * c * 0.98f * (float) textWidth / natural);
    g.setFont (font);
    g.setColour (Theme::white.withAlpha (juce::jmin (1.0f, (0.2f * flash + (hover ? 0.98f : 0.85f)) * u)));
    g.drawText (caption, textLeft, 2, textWidth, juce::roundToInt (c), juce::Justification::centredLeft, false);
}
