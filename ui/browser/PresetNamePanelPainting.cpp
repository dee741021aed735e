// The name panel's look: the dimmed editor, the glowing card, its labels and its two buttons.
#include "ui/browser/PresetNamePanel.h"

#include "ui/kit/ThemeFonts.h"

namespace
{
constexpr float corner = 12.0f;
const juce::Colour backdropShade { 0x7304060c };
const juce::Colour glowColour { 0x085fa0dc };
const juce::Colour cardColour { 0xf70a0e16 };
const juce::Colour titleColour { 0xff9fe0ff };
const juce::Colour labelColour { 0x6bffffff };
const juce::Colour hintColour { 0x57ffffff };
const juce::Colour problemColour { 0xffff6a6a }; // the name dialogs' warning red

void paintCard (juce::Graphics& g, juce::Rectangle<float> card)
{
    // Eight stacked fills build the halo: the widest reaches 24 px past the card, the narrowest 3
    // px. They overlap, so a point close to the card is tinted by all eight and one at the rim by
    // a single layer. The radius grows with e, which keeps the outlines concentric.
    for (int n = 8; n >= 1; --n)
    {
        const auto e = 3.0f * (float) n;
        g.setColour (glowColour);
        g.fillRoundedRectangle (card.expanded (e), e + corner);
    }
    // The shadow goes down before the card, which covers all but the sliver that sticks out to the
    // right and below. The cast picks withAlpha's 0 to 255 overload; a bare int would be ambiguous
    // with the one taking a fraction.
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x80));
    g.fillRoundedRectangle (card.translated (1.5f, 2.0f), corner);
    g.setColour (cardColour);
    g.fillRoundedRectangle (card, corner);

    // The sheen fades to clear exactly at the lower edge of its own rectangle, so the rounded
    // corners down there never show.
    const auto sheenHeight = card.getHeight() * 0.32f;
    g.setGradientFill ({ juce::Colours::white.withAlpha ((juce::uint8) 0x14), card.getCentreX(), card.getY(),
                         juce::Colours::white.withAlpha ((juce::uint8) 0), card.getCentreX(), card.getY() + sheenHeight, false });
    g.fillRoundedRectangle (card.withHeight (sheenHeight), corner);

    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x29));
    // Half a pixel in on each side puts the one-pixel stroke wholly inside the card; the size is
    // kept from going negative while the card is still empty.
    g.drawRoundedRectangle (card.getX() + 0.5f, card.getY() + 0.5f, juce::jmax (0.0f, card.getWidth() - 1.0f),
                            juce::jmax (0.0f, card.getHeight() - 1.0f), corner, 1.0f);

    // Inset by 14, more than the corner radius of 12, so the line stays on the straight part of
    // the top edge.
    const juce::Rectangle<float> accent (card.getX() + 14.0f, card.getY() + 1.5f, card.getWidth() - 28.0f, 2.0f);
    juce::ColourGradient line (juce::Colour (0xffff5f6d), accent.getX(), accent.getY(), juce::Colour (0xff5fbfff),
                               accent.getRight(), accent.getY(), false);
    line.addColour (0.5, juce::Colour (0xffa06bff));
    g.setGradientFill (line);
    g.fillRoundedRectangle (accent, 1.0f);
}

// Draws in whatever colour and font g holds, so both are set by the caller. The text takes the 12
// px that end 2 px above the field.
void drawLabel (juce::Graphics& g, const juce::Component& field, const juce::String& text)
{
    g.drawText (text, field.getX(), field.getY() - 14, field.getWidth(), 12, juce::Justification::left, true);
}
} // namespace

void PresetNamePanel::paint (juce::Graphics& g)
{
    g.fillAll (backdropShade);
    const auto card = cardArea.toFloat();
    paintCard (g, card);

    g.setColour (titleColour);
    g.setFont (getThemeFont (12.5f, true));
    g.drawText ("> " + formTitle.toUpperCase(), cardArea.getX() + 18, cardArea.getY() + 14, cardArea.getWidth() - 36, 16,
                juce::Justification::left, true);

    g.setColour (labelColour);
    g.setFont (getThemeFont (9.5f, true));
    drawLabel (g, nameEditor, "PRESET NAME");
    // The problem takes the strip from 3 to 15 px below the name editor, which the layout has to
    // leave free.
    if (problem.isNotEmpty())
    {
        g.setColour (problemColour);
        g.setFont (getThemeFont (9.5f, true));
        g.drawText (problem, nameEditor.getX(), nameEditor.getBottom() + 3, nameEditor.getWidth(), 12,
                    juce::Justification::left, true);
        // The labels of the full form follow, so their colour is put back; the font was the same.
        g.setColour (labelColour);
    }
    if (! nameOnly)
    {
        drawLabel (g, authorEditor, "AUTHOR");
        drawLabel (g, descriptionEditor, "DESCRIPTION / NOTES");
        g.setColour (hintColour);
        g.setFont (getThemeFont (10.0f, true));
        g.drawText ("date saved automatically", cardArea.getX() + 18, cardArea.getBottom() - 34, 220, 14,
                    juce::Justification::left, true);
    }

    drawButton (g, cancelButtonArea, "CANCEL", false);
    drawButton (g, confirmButtonArea, confirmCaption, true);
}

void PresetNamePanel::drawButton (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& caption, bool primary) const
{
    // The fill covers the whole area while the outline sits half a pixel in, so its stroke stays
    // inside. A secondary button gets no fill and lets the card show through.
    const auto box = area.toFloat();
    const auto outline = box.reduced (0.5f);
    if (primary)
    {
        g.setColour (juce::Colour (0x335fa0dc));
        g.fillRoundedRectangle (box, 6.0f);
    }
    g.setColour (primary ? juce::Colour (0xb89fe0ff) : juce::Colours::white.withAlpha ((juce::uint8) 0x24));
    g.drawRoundedRectangle (outline, 6.0f, 1.0f);

    g.setColour (primary ? juce::Colour (0xffe6f6ff) : juce::Colours::white.withAlpha ((juce::uint8) 0x99));
    g.setFont (getThemeFont (11.0f, true));
    g.drawText (caption, area, juce::Justification::centred, true);
}
