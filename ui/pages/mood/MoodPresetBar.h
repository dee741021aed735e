#pragma once

#include "ui/pages/StandInPanel.h"

#include <functional>

class QuarnelleAudioProcessor;
class MoodChopPresetStore;
class GuardedString;

// The MOOD/CHOP page's preset bar with its library and name box. A titled bar until its painting lands.
class MoodPresetBar : public StandInPanel,
                      public juce::SettableTooltipClient,
                      private juce::Timer
{
public:
    explicit MoodPresetBar (QuarnelleAudioProcessor*);
    ~MoodPresetBar() override { stopTimer(); }

    std::function<void (const juce::String&, const juce::String&)> onHoverTip;

    QuarnelleAudioProcessor* processor = nullptr;
    juce::Colour accentColour { 0xffaef0ff };
    double previousFlashMs = -10.0, nextFlashMs = -10.0;
    int hoverRow = -1;
    bool lastModeWasChop = false;
    juce::StringArray userNames;
    bool userListChanged = false;
    bool expanded = false;
    bool libraryOpen = false;
    float libraryProgress = 0.0f;
    bool nameBoxOpen = false;

    void closePopups();
    MoodChopPresetStore& getActivePresetStore() const;
    juce::String getEngineTag() const;
    GuardedString& getCurrentPresetName() const;
    juce::StringArray getFactoryPresetNames() const;

    bool hitTest (int x, int y) override;
    void paint (juce::Graphics&) override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

private:
    bool isChop() const;
    void timerCallback() override { repaint(); }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MoodPresetBar)
};
