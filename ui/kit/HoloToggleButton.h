#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A two-state text button ("FREE"/"SYNC", "OFF"/"CAPTURE"), with a normal and a CRT look ("moodCRT").
// In the normal look the off state can breathe (1), glitch (2) or sweep (3) to hint at what it does.
class HoloToggleButton : public juce::Component, public juce::SettableTooltipClient
{
public:
    HoloToggleButton (juce::String offCaption, juce::String onCaption);

    std::function<void (bool)> onToggle;
    float animationTime = 0.0f;
    juce::Colour accent { 0xffdd8844 };
    int offStyle = 0;
    bool isOn = false;
    juce::String offText, onText;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    void paintCrt (juce::Graphics&, float d, float e) const;
    void paintOn (juce::Graphics&, juce::Colour a, float d, float e, float o, float r) const;
    void paintOff (juce::Graphics&, juce::Colour a, float d, float e, float o) const;
    void paintOffDecoration (juce::Graphics&, juce::Colour a, float d, float e, float o) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HoloToggleButton)
};
