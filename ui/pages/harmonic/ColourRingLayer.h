#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// The resonator field's colour ring laid in device pixels without stroking its segments afresh:
// the segments stand still and only their colours move, so each one's coverage (a thin and a wide
// stroke) is taken once per outline, and a frame mixes the colours into one layer blended through
// the clip. The pixels differ from stroking each segment over the page by a level or so.
class ColourRingLayer
{
public:
    struct Segment
    {
        juce::Colour thin, wide; // wide transparent where the segment has no second stroke
    };

    // Lays the ring whose segment l runs from points[l] to points[l + 1], at the widths given, with the
    // colours of this frame. False, having drawn nothing, where g is not drawn so (a renderer other than
    // the software one, or one that turns or skews).
    bool draw (juce::Graphics&, const std::vector<juce::Point<float>>& points, float thinWidth, float wideWidth,
               const std::vector<Segment>& colours);

private:
    struct Coverage
    {
        juce::Rectangle<int> box; // within the layer
        std::vector<juce::uint8> levels;
    };
    std::vector<Coverage> thin, wide;
    // The points where they land in device pixels, this frame's and those the coverage was taken for.
    std::vector<juce::Point<float>> devicePoints, madeFor;
    float madeThin = 0.0f, madeWide = 0.0f;
    juce::Rectangle<int> area; // the layer's place in the caller's coordinates
    juce::Image layer;
    // The layer's parts the segments reach (it is clear inside them): cleared and laid alone.
    std::vector<juce::Rectangle<int>> band;

    void make (const std::vector<juce::Point<float>>& points, float thinWidth, float wideWidth);
    void findBand();
};
