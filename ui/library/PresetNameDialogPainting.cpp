/*
 * Lays out and paints the preset name card, its buttons and the typed name. The functions in
 * PresetNameDialog work out rectangles, words, caret blinking and text shift from their arguments
 * alone, and the painters draw from those. drawPresetNameDialog returns the rectangles it used,
 * and its name rectangle is what drawPresetNameTypedText expects. That second painter has to run
 * after the card, or the field would cover its text.
 */
#include "ui/library/PresetNameDialogPainting.h"

#include "ui/kit/ThemeFonts.h"

#include <cmath>

namespace PresetNameDialog
{
juce::Rectangle<int> cardBounds (int pageWidth, int pageHeight) noexcept
{
    // An 800 by 600 page puts the card at 240, 214. A page smaller than the card gives a negative
    // origin, so the card overhangs both sides equally.
    return { (pageWidth - cardWidth) / 2, (pageHeight - cardHeight) / 2, cardWidth, cardHeight };
}

juce::Rectangle<int> cancelBounds (juce::Rectangle<int> c) noexcept
{
    // Placed from the card's right and bottom edges: CANCEL ends 120 from the right and the
    // confirm button starts 108 from it, leaving a gap of 12. Both end 14 above the bottom.
    return { c.getRight() - 210, c.getBottom() - 44, 90, 30 };
}

juce::Rectangle<int> confirmBounds (juce::Rectangle<int> c) noexcept
{
    return { c.getRight() - 108, c.getBottom() - 44, 90, 30 };
}

// Both members point at string literals, so the result stays valid however long it is kept.
Texts textsFor (bool rename, bool overwritePending) noexcept
{
    if (overwritePending)
        return { "OVERWRITE?", "OVERWRITE" };
    return rename ? Texts { "RENAME_PRESET", "RENAME" } : Texts { "SAVE_PRESET", "SAVE" };
}

bool caretVisible (double clockSeconds) noexcept
{
    // A negative clock counts as 0. At 0.7 s, 700 / 530 is 1 and the caret is hidden; at 1.25 s,
    // 1250 / 530 is 2 and it shows again.
    const auto ms = (juce::int64) std::floor (juce::jmax (0.0, clockSeconds) * 1000.0);
    return (ms / 530) % 2 == 0;
}

int typedTextShift (float textWidth, int fieldWidth) noexcept
{
    // The caret stands 2 past the text and is 2 wide; 2 more keep it off the field's edge.
    return juce::jmax (0, (int) std::ceil (textWidth) + 6 - fieldWidth);
}
} // namespace PresetNameDialog

namespace
{
const juce::Colour questionRed { 0xffff6a6a };

juce::Font kerned (juce::Font font, float kerning)
{
    // The factor is a proportion of the font's height, so the spacing scales with the size.
    return font.withExtraKerningFactor (kerning);
}
} // namespace

void drawPresetDialogButton (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::String& text, bool highlighted,
                             juce::Colour colour)
{
    const auto r = bounds.toFloat();
    juce::Colour textColour;
    if (highlighted)
    {
        // Four faint layers, expanded by 8, 6, 4 and 2, overlap so that the glow strengthens
        // towards the button. Each radius grows with its layer to keep the corners concentric.
        for (int i = 4; i >= 1; --i)
        {
            g.setColour (colour.withAlpha ((juce::uint8) 0x0d));
            g.fillRoundedRectangle (r.expanded (2.0f * (float) i), 2.0f * (float) i + 6.0f);
        }
        g.setColour (colour.withAlpha ((juce::uint8) 0x21));
        g.fillRoundedRectangle (r, 6.0f);
        g.setColour (colour.withAlpha ((juce::uint8) 0xc7));
        // Moving in by half a pixel keeps the whole one-pixel outline inside the bounds.
        g.drawRoundedRectangle (r.reduced (0.5f), 6.0f, 1.0f);
        textColour = colour.brighter (0.55f);
    }
    else
    {
        // The plain look is white only; colour has no effect here.
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x26));
        g.drawRoundedRectangle (r.reduced (0.5f), 6.0f, 1.0f);
        textColour = juce::Colours::white.withAlpha ((juce::uint8) 0x99);
    }

    g.setColour (textColour);
    g.setFont (kerned (getTerminalThemeFont (11.0f, false), 0.05f));
    g.drawText (text, bounds, juce::Justification::centred, true);
}

PresetNameDialog::Rects drawPresetNameDialog (juce::Graphics& g, juce::Rectangle<int> card, juce::Colour accent,
                                              const juce::String& caption, const juce::String& title,
                                              const juce::String& confirmText, bool overwritePending,
                                              const juce::String& name, double clockSeconds)
{
    const auto c = card.toFloat();
    const float X = c.getX(), Y = c.getY(), W = c.getWidth(), H = c.getHeight();
    // While the question is shown, red replaces the page's accent in the glow, top line, heading
    // and confirm button.
    const auto edge = overwritePending ? questionRed : accent;
    const auto heading = overwritePending ? questionRed : accent.brighter (0.35f);

    // The outermost layer reaches 24 beyond the card on each side, so a repaint or clip limited to
    // the card's bounds would cut the glow.
    for (int i = 8; i >= 1; --i)
    {
        g.setColour (edge.withAlpha ((juce::uint8) 0x08));
        g.fillRoundedRectangle (c.expanded (3.0f * (float) i), 3.0f * (float) i + 12.0f);
    }
    // The order matters from here on: shadow, nearly opaque body, then sheen and outline, each
    // drawn over the last.
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x80));
    g.fillRoundedRectangle (c.translated (1.5f, 2.0f), 12.0f);
    g.setColour (juce::Colour (0xfa0a0e16));
    g.fillRoundedRectangle (c, 12.0f);

    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha ((juce::uint8) 0x14), X + W * 0.5f, Y,
                                             juce::Colours::transparentWhite, X + W * 0.5f, Y + 0.32f * H, false));
    g.fillRoundedRectangle ({ X, Y, W, 0.32f * H }, 12.0f);

    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x29));
    g.drawRoundedRectangle (c.reduced (0.5f), 12.0f, 1.0f);

    // The gradient runs across the same span as the line it fills, from X + 14 to X + W - 14, so
    // both ends fade out exactly where the line stops.
    juce::ColourGradient topLine (edge.withAlpha (0.0f), X + 14.0f, 0.0f, edge.withAlpha (0.0f), X + W - 14.0f, 0.0f,
                                  false);
    topLine.addColour (0.18, edge.withAlpha (0.85f));
    topLine.addColour (0.5, juce::Colours::white.withAlpha (0.55f));
    topLine.addColour (0.82, edge.withAlpha (0.85f));
    g.setGradientFill (topLine);
    g.fillRoundedRectangle ({ X + 14.0f, Y + 1.5f, W - 28.0f, 2.0f }, 1.0f);

    // Heading with a soft glow of eight offset copies.
    const auto headingText = ">" + caption.toUpperCase() + " // " + title.toUpperCase();
    const auto headingFont = kerned (getTerminalThemeFont (13.5f, true), 0.06f);
    const juce::Rectangle<int> headingBox { card.getX() + 18, card.getY() + 17, card.getWidth() - 36, 18 };
    g.setFont (headingFont);
    g.setColour (heading.withAlpha (0.07f));
    for (int k = 0; k < 8; ++k)
    {
        // Steps of 45 degrees. A radius of 1.6 rounds to 2 along the axes and, from 1.13, to 1 on
        // the diagonals, so the copies form a ring around the heading.
        const auto angle = (double) k * juce::MathConstants<double>::pi / 4.0;
        g.drawText (headingText,
                    headingBox.translated ((int) std::lround (1.6 * std::cos (angle)),
                                           (int) std::lround (1.6 * std::sin (angle))),
                    juce::Justification::topLeft, true);
    }
    g.setColour (heading);
    g.drawText (headingText, headingBox, juce::Justification::topLeft, true);
    if (PresetNameDialog::caretVisible (clockSeconds))
    {
        // Measured with the kerned font that drew the heading; otherwise the block caret would
        // drift from the text's end. It stands 5 past it.
        const auto width = (int) std::ceil (headingFont.getStringWidthFloat (headingText));
        g.fillRect (card.getX() + 23 + width, card.getY() + 19, 8, 14);
    }

    PresetNameDialog::Rects rects;
    if (! overwritePending)
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x73));
        g.setFont (kerned (getTerminalThemeFont (9.5f, false), 0.06f));
        g.drawText ("PRESET NAME", card.getX() + 18, card.getY() + 48, card.getWidth() - 36, 12,
                    juce::Justification::topLeft, true);

        g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x61));
        g.fillRoundedRectangle ({ X + 18.0f, Y + 64.0f, W - 36.0f, 34.0f }, 6.0f);
        g.setColour (accent.withAlpha ((juce::uint8) 0x17));
        g.fillRoundedRectangle ({ X + 19.0f, Y + 65.0f, W - 38.0f, 32.0f }, 5.0f);
        g.setColour (accent.withAlpha ((juce::uint8) 0x80));
        g.drawRoundedRectangle ({ X + 18.5f, Y + 64.5f, W - 37.0f, 33.0f }, 6.0f, 1.0f);

        g.setColour (accent.brighter (0.2f));
        g.setFont (getTerminalThemeFont (12.5f, true));
        g.drawText (">", card.getX() + 27, card.getY() + 64, 14, 34, juce::Justification::centredLeft, false);

        // Starts after the ">" prompt and ends 6 before the field's right edge; on the 320 wide
        // card this is 254 wide. In the question branch it stays empty.
        rects.name = { card.getX() + 42, card.getY() + 64, card.getWidth() - 66, 34 };
    }
    else
    {
        g.setFont (getTerminalThemeFont (11.0f, false));
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0xd1));
        g.drawText ("\"" + name + "\" already exists.", card.getX() + 18, card.getY() + 56, card.getWidth() - 36, 16,
                    juce::Justification::topLeft, true);
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x8c));
        g.drawText ("Overwrite it?", card.getX() + 18, card.getY() + 76, card.getWidth() - 36, 16,
                    juce::Justification::topLeft, true);
    }

    // Both buttons keep their places in either state, so the press that answers the question lands
    // where the first one did.
    rects.cancel = PresetNameDialog::cancelBounds (card);
    rects.confirm = PresetNameDialog::confirmBounds (card);
    drawPresetDialogButton (g, rects.cancel, "CANCEL", false, accent);
    drawPresetDialogButton (g, rects.confirm, confirmText, true, overwritePending ? questionRed : accent);
    return rects;
}

void drawPresetNameTypedText (juce::Graphics& g, juce::Rectangle<int> nameBounds, const juce::String& text,
                              juce::Colour caretColour, double clockSeconds)
{
    const auto font = getThemeFont (12.5f, false);
    // Measured in the same font that draws the text, since both the shift and the caret's place
    // depend on this width.
    const auto width = font.getStringWidthFloat (text);
    const auto left = nameBounds.getX() - PresetNameDialog::typedTextShift (width, nameBounds.getWidth());
    // Restores the clip region on return, so the caller's later drawing is not confined to the
    // field.
    juce::Graphics::ScopedSaveState save (g);
    g.reduceClipRegion (nameBounds);
    g.setFont (font);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0xf2));
    // The box is widened to the whole text, because drawing into the field's width would cut off a
    // long name; the clip hides what has moved out on the left.
    g.drawText (text, nameBounds.withX (left).withWidth (juce::jmax (nameBounds.getWidth(), (int) std::ceil (width) + 1)),
                juce::Justification::centredLeft, false);

    if (PresetNameDialog::caretVisible (clockSeconds))
    {
        const auto x = left + (int) std::ceil (width) + 2;
        g.setColour (caretColour);
        // Inset 9 at top and bottom, which makes the bar 16 tall in the 34 high field.
        g.fillRect (juce::Rectangle<int> (x, nameBounds.getY() + 9, 2, nameBounds.getHeight() - 18));
    }
}
