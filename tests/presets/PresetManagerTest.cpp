/*
 * Runs the preset manager against real files in a test folder and checks what reaches the disk,
 * the processor state, the preset list and the host. The fixture gives each test a fresh root and
 * a processor whose own manager does the work. Tests either save through that manager or write raw
 * text behind its back, then compare values, state blobs or folder snapshots taken before and
 * after. Taking the "before" copy at the right moment matters, since saves, loads and renames also
 * move the current preset. The last test stands outside the fixture because it watches a processor
 * meet a root where nothing is installed yet.
 */
#include "helpers/DesktopTrash.h"
#include "helpers/EditorHarness.h"
#include "helpers/HostChangeLog.h"
#include "helpers/PresetFolders.h"
#include "helpers/StateBlobs.h"
#include "presets/PresetFileFormat.h"
#include "presets/PresetManager.h"
#include "processor/ParameterIds.h"
#include "processor/StateAttributes.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class PresetManagerTest : public ::testing::Test
{
protected:
    // Members are built in declaration order, so the root has to stand before the processor, whose
    // constructor already works on it. Moving this line below the processor would let it start on
    // whatever an earlier test left.
    juce::File root = PresetFolders::resetRoot();
    QuarnelleAudioProcessor processor;
    // This is the processor's own manager, not a second one, so a load through it and the state
    // the processor saves refer to the same current preset.
    PresetManager& manager = processor.presetManager;

    void TearDown() override { PresetFolders::root().deleteRecursively(); }

    // Gives the value in the parameter's own units, not 0 to 1. The id must exist, because an
    // unknown one yields a null pointer here.
    float raw (const char* id) { return processor.apvts.getRawParameterValue (id)->load(); }

    void setPlain (const char* id, float value)
    {
        // The host call takes a normalised value, so the plain one is converted by the parameter's
        // range first.
        auto* p = processor.apvts.getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (value));
    }

    void randomiseParameters (int seed)
    {
        // A fixed seed repeats the same values on each run, so a failure can be reproduced, and
        // two seeds give two clearly different settings.
        juce::Random random (seed);
        for (auto* p : processor.getParameters())
            p->setValueNotifyingHost (random.nextFloat());
    }

    std::map<juce::String, float> parameterValues()
    {
        std::map<juce::String, float> values;
        for (auto* p : processor.getParameters())
        {
            // The id is a member of the ranged type, not of the base class the processor lists,
            // hence the cast. A parameter of another kind would make it null.
            const auto& id = dynamic_cast<juce::RangedAudioParameter*> (p)->paramID;
            values[id] = raw (id.toRawUTF8());
        }
        return values;
    }

    // Writes past the manager, so the text may be broken, foreign or oversized. The manager's list
    // and cached answers don't learn of it from this call.
    juce::File writePreset (const juce::String& folder, const juce::String& name, const juce::String& text)
    {
        const auto file = root.getChildFile (folder).getChildFile (name + ".qnpreset");
        file.getParentDirectory().createDirectory();
        file.replaceWithText (text);
        return file;
    }

    // A saved preset with every parameter at its current value.
    juce::File savedPreset (const juce::String& folder, const juce::String& name)
    {
        // EXPECT is needed here because ASSERT returns without a value and can't be used in a
        // function that returns one. A successful save also makes this preset the current one,
        // which later checks on the current name rely on.
        EXPECT_TRUE (manager.savePreset (folder, name, "me", "desc"));
        return manager.getPresetFile (folder, name);
    }

    // Rescans first, so the result shows the disk and not the list as the manager last held it. A
    // test that wants to prove the manager rescanned by itself must look at its entries before
    // calling this.
    juce::StringArray listed()
    {
        manager.rescan();
        juce::StringArray result;
        for (const auto& e : manager.entries)
            result.add (e.folder + "|" + e.name);
        return result;
    }
};

// Attributes a master preset load leaves as they were.
const juce::StringArray keptByLoad { StateAttr::harmPattern, StateAttr::harmScaleToggles, StateAttr::harmKeyConfirmed,
                                     StateAttr::lastOpenEngine, StateAttr::masterPresetName,
                                     StateAttr::masterPresetFolder, StateAttr::uiScale };
} // namespace

TEST_F (PresetManagerTest, SaveAndLoadRoundTripEveryParameterAndExtraAttribute)
{
    // The values set here differ from those set after the save, so a field that the load skips
    // shows up as a mismatch. Orders, EQ, sweeps and the seed are set by hand because the
    // parameter loop doesn't reach them.
    randomiseParameters (7);
    processor.engineOrder.store ({ 4, 3, 2, 1, 0 });
    processor.delayChainOrder.store ({ 5, 4, 3, 2, 1, 0 });
    processor.feedbackEq[2].gainDb = 6.5f;
    processor.chopSweeps[3] = 2;
    processor.chopUserSeed = 77;
    processor.thermae.floats[1] = 0.25f;
    processor.harmPresetName = "Choir";
    const auto savedValues = parameterValues();
    const auto savedState = StateBlobs::saveXml (processor);
    ASSERT_TRUE (manager.savePreset ("User Presets", "Round Trip", "me", "all of it"));

    randomiseParameters (99);
    processor.engineOrder.store ({ 0, 1, 2, 3, 4 });
    processor.delayChainOrder.store ({ 0, 1, 2, 3, 4, 5 });
    processor.feedbackEq[2].gainDb = 0.0f;
    processor.chopSweeps[3] = -1;
    processor.chopUserSeed = 1;
    processor.thermae.floats[1] = 0.9f;
    processor.harmPresetName = "Other";
    // Taken between the second change and the load, since the values a load keeps must match this
    // moment and not the saved one.
    const auto beforeLoad = parameterValues();
    const auto beforeLoadState = StateBlobs::saveXml (processor);

    // The engine order, the chain, the EQ are no parameters: the host hears of them on their own.
    editor_harness::dispatchPendingMessages();
    // The log starts after the queue is drained, otherwise notices from the changes above would be
    // counted as the load's own. The second dispatch delivers what the load posted, and it must
    // come to a single state change.
    HostChangeLog host (processor);
    ASSERT_TRUE (manager.loadPreset ("User Presets", "Round Trip"));
    editor_harness::dispatchPendingMessages();
    EXPECT_EQ (host.stateChanges.load(), 1);

    for (const auto& [id, value] : parameterValues())
    {
        // Bypass, key and scale belong to the user's session, so they are compared with the values
        // before the load.
        const bool kept = id == ParamID::bypass || id == ParamID::harmKey || id == ParamID::harmScale;
        EXPECT_FLOAT_EQ (value, kept ? beforeLoad.at (id) : savedValues.at (id)) << id;
    }

    const auto loadedState = StateBlobs::saveXml (processor);
    for (const auto* name : StateAttr::all)
    {
        const auto& expected = keptByLoad.contains (name) ? *beforeLoadState : *savedState;
        EXPECT_EQ (loadedState->getStringAttribute (name), expected.getStringAttribute (name)) << name;
    }
    // These attributes describe the preset file. If they leaked into the session state, the host
    // would store them with the project.
    for (const auto* presetOnly : { "presetName", "presetFolder", "presetFavorite", "presetAuthor", "presetDate" })
        EXPECT_FALSE (loadedState->hasAttribute (presetOnly)) << presetOnly;

    EXPECT_EQ (manager.currentFolder.get(), "User Presets");
    EXPECT_EQ (manager.currentName.get(), "Round Trip");
    EXPECT_EQ (manager.currentIndex, 0);
}

TEST_F (PresetManagerTest, LockedGroupsAndUserSettingsSurviveALoad)
{
    setPlain (ParamID::driftRange, 10.0f);
    setPlain (ParamID::feedback, 20.0f);
    setPlain (ParamID::delayTime, 500.0f);
    savedPreset ("User Presets", "Target");

    setPlain (ParamID::driftRange, 80.0f);
    setPlain (ParamID::feedback, 70.0f);
    setPlain (ParamID::delayTime, 900.0f);
    setPlain (ParamID::harmKey, 9.0f);
    setPlain (ParamID::bypass, 1.0f);
    processor.harmScaleToggles[1] = true;
    // Groups 9 and 10 cover the drift range and feedback set above, so those keep 80 and 70. Delay
    // time falls back from 900 to the saved 500, which shows that the load did take place.
    processor.groupLocks[9] = true;
    processor.groupLocks[10] = true;

    ASSERT_TRUE (manager.loadPreset ("User Presets", "Target"));
    EXPECT_FLOAT_EQ (raw (ParamID::driftRange), 80.0f);
    EXPECT_FLOAT_EQ (raw (ParamID::feedback), 70.0f);
    EXPECT_FLOAT_EQ (raw (ParamID::delayTime), 500.0f) << "group 1 is not locked";
    EXPECT_FLOAT_EQ (raw (ParamID::harmKey), 9.0f);
    EXPECT_FLOAT_EQ (raw (ParamID::bypass), 1.0f);
    EXPECT_TRUE (processor.harmScaleToggles[1]);
    EXPECT_EQ (processor.resonatorKeySignature, -1);
}

TEST_F (PresetManagerTest, LoadRefusesWhatIsNotAPluginStateAndChangesNothing)
{
    // Four kinds of refusal follow: well-formed XML with another root tag, text that isn't XML, a
    // folder bearing a preset's file name, and no file at all.
    writePreset ("User Presets", "Engine Preset", "<DelayPreset delayTime=\"5\"><PARAM id=\"mix\" value=\"1\"/></DelayPreset>");
    writePreset ("User Presets", "Garbage", "this is not xml");
    root.getChildFile ("User Presets/Folder.qnpreset").createDirectory();

    setPlain (ParamID::mix, 33.0f);
    // The whole state is compared, not just the mix value, so a load that fails halfway and leaves
    // part of its work behind is caught too.
    const auto before = StateBlobs::save (processor);
    editor_harness::dispatchPendingMessages();
    HostChangeLog host (processor);
    for (const auto* name : { "Engine Preset", "Garbage", "Folder", "Missing" })
    {
        EXPECT_FALSE (manager.loadPreset ("User Presets", name)) << name;
        EXPECT_EQ (StateBlobs::save (processor), before) << name;
        EXPECT_EQ (manager.currentName.get(), "Default");
    }

    editor_harness::dispatchPendingMessages();
    EXPECT_EQ (host.stateChanges.load(), 0) << "nothing changed";

    // The host can still restore what it saved after the refused loads.
    QuarnelleAudioProcessor other;
    StateBlobs::restore (other, before);
    EXPECT_FLOAT_EQ (other.apvts.getRawParameterValue (ParamID::mix)->load(), 33.0f);
}

TEST_F (PresetManagerTest, RescanListsFactoryFoldersThenUserThenPacks)
{
    const juce::String text = "<PARAMETERS/>";
    for (const auto* n : { "beta", "Alpha", "gamma" })
        writePreset ("Quarnelle Presets/Echo", n, text);
    writePreset ("Quarnelle Presets/Bass", "Low", text);
    writePreset ("User Presets", "Mine", text);
    writePreset ("My Pack", "Packed", text);
    // Folders named like an engine stage are left out in any letter case, as are a second spelling
    // of the user folder, nested folders and loose files in the root. The second spelling is a
    // folder of its own only where the file system tells case apart.
    writePreset ("Delay", "Engine", text);
    writePreset ("chop", "Engine", text);
    writePreset ("user presets", "Twice", text);
    writePreset ("User Presets/Nested", "Deep", text);
    root.getChildFile ("Loose.qnpreset").replaceWithText (text);

    // Factory folders follow the tag lists, so Echo comes before Bass although B sorts first.
    // Inside a folder the names are sorted without regard to case, which puts Alpha before beta.
    auto expected = juce::StringArray { "Quarnelle Presets/Echo|Alpha", "Quarnelle Presets/Echo|beta",
                                        "Quarnelle Presets/Echo|gamma", "Quarnelle Presets/Bass|Low",
                                        "User Presets|Mine", "My Pack|Packed" };
    EXPECT_EQ (listed(), expected);
}

TEST_F (PresetManagerTest, PreviousAndNextWrapAndStartFromTheEnds)
{
    // With an empty list there is nowhere to step, so both calls report failure instead of
    // wrapping.
    EXPECT_FALSE (manager.loadNext());
    EXPECT_FALSE (manager.loadPrevious());

    for (const auto* n : { "A", "B", "C" })
        savedPreset ("User Presets", n);

    // A name that isn't in the list stands for having no current entry. Stepping back then begins
    // at the last preset and stepping forward at the first.
    manager.currentName = "Nothing";
    ASSERT_TRUE (manager.loadPrevious());
    EXPECT_EQ (manager.currentName.get(), "C") << "with no current entry the step back loads the last";
    ASSERT_TRUE (manager.loadNext());
    EXPECT_EQ (manager.currentName.get(), "A");
    ASSERT_TRUE (manager.loadPrevious());
    EXPECT_EQ (manager.currentName.get(), "C");

    manager.currentName = "Nothing";
    ASSERT_TRUE (manager.loadNext());
    EXPECT_EQ (manager.currentName.get(), "A");
}

TEST_F (PresetManagerTest, PreviousAndNextStepOverPresetsThatFailToLoad)
{
    savedPreset ("User Presets", "A Good");
    writePreset ("User Presets", "B Broken", "<PARAMETERS><PARAM id=");
    writePreset ("User Presets", "C Foreign", "<DelayPreset delayTime=\"5\"/>");
    // The padding alone is as long as the size limit, so the tags push the file over it. Its XML
    // is otherwise a plain state, which leaves size as the reason to refuse it.
    writePreset ("User Presets", "D Oversized",
                 "<PARAMETERS>" + juce::String::repeatedString (" ", (int) PresetFile::maxFileBytes) + "</PARAMETERS>");
    savedPreset ("User Presets", "E Good");

    struct Step
    {
        const char* from;
        bool forward;
        const char* lands;
    };
    // From "A Good" a step forward passes B, C and D and lands on E. From "E Good" it wraps
    // straight to A. Starting on a broken entry works as well: from C forward, D is passed and E
    // loads.
    const Step steps[] {
        { "A Good", true, "E Good" },    { "E Good", false, "A Good" }, { "E Good", true, "A Good" },
        { "A Good", false, "E Good" },   { "C Foreign", true, "E Good" }, { "C Foreign", false, "A Good" },
        { "Nothing", false, "E Good" },
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE (juce::String (step.from) + (step.forward ? " next" : " previous"));
        // Setting the name is enough to place the start, even on a preset that can't be loaded,
        // because the step finds its position by name.
        manager.currentName = step.from;
        EXPECT_TRUE (step.forward ? manager.loadNext() : manager.loadPrevious());
        EXPECT_EQ (manager.currentName.get(), juce::String (step.lands));
    }

    // With nothing loadable the buttons fail after one round and change nothing.
    for (const auto* good : { "A Good", "E Good" })
        ASSERT_TRUE (manager.getPresetFile ("User Presets", good).deleteFile());
    // Each remaining candidate fails now. The search has to stop after one turn round the list
    // instead of circling for good, and the current name must not move to an entry it merely
    // tried.
    manager.currentName = "C Foreign";
    const auto before = StateBlobs::save (processor);
    EXPECT_FALSE (manager.loadNext());
    EXPECT_FALSE (manager.loadPrevious());
    EXPECT_EQ (manager.currentName.get(), "C Foreign");
    EXPECT_EQ (StateBlobs::save (processor), before);
}

TEST_F (PresetManagerTest, FavouritesPersistInTheFileAndSurviveOverwrites)
{
    const auto file = savedPreset ("User Presets", "Fav");
    EXPECT_FALSE (manager.isFavourite ("User Presets", "Fav"));
    ASSERT_TRUE (manager.toggleFavourite ("User Presets", "Fav"));
    EXPECT_TRUE (manager.isFavourite ("User Presets", "Fav")) << "without a rescan";

    // A second manager has no memory of the toggle, so a true answer here can only come from the
    // file.
    PresetManager fresh (processor.apvts);
    EXPECT_TRUE (fresh.isFavourite ("User Presets", "Fav"));
    EXPECT_FALSE (fresh.isFavourite ("user presets", "Fav")) << "keys keep letter case";

    // An overwrite builds the file anew from the processor, which knows nothing of favourites, so
    // the mark has to be carried over from the old file. The quick save below must do the same
    // although it writes no other metadata.
    ASSERT_TRUE (manager.savePreset ("User Presets", "Fav", "me", "again"));
    EXPECT_EQ (PresetFile::read (file)->getStringAttribute ("presetFavorite"), "1");
    ASSERT_TRUE (manager.quickSavePreset ("User Presets", "Fav"));
    EXPECT_EQ (PresetFile::read (file)->getStringAttribute ("presetFavorite"), "1");
}

TEST_F (PresetManagerTest, QuickSaveWritesNoMetadataAndAnInfoUpdateAddsIt)
{
    ASSERT_TRUE (manager.quickSavePreset ("User Presets", "Quick"));
    auto info = manager.getPresetInfo ("User Presets", "Quick");
    EXPECT_TRUE (info.author.isEmpty());
    EXPECT_EQ (info.dateMs, 0);

    // Taken before the update so that the stored date can be compared with a lower bound; an exact
    // time can't be predicted.
    const auto start = juce::Time::currentTimeMillis();
    ASSERT_TRUE (manager.updatePresetInfo ("User Presets", "Quick", "Quick", "Ann", "Notes"));
    const auto xml = PresetFile::read (manager.getPresetFile ("User Presets", "Quick"));
    EXPECT_EQ (xml->getStringAttribute ("presetAuthor"), "Ann");
    EXPECT_TRUE (xml->hasAttribute ("presetPack"));
    info = manager.getPresetInfo ("User Presets", "Quick");
    EXPECT_GE (info.dateMs, start);
    // The edited preset is the current one, so the author shown for it must follow the file
    // without another load.
    EXPECT_EQ (manager.currentAuthor.get(), "Ann");
}

TEST_F (PresetManagerTest, RenameMovesTheFileAndFollowsTheCurrentPreset)
{
    savedPreset ("User Presets", "Old");
    ASSERT_TRUE (manager.updatePresetInfo ("User Presets", "Old", "New", "me", "d"));
    EXPECT_FALSE (manager.getPresetFile ("User Presets", "Old").exists());
    // The name is stored inside the file as well as in its file name, and a rename has to change
    // both.
    EXPECT_EQ (PresetFile::read (manager.getPresetFile ("User Presets", "New"))->getStringAttribute ("presetName"), "New");
    EXPECT_EQ (manager.currentName.get(), "New");
    EXPECT_EQ (listed(), juce::StringArray { "User Presets|New" });
}

TEST_F (PresetManagerTest, RenameNeverOverwritesAnotherPreset)
{
    const auto keep = savedPreset ("User Presets", "Keep");
    const auto other = savedPreset ("User Presets", "Other");
    // The snapshot covers both files, so a refused rename may not even write the new author or
    // description into the source file.
    const auto before = PresetFolders::snapshot (root);

    EXPECT_FALSE (manager.updatePresetInfo ("User Presets", "Other", "Keep", "me", "d"));
    EXPECT_EQ (PresetFolders::snapshot (root), before);
    EXPECT_EQ (manager.currentName.get(), "Other");
    (void) keep;
    (void) other;
}

TEST_F (PresetManagerTest, ACaseOnlyRenameWorksOnACaseSensitiveFileSystem)
{
    savedPreset ("User Presets", "Lead");
    ASSERT_TRUE (manager.updatePresetInfo ("User Presets", "Lead", "lead", "me", "d"));
    // Old and new name differ only in case, so a rename that wrote the new file and left the old
    // one would list two presets here.
    EXPECT_EQ (manager.getPresetNamesInFolder ("User Presets"), juce::StringArray { "lead" });
    EXPECT_EQ (manager.currentName.get(), "lead");
}

// A name longer than the cap, from before there was one: its file fits in 255 bytes but the temporary
// twin of a write beside it would not. It still lists and loads; a save under its name lands under the
// cut name beside it, and a rename moves it.
TEST_F (PresetManagerTest, ANameFromBeforeTheByteCapStillLoadsAndASaveUnderItLandsBesideIt)
{
    // This letter takes two bytes in UTF-8. 120 of them make 240 bytes, and the nine of
    // ".qnpreset" bring the file name to 249, just inside 255. The cut name has 110 letters, or
    // 220 bytes.
    const auto e = juce::String::charToString ((juce::juce_wchar) 0xe9);
    const auto longName = juce::String::repeatedString (e, 120);
    const auto cutName = juce::String::repeatedString (e, 110);
    const auto old = manager.getPresetFile ("User Presets", longName);
    // Such a file can't be made by saving, since a save cuts the name, so a normal preset is moved
    // into place.
    ASSERT_TRUE (savedPreset ("User Presets", "Seed").moveFileTo (old));
    const auto oldText = old.loadFileAsString();

    EXPECT_EQ (listed(), juce::StringArray { "User Presets|" + longName });
    ASSERT_TRUE (manager.loadPreset ("User Presets", longName));
    EXPECT_EQ (manager.currentName.get(), longName);

    ASSERT_TRUE (manager.quickSavePreset ("User Presets", longName));
    EXPECT_EQ (manager.currentName.get(), cutName);
    // The cut name is a prefix of the long one and so sorts before it. Both are listed because the
    // save made a new file and left the old one as it was.
    EXPECT_EQ (listed(), juce::StringArray ("User Presets|" + cutName, "User Presets|" + longName));
    EXPECT_EQ (old.loadFileAsString(), oldText);

    ASSERT_TRUE (manager.updatePresetInfo ("User Presets", longName, "Moved", "me", "d"));
    EXPECT_EQ (listed(), juce::StringArray ("User Presets|Moved", "User Presets|" + cutName));
}

TEST_F (PresetManagerTest, FailedWritesReportFailureAndKeepTheOldState)
{
    // A folder with a file inside stands where the preset file must go: every write of this name fails.
    const juce::String unwritable ("Blocked");
    const auto blocked = root.getChildFile ("User Presets/Blocked.qnpreset");
    ASSERT_TRUE (blocked.createDirectory());
    // The file inside matters: an empty folder could simply be deleted to make room, and the write
    // would then succeed.
    ASSERT_TRUE (blocked.getChildFile ("inside").replaceWithText ("in the way"));

    const auto old = savedPreset ("User Presets", "Old");
    const auto oldText = old.loadFileAsString();
    const auto before = PresetFolders::snapshot (root);

    // The source must survive a rename whose target can't be written, so it may not be removed or
    // rewritten before the new file is in place.
    EXPECT_FALSE (manager.updatePresetInfo ("User Presets", "Old", unwritable, "x", "y"));
    EXPECT_FALSE (manager.savePreset ("User Presets", unwritable, "x", "y"));
    EXPECT_FALSE (manager.quickSavePreset ("User Presets", unwritable));
    EXPECT_EQ (PresetFolders::snapshot (root), before);
    EXPECT_EQ (old.loadFileAsString(), oldText);
    EXPECT_EQ (manager.currentName.get(), "Old");
    // The author is still the one from the good save, not the "x" of the failed calls, so the
    // current preset's details change after a write succeeds and not before.
    EXPECT_EQ (manager.currentAuthor.get(), "me");
}

TEST_F (PresetManagerTest, NamesAndFoldersNeverReachOutsideThePresetRoot)
{
    // Two levels above the root, so paths that climb out of it still end inside the test's own
    // area, where a snapshot can see the damage.
    const auto home = root.getParentDirectory().getParentDirectory();
    const auto outside = home.getChildFile ("victim.qnpreset");
    savedPreset ("User Presets", "Valid");
    // The file outside holds a valid preset. Had it been rubbish, the refusals below could come
    // from its content and would prove nothing about the path.
    outside.replaceWithText (manager.getPresetFile ("User Presets", "Valid").loadFileAsString());
    const auto homeBefore = PresetFolders::snapshot (home);

    // The climbing attempts are counted to hit that file: "../.." goes from the root to this
    // folder, and a name below "User Presets" needs three steps. The same is tried with
    // backslashes, an absolute path, a lone dot and empty parts.
    const std::pair<const char*, const char*> attempts[] {
        { "../..", "victim" }, { "User Presets", "../../../victim" }, { "User Presets/../../..", "victim" },
        { "/tmp", "victim" }, { "..\\..", "victim" }, { "User Presets", "..\\..\\..\\victim" }, { "", "victim" },
        { "User Presets", "" }, { "User Presets", ".." }, { ".", "victim" },
    };
    for (const auto& [folder, name] : attempts)
    {
        SCOPED_TRACE (juce::String (folder) + " | " + name);
        EXPECT_FALSE (manager.loadPreset (folder, name));
        EXPECT_FALSE (manager.deletePreset (folder, name));
        EXPECT_FALSE (manager.toggleFavourite (folder, name));
        EXPECT_FALSE (manager.updatePresetInfo (folder, name, "Renamed", "a", "b"));
        // The result of a save is ignored on purpose, because it may succeed under a name that
        // stays inside the root. What counts is where files end up, which the loops below check.
        manager.savePreset (folder, name, "a", "b");
        manager.quickSavePreset (folder, name);
    }

    manager.updatePresetInfo ("User Presets", "Valid", "../../../victim", "a", "b");
    // Two passes are needed. This one finds files that are new or altered outside the root, and
    // the next finds files that have vanished from there.
    for (const auto& [path, data] : PresetFolders::snapshot (home))
    {
        const bool unchanged = homeBefore.count (path) == 1 && homeBefore.at (path) == data;
        EXPECT_TRUE (unchanged || home.getChildFile (path).isAChildOf (root)) << path;
    }
    for (const auto& [path, data] : homeBefore)
        EXPECT_TRUE (home.getChildFile (path).existsAsFile() || home.getChildFile (path).isAChildOf (root)) << path;
    EXPECT_TRUE (outside.existsAsFile());
}

TEST_F (PresetManagerTest, QueriesCreateNoFolders)
{
    const auto folder = "Not There/Deeper";
    manager.getPresetFile (folder, "X");
    manager.isFavourite (folder, "X");
    manager.getPresetInfo (folder, "X");
    manager.getPresetBypassFlags (folder, "X");
    manager.getPresetEngineOrder (folder, "X");
    manager.getPresetNamesInFolder (folder);
    // From here on the calls would change something if the preset existed. They must fail on the
    // missing file before making a folder for it.
    manager.loadPreset (folder, "X");
    manager.deletePreset (folder, "X");
    manager.toggleFavourite (folder, "X");
    manager.updatePresetInfo (folder, "X", "Y", "", "");
    EXPECT_FALSE (root.getChildFile ("Not There").exists());

    // A save is the call that may create folders, including several levels at once.
    ASSERT_TRUE (manager.savePreset (folder, "X", "", ""));
    EXPECT_TRUE (root.getChildFile ("Not There/Deeper/X.qnpreset").existsAsFile());
}

// A slip can be undone from the desktop's trash; with none to be had the file is erased and the
// caller is told so.
TEST_F (PresetManagerTest, DeleteMovesOnlyThePresetToTheTrashOrErasesItAndRescans)
{
    for (const bool withTrash : { true, false })
    {
        const auto gone = savedPreset ("User Presets", "Gone");
        savedPreset ("User Presets", "Stays");
        // Built after the saves and before the delete, and it lasts for one round, so the second
        // round runs without the trash of the first.
        const DesktopTrash trash (withTrash);

        const auto removal = manager.deletePreset ("User Presets", "Gone");
        EXPECT_TRUE (removal) << withTrash;
        EXPECT_EQ (removal.erasedForGood(), ! withTrash);
        EXPECT_FALSE (gone.exists()) << withTrash;
        EXPECT_EQ (trash.holds (gone), withTrash);
        EXPECT_FALSE (manager.deletePreset ("User Presets", "Gone")) << withTrash;
        // Read before listed() rescans, so a count of one shows that the delete refreshed the list
        // itself.
        EXPECT_EQ (manager.entries.size(), 1u) << "rescanned";
        EXPECT_EQ (listed(), juce::StringArray { "User Presets|Stays" });
    }
}

TEST_F (PresetManagerTest, EngineFlagsAndOrderAreReadWithoutLoading)
{
    writePreset ("User Presets", "Flags",
                 "<PARAMETERS engineOrder=\"3,4,1,0,2\"><PARAM id=\"bypassTexture\" value=\"0.6\"/>"
                 "<param id=\"bypassDelay\" value=\"0.5\"/><PARAM id=\"bypassHarmonic\" value=\"1\"/></PARAMETERS>");
    // A flag is true when the engine runs. Texture at 0.6 and harmonic at 1 read as bypassed,
    // while delay, with its lower-case tag and 0.5, reads as running.
    const auto flags = manager.getPresetBypassFlags ("User Presets", "Flags");
    EXPECT_TRUE (flags.delay);
    EXPECT_TRUE (flags.diffusion);
    EXPECT_FALSE (flags.texture);
    EXPECT_FALSE (flags.harmonic);
    EXPECT_TRUE (flags.mood) << "a missing bypass counts as running";

    // A missing file is treated differently from a missing entry: nothing counts as running here.
    const auto missing = manager.getPresetBypassFlags ("User Presets", "Missing");
    EXPECT_FALSE (missing.delay || missing.diffusion || missing.texture || missing.harmonic || missing.mood);

    EXPECT_EQ (manager.getPresetEngineOrder ("User Presets", "Flags"), (std::array<int, 5> { 3, 4, 1, 0, 2 }));
    // Each of these fails to be an order of 0 to 4: too few numbers, a repeated 3, a 5 out of
    // range, a sixth entry, nothing, and letters. The answer is then the default order and never a
    // partly read one.
    for (const auto* order : { "3,4,1,0", "3,3,1,0,2", "0,1,2,3,5", "0,1,2,3,4,4", "", "a,b,c,d,e" })
    {
        writePreset ("User Presets", "Order", "<PARAMETERS engineOrder=\"" + juce::String (order) + "\"/>");
        EXPECT_EQ (manager.getPresetEngineOrder ("User Presets", "Order"), (std::array<int, 5> { 0, 1, 2, 3, 4 })) << order;
    }
}

TEST_F (PresetManagerTest, CachedAnswersLastUntilTheNextRescan)
{
    const auto file = writePreset ("User Presets", "Cached", "<PARAMETERS presetAuthor=\"Ann\" presetDate=\"1000\"/>");
    EXPECT_EQ (manager.getPresetInfo ("User Presets", "Cached").author, "Ann");
    // Changed behind the manager's back, so the answer already given for this preset stays in
    // force until the rescan drops it. Bob's file has no date, so the old 1000 must go as well.
    file.replaceWithText ("<PARAMETERS presetAuthor=\"Bob\"/>");
    EXPECT_EQ (manager.getPresetInfo ("User Presets", "Cached").author, "Ann");
    manager.rescan();
    EXPECT_EQ (manager.getPresetInfo ("User Presets", "Cached").author, "Bob");
    EXPECT_EQ (manager.getPresetInfo ("User Presets", "Cached").dateMs, 0);
}

TEST_F (PresetManagerTest, AFavouriteToggleRewritesAnLfFileInTheSavedFormatKeepingEverythingElse)
{
    const auto file = writePreset ("Quarnelle Presets/Echo", "Factory",
                                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PARAMETERS engineOrder=\"0,1,2,3,4\" "
                                   "presetFavorite=\"0\" presetAuthor=\"Quarnelle\">\n  <PARAM id=\"mix\" value=\"20.0\"/>\n"
                                   "  <PARAM id=\"texSwellByp\" value=\"1.0\"/>\n</PARAMETERS>\n");
    ASSERT_TRUE (manager.toggleFavourite ("Quarnelle Presets/Echo", "Factory"));

    const auto text = file.loadFileAsString();
    EXPECT_TRUE (text.contains ("\r\n"));
    // With the CRLF pairs removed, a line feed that is left would be a bare one from the old text,
    // so this catches a file with mixed line ends.
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n'));
    const auto xml = PresetFile::read (file);
    EXPECT_EQ (xml->getStringAttribute ("presetFavorite"), "1");
    EXPECT_EQ (xml->getStringAttribute ("presetAuthor"), "Quarnelle");
    EXPECT_EQ (xml->getStringAttribute ("engineOrder"), "0,1,2,3,4");
    EXPECT_EQ (xml->getNumChildElements(), 2);

    ASSERT_TRUE (manager.toggleFavourite ("Quarnelle Presets/Echo", "Factory"));
    EXPECT_FALSE (manager.isFavourite ("Quarnelle Presets/Echo", "Factory"));
}

TEST_F (PresetManagerTest, ARestoredSessionCannotPointThePresetManagerOutsideTheRoot)
{
    const auto home = root.getParentDirectory().getParentDirectory();
    auto xml = StateBlobs::saveXml (processor);
    xml->setAttribute (StateAttr::masterPresetFolder, "../../..");
    xml->setAttribute (StateAttr::masterPresetName, "../victim");
    StateBlobs::restoreXml (processor, *xml);
    const auto before = PresetFolders::snapshot (home);

    // The manager takes its current folder and name from the restored session, and the calls below
    // pass them on just as a save or delete of the current preset would.
    manager.quickSavePreset (manager.currentFolder, manager.currentName);
    manager.savePreset (manager.currentFolder, manager.currentName, "a", "b");
    manager.deletePreset (manager.currentFolder, manager.currentName);
    manager.toggleFavourite (manager.currentFolder, manager.currentName);
    EXPECT_FALSE (manager.loadPreset (manager.currentFolder, manager.currentName));
    // Stricter than the path test above: the snapshot includes the root, so these calls may not
    // write there either.
    EXPECT_EQ (PresetFolders::snapshot (home), before);
}

TEST (PresetStoreFirstRun, TheFirstProcessorInstallsTheFactorySetAndLaterOnesLeaveItAlone)
{
    // With false the root is left in the state that makes a new processor install the factory
    // presets. The fixture can't serve here, since its own processor would already exist.
    const auto root = PresetFolders::resetRoot (false);
    {
        QuarnelleAudioProcessor first;
    }
    int installed = 0;
    for (const auto& entry : juce::RangedDirectoryIterator (root.getChildFile ("Quarnelle Presets"), true, "*.qnpreset"))
        installed += entry.isDirectory() ? 0 : 1;
    EXPECT_EQ (installed, 300);
    EXPECT_EQ (root.getChildFile (".factoryVersion").loadFileAsString().trim(), "3");

    const auto before = PresetFolders::snapshot (root);
    QuarnelleAudioProcessor second;
    // The second processor finds the version mark and must neither rewrite nor add a file,
    // otherwise a user's edits to factory presets would be lost on each start.
    EXPECT_EQ (PresetFolders::snapshot (root), before);

    second.presetManager.rescan();
    // Matches the number of files counted on disk, so no installed preset sits in a folder that
    // the scan skips.
    ASSERT_EQ (second.presetManager.entries.size(), 300u);
    EXPECT_EQ (second.presetManager.entries.front().folder, "Quarnelle Presets/Echo") << "scan order starts with Echo";
    EXPECT_TRUE (second.presetManager.loadPreset ("Quarnelle Presets/Ambient", "Artifact Field"));
    EXPECT_FALSE (second.getParameters().isEmpty());
    root.deleteRecursively();
}
