/*
 * Exercises importing engine preset files end to end, on real files in the system's temporary
 * directory. Most tests write small XML presets into a source folder, pass them to the import with
 * two callbacks, and then check both what the callbacks received and what landed in the engine's
 * folder. Each XML carries a mark, so a test can tell which file's content ended up under which
 * name. The rules held throughout are that a preset already there keeps its content, that a batch
 * gives one message, and that the list reloads only if something was copied.
 */
#include "helpers/PresetFolders.h"
#include "helpers/RecordingPlatformServices.h"
#include "ui/library/EnginePresetImport.h"
#include "presets/PresetFileFormat.h"
#include "ui/library/PresetKindLabel.h"

#include <gtest/gtest.h>

namespace
{
class EnginePresetImportTest : public ::testing::Test
{
protected:
    // The engine folder is only named here, not created, so the first import has to create it and
    // the Cancel test can check that it stays absent. The source folder is deleted before it is
    // created, which clears files left by a run that was cut short.
    void SetUp() override
    {
        root = PresetFolders::resetRoot();
        folder = root.getChildFile ("Delay");
        source = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("ImportSource");
        source.deleteRecursively();
        source.createDirectory();
    }
    void TearDown() override { source.deleteRecursively(); }

    // The root tag decides which engine the file belongs to, and mark identifies its content after
    // copying. The write is checked with EXPECT because gtest's ASSERT macros need a function that
    // returns void, and this one returns the file.
    juce::File writePreset (const juce::String& fileName, const juce::String& tag, const juce::String& mark = "a")
    {
        const auto file = source.getChildFile (fileName);
        juce::XmlElement xml (tag);
        xml.setAttribute ("mark", mark);
        EXPECT_TRUE (xml.writeTo (file));
        return file;
    }

    // What the page would see: reload calls and the tip bar's title and body.
    struct Seen
    {
        int reloads = 0;
        juce::String title, body;
    };
    // Collects the results through references to a local, which works because the import calls
    // back before it returns. The tag must match the engine whose folder is the target; it
    // defaults to the delay.
    Seen run (const juce::Array<juce::File>& chosen, const juce::String& tag = "DelayPreset")
    {
        Seen seen;
        importEnginePresets ({ folder, tag, [&] { ++seen.reloads; },
                               [&] (const juce::String& t, const juce::String& b)
                               {
                                   // A title already filled in means the tip callback ran before
                                   // in this same import.
                                   EXPECT_TRUE (seen.title.isEmpty()) << "one message per import";
                                   seen.title = t;
                                   seen.body = b;
                               } },
                             chosen);
        return seen;
    }

    juce::String markOf (const juce::String& fileName)
    {
        // parseXML gives null both for an absent file and for one that does not parse, so
        // "<missing>" covers either case. A preset without the attribute gives an empty string
        // instead.
        const auto xml = juce::parseXML (folder.getChildFile (fileName));
        return xml != nullptr ? xml->getStringAttribute ("mark") : juce::String ("<missing>");
    }

    juce::File root, folder, source;
};

// The fixed end of the wrong-engine message, which follows the list of files once, however many
// there are.
const juce::String wrongTail = ". Import it from that engine's preset list instead, or just drag it onto the window "
                               "and it will file itself.";
} // namespace

TEST (PresetKindLabel, NamesEveryPresetKind)
{
    // The match is exact: an empty tag and the lower-case "delaypreset" both fall through to the
    // last label.
    const std::pair<const char*, const char*> cases[] = {
        { "PARAMETERS", "a full plug-in preset" }, { "DelayPreset", "DELAY" },     { "TexturePreset", "TEXTURE" },
        { "HarmonicPreset", "HARMONIC" },          { "MoodPreset", "MOOD" },       { "ChopPreset", "CHOP" },
        { "DiffusionPreset", "DIFFUSION" },        { "", "not an Quarnelle preset" }, { "delaypreset", "not an Quarnelle preset" },
    };
    for (const auto& [tag, label] : cases)
        EXPECT_EQ (presetKindLabel (tag), label) << tag;
}

TEST_F (EnginePresetImportTest, MatchingFilesAreCopiedAndCounted)
{
    // The engine folder does not exist yet at this point, so this import also covers creating it.
    auto seen = run ({ writePreset ("Echo.qnpreset", "DelayPreset") });
    EXPECT_EQ (seen.reloads, 1);
    EXPECT_EQ (seen.title, "PRESET IMPORTED");
    EXPECT_EQ (seen.body, "1 preset was added to this engine's list.");
    EXPECT_EQ (markOf ("Echo.qnpreset"), "a");

    seen = run ({ writePreset ("A.qnpreset", "DelayPreset"), writePreset ("B.qnpreset", "DelayPreset"),
                  writePreset ("C.qnpreset", "DelayPreset") });
    // Three files still cause a single reload, and the wording changes from singular to plural.
    EXPECT_EQ (seen.reloads, 1);
    EXPECT_EQ (seen.body, "3 presets were added to this engine's list.");
    // Four is Echo from the first import plus A, B and C. Counting directories as well as files
    // would expose anything left behind while copying.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 4) << "no temporary left";
}

TEST_F (EnginePresetImportTest, TakenNamesGetTheNextNumberAndNoPresetIsReplaced)
{
    folder.createDirectory();
    folder.getChildFile ("Pad.qnpreset").replaceWithText ("<DelayPreset mark=\"mine\"/>");
    folder.getChildFile ("Pad (2).qnpreset").replaceWithText ("<DelayPreset mark=\"mine2\"/>");

    // Pad and Pad (2) are taken, so the new content goes to Pad (3), and the two existing marks
    // must survive unchanged.
    EXPECT_EQ (run ({ writePreset ("Pad.qnpreset", "DelayPreset", "new") }).reloads, 1);
    EXPECT_EQ (markOf ("Pad.qnpreset"), "mine");
    EXPECT_EQ (markOf ("Pad (2).qnpreset"), "mine2");
    EXPECT_EQ (markOf ("Pad (3).qnpreset"), "new");

    // A file chosen from the engine's own folder comes in again as the next free copy.
    const auto seen = run ({ folder.getChildFile ("Pad.qnpreset") });
    // Source and target are the same folder here. Pad to Pad (3) are taken by now, so the copy
    // becomes Pad (4) and carries the mark of the file it came from.
    EXPECT_EQ (seen.title, "PRESET IMPORTED");
    EXPECT_EQ (markOf ("Pad.qnpreset"), "mine");
    EXPECT_EQ (markOf ("Pad (4).qnpreset"), "mine");
}

TEST_F (EnginePresetImportTest, WrongAndHostileFilesAreReportedAndNothingElseIsWritten)
{
    // Taken before the import and compared at the end, so a stray file under the preset root fails
    // the test even if no check names it.
    const auto before = PresetFolders::snapshot (root);

    const auto garbage = source.getChildFile ("Noise.qnpreset");
    garbage.replaceWithText ("not xml at all <<<");
    const auto huge = source.getChildFile ("Huge.qnpreset");
    {
        // The inner block closes the stream, so the whole file is on disk before the import reads
        // it.
        juce::FileOutputStream out (huge);
        out << "<DelayPreset mark=\"";
        // The XML is well formed and has the right tag, so size is the one ground for refusing it:
        // 19 bytes before the run of x and 3 after it put the file 22 bytes over the limit.
        out.writeRepeatedByte ('x', (size_t) PresetFile::maxFileBytes);
        out << "\"/>";
    }
    // Besides two presets of other kinds, the batch holds text that is not XML, the oversized
    // file, a path that was never created, a directory, and a Diffusion preset. The message lists
    // them in this order, without the file extension.
    juce::Array<juce::File> chosen { writePreset ("Grain.qnpreset", "TexturePreset"),
                                     writePreset ("Whole.qnpreset", "PARAMETERS"),
                                     garbage,
                                     huge,
                                     source.getChildFile ("Gone.qnpreset"),
                                     source,
                                     writePreset ("Hall [DIFFUSION].qnpreset", "DiffusionPreset") };

    const auto seen = run (chosen);
    EXPECT_EQ (seen.reloads, 0);
    EXPECT_EQ (seen.title, "WRONG ENGINE");
    EXPECT_EQ (seen.body, "Grain is for TEXTURE; Whole is for a full plug-in preset; Noise is for not an Quarnelle "
                          "preset; Huge is for not an Quarnelle preset; Gone is for not an Quarnelle preset; "
                          "ImportSource is for not an Quarnelle preset; Hall [DIFFUSION] is for DIFFUSION"
                              + wrongTail);
    EXPECT_EQ (PresetFolders::snapshot (root), before);
}

// Diffusion presets are listed by the name inside them: the file is named from it, and a numbered
// copy carries the number inside too, so the list never shows two presets of one name.
TEST_F (EnginePresetImportTest, DiffusionCopiesAreNamedByTheNameInside)
{
    // Points the fixture at another engine. This must come before run(), which reads the folder
    // member when it is called.
    folder = root.getChildFile ("Diffusion");
    juce::XmlElement xml ("DiffusionPreset");
    xml.setAttribute ("presetName", "Hall");
    const auto file = source.getChildFile ("export.qnpreset");
    ASSERT_TRUE (xml.writeTo (file));

    // The same file is given twice, so the second copy meets the name the first has just taken:
    // Hall, then Hall (2). Nothing is named after "export", the name of the chosen file.
    EXPECT_EQ (run ({ file, file }, "DiffusionPreset").body, "2 presets were added to this engine's list.");
    const auto nameIn = [this] (const char* fileName)
    {
        const auto copy = juce::parseXML (folder.getChildFile (fileName));
        return copy != nullptr ? copy->getStringAttribute ("presetName") : juce::String ("<missing>");
    };
    EXPECT_EQ (nameIn ("Hall [DIFFUSION].qnpreset"), "Hall");
    EXPECT_EQ (nameIn ("Hall (2) [DIFFUSION].qnpreset"), "Hall (2)");
}

TEST_F (EnginePresetImportTest, MixedBatchReloadsButReportsTheWrongFilesOnly)
{
    const auto seen = run ({ writePreset ("Good.qnpreset", "DelayPreset"), writePreset ("Loop.qnpreset", "ChopPreset") });
    // The good file was copied, so the list has to reload although the message speaks of the other
    // one.
    EXPECT_EQ (seen.reloads, 1);
    EXPECT_EQ (seen.title, "WRONG ENGINE");
    EXPECT_EQ (seen.body, "Loop is for CHOP" + wrongTail);
    EXPECT_EQ (markOf ("Good.qnpreset"), "a");
    EXPECT_FALSE (folder.getChildFile ("Loop.qnpreset").exists());
}

TEST_F (EnginePresetImportTest, DialogAsksForPresetFilesAndImportsWhatIsChosen)
{
    RecordingPlatformServices fake;
    // Declared after the fake, so it is destroyed first and the fake outlives its use.
    ScopedPlatformServices installed (fake);
    int reloads = 0;
    juce::StringArray messages;
    // Run twice below, once for Cancel and once for a real choice. Both runs share the counter and
    // the message list, so the later checks also show that Cancel added nothing.
    const auto choose = [&]
    {
        chooseEnginePresetFiles (folder, "DelayPreset", [&] { ++reloads; },
                                 [&] (const juce::String& title, const juce::String&) { messages.add (title); });
    };

    choose();
    ASSERT_EQ (fake.dialogs.size(), 1u);
    const auto& request = fake.dialogs.front().request;
    EXPECT_EQ (request.title, "Import Delay presets");
    EXPECT_EQ (request.patterns, "*.qnpreset");
    EXPECT_EQ (request.startLocation, juce::File::getSpecialLocation (juce::File::userDesktopDirectory));
    EXPECT_EQ (request.flags, juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles
                                  | juce::FileBrowserComponent::canSelectMultipleItems);

    fake.answerDialog(); // Cancel
    EXPECT_EQ (reloads, 0);
    EXPECT_TRUE (messages.isEmpty());
    EXPECT_FALSE (folder.exists());

    choose();
    fake.answerDialog ({ writePreset ("Tape.qnpreset", "DelayPreset") });
    EXPECT_EQ (reloads, 1);
    EXPECT_EQ (messages, juce::StringArray ("PRESET IMPORTED"));
    EXPECT_EQ (markOf ("Tape.qnpreset"), "a");
}

TEST_F (EnginePresetImportTest, CopiesThatCannotLandAreReportedNeverCountedAsImported)
{
    // The engine folder's name taken by a file: nothing can be written there.
    root.createDirectory();
    folder.replaceWithText ("not a folder");
    const auto seen = run ({ writePreset ("Echo.qnpreset", "DelayPreset"), writePreset ("Pad.qnpreset", "TexturePreset") });
    EXPECT_EQ (seen.reloads, 0);
    // With both kinds of trouble in one batch, the failed copy decides the title, and the wrong
    // file is added in a shorter sentence without the usual advice.
    EXPECT_EQ (seen.title, "IMPORT FAILED");
    EXPECT_EQ (seen.body, "Echo.qnpreset could not be copied into this engine's preset folder. Check that the folder "
                          "is writable. Pad is for TEXTURE.");
    // The file that blocks the folder's name must keep its text: the import may not remove it to
    // make room.
    EXPECT_EQ (folder.loadFileAsString(), "not a folder");
}

TEST_F (EnginePresetImportTest, EveryNumberedNameTakenStillReplacesNothing)
{
    folder.createDirectory();
    folder.getChildFile ("Pad.qnpreset").replaceWithText ("<DelayPreset mark=\"mine\"/>");
    // With the plain name, 99 names are now taken, so the search has to go on past two digits and
    // ends at Pad (100).
    for (int n = 2; n <= 99; ++n)
        folder.getChildFile ("Pad (" + juce::String (n) + ").qnpreset").replaceWithText ("<DelayPreset mark=\"mine\"/>");

    EXPECT_EQ (run ({ writePreset ("Pad.qnpreset", "DelayPreset", "new") }).title, "PRESET IMPORTED");
    EXPECT_EQ (markOf ("Pad (99).qnpreset"), "mine");
    EXPECT_EQ (markOf ("Pad (100).qnpreset"), "new");
}
