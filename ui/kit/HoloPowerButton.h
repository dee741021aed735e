#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The animated power symbol that switches an engine or the whole plug-in on and off. It only reports
// clicks; the owner keeps `isOn` in step with the bypass parameter. Its animation advances per paint.
class HoloPowerButton : public juce::Component
{
public:
    HoloPowerButton() = default;

    std::function<void (bool)> onToggle;
    std::function<void (const juce::MouseEvent&)> onRightClick;

    float animationTime = 0.0f;
    bool compact = false;
    bool isOn = true;
    float flicker = 0.0f;
    float pulse = 0.0f;
    float flickerTimer = 1.6f;
    float lastTime = 0.0f;
    float onAmount = 1.0f;

    void setOn (bool shouldBeOn);

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HoloPowerButton)
};
