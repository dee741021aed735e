#pragma once

#include <juce_graphics/juce_graphics.h>

// What a tail control's moving picture shows, read from the processor on the message thread, and the
// picture itself drawn from it alone: a worker can draw it for a frame ahead.
struct TailLook
{
    enum class Kind
    {
        rings, pendulum, chunk, // TIME in the reverb, delay and pitch wet modes
        decay, repeats, disc    // AMOUNT in the same
    };

    Kind kind = Kind::rings;
    // Where the picture lies in the control.
    juce::Rectangle<float> area;
    // The control's value, 0..1.
    float value = 0.0f;
    // The delay time in ms (pendulum, repeats), the reverb's TIME 0..1 (decay).
    float other = 0.0f;
    juce::uint32 accent = 0;

    bool operator== (const TailLook& o) const
    {
        return kind == o.kind && area == o.area && value == o.value && other == o.other && accent == o.accent;
    }
};

// The picture at clock time t.
void drawTailPicture (juce::Graphics&, const TailLook&, double t);
