/*
 * Draws a pink-on-near-black popup menu in the style of a terminal. JUCE calls the background
 * painter for the whole menu and the item painter for each row on top of it. Rows use fixed pixel
 * offsets, so the marker column, the label and the shortcut text depend on each other's numbers.
 */
#include "ui/kit/TextureValueMenuLnF.h"

namespace
{
const juce::Colour pink { 0xffff7fc8 };
}

TextureValueMenuLnF::TextureValueMenuLnF()
{
    setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff04080c));
    setColour (juce::PopupMenu::textColourId, pink);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0x2eff7fc8));
    setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xffffe6f2));
    setColour (juce::PopupMenu::headerTextColourId, pink);
}

void TextureValueMenuLnF::drawPopupMenuBackground (juce::Graphics& g, int w, int h)
{
    g.fillAll (juce::Colour (0xff04080c));

    // One dark row in three gives the scanlines; they go on before the frame, which would
    // otherwise be striped too.
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x59));
    for (int y = 0; y < h; y += 3)
        g.fillRect (0, y, w, 1);

    g.setColour (juce::Colour (0x8cff7fc8));
    g.drawRect (0, 0, w, h, 1);

    g.setColour (pink);
    // Two 6-pixel strokes per corner, laid over the fainter frame. With w = 100 the top right pair
    // starts at x = 94 and x = 99.
    for (auto r : { juce::Rectangle<int> (0, 0, 6, 1), { 0, 0, 1, 6 }, { w - 6, 0, 6, 1 }, { w - 1, 0, 1, 6 },
                    { 0, h - 1, 6, 1 }, { 0, h - 6, 1, 6 }, { w - 6, h - 1, 6, 1 }, { w - 1, h - 6, 1, 6 } })
        g.fillRect (r);
}

void TextureValueMenuLnF::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                             bool isActive, bool isHighlighted, bool, bool, const juce::String& text,
                                             const juce::String& shortcutKeyText, const juce::Drawable*,
                                             const juce::Colour*)
{
    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();

    if (isSeparator)
    {
        g.setColour (juce::Colour (0x40ff7fc8));
        for (int dx = x + 4; dx < x + w - 4; dx += 3)
            g.fillRect (dx, y + h / 2, 1, 1);
        return;
    }

    g.setFont (getPopupMenuFont());

    // A disabled row gets neither bar nor marker, even under the mouse.
    if (isActive && isHighlighted)
    {
        g.setColour (juce::Colour (0x2eff7fc8));
        g.fillRect (area);
        g.setColour (pink);
        g.drawText (">", x + 3, y, 10, h, juce::Justification::centredLeft, false);
    }

    // The label starts at 14, clear of the marker that ends at 13, and stops 4 pixels short of the
    // right edge.
    g.setColour (isActive ? pink : juce::Colour (0x99ff7fc8));
    g.drawText (text, x + 14, y, w - 18, h, juce::Justification::centredLeft, true);

    if (shortcutKeyText.isNotEmpty())
    {
        g.setColour (juce::Colour (0x73ff7fc8));
        g.drawText (shortcutKeyText, x, y, w - 8, h, juce::Justification::centredRight, false);
    }
}
