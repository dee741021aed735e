// Pack renames and deletes over a small preset tree in the test's home folder: nothing of the user's
// is replaced, hidden, moved out of the root or removed without being counted first.
#include "helpers/PresetFolders.h"
#include "presets/PackFolderWrites.h"

#include <gtest/gtest.h>

namespace
{
using pack_folder_writes::RenameOutcome;

// Each test starts from the same tree: two packs with one preset each and a loose file beside
// them. The member initialiser resets the root before the constructor body fills it.
class PackFolderWritesTest : public ::testing::Test
{
protected:
    juce::File root = PresetFolders::resetRoot();

    PackFolderWritesTest()
    {
        for (const auto* folder : { "My Pack", "Other Pack" })
            root.getChildFile (folder).createDirectory();
        root.getChildFile ("settings.xml").replaceWithText ("<settings/>");
        root.getChildFile ("My Pack").getChildFile ("Pad.qnpreset").replaceWithText ("<PARAMETERS/>");
        root.getChildFile ("Other Pack").getChildFile ("Lead.qnpreset").replaceWithText ("<PARAMETERS/>");
    }
    // Also removes "x" next to the root, which is where a rename to "../x" would land if it were
    // followed as a path.
    void TearDown() override { root.getParentDirectory().getChildFile ("x").deleteRecursively(); root.deleteRecursively(); }
};
} // namespace

// Each case tries to rename "My Pack" and expects a particular refusal with the whole tree left as
// it was.
TEST_F (PackFolderWritesTest, RenamesThatWouldReplaceHideOrMoveThePackAreRefused)
{
    struct Case
    {
        const char* typed;
        RenameOutcome expected;
    };
    // Blank input and the pack's own name ask for no change. "OTHER pack" shows that a name
    // differing only in case is taken, and "settings.xml" that a plain file blocks a name too.
    // "///" consists of separators only and leaves no name to use.
    const Case cases[] {
        { "User Presets", RenameOutcome::reserved },
        { "tape echo", RenameOutcome::reserved },
        { "   ", RenameOutcome::unchanged },
        { "My Pack", RenameOutcome::unchanged },
        { ".x", RenameOutcome::hidden },
        { "../x", RenameOutcome::hidden },
        { "///", RenameOutcome::unusable },
        { "Other Pack", RenameOutcome::taken },
        { "OTHER pack", RenameOutcome::taken },
        { "settings.xml", RenameOutcome::taken },
    };
    // One snapshot serves all cases because none of them may change the tree; a case that did
    // would fail its own comparison.
    const auto before = PresetFolders::snapshot (root);
    for (const auto& c : cases)
    {
        const auto result = pack_folder_writes::rename (root, "My Pack", c.typed);
        EXPECT_EQ (result.outcome, c.expected) << c.typed;
        EXPECT_EQ (PresetFolders::snapshot (root), before) << c.typed;
        // An unchanged name is no error, so its description is empty; every other refusal has to
        // come with a text.
        const bool silent = c.expected == RenameOutcome::unchanged;
        EXPECT_EQ (pack_folder_writes::describe (result).isEmpty(), silent) << c.typed;
    }
    // The snapshot covers only the root, so the place that "../x" points to is checked separately.
    EXPECT_FALSE (root.getParentDirectory().getChildFile ("x").exists());
    EXPECT_EQ (root.getChildFile ("settings.xml").loadFileAsString(), "<settings/>");
}

TEST_F (PackFolderWritesTest, ARenameMovesThePackAndACaseOnlyRenameKeepsItsPresets)
{
    // Outer spaces are trimmed and the slash is dropped, not treated as a sub-folder: "
    // Night/Drive " becomes "NightDrive".
    auto result = pack_folder_writes::rename (root, "My Pack", "  Night/Drive ");
    EXPECT_EQ (result.outcome, RenameOutcome::renamed);
    EXPECT_EQ (result.name, "NightDrive");
    EXPECT_TRUE (root.getChildFile ("NightDrive").getChildFile ("Pad.qnpreset").existsAsFile());
    EXPECT_FALSE (root.getChildFile ("My Pack").exists());

    // On a file system that ignores case the target already exists, as the pack itself, so this
    // must not be refused as taken.
    result = pack_folder_writes::rename (root, "NightDrive", "nightdrive");
    EXPECT_EQ (result.outcome, RenameOutcome::renamed);
    // Reads the names back from the directory, because on a file system that ignores case a lookup
    // of "nightdrive" would succeed even if the old spelling had stayed.
    const auto names = root.findChildFiles (juce::File::findDirectories, false, "*");
    juce::StringArray folderNames;
    for (const auto& f : names)
        folderNames.add (f.getFileName());
    // Directory listings come in no fixed order. Ignoring case puts "nightdrive" before "Other
    // Pack"; a case-sensitive sort would reverse them.
    folderNames.sort (true);
    EXPECT_EQ (folderNames, (juce::StringArray { "nightdrive", "Other Pack" }));
    EXPECT_TRUE (root.getChildFile ("nightdrive").getChildFile ("Pad.qnpreset").existsAsFile());

    // A source folder that does not exist has an outcome of its own, whatever the new name is.
    EXPECT_EQ (pack_folder_writes::rename (root, "Gone", "Anything").outcome, RenameOutcome::missing);
}

// Builds a pack with a nested folder and a link to another pack, then compares the count, the
// question text and the result of the delete.
TEST_F (PackFolderWritesTest, ADeleteCountsEverythingBelowAndNeverFollowsLinks)
{
    const auto pack = root.getChildFile ("My Pack");
    pack.getChildFile ("readme.txt").replaceWithText ("hi");
    pack.getChildFile ("Extra").createDirectory();
    pack.getChildFile ("Extra").createDirectory();
    pack.getChildFile ("Extra").getChildFile ("More.qnpreset").replaceWithText ("<PARAMETERS/>");
    pack.getChildFile ("Extra").getChildFile ("cover.png").replaceWithText ("png");
    const auto outside = root.getChildFile ("Other Pack");
    // The link sits inside the pack and points to "Other Pack". Following it would add
    // Lead.qnpreset to the count, and a delete through it would remove a preset the question never
    // mentioned.
    ASSERT_TRUE (outside.createSymbolicLink (pack.getChildFile ("link"), true));

    const auto contents = pack_folder_writes::countContents (pack);
    // Pad.qnpreset and Extra/More.qnpreset make 2, so presets in sub-folders count. The single
    // folder is Extra: neither the pack itself nor the link is counted as one.
    EXPECT_EQ (contents.presets, 2);
    EXPECT_EQ (contents.otherFiles, 3) << "readme, cover and the link itself";
    EXPECT_EQ (contents.folders, 1);
    EXPECT_EQ (pack_folder_writes::deleteQuestion ("My Pack", contents),
               "Delete \"My Pack\" and the 2 presets, 3 other files and 1 folder inside it?\nThis cannot be undone.");
    // The braces hold presets, other files and folders in that order. Zero counts are left out of
    // the sentence and a count of one takes the singular.
    EXPECT_EQ (pack_folder_writes::deleteQuestion ("P", { 1, 0, 0 }), "Delete \"P\" and the 1 preset inside it?\nThis cannot be undone.");
    EXPECT_EQ (pack_folder_writes::deleteQuestion ("P", { 12, 3, 0 }),
               "Delete \"P\" and the 12 presets and 3 other files inside it?\nThis cannot be undone.");

    EXPECT_TRUE (pack_folder_writes::deletePack (pack));
    EXPECT_FALSE (pack.exists());
    EXPECT_TRUE (outside.getChildFile ("Lead.qnpreset").existsAsFile()) << "the link's target stays";
    // Deleting a pack that no longer exists counts as success, since the wanted state is already
    // reached.
    EXPECT_TRUE (pack_folder_writes::deletePack (pack)) << "already gone";
    // A file the system refuses to remove, even to root.
    EXPECT_FALSE (pack_folder_writes::deletePack (juce::File ("/proc/version")));
}
