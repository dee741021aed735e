#pragma once

#include "ui/render/WindowLayers.h"

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <initializer_list>

// A still part of the page at an interface size other than 1: drawn once into the device pixels it
// covers, with the fraction of a pixel its corner falls past a whole one baked in, and laid on whole
// pixels each frame, rather than its paths cut against the clip line by line at every paint. At
// scale 1 the page draws the part as it always has.
class DelayKeptLayer
{
public:
    // Paints the part in the coordinates of the Graphics it is laid on.
    using Painter = std::function<void (juce::Graphics&)>;

    // Lays the part of `area` (user space of g) whose look `key` names, drawing it afresh when the key,
    // the area or g's place changed; false, drawing nothing, where g does not scale evenly by other than 1.
    bool lay (juce::Graphics& g, juce::Rectangle<int> area, juce::int64 key, const Painter& paint);

    // A key from the numbers a part's look is made of.
    static juce::int64 keyOf (std::initializer_list<float>);

    // Times the part was drawn.
    int getDraws() const noexcept { return draws; }

private:
    juce::Image image;
    juce::Rectangle<int> keptArea;
    juce::int64 keptKey = 0;
    device_laid::Place keptPlace;
    int draws = 0;
};
