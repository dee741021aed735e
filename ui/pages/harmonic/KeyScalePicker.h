#pragma once

#include <juce_graphics/juce_graphics.h>

// Where the key and scale picker puts its keys and rows inside the rectangle it is given, and what a
// press there picks. The picker is drawn in the key-setup card and in the KEY popup, both 298 x 330.
namespace key_picker
{
// Whether interval (0..11 semitones above the key) belongs to the scale (clamped to 0..4).
bool scaleMembership (int scale, int interval) noexcept;
bool inScale (int pitchClass, int key, int scale) noexcept;

constexpr int whitePitch[7] { 0, 2, 4, 5, 7, 9, 11 };
constexpr int blackPitch[5] { 1, 3, 6, 8, 10 };
constexpr int blackPosition[5] { 1, 2, 4, 5, 6 };

struct Geometry
{
    float kw = 0, bw = 0, left = 0, top = 0;
    juce::Rectangle<int> area;

    juce::Rectangle<float> whiteKey (int i) const;
    // j = 0..4, the black key of blackPitch[j].
    juce::Rectangle<float> blackKey (int j) const;
    juce::Rectangle<int> scaleRow (int r) const;
};

Geometry geometryFor (juce::Rectangle<int> area);

struct Hit
{
    enum Kind { none, key, scale } kind = none;
    int value = -1;
};

// Black keys first (they cover the upper 43 px), then white keys without their 1-px sides, then the
// scale rows; whole pixels, left and top inclusive.
Hit hitTest (juce::Rectangle<int> area, int x, int y);
} // namespace key_picker
