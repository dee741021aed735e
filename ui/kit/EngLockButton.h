#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The padlock toggle beside each engine; a locked engine keeps its settings when presets change.
class EngLockButton : public juce::Component
{
public:
    EngLockButton() = default;

    bool locked = false;
    float animationTime = 0.0f;
    std::function<void (bool)> onToggle;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override { repaint(); }
    void mouseExit (const juce::MouseEvent&) override { repaint(); }
    void paint (juce::Graphics&) override;

protected:
    // Whether the hovered look is drawn; the gallery shows it without a mouse.
    virtual bool isHovered() const { return isMouseOver(); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EngLockButton)
};
