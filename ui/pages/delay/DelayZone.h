#pragma once

#include <juce_graphics/juce_graphics.h>

namespace delay_zone
{
// A zone of the delay page in design units (x1..x2, y1..y2): a point in page pixels at scale s is
// inside only strictly between the bounds.
struct Zone
{
    float x1, x2, y1, y2;

    constexpr bool contains (juce::Point<float> p, float s) const noexcept
    {
        return p.x > x1 * s && p.x < x2 * s && p.y > y1 * s && p.y < y2 * s;
    }
};
} // namespace delay_zone
