#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A row of labelled segments, one selected, chosen by click or wheel, with a tooltip per segment.
class HoloSegmentBar : public juce::Component, public juce::SettableTooltipClient
{
public:
    HoloSegmentBar() = default;

    juce::StringArray segmentTooltips;
    std::function<void (int)> onChange;
    juce::Colour accent { 0xff5fd0ff };
    juce::StringArray items;
    int selectedIndex = 0;

    void setItems (const juce::StringArray& newItems);
    void setSelectedIndex (int index);

    // Hit testing ignores the drawn gaps: every segment owns width / N pixels.
    int segmentAt (float x) const;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    juce::String getTooltip() override;
    // The tooltip for the pointer at x: the segment's own, else the general one.
    juce::String getTooltipAt (float x);

private:
    void select (int index);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HoloSegmentBar)
};
