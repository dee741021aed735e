/*
 * Declares a JUCE look-and-feel that replaces the background and row painting of popup menus and
 * sets their font and border. The constructor supplies the colours, and a shared typeface holder
 * lives as long as the object.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/kit/ThemeFonts.h"

// Pink terminal menus of the texture pages.
class TextureValueMenuLnF : public juce::LookAndFeel_V4
{
public:
    TextureValueMenuLnF();

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    // Style flag 1 is bold.
    juce::Font getPopupMenuFont() override { return getThemeFontStyled (12.5f, 1); }
    int getPopupMenuBorderSize() override { return 4; }

private:
    // Keeps the cached typefaces loaded between paints.
    ThemeTypefaces::Holder typefaces;
};
