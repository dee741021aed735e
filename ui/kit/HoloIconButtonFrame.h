#pragma once

#include "ui/kit/HoloIconButton.h"

// What every layer of a glow tile's paint needs: geometry, value and the animation phases.
struct HoloIconButton::Frame
{
    float tw, th, rc;  // tile size and corner
    float v, t, pulse; // value 0..1, animation time, slow pulse
    int kind;
    float cx, cy, size; // emblem centre and size

    juce::Rectangle<float> tile() const { return { 8.0f, 8.0f, tw, th }; }
    juce::Rectangle<float> screen() const { return { 13.0f, 13.0f, tw - 10.0f, th - 10.0f }; }
};
