/*
 * Checks what saving, overwriting and renaming a user preset report back, and what they leave on
 * disk and in the manager. Each test gets a freshly reset preset root and its own processor, whose
 * PresetManager is passed to the functions under test. A typed name is cleaned first; the result
 * carries that cleaned name beside an Outcome, and the tests then compare the folder or the
 * manager's current preset with it.
 */
#include "helpers/PresetFolders.h"
#include "presets/PresetFileFormat.h"
#include "presets/PresetManager.h"
#include "presets/UserPresetWrites.h"
#include "processor/QuarnelleAudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
using user_preset_writes::Outcome;

// Member order matters: the root is reset before the processor is built, and manager refers into
// the processor, so it has to come after it.
class UserPresetWritesTest : public ::testing::Test
{
protected:
    juce::File root = PresetFolders::resetRoot();
    juce::File user = root.getChildFile ("User Presets");
    QuarnelleAudioProcessor processor;
    PresetManager& manager = processor.presetManager;

    void TearDown() override { root.deleteRecursively(); }

    juce::String authorOf (const juce::String& name)
    {
        const auto xml = PresetFile::read (user.getChildFile (name + ".qnpreset"));
        return xml != nullptr ? xml->getStringAttribute ("presetAuthor") : "<none>";
    }
};
} // namespace

TEST_F (UserPresetWritesTest, SaveAsWritesUnderTheCleanedNameAndMakesItCurrent)
{
    const std::pair<const char*, const char*> cases[] {
        { "Night Bus", "Night Bus" },
        { "  Pad  ", "Pad" },
        { "a/b\\c", "abc" },
        { "..", "" },
        { " \t\n", "" },
    };
    for (const auto& [typed, stored] : cases)
    {
        const auto result = user_preset_writes::saveAs (manager, typed);
        EXPECT_EQ (result.name, stored) << typed;
        EXPECT_EQ (user_preset_writes::cleanName (typed), stored) << typed;
        if (juce::String (stored).isEmpty())
        {
            EXPECT_EQ (result.outcome, Outcome::emptyName) << typed;
            continue;
        }
        EXPECT_EQ (result.outcome, Outcome::written) << typed;
        EXPECT_TRUE (user_preset_writes::exists (manager, stored)) << typed;
        EXPECT_EQ (manager.currentName.get(), stored);
        EXPECT_EQ (manager.currentFolder.get(), "User Presets");
    }
    // Night Bus, Pad and abc. The search goes into subfolders and counts them, so a slash taken as
    // a path, or anything written for the two empty names, would raise the number.
    EXPECT_EQ (user.findChildFiles (juce::File::findFilesAndDirectories, true).size(), 3);
}

TEST_F (UserPresetWritesTest, AWriteThatCannotLandSaysSoAndLeavesTheCurrentPreset)
{
    // "User Presets" is a file, so nothing can be written below it.
    root.getChildFile ("User Presets").replaceWithText ("in the way");
    manager.currentFolder = "User Presets";
    manager.currentName = "Lead";

    EXPECT_EQ (user_preset_writes::saveAs (manager, "Other").outcome, Outcome::failed);
    EXPECT_EQ (user_preset_writes::overwriteCurrent (manager).outcome, Outcome::failed);
    EXPECT_EQ (manager.currentName.get(), "Lead");

    manager.currentFolder = "Quarnelle Presets/Echo";
    EXPECT_EQ (user_preset_writes::overwriteCurrent (manager).outcome, Outcome::missing) << "only a user preset is overwritten";
    manager.currentFolder = "User Presets";
    manager.currentName = "";
    EXPECT_EQ (user_preset_writes::overwriteCurrent (manager).outcome, Outcome::missing);
}

TEST_F (UserPresetWritesTest, RenameKeepsDetailsRefusesATakenNameAndRenamesACaseChangeInPlace)
{
    ASSERT_TRUE (manager.savePreset ("User Presets", "pad", "Ann", "soft"));
    ASSERT_TRUE (manager.savePreset ("User Presets", "Lead", "Bo", "bright"));

    struct Case
    {
        const char* from;
        const char* typed;
        Outcome outcome;
        const char* name;
    };
    // The rows build on one another: the fifth turns pad into Pad, and the sixth starts from Pad.
    // A change of case alone must not count as a taken name, even where the filesystem sees both
    // spellings as one file.
    const Case cases[] {
        { "pad", "  ", Outcome::emptyName, "" },
        { "pad", " pad ", Outcome::unchanged, "pad" },
        { "pad", "Lead", Outcome::nameTaken, "Lead" },
        { "gone", "New", Outcome::missing, "New" },
        { "pad", "Pad", Outcome::written, "Pad" },
        { "Pad", "Soft/Pad", Outcome::written, "SoftPad" },
    };
    for (const auto& c : cases)
    {
        const auto result = user_preset_writes::rename (manager, c.from, c.typed);
        EXPECT_EQ (result.outcome, c.outcome) << c.from << " -> " << c.typed;
        EXPECT_EQ (result.name, c.name) << c.from << " -> " << c.typed;
    }

    EXPECT_EQ (manager.getPresetNamesInFolder ("User Presets"), (juce::StringArray { "Lead", "SoftPad" }));
    EXPECT_EQ (authorOf ("SoftPad"), "Ann");
    EXPECT_EQ (authorOf ("Lead"), "Bo") << "the taken name's preset is untouched";
}

TEST_F (UserPresetWritesTest, ARenameTheManagerRefusesIsAFailure)
{
    user.createDirectory();
    // Exists but has another root element, so the outcome is failed, not missing, and the file has
    // to survive.
    user.getChildFile ("Odd.qnpreset").replaceWithText ("<SomethingElse/>");
    EXPECT_EQ (user_preset_writes::rename (manager, "Odd", "Even").outcome, Outcome::failed);
    EXPECT_TRUE (user.getChildFile ("Odd.qnpreset").existsAsFile());
}
