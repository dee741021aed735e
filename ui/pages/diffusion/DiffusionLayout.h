#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// Every rectangle of the diffusion page, worked out from its size alone; painters and mouse code
// recompute it instead of keeping one around.
struct DiffusionFieldLayout
{
    using Rect = juce::Rectangle<float>;

    Rect header, fadersSection, fieldSection, fieldDisplay;
    std::array<Rect, 6> faderTrack;
    Rect freezeSection, characterSection, freezeButton;
    Rect fieldStrip, rainStrip, lofiStrip;
    Rect captureDisplay, presetBar, randomizeButton, resetButton, gestureButton;
    std::array<Rect, 3> modeButton;
    Rect gritSection, gateDisplay;

    const Rect& strip (int k) const { return k == 0 ? fieldStrip : (k == 1 ? rainStrip : lofiStrip); }
};

DiffusionFieldLayout computeDiffusionLayout (float width, float height);

// Where a press lands on a fader or strip: wider than what is drawn, so thin tracks are easy to hit.
juce::Rectangle<float> faderHitArea (juce::Rectangle<float> track);
juce::Rectangle<float> stripHitArea (juce::Rectangle<float> strip);
