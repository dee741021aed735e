#pragma once

#include "ui/kit/ParameterGesture.h"
#include "ui/kit/Theme.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A 270-degree arc that edits one parameter directly: 250 px of vertical drag for the full range
// (1000 px with Shift), wheel steps and a double-click reset. Without a parameter it is inert.
class HoloArcSlider : public juce::Component
{
public:
    HoloArcSlider() = default;

    static constexpr float dragPerPixel = 0.004f;
    static constexpr float fineDragPerPixel = 0.001f;
    static constexpr float wheelStep = 0.03f;

    juce::Colour accent { Theme::delayAccent };
    float animationTime = 0.0f;
    juce::RangedAudioParameter* parameter = nullptr;
    juce::String caption;
    juce::String unit;
    float dragStartValue = 0.0f;
    int dragStartY = 0;
    bool dragging = false;

    // "12 ms", "-3 dB" or "45%"; empty without a parameter.
    juce::String getValueText() const;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;

private:
    ParameterGesture gesture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HoloArcSlider)
};
