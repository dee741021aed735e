#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <unordered_map>
#include <vector>

// The sky's star dots drawn once at a pixel scale of 1, by colour, size and quarter-pixel offset. A
// star keeps its dot for many frames (it drifts a pixel in seconds): each star's last one is at hand,
// so that a frame does not walk the whole store for every star.
struct StarSprites
{
    std::unordered_map<juce::int64, juce::Image> byKey;
    // By star: the key of the dot it last took, the dot, and its pixels (read where they lie). Made
    // once for all the stars: its entries never move.
    struct Taken
    {
        juce::int64 key = -1;
        juce::Image dot;
        std::optional<juce::Image::BitmapData> pixels;
    };
    std::vector<Taken> lastTaken;
};
