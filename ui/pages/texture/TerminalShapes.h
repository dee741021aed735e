#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// What one picture of the texture terminal reads, copied at the start of its paint (values 0 without a
// processor): the shapes are drawn from this value alone, so any thread may draw them.
struct TerminalPaintValues
{
    static constexpr int numLanes = 16;

    float swell = 0, warp = 0, darkness = 0, character = 0, pitch = 0, manual = 0, rate = 0, depth = 0, res = 0, mix = 0,
          bloomAmount = 0, bloomDrift = 0, peak = 0;
    float c = 0, breathe = 0, t = 0;
    std::array<float, 3> flash {};
    bool recording = false, playing = false;
    float progress = 0;
    int reelDrag = -1, reelHover = -1;
    // The parameters with a gesture, the rest null.
    std::array<const char*, numLanes> gestureIds {};
    bool hasGesture (const char* id) const;
};

// The terminal's shapes (outlines, bars, reels, cards and rings) under its texts, section by section.
namespace terminal_shapes
{
void paint (juce::Graphics&, const TerminalPaintValues&);

// The TRANSPORT section's tape deck.
void paintTransport (juce::Graphics&, const TerminalPaintValues&);
// Stage card k at spot, for the parameter id at v (0..100).
void drawStageCard (juce::Graphics&, const TerminalPaintValues&, int k, juce::Point<float> spot, const char* id, float v);
// The white ring round a control whose parameter has a gesture.
void drawGestureRing (juce::Graphics&, const TerminalPaintValues&, const char* id, float x, float y, float w, float h);
} // namespace terminal_shapes
