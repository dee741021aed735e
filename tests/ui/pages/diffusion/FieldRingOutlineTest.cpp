/*
 * Builds ring outlines in a mid-sized room and checks how the walls cut them into runs. The points
 * of all runs share one array, and each run is found by its start and length.
 */
#include "ui/pages/diffusion/FieldRingOutline.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
int ringOutlinePointCount (const FieldRingOutline& outline)
{
    int n = 0;
    for (int r = 0; r < outline.numRuns; ++r)
        n += outline.runLength[(size_t) r];
    return n;
}
} // namespace

TEST (FieldRingOutline, RingsAreCutAtTheWallsIntoRunsOfTwoOrMore)
{
    const auto room = FieldRoom::fromShapeAndSize (0.5f, 0.5f); // x ±1, y -0.925..1, z ±1.075
    struct Case
    {
        const char* what;
        float x, y, z, radius;
        bool vertical;
        float wobble;
        int runs, points;
    };
    // Centred on the +x wall, a ring keeps about half its points, 15 of 31. The 1.2 ring passes
    // the walls at 1 and 0.925 but not the corners, which are at least 1.36 away, so one short arc
    // survives in each of the four corners.
    for (const auto& c : {
             Case { "small ring, whole", 0, 0, 0, 0.4f, false, 0.0f, 1, 31 },
             Case { "small ring, wobbling", 0, 0, 0, 0.4f, true, 0.3f, 1, 31 },
             Case { "larger than the room", 0, 0, 0, 5.0f, false, 0.0f, 0, 0 },
             Case { "straddling the +x wall", 1.0f, 0, 0, 0.5f, false, 0.0f, 1, 15 },
             Case { "through all four walls it faces", 0, 0, 0, 1.2f, true, 0.0f, 4, 8 },
         })
    {
        FieldRingOutline outline;
        buildFieldRingOutline (outline, room, c.x, c.y, c.z, c.radius, c.vertical, 37.0f, c.wobble, 12.5);
        SCOPED_TRACE (c.what);
        EXPECT_EQ (outline.numRuns, c.runs);
        EXPECT_EQ (ringOutlinePointCount (outline), c.points);

        for (int r = 0; r < outline.numRuns; ++r)
        {
            EXPECT_GE (outline.runLength[(size_t) r], 2);
            for (int i = 0; i < outline.runLength[(size_t) r]; ++i)
            {
                const auto& p = outline.points[(size_t) (outline.runStart[(size_t) r] + i)];
                EXPECT_TRUE (room.contains (p.x, p.y, p.z));
                // A vertical ring lies in the x-y plane at a fixed z, a flat one in the x-z plane
                // at a fixed y.
                EXPECT_FLOAT_EQ ((c.vertical ? p.z : p.y), (c.vertical ? c.z : c.y));
                const auto d = std::hypot (p.x - c.x, c.vertical ? p.y - c.y : p.z - c.z);
                // Wobble moves a point by at most half its share of the radius: 0.4 with wobble
                // 0.3 stays within 0.34 to 0.46.
                EXPECT_NEAR (d, c.radius, c.radius * c.wobble * 0.5f + 1.0e-4f);
            }
        }
    }
}
