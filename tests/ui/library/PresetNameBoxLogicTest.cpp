/*
 * Tests the decisions behind a box that saves and renames presets, without a window: what a
 * confirm press does, which text the box opens with, and which preset, tab and scroll offset
 * follow. The first three tests work on literal names and indices. The last one takes the whole
 * path on a real processor, from decide through the store to afterCommit, to show that the name
 * decided on is the name filed.
 */
#include "ui/library/PresetNameBoxLogic.h"

#include "presets/EngineFactoryPresets.h"
#include "processor/QuarnelleAudioProcessor.h"

#include "helpers/PresetFolders.h"

#include <gtest/gtest.h>

using PresetNameBoxLogic::Action;
using PresetNameBoxLogic::Mode;

TEST (PresetNameBoxLogic, ConfirmPresses)
{
    // The lookup is passed in, so decide needs no store. It must be asked about the cleaned name:
    // "  Taken " with its spaces leads to the overwrite question only if they are trimmed first.
    const auto exists = [] (const juce::String& name) { return name == "Taken" || name == "Mine"; };
    const struct
    {
        Mode mode;
        const char* oldName;
        const char* typed;
        // True when the overwrite question has already been asked, so that this press is the
        // answer and goes ahead with the save or rename.
        bool pending;
        Action action;
        const char* name;
    } cases[] = {
        { Mode::save, "", "New", false, Action::save, "New" },
        { Mode::save, "", "  Taken ", false, Action::askOverwrite, "Taken" },
        { Mode::save, "", "Taken", true, Action::save, "Taken" },
        { Mode::save, "", "   ", false, Action::none, "" },
        { Mode::save, "", "a/b", false, Action::save, "ab" },
        { Mode::rename, "Mine", "Mine", false, Action::rename, "Mine" }, // the store refuses; the box closes
        { Mode::rename, "Mine", "Taken", false, Action::askOverwrite, "Taken" },
        { Mode::rename, "Mine", "Taken", true, Action::rename, "Taken" },
        { Mode::rename, "Mine", "Other", false, Action::rename, "Other" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        const auto d = PresetNameBoxLogic::decide (c.mode, c.oldName, c.typed, c.pending, exists);
        EXPECT_EQ (d.action, c.action);
        EXPECT_EQ (d.name, c.name);
    }
}

TEST (PresetNameBoxLogic, OpeningTexts)
{
    const juce::StringArray user { "Alpha", "Beta" };
    // User presets follow the 20 factory ones in the index, so 21 is user entry 21 - 20 = 1,
    // "Beta"; index 3 is a factory preset and offers no text.
    EXPECT_EQ (PresetNameBoxLogic::saveInitialText (20, user, 21), "Beta");
    EXPECT_EQ (PresetNameBoxLogic::saveInitialText (20, user, 3), "");
    EXPECT_EQ (PresetNameBoxLogic::renameTarget ("", 20, user, 20), "Alpha");
    EXPECT_EQ (PresetNameBoxLogic::renameTarget ("", 20, user, 3), ""); // a factory preset is not renamed
    // A name asked for outright wins over the current index, which is a factory preset here; one
    // that is not in the list, as in the next line, gives no target.
    EXPECT_EQ (PresetNameBoxLogic::renameTarget ("Beta", 20, user, 3), "Beta");
    EXPECT_EQ (PresetNameBoxLogic::renameTarget ("Gamma", 20, user, 20), "");
}

TEST (PresetNameBoxLogic, WhereTheLibraryLands)
{
    const PresetNameBoxLogic::Selection before { 21, 2, 95, {} };
    const juce::StringArray after { "Alpha", "Delta", "Gamma" };

    // A save, or a rename of the current preset, selects it on the User tab at the top.
    auto s = PresetNameBoxLogic::afterCommit (before, false, 20, after, "Gamma", "Beta");
    // "Gamma" is entry 2 of the new list, so its index is 20 + 2.
    EXPECT_EQ (s.currentIndex, 22);
    EXPECT_EQ (s.tab, 5);
    EXPECT_EQ (s.scrollOffset, 0);
    EXPECT_EQ (s.processorName, "Gamma");

    // Renaming another preset keeps the current one (found again by the processor's name) and the tab.
    s = PresetNameBoxLogic::afterCommit (before, true, 20, after, "Gamma", "Delta");
    // "Delta" is entry 1 of the new list, giving 20 + 1.
    EXPECT_EQ (s.currentIndex, 21);
    EXPECT_EQ (s.tab, 2);
    EXPECT_EQ (s.scrollOffset, 95);
    EXPECT_TRUE (s.processorName.isEmpty());

    // A failed save leaves the selection.
    s = PresetNameBoxLogic::afterCommit (before, false, 20, after, "Nope", "Beta");
    // "Nope" is missing from the new list, and that alone tells afterCommit that the save failed.
    EXPECT_EQ (s.currentIndex, 21);
    EXPECT_TRUE (s.processorName.isEmpty());

    EXPECT_TRUE (PresetNameBoxLogic::isCurrentUserPreset (20, after, 21, "Delta"));
    // The name is not enough: index 1 is below 20 and so belongs to a factory preset.
    EXPECT_FALSE (PresetNameBoxLogic::isCurrentUserPreset (20, after, 1, "Delta"));
}

TEST (PresetNameBoxLogic, TheStoreFilesTheNameTheBoxChecks)
{
    // The first decision expects that no "xy" exists; one left by an earlier run would turn it
    // into the overwrite question.
    PresetFolders::resetRoot();
    QuarnelleAudioProcessor processor;
    auto& store = processor.moodPresets;
    const auto exists = [&store] (const juce::String& name) { return store.presetExists (name); };
    const auto factory = getMoodFactoryPresetNames().size();

    auto d = PresetNameBoxLogic::decide (Mode::save, {}, "x/y", false, exists);
    ASSERT_EQ (d.action, Action::save);
    ASSERT_TRUE (store.savePreset (d.name));

    // The same typed text now asks, because the preset was filed under the cleaned name "xy" and
    // the lookup is given that name too.
    d = PresetNameBoxLogic::decide (Mode::save, {}, "x/y", false, exists);
    EXPECT_EQ (d.action, Action::askOverwrite);

    // Only the slash is dropped and the dots stay, so "../z" becomes "..z".
    d = PresetNameBoxLogic::decide (Mode::rename, "xy", "../z", false, exists);
    ASSERT_EQ (d.action, Action::rename);
    ASSERT_TRUE (store.renamePreset ("xy", d.name));
    const auto s = PresetNameBoxLogic::afterCommit ({ factory, 0, 0, {} }, false, factory, store.getPresetNames(), d.name, {});
    // The renamed preset is the first user entry, so its index equals the number of factory
    // presets.
    EXPECT_EQ (s.currentIndex, factory);
    EXPECT_EQ (s.processorName, "..z");
}
