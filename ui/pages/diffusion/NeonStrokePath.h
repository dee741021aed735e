#pragma once

#include <juce_graphics/juce_graphics.h>

// The geometry of the field display's flickering neon lines. Every point of a line shakes by a small
// noise offset that moves with time, and a few points drop out for a fifth of a second at a time,
// breaking the line there. Three stroke passes of one line use the same points with different
// offsets (in pixels along the shake's main axis); the sparkle pass uses offset 0.

// True when point index of the line with this seed is left out at time t (seconds).
bool isNeonGap (int index, float seed, double t) noexcept;

// How far point index is shaken at time t; at most 0.55 x (2.7 + |offset|) pixels either way.
juce::Point<float> neonJitter (int index, float seed, double t, float offset) noexcept;

// Rebuilds path as the shaken line through the points, a new sub-path after every gap. Fewer than two
// points give an empty path. The path keeps its storage, so a member path refilled every frame stops
// allocating once it has grown.
void buildNeonStrokePath (juce::Path& path, const juce::Point<float>* points, int count, float seed, double t,
                          float offset);
