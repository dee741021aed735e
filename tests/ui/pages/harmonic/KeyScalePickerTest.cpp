#include "ui/pages/harmonic/KeyScalePicker.h"

#include <gtest/gtest.h>

namespace
{
const juce::Rectangle<int> picker { 100, 50, 298, 330 };
}

TEST (KeyScalePicker, ScaleMembershipFollowsTheFiveScales)
{
    struct Case
    {
        int scale;
        std::vector<int> intervals;
    } cases[] {
        { 0, { 0, 2, 4, 5, 7, 9, 11 } },
        { 1, { 0, 2, 3, 5, 7, 8, 10 } },
        { 2, { 0, 2, 3, 5, 7, 8, 11 } },
        { 3, { 0, 2, 4, 7, 9 } },
        { 4, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 } },
    };
    for (const auto& c : cases)
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ (key_picker::scaleMembership (c.scale, i), std::find (c.intervals.begin(), c.intervals.end(), i) != c.intervals.end())
                << "scale " << c.scale << " interval " << i;

    // An out-of-range scale shows as the nearest one; pitch classes count from the key.
    EXPECT_TRUE (key_picker::scaleMembership (9, 1));
    EXPECT_TRUE (key_picker::inScale (0, 9, 1)); // C in A minor
    EXPECT_FALSE (key_picker::inScale (1, 9, 1));
    EXPECT_FALSE (key_picker::inScale (0, 2, 0)); // C not in D major
}

// Black keys are tested first and cover the upper 43 px of the white keys beside them; white keys
// lose a pixel at each side; rows take their own rectangles and nothing between them.
TEST (KeyScalePicker, PressesPickWhatLiesUnderThem)
{
    const auto g = key_picker::geometryFor (picker);
    const auto csharp = g.blackKey (0);
    const auto d = g.whiteKey (1);
    const int top = (int) g.top;
    using H = key_picker::Hit;
    struct Case
    {
        int x, y;
        H::Kind kind;
        int value;
    } cases[] {
        { (int) csharp.getCentreX(), top + 2, H::key, 1 },          // C# over D's upper part
        { (int) csharp.getCentreX(), top + 42, H::key, 1 },
        { (int) csharp.getCentreX(), top + 43, H::key, 2 },         // below the black key: D
        { (int) d.getCentreX(), top + 70, H::key, 2 },
        { (int) (g.left + g.kw * 2.0f), top + 60, H::none, -1 },    // the gap between D and E
        { picker.getX() + 20, top + 60, H::key, 0 },
        { picker.getX() + 20, top - 1, H::none, -1 },               // caption
        { picker.getX() + 20, picker.getY() + 125, H::scale, 0 },
        { picker.getX() + 20, picker.getY() + 125 + 39 * 4 + 35, H::scale, 4 },
        { picker.getX() + 20, picker.getY() + 125 + 36, H::none, -1 }, // between rows
        { picker.getX() + 9, picker.getY() + 130, H::none, -1 },
        { picker.getRight() - 10, picker.getY() + 130, H::none, -1 },
    };
    for (const auto& c : cases)
    {
        const auto hit = key_picker::hitTest (picker, c.x, c.y);
        EXPECT_EQ (hit.kind, c.kind) << c.x << ", " << c.y;
        EXPECT_EQ (hit.value, c.value) << c.x << ", " << c.y;
    }
}
