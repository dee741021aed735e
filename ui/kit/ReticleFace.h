#pragma once

#include <juce_graphics/juce_graphics.h>

// The reticle knob's face: its arcs, ticks, needle and sparkles, which flicker with the clock. Drawn from
// its look and the clock alone, on either thread.
struct ReticleLook
{
    float cx = 0.0f, cy = 0.0f, radius = 0.0f;
    // The value's arc, in trigonometric angles (0 at three o'clock).
    float from = 0.0f, to = 0.0f;
    juce::uint32 hue = 0;

    bool operator== (const ReticleLook& o) const
    {
        return cx == o.cx && cy == o.cy && radius == o.radius && from == o.from && to == o.to && hue == o.hue;
    }
};

void drawReticleFace (juce::Graphics&, const ReticleLook&, double time);
