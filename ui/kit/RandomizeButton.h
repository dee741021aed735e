#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A pill-shaped action button. Its caption picks the look: "RESET" and "SETTINGS" (any case) have
// their own colours and icons; anything else is the violet dice of "RANDOM".
class RandomizeButton : public juce::Component, public juce::SettableTooltipClient
{
public:
    RandomizeButton() = default;

    std::function<void()> onClick;
    juce::String caption { "RANDOM" };
    // Set to 1 by a press; the owner decays it.
    float flash = 0.0f;
    float enabledAmount = 1.0f;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override { repaint(); }
    void mouseExit (const juce::MouseEvent&) override { repaint(); }
    void paint (juce::Graphics&) override;

protected:
    // Whether the hovered look is drawn; the gallery shows it without a mouse.
    virtual bool isHovered() const { return isMouseOver(); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RandomizeButton)
};
