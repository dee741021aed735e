#include "ui/pages/delay/TriggerActivity.h"

#include <algorithm>
#include <cmath>

namespace
{
float positive (float v) noexcept
{
    return std::max (v, 0.0f);
}

float bump (float o, float centre, float sharpness) noexcept
{
    const float d = o - centre;
    return std::exp (-sharpness * d * d);
}
} // namespace

float triggerActivityTarget (int bar, float c) noexcept
{
    using std::sin;
    const float b = 0.5f + 0.2f * std::abs (sin (2.7f * c)) + 0.25f * sin (1.1f * c);
    const float m = 0.3f + 0.15f * std::abs (sin (3.2f * c)) + 0.2f * sin (0.8f * c + 1.0f);
    const float d = 0.15f + 0.08f * std::abs (sin (4.1f * c)) + 0.1f * sin (1.5f * c + 2.0f);
    const float burst1 = 0.35f * positive (sin (0.9f * c)) * positive (sin (3.5f * c));
    const float burst2 = 0.25f * positive (sin (1.3f * c + 0.5f)) * positive (sin (5.3f * c));

    const float i = (float) bar;
    const float o = 0.25f * std::log2 (15.0f * i / (float) TriggerActivity::numBars + 1.0f);
    const float level = 0.7f * m * bump (o, 0.4f, 8.0f) + 0.8f * b * (1.0f - 1.2f * o)
                        + 0.5f * d * bump (o, 0.75f, 12.0f) + 0.4f * burst2 * bump (o, 0.5f, 10.0f)
                        + 0.6f * burst1 * std::exp (-6.0f * o)
                        + 0.04f * (0.5f + 0.5f * sin (127.1f * i + 31.7f * c));

    // Written so that a clock run into NaN still gives a bar inside the range.
    return level > 0.01f ? std::min (level, 0.92f) : 0.01f;
}

TriggerActivity stepTriggerActivity (const TriggerActivity& state, float clockStep) noexcept
{
    TriggerActivity next = state;
    next.clock = state.clock + clockStep;
    // A float clock left running for days would step unevenly and then stop; the sines share no
    // period, so the wrap costs one jump of the picture per hour.
    if (! (next.clock < TriggerActivity::clockWrap))
        next.clock = std::isfinite (next.clock) ? std::fmod (next.clock, TriggerActivity::clockWrap) : 0.0f;
    for (int i = 0; i < TriggerActivity::numBars; ++i)
    {
        const float t = triggerActivityTarget (i, next.clock);
        const float v = state.shown[(size_t) i];
        next.target[(size_t) i] = t;
        next.shown[(size_t) i] = v + (t - v) * (t > v ? 0.45f : 0.12f);
    }
    return next;
}
