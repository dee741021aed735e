#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// Where the GRIT panel's parts sit, from the panel and the GATE display above its controls. The knob
// rectangles are the mouse's hit areas, indexed 0 DRIVE, 1 SURGE, 2 SENSE, 3 DARK; on screen the
// order is DRIVE, SENSE, DARK, then the SURGE pad.
struct DiffusionCharacterGeometry
{
    bool visible = false;
    juce::Rectangle<float> panel;      // the grit section, 2 px inside
    float contentTop = 0, below = 0;   // under the GATE display
    float titleWidth = 0, padSide = 0, centreY = 0;
    float controlsStart = 0, padX = 0, padY = 0, span = 0, radius = 0, controlY = 0;
    std::array<juce::Rectangle<int>, 4> knobs {};

    // Centre x of small control i (0 DRIVE, 1 SENSE, 2 DARK).
    float controlX (int i) const noexcept { return controlsStart + span * ((float) i + 0.5f) / 3.0f; }
};

DiffusionCharacterGeometry computeCharacterGeometry (juce::Rectangle<float> gritSection,
                                                     juce::Rectangle<float> gateDisplay) noexcept;

// The SENSE column's next position for the character envelope's linear level: up by half the gap,
// down by 0.15 of it, on the -60..0 dB scale.
float approachSenseLevel (float current, float envelopeLevel) noexcept;

// How lit the OVERLOAD lamp is (0..1) for the second gate meter, with a fast flicker that grows with it.
float overloadLampDrive (float secondGateMeter, double t) noexcept;
