/*
 * Tests the logic behind a delay page's chain of six blocks, its value texts and its division
 * menu. An order lists block numbers: the first four places are the tiles on show, and blocks 1
 * and 4, which have no name, belong in the last two. The moves, the reordering and the chain text
 * all rest on that split. The menu's item ids are one above the division index, which leaves 0 for
 * a menu closed without a choice.
 */
#include "ui/pages/delay/DelayChainModel.h"
#include "ui/pages/delay/DelayDivisionMenu.h"
#include "ui/pages/delay/DelayTimeText.h"

#include <gtest/gtest.h>

using delay_chain::Order;

TEST (DelayChainModel, MovesAmongTheFourTilesOnly)
{
    struct Case
    {
        Order order;
        // Places in the order, not block numbers.
        int from, to;
        Order expected;
    };
    // In the first row block 2 leaves place 1 for place 3, and blocks 3 and 5 close up to the
    // left. Place 4 is behind the tiles, so the last row changes nothing.
    const Case cases[] {
        { { 0, 2, 3, 5, 1, 4 }, 1, 3, { 0, 3, 5, 2, 1, 4 } },
        { { 0, 2, 3, 5, 1, 4 }, 3, 0, { 5, 0, 2, 3, 1, 4 } },
        { { 0, 2, 3, 5, 1, 4 }, 2, 2, { 0, 2, 3, 5, 1, 4 } },
        { { 0, 2, 3, 5, 1, 4 }, 1, 4, { 0, 2, 3, 5, 1, 4 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (delay_chain::moveAmongTiles (c.order, c.from, c.to), c.expected) << c.from << " -> " << c.to;
}

TEST (DelayChainModel, NamelessBlocksGoBehindTheNamedOnes)
{
    struct Case
    {
        Order given, shown;
    };
    // Both groups keep their own sequence: 4 5 1 3 2 0 splits into 5 3 2 0 and 4 1. An order with
    // a repeated or unknown block comes out as 0 2 3 5 1 4.
    const Case cases[] {
        { { 0, 1, 2, 3, 4, 5 }, { 0, 2, 3, 5, 1, 4 } },  // the processor's reset order
        { { 4, 5, 1, 3, 2, 0 }, { 5, 3, 2, 0, 4, 1 } },
        { { 3, 0, 5, 2, 1, 4 }, { 3, 0, 5, 2, 1, 4 } },
        { { 0, 0, 2, 3, 5, 1 }, { 0, 2, 3, 5, 1, 4 } },  // not a permutation
        { { 0, 2, 3, 9, 1, 4 }, { 0, 2, 3, 5, 1, 4 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (delay_chain::namedBlocksFirst (c.given), c.shown);
}

TEST (DelayChainModel, TextSlotsAndLocks)
{
    EXPECT_EQ (delay_chain::chainText ({ 0, 2, 3, 5, 1, 4 }), "IN  >  SAT  >  EQ  >  DUCK  >  BEND  >  OUT");
    // Only the first four places are read, and of 1, 2, 4 and 5 just 2 and 5 have names; blocks 0
    // and 3 sit too far back to appear.
    EXPECT_EQ (delay_chain::chainText ({ 1, 2, 4, 5, 0, 3 }), "IN  >  EQ  >  BEND  >  OUT");

    // Slot centres are at 261; the nearest wins.
    const float s = 0.5f;
    // The pointer arrives in scaled units, so the layout centre is multiplied by s, and s is
    // passed along for nearestSlot to allow for it.
    EXPECT_EQ (delay_chain::nearestSlot (delay_chain::slotRect (2).getCentre() * s, s, 0), 2);
    // Halfway between the first two centres; a tenth of a unit to either side must change the
    // answer.
    const float between = (delay_chain::slotRect (0).getCentreX() + delay_chain::slotRect (1).getCentreX()) / 2;
    EXPECT_EQ (delay_chain::nearestSlot (juce::Point<float> (between - 0.1f, 261) * s, s, 3), 0);
    EXPECT_EQ (delay_chain::nearestSlot (juce::Point<float> (between + 0.1f, 261) * s, s, 3), 1);
    EXPECT_EQ (delay_chain::nearestSlot ({ 1.0e6f, 1.0e6f }, s, 3), 3);

    // Of the named blocks, just block 2, the EQ, cannot be locked.
    for (int block = 0; block < 6; ++block)
        EXPECT_EQ (delay_chain::blockCanLock (block), block == 0 || block == 3 || block == 5) << block;
}

TEST (DelayTimeText, FormattersAndDots)
{
    // With sync off the division is ignored and the milliseconds are cut, not rounded; with sync
    // on the milliseconds are ignored.
    EXPECT_EQ (delay_time_text::timeText (false, 5, 350.9f), "350");
    EXPECT_EQ (delay_time_text::timeText (true, 7, 350.9f), "1/8d");
    EXPECT_EQ (delay_time_text::timeText (true, 99, 0.0f), "1/32");
    EXPECT_EQ (delay_time_text::feedbackText (99.5f), "99%");

    EXPECT_EQ (delay_time_text::repeatDotCount (0.0f), 1);
    EXPECT_EQ (delay_time_text::repeatDotCount (1.0f), 8);
    // The loop sign starts at 99.5, a value that feedbackText still shows as 99%.
    EXPECT_FALSE (delay_time_text::showsLoop (99.4f));
    EXPECT_TRUE (delay_time_text::showsLoop (99.5f));
}

TEST (DelayDivisionMenu, SectionsIdsAndTick)
{
    // Takes a division index: 7 belongs to the item with id 8, which the expected list below marks
    // with a star.
    const auto menu = buildDelayDivisionMenu (7);
    juce::StringArray seen;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSectionHeader)
            seen.add ("#" + item.text);
        else if (item.isSeparator)
            seen.add ("-");
        else
        {
            seen.add (juce::String (item.itemID) + (item.isTicked ? "*" : ""));
            EXPECT_TRUE (item.isEnabled);
            EXPECT_EQ (item.text, delay_time_text::divisionMenuText (item.itemID - 1));
        }
    }
    // Ids follow the sections, not the numeric order, so the id and not the position in the menu
    // must identify the choice.
    EXPECT_EQ (seen.joinIntoString (" "), "#STANDARD 1 3 6 9 12 14 - #DOTTED 2 5 8* 11 - #TRIPLET 4 7 10 13");
    EXPECT_EQ (delay_time_text::divisionMenuText (10), "1/16d   Dotted 16th");

    EXPECT_EQ (delayDivisionFromMenuResult (0), -1);
    EXPECT_EQ (delayDivisionFromMenuResult (1), 0);
    EXPECT_EQ (delayDivisionFromMenuResult (14), 13);
    // Id 15 would be index 14, past the last division, 13, so it gets the same -1 as a dismissed
    // menu.
    EXPECT_EQ (delayDivisionFromMenuResult (15), -1);
}
