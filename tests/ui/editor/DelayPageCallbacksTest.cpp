/*
 * Exercises the delay page's callbacks through a whole editor and processor: random and reset,
 * stepping and loading presets, the library's delete, renaming, and the gesture controls. A
 * preset's name and its user flag live both in the editor and in the processor's state, so most
 * preset checks act through the page and then compare a snapshot of those places. Tests that save
 * user presets reset the preset root first, then build the harness, then save, because the arrows
 * and library indices depend on exactly which presets are in the list. Gesture work is watched
 * through hooks replaced by counters or a call log.
 */
#include "helpers/DesktopTrash.h"
#include "helpers/EditorHarness.h"
#include "helpers/HostGestureLog.h"
#include "helpers/PresetFolders.h"
#include "presets/EngineFactoryPresets.h"
#include "processor/ParameterIds.h"
#include "ui/editor/DelayPageActions.h"
#include "ui/library/Favourites.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using editor_harness::EditorHarness;

// Index i is the resting frequency of feedback EQ band i. Reset must restore it exactly, while
// random may move it by up to 30 percent either way: the 1500 band may land from 1050 to 1950,
// with 0.01 of slack for float rounding.
constexpr float delayBaseFrequencies[] { 70.0f, 200.0f, 550.0f, 1500.0f, 4000.0f, 11000.0f };

// One moment's copy of the delay preset's name and user flag from each place that holds them. It
// does not follow later changes, so take a new one after each action.
struct DelayNames
{
    juce::String editorName, processorName, treeName;
    bool editorUser = false;
    // Kept as a raw var so that the failed-load test can compare the property itself. A void var
    // also casts to false, so a cast alone cannot tell an unset property from a stored false.
    juce::var treeUser;
};

DelayNames delayNamesOf (EditorHarness& h)
{
    return { h.editor().delayPresetName, h.processor().delayPresetName.get(),
             h.processor().getStateProperty ("delayPresetName").toString(), h.editor().delayUserActive,
             h.processor().getStateProperty ("delayUserActive") };
}

// Three user presets with distinct delay times.
void saveDelayUserPresets (QuarnelleAudioProcessor& p, std::initializer_list<const char*> names)
{
    // Normalised values, so presets get 0.1, 0.3, 0.5 and so on in the order given, and the
    // parameter is left at the last one. Five names fit; a sixth would ask for 1.1, outside the 0
    // to 1 range.
    float time = 0.1f;
    for (auto* name : names)
    {
        p.apvts.getParameter (ParamID::delayTime)->setValueNotifyingHost (time);
        // A failed assertion here returns from this helper only; the calling test carries on with
        // fewer presets than it asked for.
        ASSERT_TRUE (p.delayPresets.savePreset (name));
        time += 0.2f;
    }
}
} // namespace

TEST (DelayPageCallbacks, RandomDrawsTwoTypedBandsAndLeavesTheRestFlat)
{
    EditorHarness h;
    auto& p = h.processor();
    auto& d = h.editor().delayTerminal;
    // Starts below any value a run can give: gain is at least -9 and headroom at most 3.4, so the
    // difference never falls under about -12.4.
    float highestOverHeadroom = -100.0f;

    // The draw is random, so the limits are checked over many presses; each press must hold to
    // them by itself.
    for (int run = 0; run < 60; ++run)
    {
        // Read anew on each run, so that one press must raise the version by exactly one, however
        // many bands it rewrites.
        const int version = p.feedbackEqVersion.load();
        HostGestureLog mode (*p.apvts.getParameter (ParamID::delayMode));
        d.onRandomize();
        EXPECT_EQ (p.feedbackEqVersion.load(), version + 1);
        EXPECT_EQ (mode.events, "(v)");

        const float fb = p.apvts.getParameter (ParamID::feedback)->getValue();
        EXPECT_GE (fb, 0.15f - 1e-4f);
        EXPECT_LE (fb, 0.80f + 1e-4f);
        // The more feedback, the less boost a band may have: feedback 0.15 leaves 3.4 dB, 0.5
        // leaves 2 dB and 0.80 leaves only 0.8 dB.
        const float headroom = 4.0f * (1.0f - fb);
        int typed = 0;
        for (size_t i = 0; i < 6; ++i)
        {
            const auto& band = p.feedbackEq[i];
            EXPECT_GE (band.frequency.load(), delayBaseFrequencies[i] * 0.7f - 0.01f);
            EXPECT_LE (band.frequency.load(), delayBaseFrequencies[i] * 1.3f + 0.01f);
            EXPECT_EQ (band.enabled.load(), 1.0f);
            EXPECT_LT (band.type.load(), 5.0f);
            // Frequency is left out because flat bands may be shifted too. A band counts as typed
            // as soon as its type, gain or Q differs from rest, so type 0 with a changed Q would
            // also count.
            const bool flat = band.type.load() == 0.0f && band.gainDb.load() == 0.0f && band.q.load() == 1.0f;
            typed += flat ? 0 : 1;
            // Types 3 and 4 must come with zero gain; they still count as typed, through the type
            // alone.
            if (band.type.load() == 3.0f || band.type.load() == 4.0f)
            {
                EXPECT_EQ (band.gainDb.load(), 0.0f);
            }
            EXPECT_GE (band.gainDb.load(), -9.0f);
            EXPECT_LE (band.gainDb.load(), headroom + 1e-4f);
            highestOverHeadroom = juce::jmax (highestOverHeadroom, band.gainDb.load() - headroom);
        }
        EXPECT_EQ (typed, 2) << "run " << run;
    }
    // Boosts come close to the limit the feedback leaves.
    EXPECT_GT (highestOverHeadroom, -1.0f);
}

TEST (DelayPageCallbacks, ResetTwiceLeavesTheEqFlatAndCountsEachTime)
{
    EditorHarness h;
    auto& p = h.processor();
    auto& d = h.editor().delayTerminal;
    // Moves the EQ away from rest first, so that the resets have something to undo. The version is
    // read after this, leaving only the two resets in the difference.
    d.onRandomize();
    const int version = p.feedbackEqVersion.load();
    d.onReset();
    d.onReset();
    // The second reset finds everything already flat and must still raise the version.
    EXPECT_EQ (p.feedbackEqVersion.load(), version + 2);
    for (size_t i = 0; i < 6; ++i)
    {
        EXPECT_EQ (p.feedbackEq[i].frequency.load(), delayBaseFrequencies[i]);
        EXPECT_EQ (p.feedbackEq[i].gainDb.load(), 0.0f);
        EXPECT_EQ (p.feedbackEq[i].q.load(), 1.0f);
        EXPECT_EQ (p.feedbackEq[i].type.load(), 0.0f);
    }
    // Compared in normalised form with each parameter's own default, so a changed default does not
    // break the test.
    for (auto* id : { ParamID::delayTime, ParamID::driftMode, ParamID::driftStep1, ParamID::pingPong })
        EXPECT_FLOAT_EQ (p.apvts.getParameter (id)->getValue(), p.apvts.getParameter (id)->getDefaultValue()) << id;
}

TEST (DelayPageCallbacks, FactoryStepsWrapAndCategoriesFollowTheTable)
{
    EditorHarness h;
    auto& e = h.editor();
    auto& d = e.delayTerminal;
    const auto names = getDelayFactoryPresetNames();
    // Has to stop the test on failure: the wrap checks below use 19 as the last index and read
    // names[19].
    ASSERT_EQ (names.size(), 20);

    d.loadFactoryPreset (19);
    d.onNextPreset();
    EXPECT_EQ (d.getCurrentPresetIndex(), 0);
    EXPECT_EQ (d.getCurrentPresetName(), names[0]);
    d.onPreviousPreset();
    EXPECT_EQ (d.getCurrentPresetIndex(), 19);
    EXPECT_EQ (d.getCurrentPresetName(), names[19]);
    EXPECT_FALSE (e.delayUserActive);
    // A reopened editor or a saved project names the factory preset too.
    EXPECT_EQ (delayNamesOf (h).processorName, names[19]);
    EXPECT_EQ (delayNamesOf (h).treeName, names[19]);
    EXPECT_FALSE ((bool) delayNamesOf (h).treeUser);

    struct Case { int index; const char* category; };
    // Indices 20 and -1 lie just outside the table and must fall back to CLEAN.
    for (const auto& c : { Case { 0, "CLEAN" }, Case { 5, "RHYTHMIC" }, Case { 9, "VINTAGE" }, Case { 12, "AMBIENT" },
                           Case { 13, "VINTAGE" }, Case { 17, "RHYTHMIC" }, Case { 20, "CLEAN" }, Case { -1, "CLEAN" } })
        EXPECT_EQ (delay_page::factoryCategory (c.index), c.category) << c.index;
    // Set by hand with no user preset loaded: the bank shown follows this flag and not the factory
    // index still held.
    e.delayUserActive = true;
    EXPECT_EQ (d.getCurrentPresetBank(), "USER");
}

TEST (DelayPageCallbacks, UserStepsLoadAndNameThePresetEverywhere)
{
    PresetFolders::resetRoot();
    EditorHarness h;
    auto& e = h.editor();
    auto& p = h.processor();
    auto& d = e.delayTerminal;
    saveDelayUserPresets (p, { "Alpha", "Beta", "Gamma" });
    int gestureLoads = 0;
    e.gestureHooks.loadState = [&gestureLoads] { ++gestureLoads; };

    // A name no longer in the list steps as if it were the first entry.
    e.delayUserActive = true;
    e.delayPresetName = "Deleted";
    d.onNextPreset();
    auto names = delayNamesOf (h);
    EXPECT_EQ (names.editorName, "Beta");
    EXPECT_EQ (names.processorName, "Beta");
    EXPECT_EQ (names.treeName, "Beta");
    EXPECT_TRUE ((bool) names.treeUser);
    // Beta was saved second, at 0.3, while saving Gamma left the parameter at 0.5. Reading 0.3
    // shows that the preset was really loaded and not just named.
    EXPECT_NEAR (p.apvts.getParameter (ParamID::delayTime)->getValue(), 0.3f, 0.01f);
    EXPECT_EQ (gestureLoads, 1);

    // From Beta back to Alpha, then past the start of the list to Gamma.
    d.onPreviousPreset();
    d.onPreviousPreset();
    EXPECT_EQ (delayNamesOf (h).processorName, "Gamma");

    // One entry: both ways land on it.
    for (auto* name : { "Alpha", "Beta" })
        p.delayPresets.deletePreset (name);
    d.onNextPreset();
    EXPECT_EQ (e.delayPresetName, "Gamma");
    d.onPreviousPreset();
    EXPECT_EQ (e.delayPresetName, "Gamma");
}

// The current user preset was deleted with all the others: the arrows step the factory list from
// the factory preset the page last held.
TEST (DelayPageCallbacks, WithNoUserPresetLeftTheArrowsStepTheFactoryList)
{
    const auto factory = getDelayFactoryPresetNames();
    struct Case { int delta; int landsOn; };
    // No factory preset is loaded in this test, so the steps count from index 0: one forward is 1,
    // one back wraps to 19.
    for (const auto c : { Case { 1, 1 }, Case { -1, 19 } })
    {
        PresetFolders::resetRoot();
        EditorHarness h;
        auto& p = h.processor();
        auto& d = h.editor().delayTerminal;
        saveDelayUserPresets (p, { "Only" });
        d.loadUserPreset ("Only");
        ASSERT_TRUE (h.editor().delayUserActive);
        // Deleted straight from the processor's store and not through the page's delete callback,
        // with the deleted preset still the current one when the arrow is pressed.
        p.delayPresets.deletePreset ("Only");

        c.delta > 0 ? d.onNextPreset() : d.onPreviousPreset();
        const auto names = delayNamesOf (h);
        EXPECT_EQ (names.processorName, factory[c.landsOn]) << c.delta;
        EXPECT_EQ (names.treeName, factory[c.landsOn]) << c.delta;
        EXPECT_FALSE (names.editorUser) << c.delta;
        EXPECT_FALSE ((bool) names.treeUser) << c.delta;
        EXPECT_EQ (d.getCurrentPresetIndex(), c.landsOn) << c.delta;
    }
}

// A user preset loaded from the library, then an arrow: the reopened library's DELETE and RENAME
// name the preset that now plays, not the one loaded from the list.
TEST (DelayPageCallbacks, ArrowsMoveTheLibrarysCurrentEntry)
{
    struct Case { int delta; const char* plays; const char* stays; };
    for (const auto c : { Case { 1, "Beta", "Alpha" }, Case { -1, "Gamma", "Alpha" } })
    {
        PresetFolders::resetRoot();
        EditorHarness h;
        auto& p = h.processor();
        auto& d = h.editor().delayTerminal;
        auto& library = d.library;
        saveDelayUserPresets (p, { "Alpha", "Beta", "Gamma" });

        d.openPresetLibrary();
        // Library entries run factory presets first, then user presets, so the factory count is
        // the index of the first user preset, Alpha. The load also has to close the library, as
        // asserted below.
        library.loadEntry (library.getFactoryCount(), true);
        ASSERT_EQ (p.delayPresetName.get(), "Alpha");
        ASSERT_FALSE (library.libraryOpen);

        c.delta > 0 ? d.onNextPreset() : d.onPreviousPreset();
        ASSERT_EQ (p.delayPresetName.get(), c.plays);
        d.openPresetLibrary();
        EXPECT_EQ (library.getPresetDisplayName (library.currentEntry()), juce::String (c.plays)) << c.delta;

        // The delete takes no name and acts on the library's current entry. Had that stayed on the
        // loaded preset, Alpha would vanish and the stepped-to preset would remain, which the next
        // two checks rule out.
        library.deleteCurrentUserPreset();
        EXPECT_FALSE (d.userPresetExists (c.plays)) << c.delta;
        EXPECT_TRUE (d.userPresetExists (c.stays)) << c.delta;
    }

    // Through the factory list the same: a factory preset from the list, an arrow, the list again.
    EditorHarness h;
    auto& d = h.editor().delayTerminal;
    d.openPresetLibrary();
    d.library.loadEntry (3, true);
    d.onNextPreset();
    d.openPresetLibrary();
    EXPECT_EQ (d.library.currentEntry(), 4);
}

TEST (DelayPageCallbacks, AFailedLoadChangesNothingAndSaveLoadNameThePreset)
{
    PresetFolders::resetRoot();
    EditorHarness h;
    auto& e = h.editor();
    auto& p = h.processor();
    auto& d = e.delayTerminal;
    int gestureSaves = 0, gestureLoads = 0;
    e.gestureHooks.saveState = [&gestureSaves] { ++gestureSaves; };
    e.gestureHooks.loadState = [&gestureLoads] { ++gestureLoads; };

    d.loadFactoryPreset (3);
    const auto factory = delayNamesOf (h);
    const auto time = p.apvts.getParameter (ParamID::delayTime)->getValue();
    // No such preset exists, so the names, flags, delay time and gesture count must all stay as
    // factory preset 3 left them.
    d.loadUserPreset ("Missing");
    const auto after = delayNamesOf (h);
    EXPECT_EQ (after.editorName, factory.editorName);
    EXPECT_EQ (after.processorName, factory.processorName);
    EXPECT_EQ (after.treeName, factory.treeName);
    EXPECT_EQ (after.editorUser, factory.editorUser);
    EXPECT_EQ (after.treeUser, factory.treeUser);
    EXPECT_EQ (p.apvts.getParameter (ParamID::delayTime)->getValue(), time);
    EXPECT_EQ (gestureLoads, 0);

    d.saveUserPreset ("Night");
    EXPECT_EQ (gestureSaves, 1);
    EXPECT_TRUE (d.userPresetExists ("Night"));
    EXPECT_TRUE (d.getUserPresetNames().contains ("Night"));
    // Leaves the saved preset first, so that the names checked below must come from loading Night
    // and not from saving it.
    d.loadFactoryPreset (0);
    d.loadUserPreset ("Night");
    const auto loaded = delayNamesOf (h);
    EXPECT_EQ (loaded.editorName, "Night");
    EXPECT_EQ (loaded.processorName, "Night");
    EXPECT_EQ (loaded.treeName, "Night");
    EXPECT_TRUE (loaded.editorUser);
    EXPECT_TRUE ((bool) loaded.treeUser);
    // Only the load of Night counts: neither the two factory loads nor the failed one may reload
    // gesture state.
    EXPECT_EQ (gestureLoads, 1);
}

TEST (DelayPageCallbacks, DeleteSparesFoldersAndRenameMovesTheFavouriteOnlyOnSuccess)
{
    PresetFolders::resetRoot();
    EditorHarness h;
    auto& p = h.processor();
    auto& d = h.editor().delayTerminal;
    saveDelayUserPresets (p, { "Keep", "Taken" });

    // A folder placed at the very path a preset called Dir would have. Delete must leave it alone,
    // and it must not pass for an existing preset.
    const auto folder = getEnginePresetFile (p.delayPresets.getPresetFolder(), "Dir", "DELAY");
    ASSERT_TRUE (folder.createDirectory());
    d.deleteUserPreset ("Dir");
    EXPECT_TRUE (folder.isDirectory());
    EXPECT_FALSE (d.userPresetExists ("Dir"));

    toggleFavourite ("DELAY", "Keep");
    // The toggle flips whatever was there, so a mark left from before would now be off; this stops
    // the test in that case.
    ASSERT_TRUE (isFavourite ("DELAY", "Keep"));
    d.renameUserPreset ("Absent", "Other");
    d.renameUserPreset ("Keep", "Kept");
    EXPECT_TRUE (isFavourite ("DELAY", "Kept"));
    EXPECT_FALSE (isFavourite ("DELAY", "Keep"));
    EXPECT_FALSE (isFavourite ("DELAY", "Other"));

    d.deleteUserPreset ("Kept");
    EXPECT_FALSE (d.userPresetExists ("Kept"));
    EXPECT_TRUE (d.userPresetExists ("Taken"));
}

TEST (DelayPageCallbacks, GestureControlsReachTheRecorder)
{
    EditorHarness h;
    auto& e = h.editor();
    auto& d = e.delayTerminal;
    std::vector<std::string> calls;
    e.gestureHooks.startRecording = [&calls] (int type) { calls.push_back ("overdub " + std::to_string (type)); };
    e.gestureHooks.startFreshRecording = [&calls] (int type) { calls.push_back ("fresh " + std::to_string (type)); };
    e.gestureHooks.stopRecording = [&calls] { calls.push_back ("stop"); };
    e.gestureHooks.clearLanes = [&calls] (int type) { calls.push_back ("clear " + std::to_string (type)); };
    e.gestureHooks.syncPlayback = [&calls] (int type) { calls.push_back ("sync " + std::to_string (type)); };

    d.onGestureToggle();
    // The start hook is replaced above and only logs, so the recording state is set by hand to
    // make the next toggle take the stop path.
    e.recorder.recording = true;
    d.onGestureToggle();
    d.onGestureOverdub();
    d.onGestureClear();
    d.onGesturePlaybackChanged (false);
    EXPECT_FALSE (e.recorder.gesturesPlaying);
    // Order matters as well as content: an idle toggle starts fresh, a toggle while recording
    // stops, and overdub, clear and playback each pass type 0.
    EXPECT_EQ (calls, (std::vector<std::string> { "fresh 0", "stop", "overdub 0", "clear 0", "sync 0" }));
}

// The library's DELETE moves the file into the desktop's trash; with none to be had it erases the
// file and the tip says it is gone for good.
TEST (DelayPageCallbacks, DeleteMovesThePresetToTheTrashOrSaysItIsGone)
{
    for (const bool withTrash : { true, false })
    {
        PresetFolders::resetRoot();
        EditorHarness h;
        auto& p = h.processor();
        auto& d = h.editor().delayTerminal;
        juce::StringArray tips;
        d.onTip = [&tips] (const juce::String& title, const juce::String&) { tips.add (title); };
        saveDelayUserPresets (p, { "Keep", "Night" });
        // The path is taken while the preset still exists, to check afterwards where its file
        // went.
        const auto file = p.delayPresets.getPresetFile ("Night");
        const DesktopTrash trash (withTrash);

        d.openPresetLibrary();
        // The user preset's place in its own list is added to the factory count: Night comes after
        // Keep, so it sits one past the first user entry.
        d.library.loadEntry (d.library.getFactoryCount() + d.library.userPresetNames.indexOf ("Night"), false);
        ASSERT_EQ (p.delayPresetName.get(), "Night");
        d.library.deleteCurrentUserPreset();
        EXPECT_FALSE (file.exists()) << withTrash;
        EXPECT_TRUE (d.userPresetExists ("Keep")) << withTrash;
        // The library's own list must drop the name at once, without being opened again.
        EXPECT_EQ (d.library.userPresetNames, juce::StringArray ({ "Keep" })) << withTrash;
        if (withTrash)
        {
            EXPECT_TRUE (trash.holds (file));
            EXPECT_TRUE (tips.isEmpty());
        }
        else
            EXPECT_EQ (tips, juce::StringArray ({ "DELETED FOR GOOD" }));
    }
}
