/*
 * Derives the room's half sizes from two controls and answers whether a point lies inside; shape 1
 * and size 1 give 0.7, 1.5 and 1.3.
 */
#include "ui/pages/diffusion/FieldRoom.h"

#include <cmath>

FieldRoom FieldRoom::fromShapeAndSize (float shape, float size) noexcept
{
    return { 1.3f - shape * 0.6f, size * 0.85f + 0.65f, shape * 0.75f + 0.55f };
}

bool FieldRoom::contains (float x, float y, float z) const noexcept
{
    constexpr float slack = 0.03f;
    return std::abs (x) <= halfWidth + slack && y <= 1.0f + slack && y >= -ceiling - slack
           && std::abs (z) <= halfDepth + slack;
}

float FieldRoom::maxRadius() const noexcept
{
    // The 1.0f is the floor's distance squared.
    return 2.0f * std::sqrt (halfWidth * halfWidth + 1.0f + halfDepth * halfDepth);
}
