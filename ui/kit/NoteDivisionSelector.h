#pragma once

#include "ui/kit/HoloPopupLookAndFeel.h"

#include <functional>

// The tempo-synced time field. Only while `active` (sync on) does it show the division and open its list;
// otherwise it shows "---" and ignores clicks.
class NoteDivisionSelector : public juce::Component
{
public:
    NoteDivisionSelector();

    std::function<void (int)> onChange;
    float animationTime = 0.0f;
    bool active = false;
    juce::Colour accent { 0xffdd8844 };
    int selectedIndex = 5;
    juce::StringArray items;
    HoloPopupLookAndFeel popupLookAndFeel;

    void setSelectedIndex (int index);
    // "---" while inactive, else the division ("1/4" for an index out of range).
    juce::String getShownText() const;

    juce::PopupMenu createMenu() const;
    void applyMenuResult (int result);

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteDivisionSelector)
};
