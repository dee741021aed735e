#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class QuarnelleAudioProcessor;

// The small floating editor under a chop lane cell: the step's sweep shape and grain mode.
namespace chop_strip
{
inline constexpr int width = 430, height = 92;
// Segment codes: 0 no sweep, 1..8 the shapes, 100..103 the grain buttons; -1 none.
int segmentAt (int x, int y);
// The grain value a grain button writes (-1 auto, 1 up, 2 down, 0 off).
int grainValueFor (int code);
// Under the cell, kept 4 px inside the area (or pushed up to end 4 px above its bottom).
juce::Rectangle<int> boundsFor (juce::Rectangle<int> cell, juce::Rectangle<int> area);
const char* shapeName (int shape);
} // namespace chop_strip

class ChopSweepStrip : public juce::Component
{
public:
    explicit ChopSweepStrip (QuarnelleAudioProcessor&);

    void openForStep (int cell, juce::Rectangle<int> cellRect, juce::Rectangle<int> area);
    int getSegmentAt (juce::Point<int> p) const { return chop_strip::segmentAt (p.x, p.y); }

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

    int step = -1;
    int hoverSegment = -1;

private:
    QuarnelleAudioProcessor& processor;
};
