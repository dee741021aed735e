/*
 * Menus and alert boxes are painted as layers of white at low alpha over one near-black body
 * colour. The colour ids set in the constructor serve the widgets that JUCE draws itself, such as
 * text editors and buttons. The draw methods below pick their colours directly, so a change to a
 * menu or alert colour id does not alter what they paint.
 */
#include "ui/kit/GlassPopupLookAndFeel.h"

#include "ui/kit/Theme.h"

namespace
{
juce::Colour whiteAt (juce::uint8 alpha)
{
    return Theme::white.withAlpha (alpha);
}

const juce::Colour glassBody { 0xff0a0e16 };
} // namespace

GlassPopupLookAndFeel::GlassPopupLookAndFeel()
{
    setColour (juce::AlertWindow::backgroundColourId, glassBody);
    setColour (juce::AlertWindow::textColourId, whiteAt (0xeb));
    setColour (juce::AlertWindow::outlineColourId, whiteAt (0x2e));
    setColour (juce::TextEditor::backgroundColourId, whiteAt (0x0f));
    setColour (juce::TextEditor::textColourId, whiteAt (0xf2));
    setColour (juce::TextEditor::outlineColourId, whiteAt (0x2e));
    // The value is ARGB, so the leading 0x99 is an alpha of 153, or 60 per cent.
    setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (0x999fe0ff));
    setColour (juce::TextEditor::highlightColourId, whiteAt (0x38));
    setColour (juce::CaretComponent::caretColourId, whiteAt (0xcc));
    setColour (juce::Label::textColourId, whiteAt (0xcc));
    setColour (juce::TextButton::buttonColourId, whiteAt (0x12));
    setColour (juce::TextButton::textColourOnId, Theme::white);
    setColour (juce::TextButton::textColourOffId, whiteAt (0xd9));
    setColour (juce::PopupMenu::backgroundColourId, glassBody);
    setColour (juce::PopupMenu::textColourId, whiteAt (0xe6));
    setColour (juce::PopupMenu::highlightedBackgroundColourId, whiteAt (0x1f));
    setColour (juce::PopupMenu::highlightedTextColourId, Theme::white);
}

void GlassPopupLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    const auto w = (float) width, h = (float) height;
    g.fillAll (glassBody);
    // The sheen reaches alpha 0 exactly where its rectangle stops, so no edge shows: in a menu 200
    // high both end at 70. The two 0.35 factors must stay equal.
    g.setGradientFill (juce::ColourGradient::vertical (whiteAt (0x0f), 0.0f, whiteAt (0x00), 0.35f * h));
    g.fillRect (0.0f, 0.0f, w, 0.35f * h);
}

// The tick, submenu, shortcut, icon and text colour arguments are left unnamed and unused, so an
// item shows nothing but its text.
void GlassPopupLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                               bool isActive, bool isHighlighted, bool, bool, const juce::String& text,
                                               const juce::String&, const juce::Drawable*, const juce::Colour*)
{
    const auto r = area.toFloat();

    if (isSeparator)
    {
        g.setColour (whiteAt (0x1f));
        // Inset by 10 on both sides, so a separator 120 wide gets a line of 100.
        g.fillRect (r.getX() + 10.0f, r.getCentreY(), r.getWidth() - 20.0f, 0.6f);
        return;
    }

    // A disabled item gets no highlight even under the mouse; it takes the other branch and its
    // dimmer 0.55 text.
    if (isHighlighted && isActive)
    {
        g.setColour (whiteAt (0x1f));
        g.fillRect (r);
        g.setColour (Theme::white);
    }
    else
    {
        g.setColour (Theme::white.withAlpha (isActive ? 0.92f : 0.55f));
    }

    g.setFont (getThemeFont (12.5f / 1.3f, true));
    g.drawText (text, r.withTrimmedLeft (16.0f).withTrimmedRight (16.0f), juce::Justification::centredLeft, true);
}

void GlassPopupLookAndFeel::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert,
                                          const juce::Rectangle<int>& textArea, juce::TextLayout& layout)
{
    const auto w = (float) alert.getWidth(), h = (float) alert.getHeight();

    // The layers go from back to front: shadow, body, top sheen, outline, then a thin bright strip
    // along the top edge.
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x80));
    g.fillRoundedRectangle (1.5f, 2.0f, w, h, 10.0f);
    g.setColour (juce::Colour (0xf70a0e16));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 10.0f);
    g.setGradientFill (juce::ColourGradient::vertical (whiteAt (0x14), 0.0f, whiteAt (0x00), 0.3f * h));
    g.fillRoundedRectangle (0.0f, 0.0f, w, 0.3f * h, 10.0f);
    g.setColour (whiteAt (0x2e));
    // Moved in by half a pixel, because a 1 px stroke is centred on its path and would otherwise
    // lose its outer half at the window's edge.
    g.drawRoundedRectangle (0.5f, 0.5f, w - 1.0f, h - 1.0f, 10.0f, 1.0f);
    g.setColour (whiteAt (0x40));
    g.fillRoundedRectangle (8.0f, 2.0f, w - 16.0f, 1.5f, 1.0f);

    // The layout carries the window's text colour in its runs; the glass look has its own.
    for (int i = 0; i < layout.getNumLines(); ++i)
        for (auto* run : layout.getLine (i).runs)
            run->colour = whiteAt (0xe6);

    // Drawn only after the recolouring above, which writes into the caller's layout and so
    // outlasts this call.
    layout.draw (g, textArea.toFloat());
}
