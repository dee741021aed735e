#include "ui/pages/diffusion/FieldCamera.h"

#include <gtest/gtest.h>

TEST (FieldCamera, ProjectsKnownPoints)
{
    // Worked out by hand from the camera: 3.6 units back, pitched 0.3 rad, scale 0.235 of the short side.
    struct Case
    {
        float yaw, w, h, x, y, z, sx, sy;
    };
    const float quarterTurn = juce::MathConstants<float>::halfPi;
    for (const auto& c : {
             Case { 0, 400, 200, 0, 0, 0, 200.0f, 91.0f },          // the centre sits 4.5 % above the middle
             Case { 0, 400, 200, 1, 0, 0, 271.022f, 91.0f },        // wide areas stretch x by at most 1.7
             Case { 0, 400, 200, 0, 1, 0, 200.0f, 127.884f },       // the floor line is lower and farther
             Case { quarterTurn, 400, 200, 1, 0, 0, 200.0f, 107.806f },
             Case { 0, 400, 200, 0, 0, -4, 200.0f, 598.957f },      // behind the eye: held at depth 0.35
             Case { 0, 150, 100, -1.3f, -0.55f, 0.65f, 38.868f, 32.205f },
             Case { 0, 3, 5, 1, 1, 1, 5.240f, 4.458f },             // below 8 x 8 counts as 8 x 8
             Case { 0, 8.9f, 8.2f, 1, 1, 1, 5.240f, 4.458f },       // sizes are whole pixels
         })
    {
        const auto p = projectFieldPoint (FieldCamera::make (c.yaw, c.w, c.h), c.x, c.y, c.z);
        EXPECT_NEAR (p.x, c.sx, 2.0e-3f) << c.w << "x" << c.h << " (" << c.x << ", " << c.y << ", " << c.z << ")";
        EXPECT_NEAR (p.y, c.sy, 2.0e-3f) << c.w << "x" << c.h << " (" << c.x << ", " << c.y << ", " << c.z << ")";
    }
}

TEST (FieldCamera, UnusableAreaSizesGiveTheSmallestCamera)
{
    const auto smallest = FieldCamera::make (0.0f, 8.0f, 8.0f);
    for (const auto side : { 0.0f, -20.0f, std::numeric_limits<float>::quiet_NaN() })
    {
        const auto c = FieldCamera::make (0.0f, side, side);
        EXPECT_EQ (c.scale, smallest.scale);
        EXPECT_EQ (c.centre, smallest.centre);
        EXPECT_EQ (c.aspect, smallest.aspect);
    }
}
