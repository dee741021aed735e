#pragma once

#include "ui/kit/HoloPopupLookAndFeel.h"
#include "ui/kit/TerminalPopupLookAndFeel.h"

#include <functional>

// A framed field showing the selected mode; a click opens the list, and with `showArrows` the two end
// zones step through it without the menu. The CRT look ("moodCRT") also uses the terminal menus.
class HoloModeSelector : public juce::Component
{
public:
    static constexpr int arrowZone = 20;

    HoloModeSelector() = default;

    std::function<void (int)> onChange;
    float animationTime = 0.0f;
    juce::Colour accent { 0xff9ee4ff };
    bool showArrows = false;
    TerminalPopupLookAndFeel terminalLookAndFeel;
    int selectedIndex = 0;
    bool hover = false;
    juce::StringArray items { "DIGITAL", "ANALOG", "TAPE", "REVERSE" };
    HoloPopupLookAndFeel holoLookAndFeel;

    int getSelectedIndex() const { return selectedIndex; }
    void setSelectedIndex (int index);
    void setItems (const juce::StringArray& newItems);
    // The selected item; for an index out of range nothing in the CRT look and "DIGITAL" otherwise.
    juce::String getShownText() const;

    juce::PopupMenu createMenu() const;
    // What a menu result does; result 0 (dismissed) changes nothing.
    void applyMenuResult (int result);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    void select (int index);
    void paintCrt (juce::Graphics&, const juce::String& text) const;
    void paintNormal (juce::Graphics&, const juce::String& text) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HoloModeSelector)
};
