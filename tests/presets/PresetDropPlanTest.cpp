/*
 * Checks how dropped files and folders are turned into an import plan: the caption shown for a
 * drop, the folder a file belongs in, the name of a pack folder and the file name each preset
 * gets. The tests write small files into a scratch folder, pass their paths to PresetImport and
 * compare the plan with a table of expected results. Planning takes the preset root as an
 * argument, because the names already there affect the result. The import itself is not run here.
 */
#include "presets/PresetDropPlan.h"

#include "helpers/PresetFolders.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Empties the scratch folder on every call, so it is called once at the start of a test; a second
// call would delete the files the test has already written.
juce::File freshDropPlanFolder()
{
    const auto folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("drop-plan");
    folder.deleteRecursively();
    folder.createDirectory();
    return folder;
}

// Creates the missing parent folders first, which lets callers write nested paths such as
// "sub/deeper.qnpreset" in one step, and returns the file for use inside an expression.
juce::File writeDropPlanFile (const juce::File& file, const juce::String& text)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithText (text);
    return file;
}

// The root element is the only content, since that is what decides the folder of a preset.
juce::File writeDropPlanPreset (const juce::File& file, const juce::String& rootTag = "PARAMETERS")
{
    return writeDropPlanFile (file, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + rootTag + "/>\n");
}
} // namespace

// Only the 20 files directly in Pack should count; the deeper preset and readme.txt are there to
// be ignored.
TEST (PresetDropPlan, CaptionAndInterestCountWhatWouldBeImported)
{
    const auto drops = freshDropPlanFolder();
    const auto pack = drops.getChildFile ("Pack");
    for (int i = 0; i < 20; ++i)
        writeDropPlanPreset (pack.getChildFile ("p" + juce::String (i) + ".qnpreset"));
    writeDropPlanPreset (pack.getChildFile ("sub/deeper.qnpreset"));
    writeDropPlanFile (pack.getChildFile ("readme.txt"), "hi");
    drops.getChildFile ("Empty").createDirectory();

    // Builds a full path without creating anything. The single presets named below are never
    // written, so a file is counted by its path and extension alone, while a folder has to exist
    // to be looked into.
    const auto path = [&] (const char* name) { return drops.getChildFile (name).getFullPathName(); };
    struct Case
    {
        const char* what;
        juce::StringArray files;
        juce::String caption;
        bool interested;
    };
    // A folder with presets changes the wording to a pack, and loose files add to its count: 20 +
    // 1 gives 21. In the last row the text file, the empty folder, the relative path and the empty
    // string each add nothing, and without a preset there is no interest in the drag.
    const Case cases[] = {
        { "one preset", { path ("a.qnpreset") }, "IMPORT  -  1 PRESET", true },
        { "two presets, any letter case", { path ("a.qnpreset"), path ("B.QNPRESET") }, "IMPORT  -  2 PRESETS", true },
        { "a pack of 20 (sub-folders ignored)", { pack.getFullPathName() }, "INSTALL PACK  -  20 PRESETS", true },
        { "a pack and a file", { pack.getFullPathName(), path ("a.qnpreset") }, "INSTALL PACK  -  21 PRESETS", true },
        { "nothing importable", { path ("notes.txt"), path ("Empty"), "relative.qnpreset", "" }, "IMPORT  -  0 PRESETS", false },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (PresetImport::dropCaption (c.files), c.caption) << c.what;
        EXPECT_EQ (PresetImport::isInterestedInFileDrag (c.files), c.interested) << c.what;
    }
}

// The root tag alone picks the folder, and an empty result means that the file is no recognised
// preset.
TEST (PresetDropPlan, FolderFollowsTheExactRootElement)
{
    const auto drops = freshDropPlanFolder();
    // Matching is case-sensitive, so "<parameters/>" is refused here although
    // PresetFile::hasStateRoot accepts it. A document that declares an entity is refused even with
    // the right root tag.
    const std::pair<const char*, const char*> cases[] = {
        { "<PARAMETERS/>", "User Presets" },
        { "<DelayPreset/>", "Delay" },
        { "<TexturePreset/>", "Texture" },
        { "<HarmonicPreset/>", "Harmonic" },
        { "<MoodPreset/>", "Mood" },
        { "<ChopPreset/>", "Chop" },
        { "<DiffusionPreset presetName=\"Fog\"/>", "Diffusion" },
        { "<parameters/>", "" },
        { "<PresetBank/>", "" },
        { "not xml at all", "" },
        { "<!DOCTYPE a [<!ENTITY e \"x\">]><PARAMETERS a=\"&e;\"/>", "" },
    };
    for (const auto& [text, folder] : cases)
        EXPECT_EQ (PresetImport::detectPresetFolder (writeDropPlanFile (drops.getChildFile ("x.qnpreset"), text)),
                   juce::String (folder))
            << text;
    EXPECT_EQ (PresetImport::detectPresetFolder (drops.getChildFile ("missing.qnpreset")), "");
    // A folder given in place of a file yields the empty result as well.
    EXPECT_EQ (PresetImport::detectPresetFolder (drops), "");
}

// Drops one folder at a time and compares the name planned for it under the root.
TEST (PresetDropPlan, PackFolderNeverLandsOnAReservedOrItsOwnFolder)
{
    const auto root = PresetFolders::resetRoot();
    const auto drops = freshDropPlanFolder();
    // Puts one valid preset in the folder, so that a refusal can only come from the folder's name
    // and not from an empty pack.
    const auto packAt = [] (const juce::File& folder) {
        writeDropPlanPreset (folder.getChildFile ("one.qnpreset"));
        return folder;
    };
    // A folder in the root that is only a link to the user's presets.
    root.getChildFile ("User Presets").createDirectory();
    root.getChildFile ("User Presets").createSymbolicLink (root.getChildFile ("Linked"), false);

    struct Case
    {
        juce::File dropped;
        juce::String folder; // empty: the folder is refused
    };
    // Only the last path component counts, and its spelling is kept: "x/ambient" gives "ambient
    // (Pack)". The suffix keeps a pack apart from a built-in or user folder, from itself when it
    // already lies in the root, and from a link of the same name there. CON is a device name on
    // Windows and gets an underscore; names starting with a dot are refused. All these folders are
    // created before the first plan is made.
    const Case cases[] = {
        { packAt (drops.getChildFile ("Ambient")), "Ambient (Pack)" },
        { packAt (drops.getChildFile ("x/ambient")), "ambient (Pack)" },
        { packAt (drops.getChildFile ("User Presets")), "User Presets (Pack)" },
        { packAt (drops.getChildFile ("My Pack")), "My Pack" },
        { packAt (root.getChildFile ("In Root")), "In Root (Pack)" },
        { packAt (root.getChildFile ("User Presets")), "User Presets (Pack)" },
        { packAt (drops.getChildFile ("y/Linked")), "Linked (Pack)" },
        { packAt (drops.getChildFile ("CON")), "_CON" },
        { packAt (drops.getChildFile ("...")), "" },
        { packAt (drops.getChildFile (".hidden")), "" },
    };
    for (const auto& c : cases)
    {
        const auto plan = PresetImport::planDrop ({ c.dropped.getFullPathName() }, root);
        EXPECT_EQ (plan.packName, c.folder) << c.dropped.getFullPathName();
        // An accepted pack plans its one preset and skips nothing; a refused one plans nothing and
        // is reported as a single skipped entry.
        EXPECT_EQ (plan.items.size(), c.folder.isEmpty() ? 0u : 1u) << c.dropped.getFullPathName();
        EXPECT_EQ (plan.skipped.size(), c.folder.isEmpty() ? 1 : 0) << c.dropped.getFullPathName();
    }
}

// Writes one file per case and checks the stem planned for it, then that the resulting target
// stays inside its folder.
TEST (PresetDropPlan, TargetNamesStayOneCleanComponent)
{
    const auto root = PresetFolders::resetRoot();
    const auto drops = freshDropPlanFolder();
    struct Case
    {
        juce::String fileName, text, stem; // stem empty: skipped
    };
    // Most files keep their own name, minus control characters. A diffusion preset takes its
    // presetName when it has one, trimmed, and gets the engine tag at the end unless the name
    // already carries it. Slashes are dropped, so "../../../x" becomes six dots and an x, and a
    // name of only "/" falls back to the file's own.
    const Case cases[] = {
        { "Warm.QNPRESET", "<PARAMETERS/>", "Warm" },
        { "CON.qnpreset", "<PARAMETERS/>", "_CON" },
        { juce::String ("a") + juce::String::charToString (1) + "b.qnpreset", "<DelayPreset/>", "ab" },
        { ".qnpreset", "<PARAMETERS/>", "" },
        { "Pad [DIFFUSION].qnpreset", "<DiffusionPreset/>", "Pad [DIFFUSION]" },
        { "any.qnpreset", "<DiffusionPreset presetName=\"  Fog \"/>", "Fog [DIFFUSION]" },
        { "evil.qnpreset", "<DiffusionPreset presetName=\"../../../x\"/>", "......x [DIFFUSION]" },
        { "void.qnpreset", "<DiffusionPreset presetName=\"/\"/>", "void [DIFFUSION]" },
    };
    for (const auto& c : cases)
    {
        const auto file = writeDropPlanFile (drops.getChildFile (c.fileName), c.text);
        const auto plan = PresetImport::planDrop ({ file.getFullPathName() }, root);
        // The plan already holds the folder and stem, so the checks below do not need the source
        // file any more.
        file.deleteFile();
        if (c.stem.isEmpty())
        {
            EXPECT_TRUE (plan.items.empty()) << c.fileName;
            continue;
        }
        // Has to stop the test on failure, because items[0] is read next.
        ASSERT_EQ (plan.items.size(), 1u) << c.fileName;
        EXPECT_EQ (plan.items[0].stem, c.stem) << c.fileName;
        const auto target = PresetImport::defaultTarget (plan.items[0], root);
        // Checks the final path and not just the stem, so a name that led out of the folder would
        // show up here.
        EXPECT_TRUE (target.isAChildOf (root.getChildFile (plan.items[0].folder))) << c.fileName;
    }
}

// The tag has to stay at the end of the stem, so a number goes in front of it.
TEST (PresetDropPlan, NumberedNamesKeepTheEngineTagLast)
{
    // A name as long as names get gives way for the number, not the number for it.
    const auto e = juce::String::charToString ((juce::juce_wchar) 0xe9);
    // Brackets count as a tag only at the end and after some other text: "[odd]" and "Pad [a] b"
    // get the number last. In the long case é takes two bytes in UTF-8, so the stem is 220 + 12 =
    // 232 bytes; dropping two of them frees the four bytes of " (2)" and the result is 216 + 4 +
    // 12 = 232 again.
    const std::pair<juce::String, juce::String> cases[] = {
        { "Pad", "Pad (2)" },
        { "Pad [DELAY]", "Pad (2) [DELAY]" },
        { "[odd]", "[odd] (2)" },
        { "Pad [a] b", "Pad [a] b (2)" },
        { juce::String::repeatedString (e, 110) + " [DIFFUSION]", juce::String::repeatedString (e, 108) + " (2) [DIFFUSION]" },
    };
    for (const auto& [stem, numbered] : cases)
        EXPECT_EQ (PresetImport::numberedStem (stem, 2), numbered) << stem;
}
