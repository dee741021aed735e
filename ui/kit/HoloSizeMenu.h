#pragma once

#include "ui/kit/HoloPopupLookAndFeel.h"

#include <array>
#include <functional>

// A pill showing the interface scale; its menu offers six scales. It only reports the pick: the owner
// resizes the editor and writes `currentScale` back.
class HoloSizeMenu : public juce::Component, public juce::SettableTooltipClient
{
public:
    struct Choice
    {
        const char* text;
        float scale;
    };
    static constexpr std::array<Choice, 6> choices { { { "75%", 0.75f },
                                                       { "90%", 0.9f },
                                                       { "100%  Default", 1.0f },
                                                       { "110%", 1.1f },
                                                       { "125%", 1.25f },
                                                       { "150%", 1.5f } } };

    HoloSizeMenu();

    std::function<void (float)> onScalePicked;
    float currentScale = 1.0f;
    float enabledAmount = 1.0f;
    HoloPopupLookAndFeel popupLookAndFeel;

    juce::PopupMenu createMenu() const;
    void applyMenuResult (int result);
    juce::String getCaption() const;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override { repaint(); }
    void mouseExit (const juce::MouseEvent&) override { repaint(); }
    void paint (juce::Graphics&) override;

protected:
    // Whether the hovered look is drawn; the gallery shows it without a mouse.
    virtual bool isHovered() const { return isMouseOver(); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HoloSizeMenu)
};
