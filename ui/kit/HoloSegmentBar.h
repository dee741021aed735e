#pragma once

#include "ui/render/WindowLayers.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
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
    // The label fonts for the segments' width, fitted once per width and items.
    const juce::Array<juce::Font>& labelFonts (float segmentWidth);

    // The bar sits over pictures that repaint every frame: the segments' outlines and the selected
    // one's fill keep their edge tables.
    static constexpr int keptSegments = 8;
    std::array<KeptShape, keptSegments> outlines, fills;
    juce::Array<juce::Font> fonts;
    juce::StringArray fontsItems;
    float fontsWidth = -1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HoloSegmentBar)
};
