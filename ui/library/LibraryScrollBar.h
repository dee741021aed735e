#pragma once

#include <juce_graphics/juce_graphics.h>

// An engine preset library's scroll track as its overlay last painted it; the page's mouse code tests
// presses against it and turns a pointer height into a scroll offset.
struct LibraryScrollBar
{
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    float thumbHeight = 0.0f;
    int maxOffset = 0;

    // Only while there is something to scroll.
    bool contains (float px, float py) const noexcept;
    bool contains (juce::Point<float> p) const noexcept { return contains (p.x, p.y); }
    // The thumb centred on py: 0 at the top of its travel, maxOffset at the bottom.
    int offsetForY (float py) const noexcept;
};
