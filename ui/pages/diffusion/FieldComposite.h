#pragma once

#include <juce_graphics/juce_graphics.h>

// How the field display's finished layer goes on screen: over the background picture that fades
// between modes, in strips of three rows that flicker and now and then tear sideways.

// The background's mode cross-fade, advanced once per paint: a new mode covers 12 % of the remaining
// way each paint and lands above 0.995. The first paint shows its mode at once.
struct FieldCrossFade
{
    int previous = -1, current = -1;
    float progress = 1.0f;

    void advance (int mode) noexcept;
    bool isFading() const noexcept { return progress < 1.0f && previous != current; }
};

// One strip of the layer: rows [row, row + height), drawn at opacity and shifted by tear pixels.
struct FieldStrip
{
    int row = 0, height = 0, tear = 0;
    float opacity = 1.0f;
};

constexpr int fieldStripRows = 3;
// Strip number index of a layer `layerHeight` rows high at time t, flickering with pulse.
FieldStrip fieldStripAt (int index, int layerHeight, double t, float pulse) noexcept;
inline int numFieldStrips (int layerHeight) noexcept { return (layerHeight + fieldStripRows - 1) / fieldStripRows; }
// The whole layer's sideways jitter, in whole pixels: mostly 0, a few pixels now and then.
int fieldGlitchOffset (double t) noexcept;

// Where a picture of pictureSize covers the area, centred and cropped, in whole pixels.
juce::Rectangle<int> coverFit (juce::Rectangle<float> area, int pictureWidth, int pictureHeight) noexcept;
