/*
 * Drops files and folders onto a preset root and checks what lands there, what is asked about
 * names already taken and how the outcome is worded. Paths and the root make a Drop; importNow()
 * or answer() carries it out, and the result then goes to describeImport() for the wording or to
 * rescanAndLoad() for playing it. Most dropped presets are one XML tag with a mark attribute, so
 * reading the mark back tells which copy ended up under a name. The fixture starts every test with
 * a reset root and an emptied folder of drops, and tests that loop over cases reset the root again
 * for each one.
 */
#include "ui/editor/PresetImportReport.h"

#include "helpers/PresetFolders.h"
#include "presets/PresetManager.h"
#include "processor/QuarnelleAudioProcessor.h"

#include <gtest/gtest.h>

#include <set>
#include <sys/stat.h>

namespace
{
// The drops lie below this folder and pathsOutsideRoot() scans all of it, so it must also contain
// whatever place a stray write could reach for that check to notice it.
juce::File importHome()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}

// Creates the parent first, so names with a folder in them, such as "other/Warm.qnpreset", need no
// setup. Returns the file so that a caller can ask for its path in the same expression.
juce::File writeImportFile (const juce::File& file, const juce::String& text)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithText (text);
    return file;
}

// The root tag decides the kind: PARAMETERS is filed in User Presets, DelayPreset in Delay. Tag
// and mark go into the XML unescaped, so pass plain words without quotes or angle brackets.
juce::File writeImportPreset (const juce::File& file, const juce::String& rootTag, const juce::String& mark)
{
    return writeImportFile (file, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + rootTag + " mark=\"" + mark + "\"/>\n");
}

// A missing or broken file gives "<unreadable>", which no test uses as a mark, so a failed read
// cannot pass for an expected one. XML without the attribute gives an empty string.
juce::String importMark (const juce::File& file)
{
    const auto xml = juce::parseXML (file);
    return xml != nullptr ? xml->getStringAttribute ("mark") : juce::String ("<unreadable>");
}

// Every path below HOME outside the preset root; names only, so pipes and devices are never read.
std::set<juce::String> pathsOutsideRoot (const juce::File& root)
{
    std::set<juce::String> paths;
    // Links are listed but not entered, since one of the drops is a folder that links to itself.
    // The root needs its own comparison because isAChildOf() is false for the folder itself.
    for (const auto& entry : juce::RangedDirectoryIterator (importHome(), true, "*", juce::File::findFilesAndDirectories,
                                                             juce::File::FollowSymlinks::no))
        if (entry.getFile() != root && ! entry.getFile().isAChildOf (root))
            paths.insert (entry.getFile().getFullPathName());
    return paths;
}

// Searches every folder below the root, because a copy may have been bound for User Presets, an
// engine's folder or a pack.
bool anyTemporaryLeft (const juce::File& root)
{
    return ! root.findChildFiles (juce::File::findFiles, true, "*.tmp", juce::File::FollowSymlinks::no).isEmpty();
}

// GoogleTest builds a new fixture for each test, so these initialisers run before every test body.
// Members initialise in the order they are declared: user is derived from root and has to stay
// below it.
class PresetImportTest : public ::testing::Test
{
protected:
    juce::File root = PresetFolders::resetRoot();
    juce::File drops = [] {
        const auto folder = importHome().getChildFile ("drops");
        folder.deleteRecursively();
        folder.createDirectory();
        return folder;
    }();
    // Only a path; writeImportPreset() creates the folder when it is needed. Tests that reset the
    // root halfway keep using this path, so they count on the root staying in the same place.
    juce::File user = root.getChildFile ("User Presets");

    // Writes the file and returns its full path, the form a Drop takes. A second call with the
    // same name overwrites the first file, so two equal names in one drop need another folder or
    // the same path given twice.
    juce::String drop (const char* name, const juce::String& rootTag = "PARAMETERS", const juce::String& mark = "new")
    {
        return writeImportPreset (drops.getChildFile (name), rootTag, mark).getFullPathName();
    }
};
} // namespace

TEST_F (PresetImportTest, NewWholePresetLandsInUserPresetsAndIsTheOneToLoad)
{
    const PresetImport::Drop dropped ({ drop ("Warm.qnpreset") }, root);
    ASSERT_FALSE (dropped.needsAnswer());
    const auto result = dropped.importNow();

    EXPECT_EQ (importMark (user.getChildFile ("Warm.qnpreset")), "new");
    EXPECT_TRUE (result.needsRescan());
    EXPECT_EQ (result.presetToLoad(), "Warm");

    // The outcome is passed in by hand and nothing is loaded here, which lets one result serve for
    // both wordings.
    const auto loaded = PresetImport::describeImport (result, PresetImport::LoadOutcome::loaded);
    EXPECT_EQ (loaded.title, "PRESET LOADED");
    EXPECT_EQ (loaded.body, "\"Warm\" was imported and is now playing. It is saved in your USER presets, so it will "
                            "still be there next time.");
    const auto failed = PresetImport::describeImport (result, PresetImport::LoadOutcome::failed);
    EXPECT_EQ (failed.title, "PRESET NOT LOADED");
    EXPECT_EQ (failed.body, "\"Warm\" was added to your USER presets but could not be loaded.");
}

TEST_F (PresetImportTest, DuplicateQuestionAndEachAnswer)
{
    struct Case
    {
        // Index into the question's buttons: 0 is Replace, 1 Keep Both, 2 Cancel.
        int button;
        bool imports;
        const char* warm;     // mark of the existing name afterwards
        const char* warmTwo;  // mark of "Warm (2)", empty when absent
        const char* toLoad;
    };
    // The last two rows answer with an index that belongs to no button. Both must act like Cancel:
    // no result, and the old file untouched.
    const Case cases[] = {
        { 0, true, "new", "", "Warm" },
        { 1, true, "old", "new", "Warm (2)" },
        { 2, false, "old", "", "" },
        { -1, false, "old", "", "" },
        { 5, false, "old", "", "" },
    };
    for (const auto& c : cases)
    {
        // Replace and Keep Both leave files behind that would change the next question, so each
        // answer starts from a root holding just the old "Warm".
        PresetFolders::resetRoot();
        writeImportPreset (user.getChildFile ("Warm.qnpreset"), "PARAMETERS", "old");
        const PresetImport::Drop dropped ({ drop ("Warm.qnpreset") }, root);

        ASSERT_TRUE (dropped.needsAnswer());
        EXPECT_EQ (dropped.question().title(), "Preset already exists");
        EXPECT_EQ (dropped.question().body(), "\"Warm\" is already in USER.\nReplace it, or keep both copies?");
        EXPECT_EQ (dropped.question().buttons(), juce::StringArray ({ "Replace", "Keep Both", "Cancel" }));

        const auto result = dropped.answer (c.button);
        EXPECT_EQ (result.has_value(), c.imports) << c.button;
        EXPECT_EQ (importMark (user.getChildFile ("Warm.qnpreset")), c.warm) << c.button;
        const auto two = user.getChildFile ("Warm (2).qnpreset");
        EXPECT_EQ (two.existsAsFile() ? importMark (two) : juce::String(), c.warmTwo) << c.button;
        EXPECT_EQ (result ? result->presetToLoad() : juce::String(), c.toLoad) << c.button;
    }
}

// A and B are taken while C is new, hence 2 of the 3. The text has room for one folder and takes
// that of the last duplicate, so it says Delay although A is in User Presets.
TEST_F (PresetImportTest, QuestionCountsDuplicatesAndNamesTheLastFolder)
{
    writeImportPreset (user.getChildFile ("A.qnpreset"), "PARAMETERS", "old");
    writeImportPreset (root.getChildFile ("Delay/B [DELAY].qnpreset"), "DelayPreset", "old");
    const PresetImport::Drop dropped ({ drop ("A.qnpreset"), drop ("B [DELAY].qnpreset", "DelayPreset"), drop ("C.qnpreset") },
                                      root);
    EXPECT_EQ (dropped.question().body(), "2 of these are already in Delay.\nReplace it, or keep both copies?");
}

TEST_F (PresetImportTest, KeepBothCountsOnPastNinetyNineAndNeverReplaces)
{
    writeImportPreset (user.getChildFile ("Warm.qnpreset"), "PARAMETERS", "old");
    // Together with the plain "Warm" this takes every number from 2 to 99, so the first free name
    // is "Warm (100)".
    for (int i = 2; i < 100; ++i)
        writeImportPreset (user.getChildFile ("Warm (" + juce::String (i) + ").qnpreset"), "PARAMETERS", "old");
    const auto before = PresetFolders::snapshot (user);

    const auto result = PresetImport::Drop ({ drop ("Warm.qnpreset") }, root).answer (1);

    ASSERT_TRUE (result.has_value());
    EXPECT_EQ (result->presetToLoad(), "Warm (100)");
    // Once the one expected newcomer is taken out, both snapshots must be equal, so an extra, lost
    // or renamed file fails the test too.
    auto after = PresetFolders::snapshot (user);
    after.erase ("Warm (100).qnpreset");
    EXPECT_EQ (after, before);
}

TEST_F (PresetImportTest, ReplaceOverwritesOnlyWhatTheQuestionNamed)
{
    writeImportPreset (user.getChildFile ("Warm.qnpreset"), "PARAMETERS", "old");
    // Has the same file name as the first drop but comes from another folder, so it clashes both
    // with the saved preset and with a file of its own drop. The question still names "Warm" once.
    const auto other = drops.getChildFile ("other/Warm.qnpreset");
    writeImportPreset (other, "PARAMETERS", "second");
    const PresetImport::Drop dropped ({ drop ("Warm.qnpreset"), drop ("Cold.qnpreset"), other.getFullPathName() }, root);
    EXPECT_EQ (dropped.question().names, juce::StringArray ("Warm"));

    // Saved by the user while the question was open: the answer was not about it.
    writeImportPreset (user.getChildFile ("Cold.qnpreset"), "PARAMETERS", "saved meanwhile");
    // Replace covers one overwrite of the "Warm" that was asked about. The first drop turns "old"
    // into "new"; the second must not overwrite that fresh import and becomes "Warm (2)". "Cold"
    // was free when the question was put, so the copy saved since then stays and the dropped one
    // becomes "Cold (2)".
    const auto result = dropped.answer (0);

    ASSERT_TRUE (result.has_value());
    EXPECT_EQ (result->imported, 3);
    EXPECT_EQ (importMark (user.getChildFile ("Warm.qnpreset")), "new");
    EXPECT_EQ (importMark (user.getChildFile ("Warm (2).qnpreset")), "second");
    EXPECT_EQ (importMark (user.getChildFile ("Cold.qnpreset")), "saved meanwhile");
    EXPECT_EQ (importMark (user.getChildFile ("Cold (2).qnpreset")), "new");
}

TEST_F (PresetImportTest, FailedCopyKeepsTheFileItWasToReplace)
{
    // Each entry takes the place of the real copy. The first two report failure, one of them after
    // writing half a file. The last two report success but leave broken XML or a preset of another
    // kind, so the return value alone cannot decide: what arrived has to be read before it
    // replaces anything.
    const std::pair<const char*, PresetImport::CopyFunction> seams[] = {
        { "refused", [] (const juce::File&, const juce::File&) { return false; } },
        { "cut short after writing",
          [] (const juce::File&, const juce::File& to) {
              to.replaceWithText ("<?xml version=\"1.0\"?>\n<PARAMETERS mark=");
              return false;
          } },
        { "reported done but truncated",
          [] (const juce::File&, const juce::File& to) { return to.replaceWithText ("<PARAMETERS mark=\"n"); } },
        { "another kind arrived",
          [] (const juce::File&, const juce::File& to) { return to.replaceWithText ("<DelayPreset mark=\"x\"/>"); } },
    };
    for (const auto& [what, seam] : seams)
    {
        PresetFolders::resetRoot();
        writeImportPreset (user.getChildFile ("Warm.qnpreset"), "PARAMETERS", "old");
        // Answer 0 is Replace, the one choice that puts the existing file at risk.
        const auto result = PresetImport::Drop ({ drop ("Warm.qnpreset") }, root, seam).answer (0);

        ASSERT_TRUE (result.has_value()) << what;
        EXPECT_EQ (importMark (user.getChildFile ("Warm.qnpreset")), "old") << what;
        EXPECT_EQ (result->imported, 0) << what;
        EXPECT_EQ (result->failed, juce::StringArray ("Warm.qnpreset")) << what;
        EXPECT_FALSE (anyTemporaryLeft (root)) << what;
        const auto report = PresetImport::describeImport (*result, PresetImport::LoadOutcome::notTried);
        EXPECT_EQ (report.title, "NOTHING IMPORTED") << what;
        EXPECT_EQ (report.body, "Could not copy: Warm.qnpreset.") << what;
    }
}

TEST_F (PresetImportTest, EnginePresetsAreFiledByKindDiffusionUnderItsOwnName)
{
    // The name needs no [MOOD] style suffix, since the root tag picks the folder. notes.txt holds
    // a valid PARAMETERS tag too and is still skipped, so the content does not make up for the
    // wrong extension.
    const auto result = PresetImport::Drop ({ drop ("Echo One [DELAY].qnpreset", "DelayPreset"),
                                              drop ("Dream.qnpreset", "MoodPreset"), drop ("notes.txt") },
                                            root)
                            .importNow();
    EXPECT_EQ (importMark (root.getChildFile ("Delay/Echo One [DELAY].qnpreset")), "new");
    EXPECT_EQ (importMark (root.getChildFile ("Mood/Dream.qnpreset")), "new");
    const auto report = PresetImport::describeImport (result, PresetImport::LoadOutcome::notTried);
    EXPECT_EQ (report.title, "ENGINE PRESET IMPORTED");
    EXPECT_EQ (report.body, "2 presets were added to Delay, Mood. Open that engine and pick it from its preset list. "
                            "Skipped, not a preset: notes.txt.");
    // Delay and Mood presets leave the flag unset; it is raised further down, when a
    // DiffusionPreset arrives.
    EXPECT_FALSE (result.diffusionChanged);

    // Dropped twice: the second copy carries its numbered name inside, so the page's next save
    // rewrites it under that name instead of over the first one.
    const auto fog = writeImportFile (drops.getChildFile ("fog export.qnpreset"),
                                      "<DiffusionPreset presetName=\"Fog\" shape=\"0.25\"/>");
    // The first pass finds no duplicate, so its question is empty and answer 1 simply imports. The
    // second finds "Fog", a name taken from presetName and not from the file name "fog export",
    // and keeps both.
    for (int i = 0; i < 2; ++i)
    {
        const PresetImport::Drop fogDrop ({ fog.getFullPathName() }, root);
        EXPECT_EQ (fogDrop.question().names, i == 0 ? juce::StringArray() : juce::StringArray ("Fog"));
        const auto again = fogDrop.answer (1);
        ASSERT_TRUE (again.has_value());
        EXPECT_TRUE (again->diffusionChanged);
        EXPECT_EQ (again->engineFolders, juce::StringArray ("Diffusion"));
    }
    // Both the file name and the presetName inside must carry the number, while shape has to come
    // through the rewrite unchanged.
    for (const auto& [file, name] : { std::pair ("Fog [DIFFUSION].qnpreset", "Fog"),
                                      std::pair ("Fog (2) [DIFFUSION].qnpreset", "Fog (2)") })
    {
        const auto xml = juce::parseXML (root.getChildFile ("Diffusion").getChildFile (file));
        ASSERT_NE (xml, nullptr) << file;
        EXPECT_EQ (xml->getStringAttribute ("presetName"), name);
        EXPECT_EQ (xml->getDoubleAttribute ("shape"), 0.25);
    }
}

TEST_F (PresetImportTest, PackInstallsItsDirectPresetsIntoItsOwnFolder)
{
    const auto ambient = drops.getChildFile ("Ambient");
    writeImportPreset (ambient.getChildFile ("Pad.qnpreset"), "PARAMETERS", "pad");
    writeImportPreset (ambient.getChildFile ("Wash.qnpreset"), "PARAMETERS", "wash");
    // Lies one folder too deep to belong to the pack. It is neither installed nor reported, unlike
    // junk.qnpreset, which lies directly in the folder and is listed as skipped.
    writeImportPreset (ambient.getChildFile ("deeper/Hidden.qnpreset"), "PARAMETERS", "no");
    writeImportFile (ambient.getChildFile ("junk.qnpreset"), "\x01\x02 not xml");

    const auto result = PresetImport::Drop ({ ambient.getFullPathName() }, root).importNow();

    const auto installed = root.getChildFile ("Ambient (Pack)");
    EXPECT_EQ (importMark (installed.getChildFile ("Pad.qnpreset")), "pad");
    EXPECT_EQ (importMark (installed.getChildFile ("Wash.qnpreset")), "wash");
    // Counts folders as well, so "deeper" must not have been created either.
    EXPECT_EQ (installed.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 2);
    EXPECT_EQ (result.packName, "Ambient (Pack)");
    // A pack names no single preset to play, so nothing is loaded after it.
    EXPECT_EQ (result.presetToLoad(), "");
    const auto report = PresetImport::describeImport (result, PresetImport::LoadOutcome::notTried);
    EXPECT_EQ (report.title, "PACK INSTALLED");
    EXPECT_EQ (report.body, "2 presets were added as \"Ambient (Pack)\". Nothing was loaded - pick one from the list. "
                            "Skipped, not a preset: junk.qnpreset.");
}

TEST_F (PresetImportTest, ReportWording)
{
    // These results are filled in by hand, so the test touches no preset files and checks the
    // wording alone. Two whole presets without a pack name are still titled as a pack, but the
    // text then leaves the name out.
    PresetImport::Result plain;
    plain.imported = 2;
    plain.userPresetName = "B";

    PresetImport::Result onePackPreset;
    onePackPreset.imported = 1;
    onePackPreset.packName = "Keys (Pack)";

    PresetImport::Result oneEngine;
    oneEngine.imported = 1;
    oneEngine.engineFolders = { "Chop" };

    PresetImport::Result refused;
    // Five names against a limit of three: the report lists a.txt, b.wav and c, then says "and 2
    // more".
    refused.skipped = { "a.txt", "b.wav", "c", "d", "e" };
    refused.failed = { "x.qnpreset" };

    const std::tuple<PresetImport::Result, const char*, const char*> cases[] = {
        { plain, "PACK INSTALLED", "2 presets were added. Nothing was loaded - pick one from the list." },
        { onePackPreset, "PACK INSTALLED",
          "1 preset was added as \"Keys (Pack)\". Nothing was loaded - pick one from the list." },
        { oneEngine, "ENGINE PRESET IMPORTED",
          "1 preset was added to Chop. Open that engine and pick it from its preset list." },
        { refused, "NOTHING IMPORTED", "Skipped, not a preset: a.txt, b.wav, c and 2 more. Could not copy: x.qnpreset." },
        { PresetImport::Result(), "", "" },
    };
    for (const auto& [result, title, body] : cases)
    {
        const auto report = PresetImport::describeImport (result, PresetImport::LoadOutcome::notTried);
        EXPECT_EQ (report.title, title);
        EXPECT_EQ (report.body, body);
    }
}

TEST_F (PresetImportTest, HostileDropsNeitherHangNorWriteOutsideTheRoot)
{
    struct Case
    {
        const char* what;
        // Runs inside the loop, after the folders are cleared. Files made while the table is built
        // would be deleted before their case began.
        std::function<juce::StringArray()> make;
        // refused is compared with skipped and failed added together, so a case does not fix which
        // of the two lists its file ends up in.
        int imported, refused;
    };
    const auto at = [this] (const char* name) { return drops.getChildFile (name); };
    const Case cases[] = {
        { "a huge file",
          [&] {
              const auto file = at ("huge.qnpreset");
              // 5 << 20 is 5,242,880 characters in one attribute. The XML is well formed and has a
              // preset's tag, so size is what sets this file apart from one that is accepted.
              file.replaceWithText ("<PARAMETERS a=\"" + juce::String::repeatedString ("x", 5 << 20) + "\"/>");
              return juce::StringArray (file.getFullPathName());
          },
          0, 1 },
        { "a symlink loop",
          [&] {
              // a points to b and b back to a, so following the link never reaches a file.
              at ("b.qnpreset").createSymbolicLink (at ("a.qnpreset"), false);
              at ("a.qnpreset").createSymbolicLink (at ("b.qnpreset"), false);
              return juce::StringArray (at ("a.qnpreset").getFullPathName());
          },
          0, 1 },
        { "a pipe",
          [&] {
              // Opening a pipe for reading waits until someone writes to it, and nobody does here.
              // The import has to turn it down without opening it, or the test hangs.
              mkfifo (at ("pipe.qnpreset").getFullPathName().toRawUTF8(), 0600);
              return juce::StringArray (at ("pipe.qnpreset").getFullPathName());
          },
          0, 1 },
        { "a link to an endless device",
          [&] {
              // Reading /dev/zero never reaches an end, so a link to it must be refused before its
              // content is read.
              juce::File ("/dev/zero").createSymbolicLink (at ("zero.qnpreset"), false);
              return juce::StringArray (at ("zero.qnpreset").getFullPathName());
          },
          0, 1 },
        { "relative, empty and missing paths",
          [&] {
              // All three count as refused, the empty string included.
              juce::StringArray files { "Warm.qnpreset", "" };
              files.add (at ("gone.qnpreset").getFullPathName());
              return files;
          },
          0, 3 },
        { "a folder linking to itself, and one preset",
          [&] {
              writeImportPreset (at ("Loop/one.qnpreset"), "PARAMETERS", "x");
              // Both links lead back to Loop, one of them named like a preset. Neither may be
              // followed or counted: one.qnpreset is the single import and nothing is reported as
              // skipped.
              at ("Loop").createSymbolicLink (at ("Loop/self"), false);
              at ("Loop").createSymbolicLink (at ("Loop/self.qnpreset"), false);
              return juce::StringArray (at ("Loop").getFullPathName());
          },
          1, 0 },
        { "presets only deep inside",
          [&] {
              // The preset lies 40 folders down, where a pack is not searched. The dropped folder
              // itself then counts as the one refusal.
              auto folder = at ("Deep");
              for (int i = 0; i < 40; ++i)
                  folder = folder.getChildFile ("d");
              writeImportPreset (folder.getChildFile ("x.qnpreset"), "PARAMETERS", "x");
              return juce::StringArray (at ("Deep").getFullPathName());
          },
          0, 1 },
        { "a name that climbs out of the diffusion folder",
          [&] {
              // A diffusion preset is filed under its presetName, so this name would lead out of
              // the root if used as a path. It is still imported, and the comparison of outside
              // paths shows that it stayed inside.
              return juce::StringArray (writeImportFile (at ("d.qnpreset"), "<DiffusionPreset presetName=\"../../../x\"/>")
                                            .getFullPathName());
          },
          1, 0 },
        { "the preset root itself",
          [&] {
              // Source and destination overlap here: the preset is read from the same root it is
              // imported into, and must be taken exactly once.
              writeImportPreset (root.getChildFile ("Stray.qnpreset"), "PARAMETERS", "x");
              return juce::StringArray (root.getFullPathName());
          },
          1, 0 },
        { "a folder where the target folder should be",
          [&] {
              // A plain file takes the name Delay, so the folder for a DelayPreset cannot be
              // created and the import has to be reported as refused.
              root.getChildFile ("Delay").replaceWithText ("in the way");
              return juce::StringArray (writeImportPreset (at ("d.qnpreset"), "DelayPreset", "x").getFullPathName());
          },
          0, 1 },
    };
    for (const auto& c : cases)
    {
        PresetFolders::resetRoot();
        drops.deleteRecursively();
        drops.createDirectory();
        const auto files = c.make();
        // Taken after make(), so the case's own drops, links and pipes are part of the baseline
        // and only what the import adds shows up as a difference.
        const auto outside = pathsOutsideRoot (root);

        const PresetImport::Drop dropped (files, root);
        const auto result = dropped.importNow();

        EXPECT_EQ (result.imported, c.imported) << c.what;
        EXPECT_EQ (result.skipped.size() + result.failed.size(), c.refused) << c.what;
        EXPECT_EQ (pathsOutsideRoot (root), outside) << c.what;
        EXPECT_FALSE (anyTemporaryLeft (root)) << c.what;
    }
    // The last case's files lie outside the root, where resetting the root does not reach them.
    drops.deleteRecursively();
}

TEST_F (PresetImportTest, LoneWholePresetIsRescannedAndLoaded)
{
    QuarnelleAudioProcessor processor;
    auto& manager = processor.presetManager;
    // Loading needs a full preset, not just a tag with a mark. The manager saves a real one, which
    // is then moved out and renamed, so "Fresh" can come back only through the import.
    ASSERT_TRUE (manager.savePreset ("User Presets", "Saved", "", ""));
    const auto dropped = drops.getChildFile ("Fresh.qnpreset");
    ASSERT_TRUE (user.getChildFile ("Saved.qnpreset").moveFileTo (dropped));
    const auto lone = PresetImport::Drop ({ dropped.getFullPathName() }, root).importNow();

    EXPECT_EQ (PresetImport::rescanAndLoad (lone, manager), PresetImport::LoadOutcome::loaded);
    EXPECT_EQ (manager.currentName.get(), "Fresh");
    EXPECT_TRUE (manager.getPresetNamesInFolder ("User Presets").contains ("Fresh"));

    // The same path twice while "Fresh" exists: importNow() keeps all copies, which gives "Fresh
    // (2)" and "Fresh (3)". With two imports there is no single preset to play, but the rescan
    // still happens and the new names are listed.
    const auto two = PresetImport::Drop ({ dropped.getFullPathName(), dropped.getFullPathName() }, root).importNow();
    EXPECT_EQ (PresetImport::rescanAndLoad (two, manager), PresetImport::LoadOutcome::notTried);
    EXPECT_TRUE (manager.getPresetNamesInFolder ("User Presets").contains ("Fresh (3)"));

    // Gone before the load: reported as a failed load, not as success.
    const auto again = PresetImport::Drop ({ dropped.getFullPathName() }, root).importNow();
    // The name is taken from the result because the import numbered it again, after the three
    // copies already there.
    user.getChildFile (again.presetToLoad() + ".qnpreset").deleteFile();
    EXPECT_EQ (PresetImport::rescanAndLoad (again, manager), PresetImport::LoadOutcome::failed);
}
