/*
 * Checks, against real files in a temporary folder, how Diffusion presets are read into slots and
 * saved back. A typical test puts files in place, calls readDiffusionPresets, edits the slots,
 * calls writeDiffusionPresets and compares the names left on disk. The read and the save share
 * `files`, through which a save can tell files it may remove from files it must leave alone. The
 * read has to come before the edits, because it replaces whatever the slots held.
 */
#include "presets/DiffusionPresetFolder.h"

#include "presets/PresetFileFormat.h"
#include "presets/DiffusionPresetFile.h"

#include <gtest/gtest.h>

namespace
{
// A fresh folder under the test run's temporary folder.
struct DiffusionFolderFixture : ::testing::Test
{
    // A name not yet in use, so files left by an earlier run cannot be counted here.
    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("diffusion", "");
    DiffusionUserSlots slots;
    DiffusionFolderFiles files;

    void SetUp() override { ASSERT_TRUE (folder.createDirectory()); }
    void TearDown() override { folder.deleteRecursively(); }

    // Writes a default slot. The file name and the name stored inside may differ, which the test
    // on taken names needs. A failed write is noted with EXPECT, since ASSERT cannot be used in a
    // function that returns a value.
    juce::File preset (const juce::String& fileName, const juce::String& presetName)
    {
        DiffusionUserSlot slot;
        const auto file = folder.getChildFile (fileName);
        EXPECT_TRUE (PresetFile::write (*DiffusionPresetFile::toXml (slot, presetName), file));
        return file;
    }

    // Lists files only, not folders. The sort minds case, so "USR 06" comes before "ab".
    juce::StringArray fileNames() const
    {
        juce::StringArray names;
        for (const auto& f : folder.findChildFiles (juce::File::findFiles, false))
            names.add (f.getFileName());
        names.sort (false);
        return names;
    }

    // Goes by slot order and skips empty slots, so gaps do not show in the result.
    juce::StringArray slotNames() const
    {
        juce::StringArray names;
        for (const auto& s : slots)
            if (s.filled)
                names.add (s.name);
        return names;
    }
};
} // namespace

TEST_F (DiffusionFolderFixture, ReadsInNameOrderAndASaveLeavesForeignFilesAlone)
{
    preset ("b [DIFFUSION].qnpreset", "b");
    preset ("A [DIFFUSION].qnpreset", "A");
    folder.getChildFile ("delay.qnpreset").replaceWithText ("<DelayPreset presetName=\"d\"/>");
    folder.getChildFile ("garbage.qnpreset").replaceWithText ("\x01\x02 not xml <<");
    // The root element is right, but the decay is out of range: the file must be skipped, not
    // loaded with a corrected value.
    folder.getChildFile ("loud.qnpreset").replaceWithText ("<DiffusionPreset presetName=\"loud\" decay=\"1e7\"/>");
    folder.getChildFile ("notes.txt").replaceWithText ("<DiffusionPreset presetName=\"txt\"/>");
    {
        // The inner block closes the stream, so the whole file, a little over 5 MB (5 * 1024
        // blocks of 1024 characters), is on disk before the folder is read.
        juce::FileOutputStream big (folder.getChildFile ("huge.qnpreset"));
        big << "<DiffusionPreset presetName=\"huge\" x=\"";
        for (int i = 0; i < 5 * 1024; ++i)
            big << juce::String::repeatedString ("x", 1024);
        big << "\"/>";
    }
    const auto before = fileNames();

    const auto read = readDiffusionPresets (folder, slots, files);
    EXPECT_EQ (read.loaded, 2);
    EXPECT_EQ (slotNames(), juce::StringArray ({ "A", "b" }));

    EXPECT_TRUE (writeDiffusionPresets (folder, slots, files).ok());
    EXPECT_EQ (fileNames(), before);
}

TEST_F (DiffusionFolderFixture, SeventyFilesLoadSixtyFourAndAllSurviveASave)
{
    // Two digits keep name order and number order the same: P00 to P63 fill slots 0 to 63, and P64
    // to P69 are the six left over.
    for (int i = 0; i < 70; ++i)
        preset ("P" + juce::String (i).paddedLeft ('0', 2) + " [DIFFUSION].qnpreset", "P" + juce::String (i).paddedLeft ('0', 2));

    const auto read = readDiffusionPresets (folder, slots, files);
    EXPECT_EQ (read.loaded, 64);
    EXPECT_EQ (read.notListed, 6);
    EXPECT_EQ (slots[63].name, "P63");

    EXPECT_TRUE (writeDiffusionPresets (folder, slots, files).ok());
    EXPECT_EQ (fileNames().size(), 70);
}

TEST_F (DiffusionFolderFixture, AnImportedCopyOfATakenNameKeepsItsOwnFile)
{
    preset ("Foo [DIFFUSION].qnpreset", "Foo");
    preset ("Foo (2) [DIFFUSION].qnpreset", "Foo");
    // The name inside is "FOO", but the slot becomes "foo (3)": here the file name gives the
    // spelling, and 3 is the first number still free.
    preset ("foo [DIFFUSION].qnpreset", "FOO");

    // Sorted: "Foo (2) [..." comes first and keeps the name inside it; the others give way,
    // ignoring case, because one file system may hold only one of "Foo" and "foo".
    readDiffusionPresets (folder, slots, files);
    EXPECT_EQ (slotNames().joinIntoString ("|"), "Foo|Foo (2)|foo (3)");

    EXPECT_TRUE (writeDiffusionPresets (folder, slots, files).ok());
    EXPECT_EQ (fileNames().joinIntoString ("|"),
               "Foo (2) [DIFFUSION].qnpreset|Foo [DIFFUSION].qnpreset|foo (3) [DIFFUSION].qnpreset");
}

// Two names longer than the cap from before there was one, alike in what the cap keeps: their files
// fit in 255 bytes, the temporary twins of writes beside them would not. Both load, under names that fit
// and differ, and a save keeps both.
TEST_F (DiffusionFolderFixture, LongNamesFromBeforeTheByteCapLoadAndASaveKeepsEachUnderANameThatFits)
{
    // This letter takes two bytes in UTF-8. 115 of them, one more letter and the 21 bytes of "
    // [DIFFUSION].qnpreset" make 252 bytes, just inside 255.
    const auto e = juce::String::charToString ((juce::juce_wchar) 0xe9);
    const auto same = juce::String::repeatedString (e, 115);
    for (const auto* end : { "a", "b" })
    {
        // Written straight to its final name, because a temporary file beside it would need a name
        // that is too long.
        juce::FileOutputStream out (folder.getChildFile (same + end + " [DIFFUSION].qnpreset"));
        ASSERT_TRUE (out.openedOk());
        out << DiffusionPresetFile::toXml (DiffusionUserSlot(), same + end)->toString();
    }

    EXPECT_EQ (readDiffusionPresets (folder, slots, files).loaded, 2);
    // Both names take 220 bytes: 110 * 2, and 108 * 2 plus the 4 bytes of " (2)". Room for the
    // number comes out of the letters.
    const auto cut = juce::String::repeatedString (e, 110), numbered = juce::String::repeatedString (e, 108) + " (2)";
    EXPECT_EQ (slotNames(), juce::StringArray (cut, numbered));

    EXPECT_TRUE (writeDiffusionPresets (folder, slots, files).ok());
    EXPECT_EQ (fileNames(), juce::StringArray (numbered + " [DIFFUSION].qnpreset", cut + " [DIFFUSION].qnpreset"));
}

TEST_F (DiffusionFolderFixture, ASaveWritesEveryFilledSlotAndRemovesOnlyTheFilesItNoLongerWrites)
{
    preset ("Keep [DIFFUSION].qnpreset", "Keep");
    preset ("Gone [DIFFUSION].qnpreset", "Gone");
    preset ("Old [DIFFUSION].qnpreset", "Old");
    readDiffusionPresets (folder, slots, files);
    ASSERT_EQ (slotNames(), juce::StringArray ({ "Gone", "Keep", "Old" }));

    slots[0] = DiffusionUserSlot();  // deleted
    slots[2].name = "New";           // renamed
    // An empty name falls back to the slot's place counted from one: slot 5 gives "USR 06".
    slots[5].filled = true;          // saved without a name
    slots[5].decay = 0.75f;
    slots[6].filled = true;
    slots[6].name = "a/b";

    EXPECT_TRUE (writeDiffusionPresets (folder, slots, files).ok());
    EXPECT_EQ (fileNames(), juce::StringArray ({ "Keep [DIFFUSION].qnpreset", "New [DIFFUSION].qnpreset",
                                                 "USR 06 [DIFFUSION].qnpreset", "ab [DIFFUSION].qnpreset" }));

    // Reading again fills the slots from 0 in name order, ignoring case, so "ab" comes before
    // "Keep" and the preset from slot 5 is now in slot 3.
    readDiffusionPresets (folder, slots, files);
    EXPECT_EQ (slotNames(), juce::StringArray ({ "ab", "Keep", "New", "USR 06" }));
    EXPECT_EQ (slots[3].decay, 0.75f);
}

TEST_F (DiffusionFolderFixture, AFailedWriteIsReportedAndRemovesNothing)
{
    preset ("Foo [DIFFUSION].qnpreset", "Foo");
    preset ("Other [DIFFUSION].qnpreset", "Other");
    readDiffusionPresets (folder, slots, files);

    // A folder where the renamed preset's file would go: the write cannot replace it.
    ASSERT_TRUE (folder.getChildFile ("Bar [DIFFUSION].qnpreset").getChildFile ("inside").create());
    // Slot 0 was Foo and slot 1 Other. Even the deletion of Other, which has nothing to do with
    // Bar, has to wait until no write fails.
    slots[0].name = "Bar";
    slots[1] = DiffusionUserSlot();

    const auto result = writeDiffusionPresets (folder, slots, files);
    EXPECT_EQ (result.failed, juce::StringArray ({ "Bar" }));
    EXPECT_TRUE (folder.getChildFile ("Foo [DIFFUSION].qnpreset").existsAsFile());
    EXPECT_TRUE (folder.getChildFile ("Other [DIFFUSION].qnpreset").existsAsFile());

    // Once the way is clear the next save catches up.
    folder.getChildFile ("Bar [DIFFUSION].qnpreset").deleteRecursively();
    // There is no read in between, so `files` must still know Foo and Other after the failed save
    // for this one to remove them.
    EXPECT_TRUE (writeDiffusionPresets (folder, slots, files).ok());
    EXPECT_EQ (fileNames(), juce::StringArray ({ "Bar [DIFFUSION].qnpreset" }));
}

TEST_F (DiffusionFolderFixture, WithoutAFolderNothingIsReadAndEveryWriteFails)
{
    slots[0].filled = true;
    slots[0].name = "Kept";
    const juce::File none;
    EXPECT_EQ (readDiffusionPresets (none, slots, files).loaded, 0);
    EXPECT_FALSE (slots[0].filled);

    // The read has cleared the name "Kept" as well, so the failure is reported as "USR 01".
    slots[0].filled = true;
    EXPECT_EQ (writeDiffusionPresets (none, slots, files).failed, juce::StringArray ({ "USR 01" }));
}

TEST_F (DiffusionFolderFixture, ALinkToAFileOutsideIsReplacedNeverWrittenThrough)
{
    // Lies beside the folder, not in it, so TearDown does not reach it and the test deletes it
    // itself.
    const auto outside = folder.getSiblingFile (folder.getFileName() + " outside.qnpreset");
    ASSERT_TRUE (PresetFile::write (*DiffusionPresetFile::toXml ({}, "Link"), outside));
    const auto before = outside.loadFileAsString();
    ASSERT_TRUE (outside.createSymbolicLink (folder.getChildFile ("Link [DIFFUSION].qnpreset"), true));

    readDiffusionPresets (folder, slots, files);
    ASSERT_EQ (slotNames(), juce::StringArray ({ "Link" }));
    slots[0].decay = 0.9f;
    // The first save overwrites the preset under the link's name, the second drops that name.
    // Neither may change the file the link points to.
    EXPECT_TRUE (writeDiffusionPresets (folder, slots, files).ok());
    slots[0].name = "Moved";
    EXPECT_TRUE (writeDiffusionPresets (folder, slots, files).ok());

    EXPECT_EQ (outside.loadFileAsString(), before);
    EXPECT_EQ (fileNames(), juce::StringArray ({ "Moved [DIFFUSION].qnpreset" }));
    outside.deleteFile();
}
