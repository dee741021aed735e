#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// A cheap hash of k into 0..1: the flicker and dropouts of the holographic strokes.
float holoHash (float k);

// Smooth 1-D value noise in 0..1.
float valueNoise1D (float x);

// A glowing, slightly jittering polyline with flickering gaps and an optional blue ghost to its right.
void drawHoloPolyline (juce::Graphics&, const std::vector<juce::Point<float>>& points, float time, juce::Colour colour,
                       float intensity, float width, float seed, float ghostOffset, float gapThreshold, float jitter);

// A twinkling dot with a soft halo.
void drawSparkle (juce::Graphics&, float x, float y, float time, float intensity, juce::Colour colour);
