#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

// RANDOM, RESET and GESTURE at the top right of the mood page. It knows nothing of parameters or the
// recorder: the editor's callbacks do the work and answer what GESTURE shows (a red countdown ring
// while recording, a spinning arc while gestures play).
class MoodActionButtons : public juce::Component,
                          public juce::SettableTooltipClient,
                          private juce::Timer
{
public:
    MoodActionButtons();
    ~MoodActionButtons() override;

    std::function<void()> onRandom, onReset, onGesture, onGestureClear;
    std::function<bool()> isRecording, isPlaying, hasGesture;
    std::function<float()> getRecordProgress;
    juce::Colour accentColour { 0xffaef0ff };
    float glowClock = 0.0f;
    int hovered = -1;

    // The three buttons laid from the right edge, 3 px apart, given the widths of their labels.
    static std::array<juce::Rectangle<int>, 3> buttonBounds (int width, int height, std::array<int, 3> labelWidths);
    juce::Rectangle<int> getButtonBounds (int index) const;
    int getButtonAt (int x, int y) const;
    // Whether the countdown ring still shows at this share of the recording.
    static bool showsCountdown (float progress);

    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void paint (juce::Graphics&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;

private:
    void timerCallback() override;
    void paintGestureIcon (juce::Graphics&, juce::Point<float> centre, bool recording, bool playing, juce::Colour idle);
};
