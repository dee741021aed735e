#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// The board behind the pedals: patch cables between their sides and the IN and OUT jacks, glowing
// with the engine's level.
class TexturePedalboardCanvas : public juce::Component,
                                private juce::Timer
{
public:
    TexturePedalboardCanvas();
    ~TexturePedalboardCanvas() override { stopTimer(); }

    std::vector<juce::Point<int>> inputPoints, outputPoints;
    juce::Point<int> inJack { -1, -1 }, outJack { -1, -1 };
    float animPhase = 0.0f, levelTarget = 0.0f, levelShown = 0.0f;

    void setJackPositions (juce::Point<int> in, juce::Point<int> out);
    void setCablePoints (std::vector<juce::Point<int>> inputs, std::vector<juce::Point<int>> outputs);

    void paint (juce::Graphics&) override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TexturePedalboardCanvas)
};
