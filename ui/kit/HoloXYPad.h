#pragma once

#include "ui/kit/ParameterGesture.h"
#include "ui/kit/Theme.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A field that sets two parameters at once from the pointer: x left to right, y bottom to top. The
// 16-px strips on the left and below hold the axis captions; a press there clamps to the nearest edge.
class HoloXYPad : public juce::Component
{
public:
    HoloXYPad() = default;

    static constexpr int captionStrip = 16;

    juce::Colour accent { Theme::delayAccent };
    float animationTime = 0.0f;
    juce::AudioProcessorParameter* xParameter = nullptr;
    juce::AudioProcessorParameter* yParameter = nullptr;
    juce::String xLabel, yLabel;
    bool dragging = false;

    void clearParameters();
    void setAxisLabels (const juce::String& x, const juce::String& y);

    // The normalised values a pointer at this position sets.
    juce::Point<float> valuesAt (juce::Point<float> position) const;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    void applyPosition (juce::Point<float>);
    void paintField (juce::Graphics&, juce::Colour a, float fieldW, float fieldH) const;
    void paintCaptions (juce::Graphics&, float fieldW, float fieldH, float vx, float vy) const;

    ParameterGesture xGesture, yGesture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HoloXYPad)
};
