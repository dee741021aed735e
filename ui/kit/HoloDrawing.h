#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// The holographic look of the mood page, the knobs and the texture terminal: strokes that shiver and
// break up, a blue ghost, twinkles, rolling scanlines. Each is a pure function of its arguments and the
// time passed in, so a frozen clock gives the same pixels every paint.

// A cheap hash of k into 0..1: the flicker and dropouts of the holographic strokes.
float holoHash (float k);

// Smooth 1-D value noise in 0..1.
float valueNoise1D (float x);

// A glowing, slightly jittering polyline with flickering gaps and an optional blue ghost to its right.
// A gap threshold of 1 or more never breaks the line; below 0 nothing is kept.
void drawHoloPolyline (juce::Graphics&, const std::vector<juce::Point<float>>& points, float time, juce::Colour colour,
                       float intensity, float width, float phase, float ghostOffset, float gapThreshold, float jitter);

// One pass of drawHoloPolyline: the points shifted right by xShift, stroked in the colour as it is.
void strokeHoloPass (juce::Graphics&, const std::vector<juce::Point<float>>& points, float time, float phase,
                     float gapThreshold, float jitter, float xShift, juce::Colour colour, float width);

// A holographic ring (closing over itself) around (cx, cy).
void drawHoloEllipse (juce::Graphics&, float cx, float cy, float rx, float ry, float time, juce::Colour colour,
                      float intensity, float width, float phase);

// A holographic straight line of steps + 1 points.
void drawHoloLine (juce::Graphics&, float x1, float y1, float x2, float y2, float time, juce::Colour colour, float intensity,
                   float width, float phase, float ghostOffset, int steps, float gapThreshold, float jitter);

// A twinkling dot with a soft halo.
void drawSparkle (juce::Graphics&, float x, float y, float phase, float intensity, juce::Colour colour);

// Rolling dark scanlines and white specks over the area.
void drawScanlineNoise (juce::Graphics&, juce::Rectangle<float> area, float time);

// The bold theme font size that fits the text into a box width: never larger than size, never below
// minimumSize (the text may then overflow).
float shrunkFontSize (const juce::String& text, float boxWidth, float size, float minimumSize);

// One line in the bold theme font, shrunk to fit the box's width, in the current colour.
void drawTextShrunkToFit (juce::Graphics&, const juce::String& text, juce::Rectangle<int> box, juce::Justification,
                          float size, float minimumSize);

// The pulsing marks of a playing gesture, timed by the component's editor clock.
void drawGestureDot (const juce::Component&, juce::Graphics&, float cx, float cy, float radius);
void drawGestureFrame (const juce::Component&, juce::Graphics&, juce::Rectangle<float> area, float cornerSize, float widthScale);
