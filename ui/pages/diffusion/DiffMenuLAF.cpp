/*
 * Gives the diffusion page's popup menus a dark background with violet text. Item sizes are
 * measured with the same font that draws the items, so the measuring and drawing methods have to
 * change together.
 */
#include "ui/pages/diffusion/DiffusionFieldUI.h"

#include "ui/kit/ThemeFonts.h"

DiffusionFieldUI::DiffMenuLAF::DiffMenuLAF()
{
    // The draw methods below use colour literals of their own, so changing an id here does not
    // alter what they paint.
    setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xFF0F0414));
    setColour (juce::PopupMenu::textColourId, juce::Colour (0xFFCC44FF));
    setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0x4CCC44FF));
    setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xFFFFFFFF));
    setColour (juce::PopupMenu::headerTextColourId, juce::Colour (0x8CCC44FF));
}

void DiffusionFieldUI::DiffMenuLAF::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (juce::Colour (0xFF0F0414));
    g.setColour (juce::Colour (0x8CCC44FF));
    g.drawRect (0, 0, width, height, 1);
}

void DiffusionFieldUI::DiffMenuLAF::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                                       bool isActive, bool isHighlighted, bool, bool,
                                                       const juce::String& text, const juce::String&,
                                                       const juce::Drawable*, const juce::Colour*)
{
    // A separator has no text, so it returns after a one-pixel line, inset by 8 pixels at each
    // end.
    if (isSeparator)
    {
        g.setColour (juce::Colour (0x4CCC44FF));
        g.fillRect (area.getX() + 8, area.getCentreY(), area.getWidth() - 16, 1);
        return;
    }
    // The faint colour is the starting point and stays for inactive items, which get no highlight
    // fill even under the pointer. The unnamed arguments are ignored, so ticks, submenu arrows,
    // shortcuts and icons are not drawn.
    juce::Colour text_ (0x4CCC44FF);
    if (isHighlighted && isActive)
    {
        g.setColour (juce::Colour (0x4CCC44FF));
        g.fillRect (area);
        text_ = juce::Colours::white;
    }
    else if (isActive)
    {
        text_ = juce::Colour (0xFFCC44FF);
    }
    g.setColour (text_);
    g.setFont (getPopupMenuFont());
    // The 12 pixel inset on each side is part of the 36 pixels added in getIdealPopupMenuItemSize;
    // text that is still too wide ends in an ellipsis.
    g.drawText (text, area.reduced (12, 0), juce::Justification::centredLeft, true);
}

void DiffusionFieldUI::DiffMenuLAF::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                                const juce::String& sectionName)
{
    g.setColour (juce::Colour (0xA6CC44FF));
    g.setFont (getThemeFont (10.5f / 1.3f, true));
    g.drawText (sectionName, area.reduced (12, 0), juce::Justification::centredLeft, true);
    g.setColour (juce::Colour (0x40CC44FF));
    // Sits on the last pixel row of the header, so it separates the title from the items below.
    g.fillRect (area.getX() + 8, area.getBottom() - 1, area.getWidth() - 16, 1);
}

juce::Font DiffusionFieldUI::DiffMenuLAF::getPopupMenuFont() { return getThemeFontStyled (12.5f, 1); }

void DiffusionFieldUI::DiffMenuLAF::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int,
                                                               int& idealWidth, int& idealHeight)
{
    if (isSeparator)
    {
        idealWidth = 50;
        idealHeight = 8;
        return;
    }
    const auto font = getPopupMenuFont();
    // Rounding up keeps a fractional width from cutting the text: 80.3 becomes 81, plus 36 gives
    // 117. The padding covers both 12 pixel insets and leaves 12 spare.
    idealWidth = (int) std::ceil (font.getStringWidthFloat (text)) + 36;
    idealHeight = juce::roundToInt (font.getHeight() * 1.55f);
}
