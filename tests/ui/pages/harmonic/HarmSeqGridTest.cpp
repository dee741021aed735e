/*
 * Drives the pattern grid with synthetic mouse events and checks the notes left in the processor.
 * Grid and helpers share the processor's note array and count: add fills them directly, presses
 * and drags go through the grid, and note and count read the result. Geometry's pixel arithmetic
 * is tested on its own first. A press picks the drag mode, drags act by it, and a release ends it.
 */
#include "helpers/SyntheticMouse.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/pages/harmonic/HarmSeqGrid.h"

#include <gtest/gtest.h>

namespace
{
using namespace testing_mouse;

// 16 columns of 20 px after the 52 px key column, 12 rows of 14 px.
constexpr int gridWidth = 380, gridHeight = 168, cw = 20;

struct PatternGrid : ::testing::Test
{
    // Declared before grid, which is given its address: members are destroyed in reverse order, so
    // the processor outlives the grid.
    QuarnelleAudioProcessor processor;
    HarmSeqGrid grid { &processor };

    PatternGrid() { grid.setBounds (0, 0, gridWidth, gridHeight); }

    // Rows count up from the bottom edge: cell (3, 14) is x 52 + 280 + 10 = 342, y 168 - 42 - 7 =
    // 119. The scroll is left out, so on a scrolled grid the same point means a higher row.
    static juce::Point<int> cell (int row, int step, int dx = cw / 2) { return { 52 + step * cw + dx, gridHeight - 14 * row - 7 }; }

    void press (juce::Point<int> p, juce::ModifierKeys mods = left) { grid.mouseDown (event (grid, p.toFloat(), mods, 1, p.toFloat())); }
    void drag (juce::Point<int> p, juce::ModifierKeys mods = left) { grid.mouseDrag (event (grid, p.toFloat(), mods)); }
    void release (juce::Point<int> p) { grid.mouseUp (event (grid, p.toFloat())); }
    void hover (juce::Point<int> p) { grid.mouseMove (event (grid, p.toFloat())); }
    void wheel (juce::Point<int> p, float dy)
    {
        juce::MouseWheelDetails w {};
        w.deltaY = dy;
        grid.mouseWheelMove (event (grid, p.toFloat()), w);
    }

    int count() const { return processor.harmPatternNoteCount.load(); }
    // The values are row, first step, length and amount, so [2] is the length and [3] the amount.
    std::array<int, 4> note (int i) const
    {
        const auto& n = processor.harmPatternNotes[(size_t) i];
        return { n.voice, n.startStep, n.length, n.amount };
    }
    void add (int voice, int start, int length, int amount = 100)
    {
        auto& n = processor.harmPatternNotes[(size_t) count()];
        n.voice = voice;
        n.startStep = start;
        n.length = length;
        n.amount = amount;
        processor.harmPatternNoteCount = count() + 1;
    }
};
} // namespace

TEST (PatternGridGeometry, ColumnsRowsAndNames)
{
    struct Case
    {
        int width, height, scrollRow, x, y;
        int columnWidth, step, row;
    };
    // Columns are (width - 52) / 16 rounded down, but at least 12 px: 328 / 16 gives 20, while 48
    // / 16 = 3 becomes 12. Rows are (height - y) / 14 rounded down plus scrollRow: 167 / 14 + 24 =
    // 35, the highest.
    const Case cases[] {
        { 380, 168, 0, 51, 168, 20, -1, 0 },  // key column; bottom edge is row 0
        { 380, 168, 0, 52, 155, 20, 0, 0 },   // 13 px up still the bottom row
        { 380, 168, 0, 72, 154, 20, 1, 1 },
        { 380, 168, 0, 371, 0, 20, 15, 12 },  // scroll-bar strip still answers step 15
        { 100, 168, 30, 400, 0, 12, 15, -1 }, // a row past 35 is none
        { 100, 168, 24, 64, 1, 12, 1, 35 },
        { 61, 30, 0, 52, 30, 12, 0, 0 },
    };
    for (const auto& c : cases)
    {
        const harm_grid::Geometry g { c.width, c.height, c.scrollRow };
        EXPECT_EQ (g.columnWidth(), c.columnWidth) << c.width;
        EXPECT_EQ (g.stepAtX (c.x), c.step) << c.x;
        EXPECT_EQ (g.rowAtY (c.y), c.row) << c.y << " scroll " << c.scrollRow;
    }
    EXPECT_EQ (harm_grid::Geometry ({ 380, 168, 0 }).maxScrollRow(), 24);
    EXPECT_EQ (harm_grid::Geometry ({ 380, 5, 0 }).visibleRows(), 1);

    EXPECT_EQ (harm_grid::noteName (0), "C3");
    EXPECT_EQ (harm_grid::noteName (13), "C#4");
    EXPECT_EQ (harm_grid::noteName (35), "B5");
}

TEST_F (PatternGrid, APressDrawsANoteWhoseLengthNeverPassesTheLastStep)
{
    press (cell (3, 14));
    EXPECT_EQ (count(), 1);
    EXPECT_EQ (note (0), (std::array<int, 4> { 3, 14, 1, 100 }));
    EXPECT_EQ (grid.dragMode, HarmSeqGrid::newNoteLength);

    // The pointer's own step counts: 15 - 14 + 1 = 2. At x 379 the column would be 16; it is held
    // at 15, so the length stays 2.
    drag (cell (3, 15, cw - 1));
    EXPECT_EQ (note (0)[2], 2);
    drag ({ gridWidth - 1, cell (3, 0).y });
    EXPECT_EQ (note (0)[2], 2);
    drag (cell (3, 10)); // back left of the start: one step
    EXPECT_EQ (note (0)[2], 1);
    drag ({ 30, cell (3, 0).y }); // the key column is ignored
    EXPECT_EQ (note (0)[2], 1);
    release (cell (3, 10));
    EXPECT_EQ (grid.dragMode, HarmSeqGrid::none);
    EXPECT_EQ (grid.dragNote, -1);

    // The key column and rows past the grid draw nothing.
    press ({ 20, cell (2, 0).y });
    EXPECT_EQ (count(), 1);
}

TEST_F (PatternGrid, AFullPatternTakesNoMoreNotes)
{
    // Row 20 lies above the 12 visible rows, so the press below meets an empty cell and only the
    // full count can refuse it.
    for (int i = 0; i < 128; ++i)
        add (20, i % 16, 1);
    press (cell (2, 3));
    EXPECT_EQ (count(), 128);
    EXPECT_EQ (grid.dragMode, HarmSeqGrid::none);
}

TEST_F (PatternGrid, EdgeDragsKeepTheOtherEndAndBodyPressesChangeNothing)
{
    add (2, 4, 4, 60); // spans x 132 .. 212, edge zone 5 px
    const int y = cell (2, 0).y;

    press ({ 170, y });
    EXPECT_EQ (grid.dragMode, HarmSeqGrid::none);
    drag ({ 300, y });
    EXPECT_EQ (note (0), (std::array<int, 4> { 2, 4, 4, 60 }));
    release ({ 300, y });

    press ({ 134, y }); // start edge: the end stays at step 8
    EXPECT_EQ (grid.dragMode, HarmSeqGrid::startEdge);
    // The end is exclusive, 4 + 4 = 8. Step 10 lies past it, so the start stops at 7 with length
    // 1; step 1 then gives 8 - 1 = 7.
    drag (cell (2, 10));
    EXPECT_EQ (note (0), (std::array<int, 4> { 2, 7, 1, 60 }));
    drag (cell (2, 1));
    EXPECT_EQ (note (0), (std::array<int, 4> { 2, 1, 7, 60 }));
    release (cell (2, 1));

    press ({ 52 + 8 * cw - 1, y }); // end edge of the note now at 1..8
    EXPECT_EQ (grid.dragMode, HarmSeqGrid::endEdge);
    drag ({ gridWidth - 1, y });
    EXPECT_EQ (note (0), (std::array<int, 4> { 2, 1, 15, 60 }));
    EXPECT_EQ (count(), 1);
}

TEST_F (PatternGrid, ARightDragErasesBySwappingInTheLastNote)
{
    add (1, 0, 2);
    add (2, 1, 1);
    add (5, 9, 3);
    add (1, 5, 1, 40);

    // This is the second step of note 0: pressing any step a note covers erases it. The last note,
    // recognisable by its amount of 40, takes index 0, so erasing keeps the array packed but not
    // in order.
    press (cell (1, 1), right);
    EXPECT_EQ (grid.dragMode, HarmSeqGrid::erase);
    ASSERT_EQ (count(), 3);
    EXPECT_EQ (note (0), (std::array<int, 4> { 1, 5, 1, 40 }));

    drag (cell (2, 1), right);
    ASSERT_EQ (count(), 2);
    EXPECT_EQ (note (1), (std::array<int, 4> { 5, 9, 3, 100 }));
    drag (cell (3, 4), right); // empty cell
    EXPECT_EQ (count(), 2);
    drag (cell (1, 5), right);
    ASSERT_EQ (count(), 1);
    EXPECT_EQ (note (0), (std::array<int, 4> { 5, 9, 3, 100 }));
}

TEST_F (PatternGrid, TheWheelSetsTheHoveredAmountOrScrolls)
{
    add (0, 0, 2, 10);
    hover (cell (0, 1));
    ASSERT_EQ (grid.hoverNote, 0);
    // A turn moves the amount by 5, within 5 to 100: 10 falls to 5 and stays there, a zero delta
    // does nothing, and one turn up gives 10 again.
    const float turns[] { -1.0f, -1.0f, -1.0f, 0.0f, 1.0f };
    const int amounts[] { 5, 5, 5, 5, 10 };
    for (size_t i = 0; i < std::size (turns); ++i)
    {
        wheel (cell (0, 1), turns[i]);
        EXPECT_EQ (note (0)[3], amounts[i]) << i;
    }
    for (int i = 0; i < 30; ++i)
        wheel (cell (0, 1), 1.0f);
    EXPECT_EQ (note (0)[3], 100);
    EXPECT_EQ (grid.scrollRow, 0);

    wheel (cell (0, 1), -1.0f);
    ASSERT_EQ (note (0)[3], 95);
    grid.mouseDoubleClick (event (grid, cell (0, 0).toFloat(), left, 2));
    EXPECT_EQ (note (0)[3], 100);

    // Away from a note the wheel scrolls instead; turning up raises scrollRow until it stops at 36
    // - 12 = 24.
    hover (cell (5, 8));
    ASSERT_EQ (grid.hoverNote, -1);
    wheel (cell (5, 8), -1.0f);
    EXPECT_EQ (grid.scrollRow, 0);
    wheel (cell (5, 8), 0.0f);
    EXPECT_EQ (grid.scrollRow, 0);
    for (int i = 0; i < 20; ++i)
        wheel (cell (5, 8), 1.0f);
    EXPECT_EQ (grid.scrollRow, 24);

    // Scrolled, the rows move under the pointer: the bottom row is now 24.
    press (cell (0, 2));
    EXPECT_EQ (note (1), (std::array<int, 4> { 24, 2, 1, 100 }));
}

TEST_F (PatternGrid, PaintsStoredNotesBeyondTheGridWithoutClampingThem)
{
    // Step 40 is past the 16 columns and row 35 above the visible rows; painting must leave such
    // notes as stored.
    add (0, 40, 3);
    add (35, 0, 16, 5);
    processor.harmPatternStep = 3;
    juce::Image image (juce::Image::ARGB, gridWidth, gridHeight, true);
    juce::Graphics g (image);
    grid.paint (g);
    EXPECT_EQ (note (0), (std::array<int, 4> { 0, 40, 3, 100 }));
    // Row 0 has no note on the playhead's step: its key dot is the dark white-key dot.
    EXPECT_GT (image.getPixelAt (42, gridHeight - 7).getBlue(), 40);
}
