#pragma once

#include "ui/kit/ParameterGesture.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A glass tile showing one parameter as a glowing, animated emblem, edited by dragging vertically
// (200 px for the full range), the wheel, or a double-click reset. Without a parameter it is dark and inert.
class HoloIconButton : public juce::Component
{
public:
    HoloIconButton() = default;

    enum Kind { time, feedback, mix, saturation, ducking };

    static constexpr float dragPerPixel = 0.005f;
    static constexpr float wheelStep = 0.15f;

    int iconKind = time;
    float hue = 25.0f;
    float animationTime = 0.0f;
    juce::AudioProcessorParameter* parameter = nullptr;
    juce::String caption;
    float dragStartValue = 0.0f;
    bool dragging = false;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;

    // The tile's hue at saturation s, lightness l and alpha a, each clamped to 0..1.
    juce::Colour hsl (float s, float l, float a = 1.0f, float hueShift = 0.0f) const;

    // Where a dot of the MIX emblem stands on its orbit around (cx, cy): an ellipse narrowed in x.
    static juce::Point<float> mixOrbitDot (float cx, float cy, float orbit, float angle);

private:
    struct Frame;
    void paintGlow (juce::Graphics&, const Frame&) const;
    void paintPlate (juce::Graphics&, const Frame&) const;
    void paintScreen (juce::Graphics&, const Frame&) const;
    void paintEmblem (juce::Graphics&, const Frame&) const;
    void paintFooter (juce::Graphics&, const Frame&) const;

    ParameterGesture gesture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HoloIconButton)
};
