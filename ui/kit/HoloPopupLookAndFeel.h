#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/kit/Theme.h"
#include "ui/kit/ThemeFonts.h"

// Warm dark menus in an accent colour, with a slow sweeping band and a gold star for favourites
// (an item text starting with U+2605 and a space).
class HoloPopupLookAndFeel : public juce::LookAndFeel_V4
{
public:
    juce::Colour accentColour { Theme::delayAccent };

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    void drawPopupMenuSectionHeader (juce::Graphics&, const juce::Rectangle<int>& area,
                                     const juce::String& sectionName) override;
    juce::Font getPopupMenuFont() override { return getThemeFontPlain (14.5f, true); }
    int getPopupMenuBorderSize() override { return 5; }

private:
    ThemeTypefaces::Holder typefaces;
};
