/*
 * Checks how shape and size set the room's dimensions, and which points count as inside it. The
 * ceiling is stored as a positive height although it lies at negative y, with the floor at y = 1.
 */
#include "ui/pages/diffusion/FieldRoom.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (FieldRoom, ShapeNarrowsAndRaisesSizeDeepens)
{
    struct Case
    {
        float shape, size, halfWidth, ceiling, halfDepth;
    };
    // The last case is the midpoint of the first two in all three dimensions, for example (1.3 +
    // 0.7) / 2 = 1.0.
    for (const auto& c : { Case { 0.0f, 0.0f, 1.3f, 0.55f, 0.65f }, Case { 1.0f, 1.0f, 0.7f, 1.3f, 1.5f },
                           Case { 0.5f, 0.5f, 1.0f, 0.925f, 1.075f } })
    {
        const auto room = FieldRoom::fromShapeAndSize (c.shape, c.size);
        EXPECT_FLOAT_EQ (room.halfWidth, c.halfWidth) << c.shape;
        EXPECT_FLOAT_EQ (room.ceiling, c.ceiling) << c.shape;
        EXPECT_FLOAT_EQ (room.halfDepth, c.halfDepth) << c.size;
    }
    // Twice the distance from the centre to a floor corner at (1.3, 1, 0.65), about 3.53.
    EXPECT_FLOAT_EQ (FieldRoom::fromShapeAndSize (0.0f, 0.0f).maxRadius(), 2.0f * std::sqrt (1.69f + 1.0f + 0.4225f));
}

TEST (FieldRoom, ContainsWithAFewHundredthsOfSlack)
{
    const auto room = FieldRoom::fromShapeAndSize (0.0f, 0.0f); // x ±1.3, y -0.55..1, z ±0.65
    struct Case
    {
        float x, y, z;
        bool inside;
    };
    // Points 0.029 beyond a wall are in and points 0.04 beyond are out, which brackets the slack.
    for (const auto& c : { Case { 0, 0, 0, true }, Case { 1.329f, 1.029f, -0.679f, true }, Case { -1.34f, 0, 0, false },
                           Case { 0, 1.04f, 0, false }, Case { 0, -0.579f, 0, true }, Case { 0, -0.59f, 0, false },
                           Case { 0, 0, 0.69f, false } })
        EXPECT_EQ (room.contains (c.x, c.y, c.z), c.inside) << c.x << " " << c.y << " " << c.z;
}
