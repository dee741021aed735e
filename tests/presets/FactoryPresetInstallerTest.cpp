/*
 * Runs the factory preset installer in a temporary documents folder, on the stored set from the
 * binary data or on small containers built here. The installer takes gzipped bytes and returns how
 * many files it newly wrote, so install compresses a container before passing it on. Tests judge a
 * run by that count, by the files below the factory folder and by the version marker, which may
 * appear only when a set came through whole. For the upgrade, olderSetFile turns current entries
 * back into their former names and text, and the installer has to bring them forward again.
 */
#include "helpers/PresetFolders.h"
#include "presets/FactoryContainer.h"
#include "presets/FactoryPresetInstaller.h"
#include "presets/FactoryRenames.h"
#include "presets/PresetFileFormat.h"
#include "processor/StateAttributes.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace
{
// Each member path is built from the one before it, so the order of declaration matters. The
// installer gets only documents and has to arrive at the same root, base and marker by itself.
class FactoryInstaller : public ::testing::Test
{
protected:
    // Supplies just a unique path; SetUp makes a folder there, and TearDown removes it with its
    // contents.
    juce::TemporaryFile tempDocuments;
    juce::File documents = tempDocuments.getFile();
    juce::File root = documents.getChildFile ("Quarnelle Presets");
    // The inner folder has the same name as the outer one. The outer holds the marker and the
    // user's presets, the inner the factory categories.
    juce::File base = root.getChildFile ("Quarnelle Presets");
    juce::File marker = root.getChildFile (".factoryVersion");

    void SetUp() override { documents.createDirectory(); }
    void TearDown() override { documents.deleteRecursively(); }

    int install (const juce::MemoryBlock& container)
    {
        const auto compressed = PresetFolders::gzip (container);
        return installFactoryPresetsFrom (documents, compressed.getData(), compressed.getSize());
    }

    int installStored()
    {
        int size = 0;
        const auto* data = BinaryData::getNamedResource ("FactoryPresets_gz", size);
        return installFactoryPresetsFrom (documents, data, (size_t) size);
    }

    // Puts Preset 0 to Preset count - 1 into a single folder, each with its own number as content,
    // so tests can predict names and counts.
    static juce::MemoryBlock containerOf (int count)
    {
        FactoryContainer::Writer writer;
        for (int i = 0; i < count; ++i)
            writer.add ("Echo/Preset " + juce::String (i) + ".qnpreset", "<PARAMETERS n=\"" + juce::String (i) + "\"/>\n");
        return writer.finish();
    }

    static juce::MemoryBlock bytes (const juce::String& text) { return { text.toRawUTF8(), text.getNumBytesAsUTF8() }; }
};

// An entry is a pointer with a length, so the length has to be passed along instead of relying on
// a terminating zero.
std::unique_ptr<juce::XmlElement> parseEntry (const FactoryContainer::Entry& entry)
{
    return juce::parseXML (juce::String::fromUTF8 (entry.data, (int) entry.size));
}

// Looks the rename up backwards, from new to old. A name that was never renamed comes back
// unchanged.
juce::String oldNameOf (const std::vector<FactoryRenames::Rename>& renames, const juce::String& name)
{
    for (const auto& r : renames)
        if (name == r.newName)
            return r.oldName;
    return name;
}

// The file the set before the renames installed for this entry, at its path then.
std::pair<juce::String, juce::String> olderSetFile (const FactoryContainer::Entry& entry)
{
    auto xml = parseEntry (entry);
    // The rename table works with folder and name but no extension, so the extension is cut off
    // here and added again below.
    const auto path = oldNameOf (FactoryRenames::masterPresets(), entry.path.upToLastOccurrenceOf (".", false, false));
    const auto texture = xml->getStringAttribute (StateAttr::texPresetName);
    const auto oldTexture = oldNameOf (FactoryRenames::texturePresets(), texture);
    // If neither name changed, the entry's own text is returned without a trip through the XML
    // writer, which could format it differently.
    if (path + ".qnpreset" == entry.path && oldTexture == texture)
        return { entry.path, juce::String::fromUTF8 (entry.data, (int) entry.size) };

    xml->setAttribute ("presetName", path.fromLastOccurrenceOf ("/", false, false));
    xml->setAttribute (StateAttr::texPresetName, oldTexture);
    // The description mentions the texture as "<name> texture". Replacing the whole phrase leaves
    // the name alone where it occurs in another sense.
    xml->setAttribute ("presetDescription", xml->getStringAttribute ("presetDescription")
                                                .replace (texture + " texture", oldTexture + " texture"));
    return { path + ".qnpreset", PresetFile::toText (*xml, true) };
}
} // namespace

TEST_F (FactoryInstaller, FirstRunInstallsTheWholeStoredSetAndTheSecondRunNothing)
{
    // 300 files are the 15 folders of 20 presets counted below.
    EXPECT_EQ (installStored(), 300);
    EXPECT_EQ (marker.loadFileAsString().trim(), "3");

    int folders = 0;
    for (const auto& entry : juce::RangedDirectoryIterator (base, false, "*", juce::File::findDirectories))
    {
        ++folders;
        EXPECT_EQ (entry.getFile().getNumberOfChildFiles (juce::File::findFiles, "*.qnpreset"), 20)
            << entry.getFile().getFileName();
    }
    EXPECT_EQ (folders, 15);

    const auto before = PresetFolders::snapshot (root);
    // The marker now holds the current version, so a second run writes nothing and leaves each
    // file as it was.
    EXPECT_EQ (installStored(), 0);
    EXPECT_EQ (PresetFolders::snapshot (root), before);
}

TEST_F (FactoryInstaller, ATruncatedContainerInstallsWhatItCanAndTheRestNextTime)
{
    const auto full = containerOf (10);
    // Five bytes fewer cut into the content of the last entry, so nine of the ten are still whole.
    const auto truncated = juce::MemoryBlock (full.getData(), full.getSize() - 5);

    EXPECT_EQ (install (truncated), 9);
    EXPECT_FALSE (marker.exists()) << "an incomplete set must not be marked as installed";

    // Without a marker the next run tries again, but it counts only the one file that was missing.
    EXPECT_EQ (install (full), 1);
    EXPECT_EQ (marker.loadFileAsString().trim(), "3");
    EXPECT_EQ (base.getChildFile ("Echo").getNumberOfChildFiles (juce::File::findFiles), 10);
}

TEST_F (FactoryInstaller, ExistingFilesAreNeverOverwrittenNorCounted)
{
    const auto mine = base.getChildFile ("Echo/Preset 3.qnpreset");
    mine.getParentDirectory().createDirectory();
    mine.replaceWithText ("my edit");

    // Five entries, one of which already has a file, leave four to write.
    EXPECT_EQ (install (containerOf (5)), 4);
    EXPECT_EQ (mine.loadFileAsString(), "my edit");
}

TEST_F (FactoryInstaller, TheVersionMarkerDecidesWhetherToInstall)
{
    // From 2 on a whole set was installed: what is missing now, the user deleted.
    const std::pair<const char*, int> cases[] { { " 4 ", 0 }, { "3", 0 }, { "2", 0 }, { "1", 2 }, { "abc", 2 }, { "", 2 } };
    // The text is trimmed before it is read, so " 4 " counts as a newer version. Text without a
    // number is treated like a version before 2, and both files are installed.
    for (const auto& [text, expected] : cases)
    {
        root.deleteRecursively();
        root.createDirectory();
        marker.replaceWithText (text);
        EXPECT_EQ (install (containerOf (2)), expected) << text;
        // A newer marker may keep its 4, while the older and unreadable ones have to end at 3.
        EXPECT_GE (marker.loadFileAsString().trim().getIntValue(), 3) << text;
    }
}

TEST_F (FactoryInstaller, AnOlderSetIsBroughtUpToDateKeepingWhatTheUserChanged)
{
    // Has to outlive the parsed contents, and these in turn the map below, which stores pointers
    // to their entries.
    const auto container = PresetFolders::storedFactoryContainer();
    const auto contents = FactoryContainer::parse (container.getData(), container.getSize());
    ASSERT_TRUE (contents.complete);

    std::map<juce::String, const FactoryContainer::Entry*> entries;
    for (const auto& entry : contents.entries)
    {
        entries[entry.path] = &entry;
        const auto [path, text] = olderSetFile (entry);
        ASSERT_TRUE (base.getChildFile (path).getParentDirectory().createDirectory());
        // Asks for LF line ends, because the default would write CRLF and change the text.
        ASSERT_TRUE (base.getChildFile (path).replaceWithText (text, false, false, "\n"));
    }
    // Version 2 means that a whole older set is present, so the next run updates files instead of
    // installing missing ones.
    marker.replaceWithText ("2");

    const auto file = [this] (const char* path) { return base.getChildFile (juce::String (path) + ".qnpreset"); };
    // Reads and writes through PresetFile, so an edited file differs from the older set by the
    // change itself. An ASSERT in here leaves only the lambda, not the test.
    const auto edit = [&file] (const char* path, const std::function<void (juce::XmlElement&)>& change)
    {
        auto xml = PresetFile::read (file (path));
        ASSERT_NE (xml, nullptr) << path;
        change (*xml);
        ASSERT_TRUE (PresetFile::write (*xml, file (path)));
    };
    const auto starred = [] (juce::XmlElement& xml) { xml.setAttribute ("presetFavorite", 1); };

    // One of each thing a user may have done to the older set.
    edit ("Keys/Dream Rhodes", starred);
    // A changed sound value makes this the user's own version, unlike the star alone above.
    edit ("Keys/Wurli Tremor", [&starred] (juce::XmlElement& xml)
          {
              starred (xml);
              xml.getChildElement (0)->setAttribute ("value", "0.123");
          });
    ASSERT_TRUE (file ("Bass/Moog Room").deleteFile());
    // Plummet is the new name of Whammy Fall, so this text occupies the place the renamed file
    // would need.
    ASSERT_TRUE (file ("Pitch/Plummet").replaceWithText ("my own"));
    ASSERT_TRUE (file ("Guitar/Shimmer Strat").replaceWithText ("not a preset"));
    // Has an old factory name but lies in the user's folder, where renames must not reach.
    const auto mine = root.getChildFile ("User Presets/Whammy Fall.qnpreset");
    ASSERT_TRUE (mine.getParentDirectory().createDirectory() && mine.replaceWithText ("mine"));

    // Renamed and refreshed files are not new, so the count stays at zero.
    EXPECT_EQ (installStored(), 0);
    EXPECT_EQ (marker.loadFileAsString().trim(), "3");

    // Compares with the current entry after setting the expected star in it. The order of
    // attributes is ignored, because the file may have been written anew.
    const auto equivalent = [&entries, &file] (const char* path, const juce::String& favourite)
    {
        auto expected = parseEntry (*entries.at (juce::String (path) + ".qnpreset"));
        expected->setAttribute ("presetFavorite", favourite);
        const auto xml = PresetFile::read (file (path));
        ASSERT_NE (xml, nullptr) << path;
        EXPECT_TRUE (xml->isEquivalentTo (expected.get(), true)) << path;
    };

    // Still the factory sound: the new name, description and date, with the user's star.
    equivalent ("Keys/Dream Tines", "1");
    equivalent ("Keys/Late Night Reeds", "0");
    for (const auto* path : { "Keys/Dream Rhodes", "Keys/Late Night Wurli", "Keys/Wurli Tremor" })
        EXPECT_FALSE (file (path).exists()) << path;

    // Changed by the user: moved to the new name as it was.
    const auto changed = PresetFile::read (file ("Keys/Reed Tremor"));
    ASSERT_NE (changed, nullptr);
    EXPECT_EQ (changed->getStringAttribute ("presetName"), "Reed Tremor");
    EXPECT_EQ (changed->getStringAttribute ("presetFavorite"), "1");
    EXPECT_EQ (changed->getChildElement (0)->getStringAttribute ("value"), "0.123");

    // Deleted stays deleted; what is not ours, or stands in the way, is left alone.
    EXPECT_FALSE (file ("Bass/Padded Room").exists());
    EXPECT_EQ (file ("Pitch/Plummet").loadFileAsString(), "my own");
    // With its new name taken, the factory file stays under the old one rather than being lost.
    EXPECT_TRUE (file ("Pitch/Whammy Fall").existsAsFile());
    EXPECT_EQ (file ("Guitar/Shimmer Strat").loadFileAsString(), "not a preset");
    EXPECT_FALSE (file ("Guitar/Shimmer Strings").exists());
    EXPECT_EQ (mine.loadFileAsString(), "mine");

    // Every other file holds its entry; those that named the renamed texture preset say its new name.
    int renamedTexture = 0;
    const juce::StringArray checkedAbove { "Keys/Dream Tines", "Keys/Reed Tremor", "Bass/Padded Room", "Pitch/Plummet",
                                           "Guitar/Shimmer Strings" };
    // The skipped paths were edited, deleted or blocked above; the others have to match their
    // entry byte for byte.
    for (const auto& [path, entry] : entries)
    {
        if (checkedAbove.contains (path.upToLastOccurrenceOf (".", false, false)))
            continue;
        juce::MemoryBlock data;
        ASSERT_TRUE (base.getChildFile (path).loadFileAsData (data)) << path;
        EXPECT_TRUE (data.matches (entry->data, entry->size)) << path;
        renamedTexture += parseEntry (*entry)->getStringAttribute ("presetDescription").contains ("Cassette Clean") ? 1 : 0;
    }
    // Makes sure that the set really contains descriptions with the new texture name, as otherwise
    // the loop would prove nothing about them.
    EXPECT_GT (renamedTexture, 0);

    const auto before = PresetFolders::snapshot (root);
    EXPECT_EQ (installStored(), 0);
    EXPECT_EQ (PresetFolders::snapshot (root), before);
}

TEST_F (FactoryInstaller, ABadHeaderInstallsNothingAndWritesNoMarker)
{
    // The headers are wrong in different ways: the first differs from a valid one only in letter
    // case, and the second lacks the entry count.
    for (const auto* text : { "qnpresets\t2\t1\nEcho/A.qnpreset\t1\nx", "QNPRESETS\t2\n", "", "garbage" })
    {
        EXPECT_EQ (install (bytes (text)), 0) << text;
        EXPECT_FALSE (marker.exists()) << text;
    }

    // No data at all and data that is not gzip both end in zero files and no marker.
    EXPECT_EQ (installFactoryPresetsFrom (documents, nullptr, 0), 0);
    const char notGzip[] = "plain bytes";
    EXPECT_EQ (installFactoryPresetsFrom (documents, notGzip, sizeof (notGzip)), 0);
    EXPECT_FALSE (marker.exists());
}

TEST_F (FactoryInstaller, AnEmptySetIsCompleteAndMarked)
{
    // A valid header announcing zero entries is a complete set, so unlike a bad header it earns
    // the marker.
    EXPECT_EQ (install (bytes ("QNPRESETS\t2\t0\n")), 0);
    EXPECT_EQ (marker.loadFileAsString().trim(), "3");
}

TEST_F (FactoryInstaller, ContainerPathsCannotLeaveTheFactoryFolder)
{
    FactoryContainer::Writer writer;
    writer.add ("../Escaped.qnpreset", "x");
    writer.add ("Echo/../../../Escaped.qnpreset", "x");
    writer.add ("/tmp/Escaped.qnpreset", "x");
    writer.add ("Echo/Fine.qnpreset", "x");
    // Only the last entry is written. The refused paths lead out by a leading "..", by ".." in the
    // middle, and by an absolute path.
    EXPECT_EQ (install (writer.finish()), 1);
    EXPECT_TRUE (base.getChildFile ("Echo/Fine.qnpreset").existsAsFile());
    EXPECT_FALSE (root.getChildFile ("Escaped.qnpreset").exists());
    EXPECT_FALSE (documents.getChildFile ("Escaped.qnpreset").exists());
    // Refused entries leave the set incomplete, so it is not marked as installed.
    EXPECT_FALSE (marker.exists());
}

TEST_F (FactoryInstaller, TheLegacyCleanUpRemovesTheOldSetOnce)
{
    // This older marker is what tells the installer that the old set is present.
    root.getChildFile (".factory_v1").create();
    const auto oldPreset = base.getChildFile ("Bass/Cave Bass.qnpreset");
    const auto userFile = base.getChildFile ("Pitch Bend/My Own.qnpreset");
    // The user's file shares a folder with old presets, which shows that the clean-up goes by file
    // and not by folder. Phaser holds nothing but an old preset and disappears once that is
    // removed.
    for (const auto& f : { oldPreset, userFile, base.getChildFile ("Phaser/Jet Lift.qnpreset") })
    {
        f.getParentDirectory().createDirectory();
        f.replaceWithText ("old");
    }

    EXPECT_EQ (install (containerOf (1)), 1);
    EXPECT_FALSE (oldPreset.exists());
    EXPECT_FALSE (base.getChildFile ("Phaser").exists());
    EXPECT_TRUE (userFile.existsAsFile());
    // The old marker has to go as well, or the clean-up would run again at the next start.
    EXPECT_FALSE (root.getChildFile (".factory_v1").exists());
}

TEST_F (FactoryInstaller, NoDocumentsFolderMeansNoInstall)
{
    const auto container = PresetFolders::gzip (containerOf (1));
    // An empty juce::File stands for a documents folder that could not be found.
    EXPECT_EQ (installFactoryPresetsFrom (juce::File(), container.getData(), container.getSize()), 0);
}
