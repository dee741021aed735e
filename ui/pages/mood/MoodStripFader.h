#pragma once

#include "ui/kit/ParameterGesture.h"
#include "ui/pages/mood/MoodKeptLayer.h"

#include <juce_gui_basics/juce_gui_basics.h>

class QuarnelleAudioProcessor;

// A horizontal fader of the mood page: caption on the left, track, reading on the right. A press jumps
// to the pointer and the drag follows it, one host gesture per drag.
class MoodStripFader : public juce::Component,
                       public juce::SettableTooltipClient,
                       private juce::Timer
{
public:
    // A hi-cut fader reads its value as a cutoff in kHz.
    MoodStripFader (QuarnelleAudioProcessor*, const char* parameterId, const juce::String& caption, bool hiCut);
    ~MoodStripFader() override;

    QuarnelleAudioProcessor* processor = nullptr;
    const char* parameterId;
    juce::String caption;
    bool hiCut = false;
    // 0: from the caption's length.
    int captionColumnWidth = 0;
    bool captionRightAligned = false;
    float captionFontHeight = 9.2f;
    juce::Colour accentColour { 0xffaef0ff };

    int captionWidth() const;
    juce::String getValueText() const;

    void visibilityChanged() override;
    void paint (juce::Graphics&) override;
    void mouseEnter (const juce::MouseEvent&) override { setHovered (true); }
    void mouseMove (const juce::MouseEvent&) override { setHovered (true); }
    void mouseExit (const juce::MouseEvent&) override { setHovered (false); }
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

private:
    void timerCallback() override;
    void setValueFromX (float x);
    void setHovered (bool);
    void paintFader (juce::Graphics&, float value, juce::Colour accent, bool text);

    ParameterGesture gesture;
    bool hovered = false;
    float paintedValue = -1.0f;
    juce::Colour paintedAccent;
    bool pulsedLastTick = false;
    // The whole fader but a playing gesture's dot, kept while its value and look stand.
    MoodKeptLayer kept;
    juce::String keptLook;
};
