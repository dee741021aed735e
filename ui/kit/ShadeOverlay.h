#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// A fixed translucent layer (premultiplied ARGB) laid over what a Graphics has drawn, with the same
// pixels drawImageAt gives. Over an RGB image drawn by the software renderer at a whole-pixel offset
// and no scaling (how a window is painted at scale 1) it works on the target's bytes itself, eight at
// a time from a kept table of each byte's factor and addend; JUCE blends a pixel at a time through its
// clip. Elsewhere it leaves the drawing to the caller.
class ShadeOverlay
{
public:
    // Lays layer (ARGB), its top left at origin (in g's coordinates), over g's clip. False, having
    // drawn nothing, where g cannot be reached so. The table is made again when layer is another image.
    bool drawOver (juce::Graphics& g, const juce::Image& layer, juce::Point<int> origin = {});

    // Blends part of a changing image (premultiplied ARGB), its top left at origin, over g's clip as
    // drawImageAt would, working on the target's bytes where drawOver would. False, having drawn
    // nothing, elsewhere.
    static bool blendImage (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> part, juce::Point<int> origin);
    // As blendImage, at the opacity of the colour last set in g, as drawImageAt would take it.
    static bool blendImageAtOpacity (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> part, juce::Point<int> origin);

private:
    struct Table;
    void setImage (const juce::Image&);

    juce::Image source;
    int width = 0, height = 0;
    // Per target byte of each pixel (in the target's byte order): 256 - alpha, and the layer's channel.
    std::vector<juce::uint16> keep;
    std::vector<juce::uint8> add;
};
