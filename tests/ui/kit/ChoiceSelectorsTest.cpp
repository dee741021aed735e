/*
 * Drives menu-based selectors without a user: synthetic presses go to mouseDown, and picks go
 * straight to applyMenuResult with the id a menu would return. In the two list selectors an id is
 * the item's index plus one, which leaves 0 free to mean that the menu was dismissed. Presses that
 * may open a popup mostly run through opensMenu, which notes whether one appeared and then clears
 * it away so that it cannot disturb the next check. Callbacks are recorded, since part of the
 * contract is when a selector stays silent.
 */
#include "ui/kit/HoloModeSelector.h"
#include "ui/kit/HoloSizeMenu.h"
#include "ui/kit/NoteDivisionSelector.h"

#include "helpers/SyntheticMouse.h"

#include <gtest/gtest.h>

namespace m = testing_mouse;

namespace juce
{
// JUCE's own message pump step (Linux), so closed menus are deleted before the next test.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{
// Gives the ids in menu order; the iterator stays on the top level and does not enter submenus.
std::vector<int> tickedIds (const juce::PopupMenu& menu)
{
    std::vector<int> ids;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().isTicked)
            ids.push_back (it.getItem().itemID);
    return ids;
}

// Whether the press opened a popup menu; any menu it opened is closed and deleted again.
template <typename Press>
bool opensMenu (Press&& press)
{
    auto* modal = juce::ModalComponentManager::getInstance();
    // Compared with the count before the press, so that a modal component already open is not
    // taken for a new menu.
    const auto before = modal->getNumModalComponents();
    press();
    // Has to be read before the dismissal below, which takes the menu away again.
    const auto opened = modal->getNumModalComponents() > before;
    juce::PopupMenu::dismissAllActiveMenus();
    // Closing finishes through queued messages. The loop stops when the queue is empty, or after
    // 100 messages so that a source that keeps posting cannot hang the test.
    for (int i = 0; i < 100 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
    return opened;
}

struct ModeSelectorTest : ::testing::Test
{
    // At 120 px wide with arrows shown, x 5 hits the left arrow, x 115 the right one and x 60 the
    // middle.
    ModeSelectorTest()
    {
        selector.setSize (120, 24);
        selector.showArrows = true;
        selector.onChange = [this] (int index) { changes.push_back (index); };
    }

    void pressAt (float x) { selector.mouseDown (m::event (selector, { x, 12 }, m::left)); }
    bool pressOpensMenu (float x) { return opensMenu ([&] { pressAt (x); }); }

    HoloModeSelector selector;
    std::vector<int> changes;
};
} // namespace

TEST_F (ModeSelectorTest, ArrowsWrapAroundTheList)
{
    selector.setSelectedIndex (0);
    EXPECT_FALSE (pressOpensMenu (5));
    // The list has four modes, so one step back from 0 lands on 3, and one step forward from 3
    // returns to 0.
    EXPECT_EQ (selector.getSelectedIndex(), 3);
    EXPECT_FALSE (pressOpensMenu (115));
    EXPECT_EQ (selector.getSelectedIndex(), 0);
    pressAt (115);
    EXPECT_EQ (selector.getSelectedIndex(), 1);
    // The starting setSelectedIndex is missing from the record: the three arrow presses alone
    // reported.
    EXPECT_EQ (changes, (std::vector<int> { 3, 0, 1 }));
}

TEST_F (ModeSelectorTest, ArrowsStepBackIntoRangeFromABadIndex)
{
    selector.setSelectedIndex (-5);
    pressAt (115);
    // Which of the four items is reached is left open; the index just has to be valid again.
    EXPECT_TRUE (juce::isPositiveAndBelow (selector.getSelectedIndex(), 4));
}

TEST_F (ModeSelectorTest, MiddleOrSingleItemOpensTheMenuInstead)
{
    EXPECT_TRUE (pressOpensMenu (60));

    // With one item there is nothing to step to, so even a press where the arrow sits opens the
    // menu.
    selector.setItems ({ "ONLY" });
    EXPECT_TRUE (pressOpensMenu (5));
    EXPECT_TRUE (changes.empty());
    EXPECT_EQ (selector.getSelectedIndex(), 0);
}

TEST_F (ModeSelectorTest, MenuResultsAndTicks)
{
    selector.setSelectedIndex (2);
    // Index 2 is ticked as id 3.
    EXPECT_EQ (tickedIds (selector.createMenu()), (std::vector<int> { 3 }));

    selector.applyMenuResult (0); // dismissed
    EXPECT_TRUE (changes.empty());

    selector.applyMenuResult (4);
    EXPECT_EQ (selector.getSelectedIndex(), 3);
    EXPECT_EQ (changes, (std::vector<int> { 3 }));

    // Setters never call back; an index out of range ticks nothing and shows the fallback text.
    selector.setSelectedIndex (9);
    // DIGITAL is not among these three, so the text shown for index 9 comes from the selector and
    // not from its items.
    selector.setItems ({ "DELAY", "REVERB", "PITCH" });
    EXPECT_EQ (changes.size(), 1u);
    EXPECT_TRUE (tickedIds (selector.createMenu()).empty());
    EXPECT_EQ (selector.getShownText(), "DIGITAL");
    // The same bad index shows nothing at all once this property is set.
    selector.getProperties().set ("moodCRT", true);
    EXPECT_EQ (selector.getShownText(), "");
}

TEST (NoteDivisionSelector, InactiveIgnoresClicksAndShowsDashes)
{
    NoteDivisionSelector selector;
    selector.setSize (70, 22);
    int changes = 0;
    selector.onChange = [&] (int) { ++changes; };

    EXPECT_EQ (selector.items.size(), 14);
    EXPECT_EQ (selector.getShownText(), "---");
    const auto press = [&] { selector.mouseDown (m::event (selector, { 30, 10 }, m::left)); };
    EXPECT_FALSE (opensMenu (press));

    selector.active = true;
    EXPECT_EQ (selector.getShownText(), "1/4");
    EXPECT_TRUE (opensMenu (press));

    // The selector starts on 1/4, which is id 6 and therefore index 5.
    EXPECT_EQ (tickedIds (selector.createMenu()), (std::vector<int> { 6 }));
    selector.applyMenuResult (9);
    EXPECT_EQ (selector.selectedIndex, 8);
    EXPECT_EQ (selector.getShownText(), "1/8");
    selector.applyMenuResult (0);
    // The pick of id 9 is the one change; opening and closing the menu and the result 0 add
    // nothing.
    EXPECT_EQ (changes, 1);

    // A bad index still shows 1/4 as a fallback, yet ticks no item, so the text alone does not
    // tell that 1/4 is selected.
    selector.setSelectedIndex (99);
    EXPECT_EQ (selector.getShownText(), "1/4");
    EXPECT_TRUE (tickedIds (selector.createMenu()).empty());
}

TEST (HoloSizeMenu, TicksTheNearestScaleWithinTolerance)
{
    struct Case
    {
        float scale;
        std::vector<int> ticked;
        const char* caption;
    };
    // The caption is the scale rounded to a whole percentage, while the tick needs an entry close
    // by: 1.119 reads 112% and ticks entry 4, but 1.03 reads 103% and ticks none.
    const Case cases[] { { 0.999f, { 3 }, "100%" }, { 1.03f, {}, "103%" }, { 0.75f, { 1 }, "75%" },
                         { 1.5f, { 6 }, "150%" }, { 1.119f, { 4 }, "112%" } };

    HoloSizeMenu menu;
    for (const auto& c : cases)
    {
        menu.currentScale = c.scale;
        EXPECT_EQ (tickedIds (menu.createMenu()), c.ticked) << c.scale;
        EXPECT_EQ (menu.getCaption(), c.caption);
    }
}

TEST (HoloSizeMenu, ReportsThePickWithoutChangingItself)
{
    HoloSizeMenu menu;
    std::vector<float> picked;
    menu.onScalePicked = [&] (float scale) { picked.push_back (scale); };

    menu.applyMenuResult (5);
    menu.applyMenuResult (0);
    // Entry 6 is the highest id ticked in the test above; 7 has no scale behind it and must report
    // nothing, like the dismissal before it.
    menu.applyMenuResult (7);

    EXPECT_EQ (picked, (std::vector<float> { 1.25f }));
    // The menu reports 1.25 but keeps its own scale, so whoever handles the callback has to update
    // currentScale.
    EXPECT_EQ (menu.currentScale, 1.0f);
}
