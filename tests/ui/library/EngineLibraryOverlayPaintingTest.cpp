/*
 * Paints the library overlay into an off-screen image and checks the geometry the painter returns:
 * rows, scroll bar, action areas and open height. overlayInputOf builds the input and paintOverlay
 * runs the painter with a style; the returned Painted carries the areas and the clamped scroll
 * offset. Other tests call the helpers for the action row and the origin directly, and the last
 * one reads pixels, as the returned areas say nothing of how a name is cut off.
 */
#include "ui/library/EngineLibraryOverlayPainting.h"

#include <gtest/gtest.h>

namespace
{
// The list holds 0 to entries - 1 and the total is the same number, so an entry and its row
// position match. Counts over 20 make the rest user presets: 22 gives user entries 20 and 21.
EngineLibraryOverlay::Input overlayInputOf (int entries, int offset, int current = 0)
{
    EngineLibraryOverlay::Input in;
    in.origin = { 10, 40 };
    in.openness = 1.0f;
    in.tabCaption = [] (int) { return "All"; };
    for (int i = 0; i < entries; ++i)
        in.list.push_back (i);
    in.displayName = [] (int e) { return "Preset " + juce::String (e); };
    in.isFavourite = [] (const juce::String&) { return false; };
    in.factoryCount = 20;
    in.total = entries;
    in.currentEntry = current;
    in.scrollOffset = offset;
    return in;
}

// The image dies with the call; only the returned geometry is kept. Passing open as false stands
// for an overlay that is closed or closing.
EngineLibraryOverlay::Painted paintOverlay (const EngineLibraryOverlay::Style& style,
                                            const EngineLibraryOverlay::Input& in, bool open = true)
{
    juce::Image image (juce::Image::ARGB, 400, 320, true);
    juce::Graphics g (image);
    return paintEngineLibraryOverlay (g, style, in, open);
}
} // namespace

TEST (EngineLibraryOverlayPainting, ScrollRangeThumbAndVisibleRows)
{
    const auto twenty = paintOverlay (EngineLibraryOverlay::delayStyle(), overlayInputOf (20, 0));
    // Twenty rows of 19 px make 380, and the list shows 152, which leaves 380 - 152 = 228 to
    // scroll.
    EXPECT_EQ (twenty.scrollBar.maxOffset, 228);
    // The thumb takes the visible share of the list height: 152 * 152 / 380 = 60.8.
    EXPECT_NEAR (twenty.scrollBar.thumbHeight, 60.8f, 1.0e-4f);
    EXPECT_EQ (twenty.scrollBar.x, 10.0f + 306.0f);
    EXPECT_EQ (twenty.visibleRows, 9);

    // An offset of 30 is one whole row of 19 and 11 px of the next, so entry 0 is gone and entry 1
    // comes first.
    const auto shifted = paintOverlay (EngineLibraryOverlay::harmonicStyle(), overlayInputOf (20, 30));
    ASSERT_EQ (shifted.visibleRows, 9);
    EXPECT_EQ (shifted.areas.rows[0].entry, 1);
    // Row 0 starts 11 px above the list top and is cut to the list.
    EXPECT_EQ (shifted.areas.rows[0].bounds, juce::Rectangle<float> (122.0f, 72.0f, 200.0f, 8.0f));
    // Only the cut row is shortened. The next one starts a full 19 px below where row 0 would have
    // begun, at 80.
    EXPECT_EQ (shifted.areas.rows[1].bounds.getY(), 72.0f - 11.0f + 19.0f);

    const auto three = paintOverlay (EngineLibraryOverlay::textureStyle(), overlayInputOf (3, 0));
    EXPECT_EQ (three.visibleRows, 3);
    // Three rows need 57 px and fit, so there is nothing to scroll and the bar takes no presses.
    EXPECT_EQ (three.scrollBar.maxOffset, 0);
    EXPECT_FALSE (three.scrollBar.contains (320.0f, 100.0f));

    // A stored offset past the end (presets deleted) comes back clamped.
    EXPECT_EQ (paintOverlay (EngineLibraryOverlay::delayStyle(), overlayInputOf (10, 500)).scrollOffset, 38);
}

TEST (EngineLibraryOverlayPainting, ClosedDrawsNothingAndHalfOpenShowsNoContent)
{
    auto in = overlayInputOf (5, 0);
    in.openness = 0.0f;
    EXPECT_FALSE (paintOverlay (EngineLibraryOverlay::harmonicStyle(), in, false).drawn);

    in.openness = 0.5f;
    const auto half = paintOverlay (EngineLibraryOverlay::harmonicStyle(), in, false);
    EXPECT_TRUE (half.drawn);
    EXPECT_FALSE (half.contentShown);
    EXPECT_TRUE (half.areas.rows.empty());
    // Compared with heightFor at the same openness, so the painted panel and the height helper
    // cannot drift apart.
    EXPECT_EQ (half.areas.overlay.getHeight(), (float) EngineLibraryOverlay::heightFor (40, 0.5f));
    EXPECT_EQ (EngineLibraryOverlay::heightFor (40, 1.0f), 232);
}

TEST (EngineLibraryOverlayPainting, ActionRowFollowsTheCurrentEntryPerMember)
{
    using EngineLibraryOverlay::Look;
    // current, factory, total -> user?, name entry
    const struct
    {
        Look look;
        int current, total;
        bool user;
        int nameEntry;
    } cases[] = {
        { Look::harmonic, 3, 22, false, 3 },  { Look::harmonic, 21, 22, true, 21 },
        { Look::harmonic, 25, 22, true, 21 }, { Look::delay, 25, 22, false, -1 },
        { Look::delay, 21, 22, true, 21 },    { Look::texture, -1, 22, false, -1 },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (EngineLibraryOverlay::currentIsUser (c.look, c.current, 20, c.total), c.user) << c.current;
        EXPECT_EQ (EngineLibraryOverlay::actionRowEntry (c.look, c.current, c.total), c.nameEntry) << c.current;
    }

    // A user current entry gets the rename area widened by its pencil, right of DELETE, left of IMPORT.
    auto in = overlayInputOf (22, 0, 21);
    const auto painted = paintOverlay (EngineLibraryOverlay::delayStyle(), in);
    EXPECT_GT (painted.areas.rename.getX(), painted.areas.remove.getRight());
    EXPECT_LT (painted.areas.rename.getRight(), painted.areas.folder.getX() + 1.0f);
    EXPECT_EQ (painted.areas.tabs.size(), 7u);
}

TEST (EngineLibraryOverlayPainting, HarmonicOriginStaysInsideThePage)
{
    // The panel hangs from the display's lower edge, 20 + 30 = 50. Its x follows the display up to
    // the page width less 328, so 700 on a 900 page becomes 572. On a 300 page that limit is -28,
    // and the left margin of 8 wins.
    EXPECT_EQ (EngineLibraryOverlay::harmonicOrigin ({ 100, 20, 200, 30 }, 900), juce::Point<int> (100, 50));
    EXPECT_EQ (EngineLibraryOverlay::harmonicOrigin ({ 700, 20, 200, 30 }, 900), juce::Point<int> (572, 50));
    EXPECT_EQ (EngineLibraryOverlay::harmonicOrigin ({ 100, 20, 200, 30 }, 300), juce::Point<int> (8, 50));
}

// A name too long for its row ends in an ellipsis, low on the line, rather than stopping at the
// last whole letter that fits.
TEST (EngineLibraryOverlayPainting, LongNamesEndInAnEllipsis)
{
    const auto paintRows = [] (const juce::String& name)
    {
        // Entry 2 is current, so row 0 is painted as an ordinary row in both images.
        auto in = overlayInputOf (3, 0, 2);
        in.displayName = [name] (int e) { return e == 0 ? name : juce::String ("Preset"); };
        juce::Image image (juce::Image::ARGB, 400, 320, true);
        juce::Graphics g (image);
        const auto painted = paintEngineLibraryOverlay (g, EngineLibraryOverlay::delayStyle(), in, true);
        return std::make_pair (image, painted.areas.rows.at (0).bounds.toNearestInt());
    };
    const auto [named, row] = paintRows (juce::String::repeatedString ("W", 40));
    // The same overlay with an empty name. Pixels that differ between the two belong to the name,
    // whatever the row's background.
    const auto blank = paintRows ({}).first;
    const auto lit = [&] (int x, int y) { return named.getPixelAt (x, y) != blank.getPixelAt (x, y); };

    // The name's field runs from 6 past the row's left edge, 162 wide; its letters' height is
    // read off the first of them.
    const int left = row.getX() + 6, right = left + 162;
    // Starts inside out, so if no pixel differs top stays below bottom and the assertion stops the
    // test.
    int top = row.getBottom(), bottom = row.getY();
    for (int y = row.getY(); y < row.getBottom(); ++y)
        for (int x = left; x < left + 20; ++x)
            if (lit (x, y))
                top = juce::jmin (top, y), bottom = juce::jmax (bottom, y);
    ASSERT_LT (top, bottom);

    // The last 14 px of the field are split by height. With letters from 100 to 108, (108 - 100) /
    // 3 is 2, so rows 107 and 108 count as low. Dots light only those, while a W cut off there
    // would light the upper rows as well.
    int low = 0, high = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = right - 14; x < right; ++x)
            if (lit (x, y))
                (y > bottom - (bottom - top) / 3 ? low : high) += 1;
    EXPECT_GT (low, 0);
    EXPECT_EQ (high, 0);
}
