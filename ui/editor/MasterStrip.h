#pragma once

#include "ui/kit/ParameterGesture.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class QuarnelleAudioProcessor;

// The whole plug-in's MIX and OUTPUT, two slim tracks in the header with a 16-px gap between them.
class MasterStrip : public juce::Component, public juce::SettableTooltipClient
{
public:
    explicit MasterStrip (QuarnelleAudioProcessor*);

    QuarnelleAudioProcessor* processor = nullptr;
    std::function<void (const juce::String&, const juce::String&)> onHoverTip;

    // 0 outside or in the gap, 1 MIX, 2 OUTPUT.
    int halfAt (juce::Point<float>) const;
    // The half's value 0..1 (OUTPUT as -18..+6 dB); 0 when its parameter is missing.
    float valueOf (int half) const;
    // The value a drag at x gives: absolute on the track, or a quarter speed from the press with Shift.
    float dragValueAt (float x, bool fine) const;

    int hoverHalf = 0, dragHalf = 0;
    float dragStartValue = 0.0f, dragStartX = 0.0f;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    juce::String getTooltip() override;

private:
    float halfWidth() const { return ((float) getWidth() - 16.0f) / 2.0f; }
    float trackLength() const { return juce::jmax (halfWidth() - 47.0f, 10.0f); }
    juce::RangedAudioParameter* parameterOf (int half) const;
    void applyDrag (float x, bool fine);

    // A drag is one host gesture; a double-click reset another.
    ParameterGesture gesture;
};
