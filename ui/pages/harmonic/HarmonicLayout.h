#pragma once

#include <juce_graphics/juce_graphics.h>

// Where the harmonic page puts its rows, visualiser, pad and keyboard, from its width and height.
namespace harmonic_layout
{
// Row height: (h - 300) / 7 in whole pixels, kept to 26..36.
int rowHeight (int h) noexcept;
int rowBarY (int row, int h) noexcept;
// The row a press, double-click, wheel or right-click lands on (13 < x < 190), or -1.
int sliderRowAt (int x, int y, int h) noexcept;
// The row a left press starts a drag on (x < 186, strict bounds), or -1.
int sliderRowPressAt (int x, int y, int h) noexcept;
juce::Rectangle<int> sliderRowBounds (int row, int h) noexcept;

// The bar's 33 segments: how many a value 0..1 lights, and the text beside it.
int litSegments (float value) noexcept;
juce::String percentText (float value);

// A row press without shift: the value under the pointer (the bar spans x 12 to 177).
float rowValueAt (int x) noexcept;

juce::Rectangle<float> visualiser (int w, int h) noexcept;
inline int padTop (int h) noexcept { return h - 254; }

// A pad point (position, depth 0..1 each) from a pointer, and back.
juce::Point<float> padValueAt (int x, int y, int w, int h) noexcept;
juce::Point<float> padPointOf (float x, float y, int w, int h) noexcept;

// The path handles of a running vowel motion, in page coordinates.
struct Handles
{
    juce::Point<float> width, height, rotation;
    float rotationBase = 0.0f;
    bool hasHeight = true;
};
struct MotionView
{
    int shape = 0;
    float rotation = 0.0f;         // radians
    float halfWidth = 0.2f, halfHeight = 0.35f;
    float position = 0.5f, depth = 0.0f; // 0..1
};
Handles handlePositions (const MotionView&, int w, int h) noexcept;

// The offset from the target point of vowel motion shape 1..4 at phase t (radians), rotated.
juce::Point<float> motionShapePoint (int shape, float t, float halfWidth, float halfHeight, float rotation) noexcept;

// The scale-note keyboard at the page's foot: the pitch class under a press, or -1 (gaps, strip
// ends). Black keys first.
int keyboardKeyAt (int x, int y, int w, int h) noexcept;
juce::Rectangle<float> keyboardWhiteKey (int k, int w, int h) noexcept;
juce::Rectangle<float> keyboardBlackKey (int j, int w, int h) noexcept;
} // namespace harmonic_layout
