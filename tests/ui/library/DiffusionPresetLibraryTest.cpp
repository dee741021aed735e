/*
 * Runs the diffusion preset library against a real processor and a temporary folder of preset
 * files. A test puts files in the folder, calls reloadUserPresets to turn them into slots, then
 * loads, steps, names or deletes, and compares the slots, the current entry, the processor's
 * parameters and the files on disk. Entries 0 to 19 are factory presets and user slot n is entry
 * 20 + n. Files added or removed by hand show up in the slots only after another reload.
 */
#include "ui/library/DiffusionPresetLibrary.h"

#include "presets/PresetFileFormat.h"
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "processor/WholeSoundLanding.h"
#include "presets/DiffusionPresetFile.h"
#include "presets/DiffusionPresetMigration.h"

#include "helpers/DesktopTrash.h"
#include "helpers/HostGestureLog.h"
#include "helpers/PresetFolders.h"

#include <gtest/gtest.h>

namespace
{
// Member order matters: library is built from processor and folder, so both are declared before
// it. The destructor deletes the folder while all the members still exist.
struct DiffusionPresetLibraryFixture : ::testing::Test
{
    DiffusionPresetLibraryFixture()
    {
        // The members are already built when this body runs. Until createDirectory, folder is only
        // an unused path, since getNonexistentChildFile creates nothing.
        PresetFolders::resetRoot();
        folder.createDirectory();
        settings.setValue (DiffusionPresetMigration::caseFixFlag, true);
    }
    ~DiffusionPresetLibraryFixture() override { folder.deleteRecursively(); }

    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("diffusion", "");
    juce::PropertySet settings;
    QuarnelleAudioProcessor processor;
    DiffusionPresetLibrary library { processor, folder };

    // Normalised to 0..1, whatever the parameter's own range.
    float value (const char* id) const { return processor.apvts.getParameter (id)->getValue(); }
    // The raw value is not normalised, so for a choice parameter it is the index of the choice.
    int modeIndex() const { return (int) processor.apvts.getRawParameterValue (ParamID::diffMode)->load(); }

    // Writes only the file, not a slot. Mode 7 lies past the last choice on purpose, so that
    // loading such a file shows how an out-of-range value is handled.
    void addFile (const char* name, float decay)
    {
        DiffusionUserSlot slot;
        slot.decay = decay;
        slot.mode = 7;
        PresetFile::write (*DiffusionPresetFile::toXml (slot, name), folder.getChildFile (juce::String (name) + " [DIFFUSION].qnpreset"));
    }
};
} // namespace

TEST_F (DiffusionPresetLibraryFixture, StepsLoadFactoryAndUserPresets)
{
    addFile ("Mine", 1.5f);
    library.reloadUserPresets (settings);
    // One-based position over the total: twenty factory presets and the one file give 21.
    EXPECT_EQ (DiffusionLibrary::counterText (library.slots, library.current), "01/21");

    // Each load is one landing of the whole sound, marked as begun and as written whole.
    const int landings = WholeSoundLanding::begunOf (processor.wholeSoundLandings.load());
    // Moves from entry 0 to entry 1, the second factory preset.
    library.stepPreset (+1);
    EXPECT_EQ (WholeSoundLanding::begunOf (processor.wholeSoundLandings.load()), landings + 1);
    EXPECT_FALSE (WholeSoundLanding::isOpen (processor.wholeSoundLandings.load()));
    EXPECT_EQ (processor.diffPresetName.get(), "Wide Open");
    EXPECT_FLOAT_EQ (value (ParamID::diffSize), 1.0f);
    EXPECT_FLOAT_EQ (value (ParamID::diffFieldMix), 1.0f);
    EXPECT_EQ (modeIndex(), 0);

    library.loadPresetAtIndex (0);
    // Stepping back from the first entry wraps round to the last filled one, entry 20, which is
    // the user preset.
    library.stepPreset (-1);
    EXPECT_EQ (processor.diffPresetName.get(), "Mine");
    EXPECT_FLOAT_EQ (value (ParamID::diffDecay), 1.0f); // clamped
    EXPECT_EQ (modeIndex(), 2);                          // 7 lands on the last choice
    EXPECT_FLOAT_EQ (value (ParamID::diffFreeze), 0.0f);

    library.loadPresetAtIndex (40); // an empty slot
    EXPECT_EQ (processor.diffPresetName.get(), "Mine");
    // The three landings are the first step, the load of entry 0 and the step back. The empty slot
    // must not begin a fourth.
    EXPECT_EQ (WholeSoundLanding::begunOf (processor.wholeSoundLandings.load()), landings + 3);
    EXPECT_FALSE (WholeSoundLanding::isOpen (processor.wholeSoundLandings.load()));
}

TEST_F (DiffusionPresetLibraryFixture, AnImportRenumbersButKeepsTheCurrentPreset)
{
    addFile ("Bee", 0.5f);
    library.reloadUserPresets (settings);
    library.loadPresetAtIndex (20);
    ASSERT_EQ (library.current.userSlot, 0);

    // Ant sorts before Bee, so the reload puts it in slot 0 and pushes Bee to slot 1. The current
    // preset has to follow its name, not its slot number.
    addFile ("Ant", 0.5f);
    library.reloadUserPresets (settings);
    EXPECT_EQ (library.current.userSlot, 1);
    EXPECT_EQ (DiffusionLibrary::displayName (library.slots, library.current.entry()), "Bee");

    folder.getChildFile ("Bee [DIFFUSION].qnpreset").deleteFile();
    library.reloadUserPresets (settings);
    // With the current preset's file gone nothing is current, even though Ant now fills slot 0.
    EXPECT_EQ (library.current.entry(), -1);
}

TEST_F (DiffusionPresetLibraryFixture, NameBoxWritesFilesAndMovesTheFavourite)
{
    library.reloadUserPresets (settings);
    juce::StringArray moves;
    const auto moveFavourite = [&moves] (const char* tag, const juce::String& from, const juce::String& to) {
        moves.add (juce::String (tag) + ":" + from + ">" + to);
    };

    DiffusionNameBox::open (library.nameBox, -1);
    EXPECT_EQ (library.commitName ("Hall", {}, moveFavourite), DiffusionNameBox::Outcome::saved);
    EXPECT_TRUE (folder.getChildFile ("Hall [DIFFUSION].qnpreset").existsAsFile());
    EXPECT_EQ (processor.diffPresetName.get(), "Default"); // a save names nothing

    DiffusionNameBox::open (library.nameBox, 0);
    EXPECT_EQ (library.commitName ("Big Hall", {}, moveFavourite), DiffusionNameBox::Outcome::renamed);
    // One entry in the list also proves that the save before it moved no favourite.
    EXPECT_EQ (moves, juce::StringArray ({ "DIFFUSION:Hall>Big Hall" }));
    EXPECT_FALSE (folder.getChildFile ("Hall [DIFFUSION].qnpreset").exists());
    EXPECT_TRUE (folder.getChildFile ("Big Hall [DIFFUSION].qnpreset").existsAsFile());

    // Into a trash: nothing to tell of.
    DesktopTrash trash;
    library.deleteUserSlot (0, true);
    EXPECT_EQ (library.current.entry(), -1);
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 0);
    EXPECT_TRUE (library.problemTip().first.isEmpty());
}

TEST_F (DiffusionPresetLibraryFixture, AFailedWriteShowsATipAndKeepsTheOldFile)
{
    addFile ("Old", 0.5f);
    library.reloadUserPresets (settings);
    // Creating a child makes a folder with the very name the preset file needs, so writing New
    // fails on any platform without touching access rights.
    folder.getChildFile ("New [DIFFUSION].qnpreset").getChildFile ("blocker").create();

    // Renamed or saved as, the list keeps what the folder holds, the box stays on the name, and
    // no favourite moves to a name that has no file.
    for (const int slot : { 0, -1 })
    {
        SCOPED_TRACE (slot);
        // Copied before the commit, to compare with what the library holds after the failure.
        const auto current = library.current;
        juce::StringArray moves;
        DiffusionNameBox::open (library.nameBox, slot);
        EXPECT_EQ (library.commitName ("New", {}, [&moves] (const char*, const juce::String& from, const juce::String& to)
                                       { moves.add (from + ">" + to); }),
                   DiffusionNameBox::Outcome::failed);
        EXPECT_EQ (library.problemTip().first, "PRESET NOT SAVED");
        EXPECT_TRUE (folder.getChildFile ("Old [DIFFUSION].qnpreset").existsAsFile());
        EXPECT_TRUE (library.nameBox.open);
        EXPECT_EQ (library.nameBox.renameSlot, slot);
        EXPECT_TRUE (library.slots[0].filled);
        EXPECT_EQ (library.slots[0].name, "Old");
        EXPECT_FALSE (library.slots[1].filled);
        EXPECT_EQ (library.current.entry(), current.entry());
        EXPECT_TRUE (moves.isEmpty());
        DiffusionNameBox::close (library.nameBox);
    }
}

// A host recording touch or latch automation sees a whole preset arrive, each parameter a gesture.
TEST_F (DiffusionPresetLibraryFixture, EveryParameterALoadWritesIsAGestureOfItsOwn)
{
    addFile ("Mine", 0.8f);
    library.reloadUserPresets (settings);
    // Two factory entries and the user preset in slot 0, so both kinds of load are covered.
    for (const int entry : { 1, 14, 20 })
    {
        // Made anew for each entry, so the log holds the writes of one load only.
        HostGestureLogs host (processor);
        library.loadPresetAtIndex (entry);
        // Without this count, a load that wrote nothing would pass the next check.
        EXPECT_GT (host.written(), 10) << entry;
        EXPECT_EQ (host.notOneGestureEach(), "") << entry;
    }
}
