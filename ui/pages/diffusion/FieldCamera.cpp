/*
 * Builds a per-frame camera from yaw and area size, then projects room points by turning, tilting
 * and dividing by depth.
 */
#include "ui/pages/diffusion/FieldCamera.h"

#include <cmath>

namespace
{
int wholeSide (float side) noexcept
{
    // Also catches NaN, which would otherwise pass every comparison.
    if (! (side >= (float) FieldCamera::minimumSide))
        return FieldCamera::minimumSide;
    // The cap keeps the cast to int in range for huge or infinite sides.
    return (int) std::min (side, 1.0e6f);
}
} // namespace

FieldCamera FieldCamera::make (float yaw, float areaWidth, float areaHeight) noexcept
{
    const auto w = (float) wholeSide (areaWidth);
    const auto h = (float) wholeSide (areaHeight);

    FieldCamera c;
    c.cosYaw = std::cos (yaw);
    c.sinYaw = std::sin (yaw);
    c.cosPitch = std::cos (pitch);
    c.sinPitch = std::sin (pitch);
    c.scale = std::min (w, h) * 0.235f;
    // The centre sits 4.5 % of the height above the middle: a 400 x 200 area gives (200, 91),
    // scale 47 and aspect 1.7, held down from 2.
    c.centre = { w * 0.5f, h * 0.5f - h * 0.045f };
    c.aspect = juce::jlimit (1.0f, 1.7f, w / h);
    return c;
}

juce::Point<float> projectFieldPoint (const FieldCamera& c, float x, float y, float z) noexcept
{
    const auto m = c.cosYaw * z - c.sinYaw * x;
    const auto depth = m * c.cosPitch + c.sinPitch * y + 3.6f;
    const auto k = 1.0f / std::max (depth, 0.35f);
    return { (c.cosYaw * x + c.sinYaw * z) * c.scale * 3.2f * k * c.aspect + c.centre.x,
             (c.cosPitch * y - m * c.sinPitch) * c.scale * 3.2f * k + c.centre.y };
}
