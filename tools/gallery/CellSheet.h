#pragma once

#include "GallerySheet.h"
#include "GalleryTiming.h"

#include <functional>
#include <vector>

// Sheets laid out as rows of captioned cells, with a last column painted as a bypassed editor. A cell's
// builder gets the component to add to (the sheet or the bypassed area) and the free area in its coordinates.
struct Cell
{
    juce::String caption;
    std::function<void (GallerySheet&, juce::Component& parent, juce::Rectangle<int> area)> build;
};

struct CellRow
{
    std::vector<Cell> cells;
    Cell bypassed;
};

std::unique_ptr<GallerySheet> makeCellSheet (const juce::String& title, int cellWidth, int cellHeight,
                                             const std::vector<CellRow>& rows);

// The widget at its own size, centred in the area, owned by the sheet.
template <typename Widget, typename... Args>
Widget& placeWidget (GallerySheet& sheet, juce::Component& parent, juce::Rectangle<int> area, int width, int height,
                     Args&&... args)
{
    auto& widget = sheet.own<Widget> (std::forward<Args> (args)...);
    widget.setBounds (area.withSizeKeepingCentre (width, height));
    parent.addAndMakeVisible (widget);
    return widget;
}

// The widget drawn as if the mouse were over it.
template <typename Widget>
struct Hovered : Widget
{
    using Widget::Widget;
    bool isHovered() const override { return true; }
};

// Registers the widget for the timing mode, driving its animationTime field. Copies in the bypassed
// column are left out: they paint the same work.
template <typename Widget>
void timeAnimated (GallerySheet& sheet, const juce::String& name, Widget& widget)
{
    if (widget.getParentComponent() != &sheet)
        return;
    registerAnimatedWidget (sheet, name, widget, [&widget] (float time) { widget.animationTime = time; });
}
