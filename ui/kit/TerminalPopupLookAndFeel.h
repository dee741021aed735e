#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/kit/ThemeFonts.h"

// Blue terminal menus. When animated, the highlighted row's sheen keeps moving: a 16 ms timer, started
// by the first background paint, repaints open menus and stops itself once none is showing.
class TerminalPopupLookAndFeel : public juce::LookAndFeel_V4, public juce::Timer
{
public:
    TerminalPopupLookAndFeel() = default;
    ~TerminalPopupLookAndFeel() override { stopTimer(); }

    // Menus of an owner whose editor has frozen its clock are not repainted by the timer.
    juce::Component* ownerComponent = nullptr;
    bool animated = false;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    juce::Font getPopupMenuFont() override { return getThemeFontStyled (12.5f, 1); }
    int getPopupMenuBorderSize() override { return 4; }

    void timerCallback() override;

private:
    ThemeTypefaces::Holder typefaces;
};
