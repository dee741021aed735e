#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/kit/ReticleFace.h"
#include "ui/kit/Theme.h"
#include "ui/kit/ThemeFonts.h"

#include <cmath>
#include <optional>
#include <vector>

class HoloSlider;

// The editor's own look-and-feel: three rotary knob styles chosen per slider by the component
// properties "holoReticle" and "moodCRT", the horizontal linear slider, value text boxes, label fonts
// and tooltips. The editor advances animationPhase and sets greyMode and accentColour on every tick.
class HoloLookAndFeel : public juce::LookAndFeel_V4
{
public:
    HoloLookAndFeel();

    float animationPhase = 0.0f;
    // An idle standard knob's glows hold the middle of their pulse and only its thumb breathes, in
    // idleThumbSteps steps from rest to full, so it repaints only on the ticks where the step changes.
    static constexpr float idlePulse = 0.5f;
    static constexpr int idleThumbSteps = 8;
    float idleThumbPulse() const { return std::round (pulse() * (float) idleThumbSteps) / (float) idleThumbSteps; }
    juce::Colour accentColour { 0xffaef0ff };
    bool greyMode = false;
    // Handed to the text boxes of CRT knobs for their menus; not owned, must outlive them.
    juce::LookAndFeel* popupMenuLookAndFeel = nullptr;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
    juce::Label* createSliderTextBox (juce::Slider&) override;

    juce::Font getLabelFont (juce::Label&) override { return getThemeFont (11.0f, true); }

    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                           juce::Rectangle<int> parentArea) override;
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

    // The reticle face a paint of this reticle knob would draw now (nothing for another kind of knob).
    std::optional<ReticleLook> reticleLookOf (juce::Slider&);

private:
    struct Knob
    {
        float cx, cy, radius, startAngle, endAngle, proportion;
        float valueAngle() const { return startAngle + (endAngle - startAngle) * proportion; }
    };

    static Knob knobOf (juce::Slider&, int x, int y, int width, int height, float sliderPosProportional,
                        float rotaryStartAngle, float rotaryEndAngle);
    ReticleLook reticleLook (const Knob&) const;

    float pulse() const;
    juce::Colour fillColour (juce::Slider&, bool transparentFallsBackToAccent) const;

    void drawReticleKnob (juce::Graphics&, const Knob&, juce::Slider&) const;
    void drawCrtKnob (juce::Graphics&, const Knob&, juce::Slider&) const;
    void drawStandardKnob (juce::Graphics&, const Knob&, juce::Slider&) const;
    static void drawGestureDot (juce::Graphics&, const Knob&, double time);
    static juce::Rectangle<int> gestureDotArea (const Knob&);

    // The standard knob in three layers: halo, body, track and value arc; the thumb; the inner ring and
    // the gesture-playback highlight.
    static void drawStandardUnder (juce::Graphics&, const Knob&, juce::Colour, float pulse);
    static void drawStandardThumb (juce::Graphics&, const Knob&, juce::Colour, float pulse);
    static void drawStandardOver (juce::Graphics&, const Knob&, juce::Colour, float pulse, float activity);

    ThemeTypefaces::Holder typefaces;
};
