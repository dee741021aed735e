/*
 * Computes where the light on a frame's border stands and what colour it has: one function walks a
 * rounded rectangle's outline by distance, the other blends neighbouring colours of a looping
 * table.
 */
#include "ui/kit/PanelFrameHelpers.h"

#include <array>
#include <cmath>

// Turns t into a distance s along the outline and subtracts edges and corner arcs in turn until s
// falls inside one. The radius should be at most half the shorter side, or gx or gy turns
// negative.
juce::Point<float> roundedRectPerimeterPoint (juce::Rectangle<float> rect, float radius, float t)
{
    constexpr float quarterTurn = 1.5708f;
    const auto x = rect.getX(), y = rect.getY(), w = rect.getWidth(), h = rect.getHeight(), r = radius;

    auto a = t - std::floor (t);
    // A tiny negative t can round to exactly 1 after the subtraction; it is the same point as 0.
    if (a >= 1.0f)
        a = 0.0f;

    const auto gx = w - 2.0f * r, gy = h - 2.0f * r, q = quarterTurn * r;
    auto s = a * (2.0f * gx + 2.0f * gy + 4.0f * q);

    // Each piece takes what it can of s and passes the rest on.
    auto within = [&s] (float length) {
        if (s <= length)
            return true;
        s -= length;
        return false;
    };
    auto angle = [&s] (float arc) { return s / arc * quarterTurn; };

    if (within (gx))
        return { x + r + s, y };
    // With radius 0, q is 0, but s is still above 0 after failing the edge before, so the arc is
    // skipped and angle does not divide by zero.
    if (within (q))
    {
        const auto e = angle (q);
        return { x + w - r + r * std::sin (e), y + r - r * std::cos (e) };
    }
    if (within (gy))
        return { x + w, y + r + s };
    if (within (q))
    {
        const auto e = angle (q);
        return { x + w - r + r * std::cos (e), y + h - r + r * std::sin (e) };
    }
    if (within (gx))
        return { x + w - r - s, y + h };
    if (within (q))
    {
        const auto e = angle (q);
        return { x + r - r * std::sin (e), y + h - r + r * std::cos (e) };
    }
    if (within (gy))
        return { x, y + h - r - s };

    // No within guards this last arc, so the 0.1 floor keeps a rounding remainder from being
    // divided by a zero q.
    const auto lastArc = juce::jmax (q, 0.1f);
    const auto e = angle (lastArc);
    return { x + r - r * std::cos (e), y + r - r * std::sin (e) };
}

juce::Colour runningLightColour (int segment, int numSegments, float phase)
{
    static const std::array<juce::Colour, 7> table { juce::Colour (0xffff465a), juce::Colour (0xff46ff82),
                                                     juce::Colour (0xff4678ff), juce::Colour (0xffff46e6),
                                                     juce::Colour (0xff46ffff), juce::Colour (0xffffd246),
                                                     juce::Colour (0xffc878ff) };

    // The table repeats three times over numSegments, which must not be 0. Segment 10 of 60 at
    // phase 0 gives raw 0.5 and scaled 3.5, halfway between entries 3 and 4.
    const auto raw = 3.0f * (float) segment / (float) numSegments - 0.15f * phase;
    const auto u = raw - std::floor (raw);
    const auto scaled = 7.0f * u;
    const auto k = ((int) scaled) % 7;
    return table[(size_t) k].interpolatedWith (table[(size_t) ((k + 1) % 7)], scaled - std::floor (scaled));
}
