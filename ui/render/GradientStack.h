#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// Gradient fills, each over its own rectangle, laid down in the order added with the pixels that
// setGradientFill and fillRect give one after the other. Where the graphics are the software renderer
// drawing into an ARGB or RGB image at whole pixels or under a scale (no rotation), the clip (a rounded face, say) is walked once,
// each run taking every fill in turn; JUCE would clip and walk it again for each fill.
class GradientStack
{
public:
    void add (juce::ColourGradient gradient, juce::Rectangle<int> area);
    bool isEmpty() const { return layers.empty(); }

    // Lays every fill through g's clip.
    void fill (juce::Graphics& g) const;

private:
    struct Layer
    {
        juce::ColourGradient gradient;
        juce::Rectangle<int> area;
    };
    std::vector<Layer> layers;

    bool fillInOnePass (juce::Graphics& g) const;
};
