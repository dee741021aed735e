/*
 * Moves a synthetic pointer over a delay page and checks the help it reports. The page calls onTip
 * with a title and a body, and the rig keeps the latest pair and counts the calls. Coloured words,
 * the hovered mode tile and the age of the tip are read from the page itself.
 */
#include "helpers/SyntheticMouse.h"
#include "ui/pages/delay/DelayTerminalUI.h"

#include <gtest/gtest.h>

namespace
{
// A page of its own at design width, so scale 1; the tip bar is a recorder.
struct HoverRig
{
    HoverRig()
    {
        page.setSize (670, 690);
        // The callback holds the rig's address, so a rig must stay where it was built.
        page.onTip = [this] (const juce::String& t, const juce::String& b)
        {
            title = t;
            body = b;
            ++calls;
        };
    }
    // Layout point (x, y): the pointer sits 32 units higher.
    void move (float x, float y) { page.mouseMove (testing_mouse::event (page, { x, y - 32.0f })); }

    DelayTerminalUI page;
    juce::String title, body;
    int calls = 0;
};
} // namespace

TEST (DelayHoverHelp, ZonesPickTheirTexts)
{
    HoverRig rig;
    // Some points lie just beside a control: x 405 misses the tile hit at 420 in the same row and
    // gets the wider "MODE SELECT" instead.
    const struct { float x, y; const char* title; } cases[] {
        { 500, 130, "DELAY TIME" }, { 500, 155, "SYNC" },       { 600, 130, "FEEDBACK" },  { 600, 155, "PING PONG" },
        { 420, 320, "DIGITAL" },    { 640, 320, "REVERSE" },    { 405, 320, "MODE SELECT" }, { 10, 300, "DELAY ENGINE" },
        { 400, 300, "DELAY ENGINE" }, { 200, 300, "SIGNAL CHAIN" }, { 353, 457, "EQ RESET" }, { 200, 500, "FEEDBACK EQ" },
        { 620, 448, "ON/OFF" },     { 450, 560, "RANGE" },      { 600, 560, "SNAP" },      { 500, 627, "MIX" },
        { 600, 670, "FREE" },       { 500, 500, "PITCH BEND" }, { 100, 90, "PRESETS" },    { 300, 124, "GESTURE" },
        { 500, 70, "MIX" },         { 450, 390, "SATURATION" },
    };
    for (const auto& c : cases)
    {
        rig.move (c.x, c.y);
        EXPECT_EQ (rig.title, c.title) << c.x << ", " << c.y;
    }

    rig.move (420, 320);
    ASSERT_EQ (rig.page.getTipSpans().size(), 1u);
    EXPECT_EQ (rig.page.getTipSpans()[0].word, "DIGITAL");
    EXPECT_EQ (rig.page.getTipSpans()[0].colour, juce::Colour (0xff30aaff));
    EXPECT_EQ (rig.page.getHoveredModeTile(), 0);

    // Leaving the tile must also clear its coloured word and set the tile back to -1, not just
    // replace the text.
    rig.move (10, 300);
    EXPECT_EQ (rig.body, "Hover any control for info.");
    EXPECT_TRUE (rig.page.getTipSpans().empty());
    EXPECT_EQ (rig.page.getHoveredModeTile(), -1);
}

TEST (DelayHoverHelp, SplitsAndAge)
{
    HoverRig rig;
    // The split is not always after a label: here the title runs on to "parameter" and the body
    // starts with the list, while "ON/OFF" stands alone as a title.
    rig.move (60, 124); // RANDOM
    EXPECT_EQ (rig.title, "RANDOM randomizes every delay parameter");
    EXPECT_EQ (rig.body, "time, feedback, mode, saturation and ducking.");

    rig.move (620, 448);
    EXPECT_EQ (rig.title, "ON/OFF");
    EXPECT_TRUE (rig.body.startsWith ("enables"));

    // Within one zone the text keeps aging; the tip bar hears every move.
    const int calls = rig.calls;
    // Lifts the age above zero first, as otherwise a wrong reset by the next move could not be
    // seen.
    rig.page.tick();
    const float aged = rig.page.getTipAge();
    rig.move (625, 450);
    EXPECT_EQ (rig.calls, calls + 1);
    EXPECT_FLOAT_EQ (rig.page.getTipAge(), aged);
    EXPECT_GT (aged, 0.0f);
    // A different zone brings a new text, so its age starts from zero again.
    rig.move (200, 300);
    EXPECT_FLOAT_EQ (rig.page.getTipAge(), 0.0f);
}
