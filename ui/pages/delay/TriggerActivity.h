#pragma once

#include <array>

// The dynamic-trigger display's moving levels. They come from an animation, not from audio:
// a few slow oscillators shape 80 bars, and the shown bars chase their targets, quickly up and
// slowly down.
struct TriggerActivity
{
    static constexpr int numBars = 80;
    static constexpr float clockWrap = 4096.0f;
    float clock = 0.0f; // seconds
    std::array<float, numBars> shown, target;

    TriggerActivity() noexcept
    {
        shown.fill (0.05f);
        target.fill (0.05f);
    }
};

// Bar i's target at clock c, within 0.01..0.92.
float triggerActivityTarget (int bar, float clock) noexcept;

// One display tick: the clock advances by clockStep (0.016 s per tick, wrapping at clockWrap), then the targets are made
// for the new time and the shown bars move towards them.
TriggerActivity stepTriggerActivity (const TriggerActivity& state, float clockStep) noexcept;
