/*
 * Checks, at four page sizes, how the page is split into repaint groups. Each size becomes a
 * layout that the diffusion_repaint calls take as input. The group cells are first compared with
 * each other and with the field display, then the dirty areas of one full round of frames are
 * gathered and must together hold the whole moving area.
 */
#include "ui/pages/diffusion/DiffusionRepaintPlan.h"

#include <gtest/gtest.h>

// A cell touching another would let a group left out of a frame be overdrawn or cut; a moving part
// outside every frame's dirty area would freeze on screen.
TEST (DiffusionRepaintPlan, CellsNeverShareAPixelAndFramesTakeTurnsOverEverythingThatMoves)
{
    for (const auto size : { juce::Point<float> (620, 560), juce::Point<float> (620, 684), juce::Point<float> (930, 1026),
                             juce::Point<float> (1240, 1368) })
    {
        const auto L = computeDiffusionLayout (size.x, size.y);
        for (int a = 0; a < diffusion_repaint::numGroups; ++a)
        {
            EXPECT_TRUE (diffusion_repaint::cell (a, L).toNearestInt().contains (diffusion_repaint::groupArea (a, L))) << size.x << " " << a;
            EXPECT_TRUE (diffusion_repaint::cell (a, L).toNearestInt().contains (diffusion_repaint::section (a, L).toNearestInt())) << size.x << " " << a;
            EXPECT_FALSE (diffusion_repaint::cell (a, L).toNearestInt().intersects (L.fieldDisplay.toNearestInt())) << size.x << " " << a;
            // Overlap is symmetric, so starting at a + 1 tests each pair once and never a cell
            // against itself.
            for (int b = a + 1; b < diffusion_repaint::numGroups; ++b)
                EXPECT_FALSE (diffusion_repaint::cell (a, L).toNearestInt().intersects (diffusion_repaint::cell (b, L).toNearestInt()))
                    << size.x << " " << a << b;
        }

        const auto moving = diffusion_repaint::movingArea (L);
        juce::RectangleList<int> covered;
        // As many frames in a row as there are groups give each remainder once, so every group
        // comes due exactly once although the count starts at 4.
        for (int frame = 4; frame < 4 + diffusion_repaint::numGroups; ++frame)
        {
            const auto dirty = diffusion_repaint::dirtyArea (L, frame);
            const int due = frame % diffusion_repaint::numGroups;
            EXPECT_TRUE (dirty.containsRectangle (diffusion_repaint::groupArea (due, L))) << size.x << " " << frame;
            // The field display must be dirty in every frame, whichever group is due.
            EXPECT_TRUE (dirty.containsRectangle (L.fieldDisplay.getSmallestIntegerContainer())) << size.x << " " << frame;
            for (int g = 0; g < diffusion_repaint::numGroups; ++g)
                EXPECT_TRUE (g == due || ! dirty.intersects (diffusion_repaint::cell (g, L).toNearestInt())) << size.x << " " << frame << " " << g;
            covered.add (dirty);
        }
        for (const auto& r : moving)
            EXPECT_TRUE (covered.containsRectangle (r)) << size.x;
    }
}
