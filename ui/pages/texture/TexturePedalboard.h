#pragma once

#include "ui/kit/StandInPanel.h"

#include <functional>

class QuarnelleAudioProcessor;

// The pedalboard page: its canvas and its neon panel, titled panels until their painting lands.
class TexturePedalboardCanvas : public StandInPanel,
                                private juce::Timer
{
public:
    TexturePedalboardCanvas();
    ~TexturePedalboardCanvas() override { stopTimer(); }

    void visibilityChanged() override;
    void parentHierarchyChanged() override;

private:
    void timerCallback() override { repaint(); }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TexturePedalboardCanvas)
};

class TextureNeonPanel : public StandInPanel
{
public:
    TextureNeonPanel();

    QuarnelleAudioProcessor* processor = nullptr;
    void setProcessor (QuarnelleAudioProcessor* p) noexcept { processor = p; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextureNeonPanel)
};

// One pedal of the board: kind 0 normal, 1 the core stage, 2 the master. Off until switched on.
class TexturePedal : public StandInPanel,
                     public juce::SettableTooltipClient,
                     private juce::Timer
{
public:
    TexturePedal (const juce::String& pedalName, const juce::String& stageName, int pedalKind);
    ~TexturePedal() override { stopTimer(); }

    std::function<void()> onRightClick;
    juce::String name, stage;
    int kind = 0;
    bool isOn = false;

    void setOn();

    void mouseDown (const juce::MouseEvent&) override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

private:
    void timerCallback() override { repaint(); }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TexturePedal)
};
