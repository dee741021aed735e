#include "ui/library/LibraryScrollBar.h"

#include <gtest/gtest.h>

TEST (LibraryScrollBar, PressesCountOnlyOnTheTrackOfAScrollableList)
{
    const LibraryScrollBar bar { 296.0f, 62.0f, 17.0f, 152.0f, 40.0f, 200 };
    EXPECT_TRUE (bar.contains (296.0f, 62.0f));
    EXPECT_TRUE (bar.contains ({ 312.9f, 213.9f }));
    EXPECT_FALSE (bar.contains (313.0f, 100.0f)); // right and bottom edges are outside
    EXPECT_FALSE (bar.contains (300.0f, 214.0f));
    EXPECT_FALSE (bar.contains (295.9f, 100.0f));

    auto nothingToScroll = bar;
    for (const int maxOffset : { 0, -5 })
    {
        nothingToScroll.maxOffset = maxOffset;
        EXPECT_FALSE (nothingToScroll.contains (300.0f, 100.0f));
    }
}

TEST (LibraryScrollBar, OffsetFollowsTheThumbCentre)
{
    struct Case
    {
        LibraryScrollBar bar;
        float y;
        int offset;
    };
    const LibraryScrollBar bar { 296.0f, 62.0f, 17.0f, 152.0f, 40.0f, 200 };
    const Case cases[] {
        { bar, 62.0f + 20.0f, 0 },          // top of travel
        { bar, 214.0f - 20.0f, 200 },       // bottom of travel
        { bar, 0.0f, 0 },                   // clamped above
        { bar, 1000.0f, 200 },              // clamped below
        { bar, 82.0f + 56.0f, 100 },        // half way
        { { 0.0f, 0.0f, 10.0f, 100.0f, 0.0f, 5 }, 50.0f, 2 },   // 2.5 rounds to even
        { { 0.0f, 0.0f, 10.0f, 100.0f, 0.0f, 5 }, 70.0f, 4 },   // 3.5 rounds to even
        { { 0.0f, 0.0f, 10.0f, 20.0f, 30.0f, 10 }, 16.0f, 10 }, // thumb taller than track: travel 1
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.bar.offsetForY (c.y), c.offset) << "y " << c.y;
}
