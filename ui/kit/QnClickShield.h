#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A transparent catcher the owner stretches over its whole area and shows when it wants the next click
// for itself (closing a panel, say): while visible and in front nothing underneath gets a press.
class QnClickShield : public juce::Component
{
public:
    QnClickShield()
    {
        setVisible (false);
        setInterceptsMouseClicks (true, false);
    }

    std::function<void (juce::Point<float>)> onClick;

    void mouseDown (const juce::MouseEvent& e) override
    {
        if (onClick)
            onClick (e.position);
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QnClickShield)
};
