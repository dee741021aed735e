/*
 * Checks the plan that splits the delay page's repaints into groups taking turns, one group a
 * frame. The first test works on the areas alone: groups stay apart, the ring goes with a single
 * group, and one full turn covers the page. The second puts a frame's area through a window's
 * scale and offset and asks the drawing side which groups are due under the resulting clip.
 */
#include "ui/pages/delay/DelayRepaintPlan.h"

#include <gtest/gtest.h>

// A group whose reach touched another's would drag that one into every frame it paints in.
TEST (DelayRepaintPlan, GroupsNeverShareAPixelAndTakeTurnsToCoverThePage)
{
    for (const float s : { 0.9f, 1.0f, 1.34f, 1.5f, 2.0f })
    {
        const juce::Rectangle<int> page (0, 0, juce::roundToInt (670 * s), juce::roundToInt (702 * s));
        for (int a = 0; a < delay_repaint::numGroups; ++a)
            for (int b = a + 1; b < delay_repaint::numGroups; ++b)
                EXPECT_FALSE (delay_repaint::groupArea (a, s).intersects (delay_repaint::groupArea (b, s))) << s << " " << a << b;

        juce::RectangleList<int> covered;
        // Starting at 7 shows that any run of numGroups frames makes a full turn, not just one
        // counted from 0.
        for (int frame = 7; frame < 7 + delay_repaint::numGroups; ++frame)
        {
            const auto dirty = delay_repaint::dirtyArea (page, s, frame);
            const int due = frame % delay_repaint::numGroups;
            for (const auto& r : delay_repaint::groupArea (due, s))
                EXPECT_TRUE (dirty.containsRectangle (r)) << s << " " << frame;
            // The groups not due must be missed entirely; one shared pixel would be enough to
            // bring their drawing into this frame.
            for (int g = 0; g < delay_repaint::numGroups; ++g)
                EXPECT_TRUE (g == due || ! dirty.intersects (delay_repaint::groupArea (g, s))) << s << " " << frame << " " << g;
            // The ring's strips come with one group only, and no group draws in them.
            const auto ring = delay_repaint::ringArea (page, s);
            EXPECT_FALSE (ring.isEmpty()) << s;
            for (int g = 0; g < delay_repaint::numGroups; ++g)
                EXPECT_FALSE (ring.intersects (delay_repaint::groupArea (g, s))) << s << " " << g;
            if (due == delay_repaint::rightTop)
                for (const auto& r : ring)
                    EXPECT_TRUE (dirty.containsRectangle (r)) << s << " " << frame;
            else
                EXPECT_FALSE (dirty.intersects (ring)) << s << " " << frame;
            covered.add (dirty);
        }
        covered.consolidate();
        EXPECT_TRUE (covered.containsRectangle (page)) << s;
    }
}

// A window at another size repaints each rectangle of a frame rounded out to whole device pixels, a
// pixel into the groups left out; drawn there, every group would come on every frame.
TEST (DelayRepaintPlan, OnlyTheGroupDueIsDrawnInAWindowAtAnySize)
{
    const juce::Rectangle<int> page (0, 0, 670, 690);
    const float scales[] { 0.75f, 1.0f, 1.1f, 1.25f, 1.5f };
    const juce::Point<float> origins[] { { 0, 0 }, { 13, 41 }, { 7.7f, 3.3f } };
    for (const auto scale : scales)
        for (const auto origin : origins)
            for (int frame = 0; frame < delay_repaint::numGroups; ++frame)
            {
                // The origin is moved first and scaled after, so it is in page units: 13 across at
                // scale 1.5 puts the page's edge at 19.5, between two device pixels.
                const auto toWindow = juce::AffineTransform::translation (origin).scaled (scale);
                auto dirty = delay_repaint::dirtyArea (page, 1.0f, frame);
                dirty.clipTo (delay_cover::opaqueScreen (page.getWidth(), page.getHeight()));
                juce::RectangleList<int> repainted;
                // Rounding out is what makes the overlap: at scale 1.1 with no offset, an edge at
                // 15 lands on 16.5 and the repaint reaches to 17.
                for (const auto& r : dirty)
                    repainted.add (r.toFloat().transformedBy (toWindow).getSmallestIntegerContainer());

                // Large enough for the furthest case: (690 + 41) * 1.5 is 1096.5.
                juce::Image window (juce::Image::RGB, 1100, 1100, true);
                // The renderer starts with the repainted rectangles as its clip, so isDue is asked
                // under the list itself and not its bounding box.
                juce::LowLevelGraphicsSoftwareRenderer context (window, {}, repainted);
                juce::Graphics g (context);
                g.addTransform (toWindow);
                // Asked for each rectangle of each group, so a due group may not be skipped in
                // part, nor another let in by one rectangle.
                for (int group = 0; group < delay_repaint::numGroups; ++group)
                    for (const auto& reach : delay_repaint::groupArea (group, 1.0f))
                        EXPECT_EQ (delay_repaint::isDue (g, reach), group == frame % delay_repaint::numGroups)
                            << scale << " at " << origin.toString() << ", frame " << frame << ", group " << group;
            }
}
