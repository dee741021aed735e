#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/kit/ThemeFonts.h"

// Translucent dark glass for the preset context menus and alert windows. The preset menus and the
// save dialog share one instance (getGlassPopupLookAndFeel), released with the last editor.
class GlassPopupLookAndFeel : public juce::LookAndFeel_V4
{
public:
    GlassPopupLookAndFeel();

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    juce::Font getPopupMenuFont() override { return getThemeFontStyled (12.5f, 1); }

    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea,
                       juce::TextLayout&) override;
    int getAlertWindowButtonHeight() override { return 26; }
    juce::Font getAlertWindowTitleFont() override { return getThemeFontStyled (14.0f, 1); }
    juce::Font getAlertWindowMessageFont() override { return getThemeFontStyled (12.5f, 0); }
    // The alert's buttons in the theme face too, not JUCE's default sans.
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override
    {
        return getThemeFontStyled (juce::jmin (13.0f, (float) buttonHeight * 0.55f), 1);
    }

private:
    ThemeTypefaces::Holder typefaces;
};
