// The browser's pack menu results: rename, show in folder and delete, with what the user is told.
#include "helpers/EditorHarness.h"
#include "helpers/PresetFolders.h"
#include "helpers/RecordingPlatformServices.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/browser/PresetBrowser.h"

#include <gtest/gtest.h>

namespace
{
// One choice dialog the browser asked for, kept instead of shown. A test calls answer with the
// index of a button in buttons.
struct Asked
{
    juce::String title, message;
    juce::StringArray buttons;
    std::function<void (int)> answer;
};

// Fixture with a single pack, Night, whose menu results are passed straight to the browser. Each
// dialog is added to asked, so a test can check what the user was told and answer when it likes,
// or show by the count that nothing was said.
class PresetBrowserPackActionsTest : public ::testing::Test
{
protected:
    juce::File root = PresetFolders::resetRoot();
    QuarnelleAudioProcessor processor;
    PresetBrowser browser { &processor };
    std::vector<Asked> asked;
    int changes = 0;

    PresetBrowserPackActionsTest()
    {
        // A plain file in the preset root, whose name a pack cannot take; the refused rename uses
        // it.
        root.getChildFile ("settings.xml").replaceWithText ("<settings/>");
        writePreset ("Night", "Pad");
        writePreset ("Night", "Lead");
        // A preset one level down, so that the delete question has a folder and a third preset to
        // count.
        writePreset ("Night/Extra", "Deep");
        browser.setBounds (0, 0, 900, 750);
        browser.requestChoiceDialog = [this] (const juce::String& title, const juce::String& message,
                                              const juce::StringArray& buttons, std::function<void (int)> done)
        { asked.push_back ({ title, message, buttons, std::move (done) }); };
        browser.onPresetChanged = [this] { ++changes; };
        browser.rebuildFolderList();
        browser.resized();
    }
    void TearDown() override { root.deleteRecursively(); }

    // An empty PARAMETERS element is enough here, since these tests deal with files and folders
    // and not with what a preset contains.
    void writePreset (const juce::String& folder, const juce::String& name)
    {
        root.getChildFile (folder).createDirectory();
        root.getChildFile (folder).getChildFile (name + ".qnpreset").replaceWithText ("<PARAMETERS/>");
    }

    // Keeps the entries of kind folder and drops the factory ones by their path prefix, which
    // leaves the packs in sidebar order.
    juce::StringArray packs() const
    {
        juce::StringArray labels;
        for (const auto& entry : browser.sidebarEntries)
            if (entry.kind == PresetFolderItem::folder && ! entry.folderPath.startsWith ("Quarnelle Presets/"))
                labels.add (entry.label);
        return labels;
    }
};
} // namespace

TEST_F (PresetBrowserPackActionsTest, ARefusedOrFailedRenameIsReportedAndLeavesThePack)
{
    juce::String typedTitle, typedName;
    // This form answers at once, from inside the request, with a name already taken in the root.
    browser.requestEditForm = [&] (const juce::String& title, const juce::String& name, const juce::String& author,
                                   const juce::String& description, PresetBrowser::FormCallback done)
    {
        typedTitle = title;
        typedName = name;
        EXPECT_TRUE (author.isEmpty() && description.isEmpty());
        done ("settings.xml", "ignored", "ignored");
    };
    // Taken before the rename, so the comparison below shows that a refused rename changed nothing
    // on disk.
    const auto before = PresetFolders::snapshot (root);
    browser.handlePackMenuResult ("Night", PresetBrowser::packRename);

    EXPECT_EQ (typedTitle, "Rename Pack");
    EXPECT_EQ (typedName, "Night");
    // asked is a std::vector, where reading past the end is undefined, so the count is asserted
    // before entry 0 is used.
    ASSERT_EQ (asked.size(), 1u);
    EXPECT_EQ (asked[0].title, "Pack not renamed");
    EXPECT_TRUE (asked[0].message.contains ("settings.xml"));
    EXPECT_EQ (asked[0].buttons, juce::StringArray ("OK"));
    EXPECT_EQ (PresetFolders::snapshot (root), before);
    EXPECT_EQ (changes, 0);

    browser.commitPackRename ("Night", "Night");
    EXPECT_EQ (asked.size(), 1u) << "the same name is no change and no message";
}

TEST_F (PresetBrowserPackActionsTest, ARenameShowsThePackUnderItsNewNameAndFollowsTheCurrentPreset)
{
    // The current preset lies in the pack to be renamed, so the manager's currentFolder has to
    // follow to the new name.
    processor.presetManager.currentFolder = "Night";
    processor.presetManager.currentName = "Pad";
    // Night is the one pack and packs come last in the sidebar, so the last entry is the one
    // selected.
    browser.selectedFolderIndex = browser.sidebarEntries.size() - 1;
    browser.commitPackRename ("Night", " Dawn ");

    EXPECT_TRUE (asked.empty());
    EXPECT_EQ (packs(), juce::StringArray ("Dawn"));
    // After the rename the browser is back on ALL.
    EXPECT_EQ (browser.selectedFolderIndex, 0);
    EXPECT_EQ (processor.presetManager.currentFolder.get(), "Dawn");
    EXPECT_EQ (changes, 1);
}

TEST_F (PresetBrowserPackActionsTest, DeleteAsksWithEverythingBelowAndShowInFolderRecordsThePack)
{
    RecordingPlatformServices services;
    // Declared after services, which it refers to, so it is destroyed first.
    ScopedPlatformServices installed (services);
    browser.handlePackMenuResult ("Night", PresetBrowser::packShowInFolder);
    ASSERT_EQ (services.revealed.size(), 1);
    EXPECT_EQ (services.revealed[0], root.getChildFile ("Night"));

    browser.handlePackMenuResult ("Night", PresetBrowser::packDelete);
    ASSERT_EQ (asked.size(), 1u);
    EXPECT_EQ (asked[0].title, "Delete pack");
    // The count covers the whole tree: Pad, Lead and Extra/Deep are the 3 presets, and Extra is
    // the 1 folder.
    EXPECT_EQ (asked[0].message, "Delete \"Night\" and the 3 presets and 1 folder inside it?\nThis cannot be undone.");
    EXPECT_EQ (asked[0].buttons, (juce::StringArray { "Delete", "Cancel" }));

    // Button 1 is Cancel and must leave the pack alone. The same stored callback is then called
    // again with 0, Delete.
    asked[0].answer (1);
    EXPECT_TRUE (root.getChildFile ("Night").isDirectory());
    EXPECT_EQ (changes, 0);

    asked[0].answer (0);
    EXPECT_FALSE (root.getChildFile ("Night").exists());
    EXPECT_TRUE (packs().isEmpty());
    EXPECT_EQ (changes, 1);
    EXPECT_EQ (asked.size(), 1u) << "a delete that worked says nothing more";
}
