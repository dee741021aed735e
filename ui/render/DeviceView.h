#pragma once

#include <juce_graphics/juce_graphics.h>

// Where a Graphics lands on its image, for drawing that works on the pixels itself: the software
// renderer's transform when it only scales (evenly) and moves, and its clip's bounds, in device pixels.
struct DeviceView
{
    bool known = false;
    float scale = 1.0f;
    juce::Point<float> offset;
    juce::Rectangle<int> clip;

    juce::Point<float> toDevice (juce::Point<float> p) const { return p * scale + offset; }
    // Unscaled and on whole pixels: user-space pixels are device pixels.
    bool onWholePixels() const { return known && scale == 1.0f && offset == offset.roundToInt().toFloat(); }
    // The device pixels a user-space area touches, within the clip.
    juce::Rectangle<int> pixelsOf (juce::Rectangle<float> area) const;
};

DeviceView deviceViewOf (juce::Graphics&);

// The top-left part of a kept scratch image (ARGB) as large as box, grown when too small and
// cleared when asked; the scratch is shared, so the part is meant to be laid down before the next use.
juce::Image scratchPart (juce::Image& scratch, juce::Rectangle<int> box, bool cleared);

// Lays device pixels (premultiplied ARGB), their top left at box's, over g through its clip.
void layDevicePixels (juce::Graphics&, const DeviceView&, const juce::Image& pixels, juce::Rectangle<int> box);
