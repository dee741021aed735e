/*
 * Draws a captioned two-state button and flips its state on a mouse press. paint() works out the
 * inner size d by e and two pulses from animationTime, then hands over to the CRT, on or off
 * painter, the last of which adds a decoration picked by offStyle. Nothing here advances
 * animationTime or repaints because of it, so the owner has to do both for the button to move.
 * Code that sets isOn directly gets neither the onToggle call nor the repaint that a press brings.
 */
#include "ui/kit/HoloToggleButton.h"

#include "ui/kit/BypassGrey.h"
#include "ui/kit/Theme.h"
#include "ui/kit/ThemeFonts.h"
#include "ui/kit/WidgetDrawing.h"

#include <cmath>

namespace
{
// d and e are the widget's size less 2, so the default y leaves a one-pixel margin all round: a
// widget of 80 by 24 gives a box of 78 by 22 at (1, 1).
juce::Rectangle<int> textBox (float d, float e, int y = 1)
{
    return { 1, y, juce::roundToInt (d), juce::roundToInt (e) };
}

// The bar spans x = 7 to d - 5. The sweep's marker in paintOffDecoration is measured to this same
// track, so change the two together.
void fillBottomBar (juce::Graphics& g, juce::Colour colour, float d, float e)
{
    g.setColour (colour);
    g.fillRoundedRectangle (7.0f, e - 1.0f, d - 12.0f, 2.0f, 1.0f);
}
} // namespace

HoloToggleButton::HoloToggleButton (juce::String offCaption, juce::String onCaption)
    : offText (std::move (offCaption)), onText (std::move (onCaption))
{
}

void HoloToggleButton::mouseDown (const juce::MouseEvent&)
{
    // The state flips before the callback, which therefore finds isOn already equal to its
    // argument. The button must outlive the callback, because repaint() follows it.
    isOn = ! isOn;
    if (onToggle)
        onToggle (isOn);
    repaint();
}

void HoloToggleButton::paint (juce::Graphics& g)
{
    const auto d = (float) juce::jmax (getWidth() - 2, 0), e = (float) juce::jmax (getHeight() - 2, 0);

    if ((bool) getProperties()["moodCRT"])
    {
        // The CRT look uses accent as it is set and computes its own pulses; o, r and a below
        // serve the normal look alone.
        paintCrt (g, d, e);
        return;
    }

    // Bypassed controls stand still.
    const auto t = animationTime;
    // Each sine is moved from -1..1 to 0..1. At 0, its value under bypass, an alpha such as 0.6 +
    // 0.25 * o rests at its base of 0.6.
    const auto o = themeBypassGrey ? 0.0f : std::sin (2.5f * t) * 0.5f + 0.5f;
    const auto r = themeBypassGrey ? 0.0f : std::sin (4.0f * t) * 0.5f + 0.5f;
    const auto a = greyWhenBypassed (accent);

    if (isOn)
        paintOn (g, a, d, e, o, r);
    else
        paintOff (g, a, d, e, o);
}

void HoloToggleButton::paintCrt (juce::Graphics& g, float d, float e) const
{
    const auto t = animationTime;
    const auto m = 0.3f * juce::jmin (d, e);
    g.setFont (getThemeFont (11.0f, true));

    if (! isOn)
    {
        g.setColour (accent.withAlpha ((juce::uint8) 89));
        drawCornerBrackets (g, 1.0f, 1.0f, d + 1.0f, e + 1.0f, m, 0.8f);
        g.setColour (accent.withAlpha ((juce::uint8) 115));
        g.drawText (offText, textBox (d, e), juce::Justification::centred, false);
        return;
    }

    // The same constants go to the frame calculation and to the drawing below, so the room kept
    // free matches the glow that is drawn.
    constexpr float swing = 2.5f, glowOutset = 1.0f, glowWidth = 4.0f;
    const auto h = std::sin (2.0f * t) * 0.5f + 0.5f, q = swing * std::sin (t);
    g.setColour (accent.withAlpha (0.03f + 0.05f * h));
    g.fillRect (1.0f, 1.0f, d, e);

    // Breathing outwards from the frame would carry the brackets past the widget's edge, where they vanish.
    const auto b = breathingBracketFrame (getLocalBounds().toFloat(), q, swing, glowOutset, glowWidth);
    // Capping the arm at half the frame keeps the brackets of neighbouring corners from running
    // over each other when the frame is small.
    const auto arm = juce::jmin (m, 0.5f * b.getWidth(), 0.5f * b.getHeight());
    g.setColour (accent.withAlpha (0.6f + 0.35f * h));
    drawCornerBrackets (g, b.getX(), b.getY(), b.getRight(), b.getBottom(), arm, 1.5f);
    g.setColour (accent.withAlpha (0.06f + 0.05f * h));
    drawCornerBrackets (g, b.getX(), b.getY(), b.getRight(), b.getBottom(), arm, glowWidth, glowOutset, 2.0f);
    g.setColour (juce::Colour (0xffb8f0ff).withAlpha (0.9f + 0.1f * h));
    g.drawText (onText, textBox (d, e), juce::Justification::centred, false);
}

void HoloToggleButton::paintOn (juce::Graphics& g, juce::Colour a, float d, float e, float o, float r) const
{
    const juce::Rectangle<float> frame (1.0f, 1.0f, d, e);
    const auto cx = d / 2.0f + 1.0f, cy = e / 2.0f + 1.0f;

    // The layers go from back to front: shadow, halo, body, inner glow, bottom bar, highlights and
    // outline. They are translucent, so changing the order changes the colours.
    g.setColour (Theme::black.withAlpha ((juce::uint8) 38));
    g.fillRoundedRectangle (2.0f, 3.0f, d, e, 8.0f);
    g.setColour (a.withAlpha (0.08f + 0.06f * o));
    g.fillRoundedRectangle (-4.0f, -4.0f, juce::jmax (d + 10.0f, 0.0f), juce::jmax (e + 10.0f, 0.0f), 12.0f);

    g.setGradientFill ({ a.darker (0.2f).withAlpha ((juce::uint8) 76), cx, 1.0f,
                         a.brighter (0.2f).withAlpha (0.6f + 0.1f * o), cx, e + 1.0f, false });
    g.fillRoundedRectangle (frame, 8.0f);
    g.setGradientFill (radialFade (a.brighter (0.5f).withAlpha (0.2f + 0.1f * r), cx, cy, 0.45f * d));
    g.fillRoundedRectangle (frame, 8.0f);

    g.setGradientFill ({ a.brighter (0.6f).withAlpha (0.9f + 0.1f * o), 0.0f, e - 2.0f,
                         a.withAlpha ((juce::uint8) 102), 0.0f, e - 10.0f, false });
    g.fillRoundedRectangle (5.0f, e - 2.0f, d - 8.0f, 3.0f, 1.5f);

    g.setColour (Theme::white.withAlpha (0.06f + 0.03f * r));
    g.fillRect (9.0f, 0.28f * e + 1.0f, d - 16.0f, 1.0f);
    g.setColour (a.withAlpha (0.6f + 0.25f * o));
    g.drawRoundedRectangle (frame, 8.0f, 1.2f);
    g.setColour (Theme::white.withAlpha ((juce::uint8) 15));
    g.drawLine (9.0f, 1.5f, d - 7.0f, 1.5f, 0.5f);

    // The caption is drawn twice: a faint accent copy one pixel lower, then the near-white one
    // over it.
    g.setFont (getThemeFontPlain (11.0f, true));
    g.setColour (a.withAlpha ((juce::uint8) 76));
    g.drawText (onText, textBox (d, e, 2), juce::Justification::centred, false);
    g.setColour (Theme::white.withAlpha ((juce::uint8) 242));
    g.drawText (onText, textBox (d, e), juce::Justification::centred, false);
}

void HoloToggleButton::paintOff (juce::Graphics& g, juce::Colour a, float d, float e, float o) const
{
    const auto cx = d / 2.0f + 1.0f;

    g.setColour (Theme::black.withAlpha ((juce::uint8) 26));
    g.fillRoundedRectangle (2.0f, 2.5f, d, e, 8.0f);
    // The alpha of 0x4c, 76 of 255, lets about 70% of what lies behind the button show through.
    g.setGradientFill ({ juce::Colour (0x4c0e0c0a), cx, 1.0f, juce::Colour (0x4c060504), cx, e + 1.0f, false });
    g.fillRoundedRectangle (1.0f, 1.0f, d, e, 8.0f);

    // The decoration comes before the caption so that its moving parts pass beneath the text.
    paintOffDecoration (g, a, d, e, o);

    g.setFont (getThemeFontPlain (11.0f, true));
    g.setColour (a.withAlpha (0.35f + 0.05f * o));
    g.drawText (offText, textBox (d, e), juce::Justification::centred, false);
}

void HoloToggleButton::paintOffDecoration (juce::Graphics& g, juce::Colour a, float d, float e, float o) const
{
    const juce::Rectangle<float> frame (1.0f, 1.0f, d, e);
    const auto cx = d / 2.0f + 1.0f, cy = e / 2.0f + 1.0f;
    // A time of zero freezes each style at one fixed picture: the glitch stays on its first draw
    // and the sweep rests at the left edge.
    const auto t = themeBypassGrey ? 0.0f : animationTime;

    switch (offStyle)
    {
        case 1:
        {
            // The outline's thickness follows a slower, shifted sine, so it does not swell in step
            // with the brightness.
            const auto breath = std::sin (1.2f * t) * 0.5f + 0.5f, k = std::sin (0.7f * t + 1.0f) * 0.5f + 0.5f;
            g.setColour (a.withAlpha (0.02f + 0.04f * breath));
            g.fillRoundedRectangle (frame, 8.0f);
            g.setColour (a.withAlpha (0.08f + 0.15f * breath));
            g.drawRoundedRectangle (frame, 8.0f, 0.8f + 0.4f * k);
            fillBottomBar (g, a.withAlpha (0.04f + 0.1f * breath), d, e);
            break;
        }
        case 2:
        {
            g.setColour (a.withAlpha (0.06f + 0.02f * o));
            g.drawRoundedRectangle (frame, 8.0f, 0.8f);

            // A step counter that changes six times per unit of animationTime, so one glitch holds
            // still for several frames. The cast goes through int32 because converting a negative
            // float straight to unsigned is undefined.
            const auto n = (juce::uint32) (juce::int32) (-6.0f * t);
            // Scrambles the step into a repeatable pseudo-random number; unsigned arithmetic may
            // wrap, and the mask keeps the result non-negative for the divisions and remainders
            // below. At time 0, n is 0 and c is 12345, so z is 45 and the dash stays faint.
            const auto c = (juce::int32) ((12345u - n * 626261443u) & 0x7fffffffu);
            const auto z = c % 100;
            g.setColour (a.withAlpha (z > 14 ? 0.06f : 0.3f));
            // At least 1, since a remainder by zero is undefined. With d = 100, x runs from 1 to
            // 60 and the 40-pixel dash ends at 100 at the latest, inside the frame's right edge at
            // 101.
            const auto spanX = juce::jmax (1, (int) (0.6f * d)), spanY = juce::jmax (1, (int) (0.6f * e));
            const auto x = (float) ((c / 4096) % spanX + 1), y = (float) ((c / 65536) % spanY + 1);
            // Bits 8 and 9 of the same number choose the edge: top, bottom, left or right.
            switch ((c >> 8) & 3)
            {
                case 0: g.fillRect (x, 1.0f, 0.4f * d, 1.2f); break;
                case 1: g.fillRect (x, e + 1.0f - 1.2f, 0.4f * d, 1.2f); break;
                case 2: g.fillRect (1.0f, y, 1.2f, 0.3f * e); break;
                default: g.fillRect (d + 1.0f - 1.2f, y, 1.2f, 0.3f * e); break;
            }
            // Of the 100 values of z, 0 to 14 brighten the dash and the bottom bar, and 0 to 4
            // also flash the whole outline.
            if (z <= 4)
            {
                g.setColour (a.withAlpha ((juce::uint8) 38));
                g.drawRoundedRectangle (frame, 8.0f, 1.0f);
            }
            fillBottomBar (g, a.withAlpha (z <= 14 ? 0.12f : 0.04f), d, e);
            break;
        }
        case 3:
        {
            g.setColour (a.withAlpha (0.06f + 0.02f * o));
            g.drawRoundedRectangle (frame, 8.0f, 0.8f);

            const auto p = std::fmod (0.6f * t, 1.0f);
            const auto sx = p * d + 1.0f, hw = 0.25f * d;
            {
                // The clip trims the two edge ticks, which at p = 0 start one pixel left of the
                // frame. The inner scope lifts it again before the bottom bar is drawn.
                const juce::Graphics::ScopedSaveState save (g);
                g.reduceClipRegion (textBox (d, e));
                juce::ColourGradient sweep (a.withAlpha (0.0f), sx - hw, cy, a.withAlpha (0.0f), sx + hw, cy, false);
                sweep.addColour (0.3, a.withAlpha ((juce::uint8) 31));
                sweep.addColour (0.5, a.withAlpha ((juce::uint8) 51));
                sweep.addColour (0.7, a.withAlpha ((juce::uint8) 31));
                g.setGradientFill (sweep);
                g.fillRoundedRectangle (frame, 8.0f);
                g.setColour (a.withAlpha ((juce::uint8) 89));
                g.fillRect (sx - 1.0f, 1.0f, 2.0f, 1.2f);
                g.fillRect (sx - 1.0f, e + 1.0f - 1.2f, 2.0f, 1.2f);
            }
            fillBottomBar (g, a.withAlpha (0.05f), d, e);
            g.setColour (a.withAlpha (0.2f));
            // The 8-pixel marker travels d - 20, which keeps it on the bar: with d = 100 it goes
            // from 7..15 to 87..95, and the bar ends at 95.
            g.fillRoundedRectangle (7.0f + (d - 20.0f) * p, e - 1.0f, 8.0f, 2.0f, 1.0f);
            break;
        }
        default:
            // The glow fades out upwards and is gone at mid-height; above that the gradient stays
            // transparent.
            g.setGradientFill ({ a.withAlpha (0.03f), cx, e + 1.0f, a.withAlpha (0.0f), cx, cy, false });
            g.fillRoundedRectangle (frame, 8.0f);
            g.setColour (a.withAlpha (0.12f + 0.03f * o));
            g.drawRoundedRectangle (frame, 8.0f, 0.8f);
            fillBottomBar (g, a.withAlpha (0.08f), d, e);
            break;
    }
}
