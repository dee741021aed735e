/*
 * Checks what a typed name does to the diffusion user slots. The fixture holds the slots, the
 * current preset and the box state, and its commit helper hands them to DiffusionNameBox::commit
 * with a captured sound. A test opens the box with -1 to save or with a slot index to rename,
 * commits a text, then reads the outcome and the changed members. After askOverwrite, a second
 * commit means yes.
 */
#include "ui/library/DiffusionNameBox.h"

#include <gtest/gtest.h>

namespace
{
// Slot 1 stays empty between two named slots, so a save has a gap to fill and a rename has another
// name to collide with.
struct DiffusionNameBoxFixture : ::testing::Test
{
    DiffusionUserSlots slots;
    DiffusionCurrent current;
    DiffusionNameBox::State box;
    DiffusionUserSlot captured;

    void SetUp() override
    {
        fill (0, "Hall");
        fill (2, "Room");
        // Differs from the 0.5 that a slot holds untouched, so decay alone tells whether the
        // captured sound was stored.
        captured.decay = 0.33f;
    }

    void fill (int slot, const char* name)
    {
        slots[(size_t) slot].filled = true;
        slots[(size_t) slot].name = name;
    }

    DiffusionNameBox::Result commit (const char* typed)
    {
        return DiffusionNameBox::commit (box, slots, current, typed, captured);
    }
};

using Outcome = DiffusionNameBox::Outcome;
} // namespace

TEST_F (DiffusionNameBoxFixture, FirstTexts)
{
    EXPECT_EQ (DiffusionNameBox::initialText (slots, current, 2), "Room");
    // Slots 0 and 2 are filled, so the first empty one is index 1, shown one-based as USR 02.
    EXPECT_EQ (DiffusionNameBox::initialText (slots, current, -1), "USR 02");
    EXPECT_EQ (DiffusionNameBox::initialText (slots, { -1, 0, true }, -1), "Hall");
    EXPECT_EQ (DiffusionNameBox::initialText (slots, current, 5), "USR 02"); // an empty slot is not renamed
    for (int s = 0; s < DiffusionSlots::count; ++s)
        slots[(size_t) s].filled = true;
    EXPECT_EQ (DiffusionNameBox::initialText (slots, current, -1), "PRESET");
}

TEST_F (DiffusionNameBoxFixture, NamesAreCleanedAndHeldToFourteenCharacters)
{
    // The second case types 15 letters and loses the last. Dots survive beside other characters,
    // but ".." alone comes back empty.
    const std::pair<const char*, const char*> cases[] = {
        { "  Big Room  ", "Big Room" }, { "ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMN" }, { "a/b", "ab" },
        { "../x", "..x" }, { "   ", "" }, { "..", "" },
    };
    for (const auto& [typed, name] : cases)
        EXPECT_EQ (DiffusionNameBox::cleanName (typed), name) << typed;
}

TEST_F (DiffusionNameBoxFixture, SavingANewNameTakesTheFirstEmptySlotAndMakesItCurrent)
{
    DiffusionNameBox::open (box, -1);
    const auto r = commit ("Plate");
    EXPECT_EQ (r.outcome, Outcome::saved);
    EXPECT_EQ (r.slot, 1);
    EXPECT_EQ (slots[1].name, "Plate");
    EXPECT_EQ (slots[1].decay, 0.33f);
    // User entries follow the twenty factory presets, so slot 1 is entry 20 + 1 = 21.
    EXPECT_EQ (current.entry(), 21);
    EXPECT_FALSE (box.open);
}

TEST_F (DiffusionNameBoxFixture, SavingOverANameIgnoringCaseAsksFirst)
{
    DiffusionNameBox::open (box, -1);
    auto r = commit ("hall");
    EXPECT_EQ (r.outcome, Outcome::askOverwrite);
    EXPECT_TRUE (box.open && box.overwritePending);
    EXPECT_EQ (box.pendingName, "hall");
    EXPECT_EQ (slots[0].name, "Hall");

    // The pending name decides here, not the text passed in.
    r = commit ("ignored while asking");
    EXPECT_EQ (r.outcome, Outcome::saved);
    EXPECT_EQ (r.slot, 0);
    EXPECT_EQ (slots[0].name, "hall");
    EXPECT_EQ (slots[0].decay, 0.33f);
    EXPECT_FALSE (box.open);

    // Escape at the question keeps the old preset.
    DiffusionNameBox::open (box, -1);
    commit ("Room");
    DiffusionNameBox::close (box);
    EXPECT_EQ (slots[2].decay, 0.5f);
}

TEST_F (DiffusionNameBoxFixture, SavingWithEverySlotFullSavesNothing)
{
    for (int s = 0; s < DiffusionSlots::count; ++s)
        slots[(size_t) s].filled = true;
    DiffusionNameBox::open (box, -1);
    EXPECT_EQ (commit ("New").outcome, Outcome::closed);
    EXPECT_FALSE (box.open);
}

TEST_F (DiffusionNameBoxFixture, Renaming)
{
    const struct
    {
        const char* typed;
        Outcome first;
        const char* slot0, *slot2; // names after confirming
    } cases[] = {
        { "Hall", Outcome::unchanged, "Hall", "Room" },
        { "hall", Outcome::renamed, "hall", "Room" },        // its own name in new letters
        { "Big", Outcome::renamed, "Big", "Room" },
        { "room", Outcome::askOverwrite, "room", "" },       // onto another slot: it gives way
        { "", Outcome::closed, "Hall", "Room" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        // Runs again by hand because the cases share one fixture: a rename changes slot 0 and the
        // "room" case empties slot 2, and both must be back before the next case.
        SetUp();
        current = { -1, 2, true };
        DiffusionNameBox::open (box, 0);
        auto r = commit (c.typed);
        EXPECT_EQ (r.outcome, c.first);
        if (r.outcome == Outcome::askOverwrite)
        {
            r = commit (c.typed);
            EXPECT_EQ (r.outcome, Outcome::renamed);
            EXPECT_EQ (current.userSlot, -1); // the current preset was the one replaced
        }
        if (r.outcome == Outcome::renamed)
        {
            EXPECT_EQ (r.oldName, "Hall");
        }
        EXPECT_EQ (slots[0].name, c.slot0);
        EXPECT_EQ (slots[2].name, c.slot2);
        EXPECT_FALSE (box.open);
    }
}
