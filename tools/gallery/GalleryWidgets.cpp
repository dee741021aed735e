/*
 * Builds the pieces that several sheets place: each function creates a component owned by the
 * sheet, sets it up and attaches it to a parent. The sheet destroys its newest objects first, so a
 * look-and-feel passed in must already be owned by it, or otherwise outlive the piece.
 */
#include "GalleryWidgets.h"

#include "ui/kit/BypassGrey.h"

namespace
{
struct TooltipPreview : juce::Component
{
    TooltipPreview (HoloLookAndFeel& l, juce::String t) : lnf (l), text (std::move (t)) {}

    // The tip's glow reaches 2 px past its bounds.
    void paint (juce::Graphics& g) override
    {
        g.setOrigin (2, 2);
        lnf.drawTooltip (g, text, getWidth() - 4, getHeight() - 4);
    }

    HoloLookAndFeel& lnf;
    juce::String text;
};

struct BypassedArea : juce::Component
{
    BypassedArea() { installBypassGreyScope (*this, grey); }
    bool grey = true;
};
} // namespace

HoloSlider& addKnob (GallerySheet& sheet, juce::Component& parent, HoloLookAndFeel& lnf, juce::Rectangle<int> area,
                     const char* styleProperty, double value)
{
    auto& knob = sheet.own<HoloSlider>();

    // The style property must be there before the look-and-feel builds the text box.
    if (styleProperty != nullptr)
    {
        knob.getProperties().set (styleProperty, true);
        knob.hasLockBox = false;
    }

    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 55, 12);
    knob.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    knob.setColour (juce::Slider::textBoxTextColourId, Theme::iceText.withAlpha (0.8f));
    // The range comes before the value, since the slider clamps a value to the range it has at
    // that moment.
    knob.setRange (0.0, 1.0, 0.01);
    knob.textFromValueFunction = [] (double v) { return juce::String (juce::roundToInt (v * 100.0)) + " %"; };
    knob.setLookAndFeel (&lnf);
    knob.setValue (value, juce::dontSendNotification);
    // Centred across the area but aligned to its top: in an area 132 wide the knob starts 16 px
    // in.
    knob.setBounds (area.withSizeKeepingCentre (100, 86).withY (area.getY()));
    parent.addAndMakeVisible (knob);
    return knob;
}

juce::Component& addTooltip (GallerySheet& sheet, juce::Component& parent, HoloLookAndFeel& lnf,
                             juce::Rectangle<int> area, const juce::String& text)
{
    auto& tip = sheet.own<TooltipPreview> (lnf, text);
    // Only the size of this result is used; the area is widened by 200 px a side to give the
    // look-and-feel room beyond the cell. A tip 120 wide centred on x = 66 then gets x = 66 - 60 -
    // 2 = 4 and width 124.
    const auto bounds = lnf.getTooltipBounds (text, area.getCentre(), area.expanded (200));
    tip.setBounds (area.getCentreX() - bounds.getWidth() / 2 - 2, area.getY(), bounds.getWidth() + 4,
                   bounds.getHeight() + 4);
    parent.addAndMakeVisible (tip);
    return tip;
}

juce::Component& addBypassedArea (GallerySheet& sheet, juce::Rectangle<int> area)
{
    auto& bypassed = sheet.own<BypassedArea>();
    bypassed.setBounds (area);
    sheet.addAndMakeVisible (bypassed);
    return bypassed;
}
