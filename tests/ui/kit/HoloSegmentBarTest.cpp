/*
 * Drives a HoloSegmentBar through its mouse, wheel and tooltip calls, compares its painting with
 * that of a new bar, and checks a QnClickShield. The fixture's callback appends to a list, so a
 * test sees both the selection and what was reported, in order. The painting test keeps one bar
 * through a chain of settings and builds another for each paint; a difference in pixels means the
 * kept bar used something stale.
 */
#include "ui/kit/HoloSegmentBar.h"
#include "ui/kit/QnClickShield.h"

#include "helpers/SamePixels.h"
#include "helpers/SyntheticMouse.h"

#include <gtest/gtest.h>

namespace m = testing_mouse;

namespace
{
struct SegmentBarTest : ::testing::Test
{
    SegmentBarTest()
    {
        // Five items on 100 px give shares of 20 px, which the click positions below rely on.
        bar.setSize (100, 20);
        bar.setItems ({ "A", "B", "C", "D", "E" });
        bar.onChange = [this] (int i) { changes.push_back (i); };
    }

    // Calls the handler directly, without JUCE's hit testing, so positions beyond the bar's edges
    // reach it too.
    void clickAt (float x) { bar.mouseDown (m::event (bar, { x, 10 }, m::left)); }

    void wheel (float deltaY, bool reversed = false)
    {
        juce::MouseWheelDetails details {};
        details.deltaY = deltaY;
        details.isReversed = reversed;
        bar.mouseWheelMove (m::event (bar, { 10, 10 }), details);
    }

    HoloSegmentBar bar;
    std::vector<int> changes;
};
} // namespace

TEST_F (SegmentBarTest, ClicksHitEqualShares)
{
    // Hit testing gives every segment 20 px although each is drawn narrower, with gaps.
    const std::pair<float, int> cases[] { { 99.0f, 4 }, { 20.0f, 1 }, { 19.9f, 0 }, { -4.0f, 0 }, { 140.0f, 4 },
                                          { 60.0f, 3 } };
    // The order matters: 19.9 selects segment 0, then -4 is held to 0 again, so six clicks give
    // five reports.
    for (const auto& [x, expected] : cases)
    {
        clickAt (x);
        EXPECT_EQ (bar.selectedIndex, expected) << x;
    }
    EXPECT_EQ (changes, (std::vector<int> { 4, 1, 0, 4, 3 })); // a click on the selected one reports nothing
}

TEST_F (SegmentBarTest, WheelStepsAndStopsAtTheEnds)
{
    wheel (0.5f); // up at the first segment
    EXPECT_EQ (bar.selectedIndex, 0);
    // The size of the turn does not count: -0.5 and -0.1 move one segment each, from 0 to 2.
    wheel (-0.5f);
    wheel (-0.1f);
    EXPECT_EQ (bar.selectedIndex, 2);
    wheel (-0.5f, true); // reversed: the same turn goes back
    EXPECT_EQ (bar.selectedIndex, 1);
    wheel (0.0f);
    EXPECT_EQ (bar.selectedIndex, 1);
    EXPECT_EQ (changes, (std::vector<int> { 1, 2, 1 }));

    // Selecting from code reports nothing, and neither does a turn past the last segment, so the
    // count stays at 3.
    bar.setSelectedIndex (4);
    wheel (-1.0f);
    EXPECT_EQ (bar.selectedIndex, 4);
    EXPECT_EQ (changes.size(), 3u);
}

TEST_F (SegmentBarTest, TooltipPerSegmentFallsBackToTheGeneralOne)
{
    // Three segments of about 33.3 px: x 10 falls in the first, 50 in the second, 80 and 90 in the
    // third.
    bar.setItems ({ "A", "B", "C" });
    bar.setTooltip ("general");
    EXPECT_EQ (bar.getTooltipAt (80.0f), "general");

    // Two tips for three segments: the third has no entry and must not read past the end of the
    // list.
    bar.segmentTooltips = { "first", "second" };
    EXPECT_EQ (bar.getTooltipAt (10.0f), "first");
    EXPECT_EQ (bar.getTooltipAt (50.0f), "second");
    EXPECT_EQ (bar.getTooltipAt (90.0f), "general");
}

TEST_F (SegmentBarTest, EmptyBarIgnoresEverything)
{
    bar.setItems ({});
    clickAt (50);
    wheel (-1.0f);
    EXPECT_TRUE (changes.empty());
    EXPECT_EQ (bar.getTooltipAt (10.0f), "");
    // No expectation here: painting with no segments only has to get through.
    bar.createComponentSnapshot (bar.getLocalBounds());
}

// The bar keeps its outlines' tables and its fitted fonts between paints: after a change of labels,
// size, selection or accent, over a picture that moved meanwhile, it paints as a bar made afresh.
TEST (SegmentBarPainting, PaintsAsAFreshBarAfterEachChange)
{
    // The bar is painted over a plain ground whose colour depends on shade, so pixels kept from an
    // earlier ground would show.
    const auto paintOver = [] (HoloSegmentBar& bar, juce::uint8 shade)
    {
        juce::Image image (juce::Image::RGB, bar.getWidth(), bar.getHeight(), false, juce::SoftwareImageType());
        juce::Graphics g (image);
        g.fillAll (juce::Colour (shade, (juce::uint8) (255 - shade), 40));
        bar.paintEntireComponent (g, false);
        return image;
    };
    const auto setUp = [] (HoloSegmentBar& bar, int width, const juce::StringArray& items, int selected, juce::Colour accent)
    {
        bar.setSize (width, 22);
        bar.setItems (items);
        bar.setSelectedIndex (selected);
        bar.accent = accent;
    };
    struct Case
    {
        const char* what;
        int width;
        juce::StringArray items;
        int selected;
        juce::Colour accent;
    };
    // Up to the accent, a row changes one thing from the row before, so the name of a failing case
    // points at what went stale. The last changes width, labels and selection together.
    const Case cases[] { { "as it was", 180, { "REVERB", "DELAY", "PITCH" }, 1, juce::Colour (0xff5fd0ff) },
                         { "labels too long to fit", 180, { "REVERBERATION", "DELAY LINE", "PITCH" }, 1, juce::Colour (0xff5fd0ff) },
                         { "narrower", 120, { "REVERBERATION", "DELAY LINE", "PITCH" }, 1, juce::Colour (0xff5fd0ff) },
                         { "another segment", 120, { "REVERBERATION", "DELAY LINE", "PITCH" }, 2, juce::Colour (0xff5fd0ff) },
                         { "another accent", 120, { "REVERBERATION", "DELAY LINE", "PITCH" }, 2, juce::Colour (0xffffbe5a) },
                         { "more segments", 200, { "1/4", "1/8", "1/8T", "1/16" }, 3, juce::Colour (0xffffbe5a) } };

    HoloSegmentBar kept;
    juce::uint8 shade = 10;
    for (const auto& c : cases)
    {
        // The kept bar is set up once per case, so its second paint follows no setter call and can
        // draw on what the first left.
        setUp (kept, c.width, c.items, c.selected, c.accent);
        // Twice, the second paint over another picture from what the first kept.
        for (int paint = 0; paint < 2; ++paint, shade = (juce::uint8) (shade + 70))
        {
            HoloSegmentBar fresh;
            setUp (fresh, c.width, c.items, c.selected, c.accent);
            EXPECT_TRUE (sameImagePixels (paintOver (kept, shade), paintOver (fresh, shade))) << c.what << ", paint " << paint;
        }
    }
}

TEST (QnClickShield, StartsHiddenAndReportsThePress)
{
    juce::Component page;
    page.setSize (200, 100);
    page.setVisible (true);
    juce::Component control;
    control.setBounds (10, 10, 50, 50);
    page.addAndMakeVisible (control);
    QnClickShield shield;
    // Added last, so it lies in front of the control, but not made visible, so the page still
    // finds the control under the point.
    page.addChildComponent (shield);
    shield.setBounds (page.getLocalBounds());

    EXPECT_FALSE (shield.isVisible());
    EXPECT_EQ (page.getComponentAt (20, 20), &control);

    shield.setVisible (true);
    EXPECT_EQ (page.getComponentAt (20, 20), &shield);

    juce::Point<float> clicked;
    shield.onClick = [&] (juce::Point<float> p) { clicked = p; };
    // The shield fills the page from its origin, so the reported point is also a point of the
    // page; the half pixel must survive.
    shield.mouseDown (m::event (shield, { 20.5f, 30.0f }, m::left));
    EXPECT_EQ (clicked, juce::Point<float> (20.5f, 30.0f));
}
