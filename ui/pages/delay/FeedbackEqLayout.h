#pragma once

#include "ui/pages/delay/DelayZone.h"

// Where the feedback EQ section sits, in delay-page design units (multiply by the page scale s).
// The painter and the pointer rules read the same numbers.
namespace EqLayout
{
struct Box
{
    float x, y, w, h;

    // Design-unit box scaled by s; a point counts as inside only strictly between the edges, as in
    // every other zone of the page.
    bool containsScaled (float px, float py, float s) const noexcept
    {
        return delay_zone::Zone { x, x + w, y, y + h }.contains ({ px, py }, s);
    }
};

constexpr Box panel { 16.0f, 398.0f, 380.0f, 288.0f };
constexpr Box graphBody { 42.0f, 438.0f, 330.0f, 162.0f };
constexpr Box plot { 48.0f, 444.0f, 318.0f, 150.0f };
constexpr Box resetButton { 344.0f, 448.0f, 18.0f, 18.0f };
constexpr Box badge { 46.0f, 602.0f, 56.0f, 22.0f };
constexpr Box bezel { 8.0f, 388.0f, 396.0f, 320.0f };

// The badge as a press zone is 2 units taller than drawn.
constexpr Box badgePress { 46.0f, 602.0f, 56.0f, 24.0f };

constexpr float typeButtonX = 46.0f, typeButtonStep = 54.6f, typeButtonY = 628.0f;
constexpr float typeButtonW = 51.0f, typeButtonH = 24.0f;
constexpr Box typeButton (int k) noexcept { return { typeButtonX + (float) k * typeButtonStep, typeButtonY, typeButtonW, typeButtonH }; }

// Value-row press zones (frequency, gain, q chips) and the wheel zones, which sit a little apart.
constexpr float rowPressTop = 599.0f, rowPressBottom = 626.0f;
constexpr float rowPressEdges[4] { 104.0f, 194.0f, 286.0f, 366.0f };
constexpr float rowWheelTop = 593.0f, rowWheelBottom = 618.0f;
constexpr float rowWheelFrequency[2] { 94.0f, 186.0f };
constexpr float rowWheelGain[2] { 186.0f, 278.0f };
constexpr float rowWheelQ[2] { 282.0f, 360.0f };

constexpr float nodeHitRadius = 14.0f;
// Plus and minus 18 dB sit this many pixels (not units) inside the plotting area.
constexpr float gainMarginPx = 8.0f;
} // namespace EqLayout
