#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// One stomp box of the texture pedalboard: kind 0 an ordinary stage, 1 the core stage (stronger frame),
// 2 the master (an output meter in place of the footswitch).
class TexturePedal : public juce::Component,
                     public juce::SettableTooltipClient,
                     private juce::Timer
{
public:
    TexturePedal (const juce::String& pedalName, const juce::String& stageName, int pedalKind);
    ~TexturePedal() override { stopTimer(); }

    std::function<void (bool wasOn)> onToggle;
    std::function<void()> onRightClick;
    juce::String name, stage;
    int kind = 0;
    // Off until the owner switches it on.
    bool isOn = false;
    float animPhase = 0.0f, levelTarget = 0.0f, levelShown = 0.0f;
    juce::Rectangle<int> footswitchBounds;

    void setOn (bool on = true);

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TexturePedal)
};
