#include "helpers/PresetFolders.h"
#include "presets/FactoryContainer.h"
#include "presets/FactoryPresetInstaller.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

namespace
{
class FactoryInstaller : public ::testing::Test
{
protected:
    juce::TemporaryFile tempDocuments;
    juce::File documents = tempDocuments.getFile();
    juce::File root = documents.getChildFile ("Quarnelle Presets");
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

    static juce::MemoryBlock containerOf (int count)
    {
        FactoryContainer::Writer writer;
        for (int i = 0; i < count; ++i)
            writer.add ("Echo/Preset " + juce::String (i) + ".qnpreset", "<PARAMETERS n=\"" + juce::String (i) + "\"/>\n");
        return writer.finish();
    }

    static juce::MemoryBlock bytes (const juce::String& text) { return { text.toRawUTF8(), text.getNumBytesAsUTF8() }; }
};
} // namespace

TEST_F (FactoryInstaller, FirstRunInstallsTheWholeStoredSetAndTheSecondRunNothing)
{
    EXPECT_EQ (installStored(), 300);
    EXPECT_EQ (marker.loadFileAsString().trim(), "2");

    int folders = 0;
    for (const auto& entry : juce::RangedDirectoryIterator (base, false, "*", juce::File::findDirectories))
    {
        ++folders;
        EXPECT_EQ (entry.getFile().getNumberOfChildFiles (juce::File::findFiles, "*.qnpreset"), 20)
            << entry.getFile().getFileName();
    }
    EXPECT_EQ (folders, 15);

    const auto before = PresetFolders::snapshot (root);
    EXPECT_EQ (installStored(), 0);
    EXPECT_EQ (PresetFolders::snapshot (root), before);
}

TEST_F (FactoryInstaller, ATruncatedContainerInstallsWhatItCanAndTheRestNextTime)
{
    const auto full = containerOf (10);
    const auto truncated = juce::MemoryBlock (full.getData(), full.getSize() - 5);

    EXPECT_EQ (install (truncated), 9);
    EXPECT_FALSE (marker.exists()) << "an incomplete set must not be marked as installed";

    EXPECT_EQ (install (full), 1);
    EXPECT_EQ (marker.loadFileAsString().trim(), "2");
    EXPECT_EQ (base.getChildFile ("Echo").getNumberOfChildFiles (juce::File::findFiles), 10);
}

TEST_F (FactoryInstaller, ExistingFilesAreNeverOverwrittenNorCounted)
{
    const auto mine = base.getChildFile ("Echo/Preset 3.qnpreset");
    mine.getParentDirectory().createDirectory();
    mine.replaceWithText ("my edit");

    EXPECT_EQ (install (containerOf (5)), 4);
    EXPECT_EQ (mine.loadFileAsString(), "my edit");
}

TEST_F (FactoryInstaller, TheVersionMarkerDecidesWhetherToInstall)
{
    const std::pair<const char*, int> cases[] { { " 3 ", 0 }, { "2", 0 }, { "1", 2 }, { "abc", 2 }, { "", 2 } };
    for (const auto& [text, expected] : cases)
    {
        root.deleteRecursively();
        root.createDirectory();
        marker.replaceWithText (text);
        EXPECT_EQ (install (containerOf (2)), expected) << text;
        EXPECT_EQ (marker.loadFileAsString().trim().getIntValue() >= 2, true) << text;
    }
}

TEST_F (FactoryInstaller, ABadHeaderInstallsNothingAndWritesNoMarker)
{
    for (const auto* text : { "qnpresets\t2\t1\nEcho/A.qnpreset\t1\nx", "QNPRESETS\t2\n", "", "garbage" })
    {
        EXPECT_EQ (install (bytes (text)), 0) << text;
        EXPECT_FALSE (marker.exists()) << text;
    }

    EXPECT_EQ (installFactoryPresetsFrom (documents, nullptr, 0), 0);
    const char notGzip[] = "plain bytes";
    EXPECT_EQ (installFactoryPresetsFrom (documents, notGzip, sizeof (notGzip)), 0);
    EXPECT_FALSE (marker.exists());
}

TEST_F (FactoryInstaller, AnEmptySetIsCompleteAndMarked)
{
    EXPECT_EQ (install (bytes ("QNPRESETS\t2\t0\n")), 0);
    EXPECT_EQ (marker.loadFileAsString().trim(), "2");
}

TEST_F (FactoryInstaller, ContainerPathsCannotLeaveTheFactoryFolder)
{
    FactoryContainer::Writer writer;
    writer.add ("../Escaped.qnpreset", "x");
    writer.add ("Echo/../../../Escaped.qnpreset", "x");
    writer.add ("/tmp/Escaped.qnpreset", "x");
    writer.add ("Echo/Fine.qnpreset", "x");
    EXPECT_EQ (install (writer.finish()), 1);
    EXPECT_TRUE (base.getChildFile ("Echo/Fine.qnpreset").existsAsFile());
    EXPECT_FALSE (root.getChildFile ("Escaped.qnpreset").exists());
    EXPECT_FALSE (documents.getChildFile ("Escaped.qnpreset").exists());
    EXPECT_FALSE (marker.exists());
}

TEST_F (FactoryInstaller, TheLegacyCleanUpRemovesTheOldSetOnce)
{
    root.getChildFile (".factory_v1").create();
    const auto oldPreset = base.getChildFile ("Bass/Cave Bass.qnpreset");
    const auto userFile = base.getChildFile ("Pitch Bend/My Own.qnpreset");
    for (const auto& f : { oldPreset, userFile, base.getChildFile ("Phaser/Jet Lift.qnpreset") })
    {
        f.getParentDirectory().createDirectory();
        f.replaceWithText ("old");
    }

    EXPECT_EQ (install (containerOf (1)), 1);
    EXPECT_FALSE (oldPreset.exists());
    EXPECT_FALSE (base.getChildFile ("Phaser").exists());
    EXPECT_TRUE (userFile.existsAsFile());
    EXPECT_FALSE (root.getChildFile (".factory_v1").exists());
}

TEST_F (FactoryInstaller, NoDocumentsFolderMeansNoInstall)
{
    const auto container = PresetFolders::gzip (containerOf (1));
    EXPECT_EQ (installFactoryPresetsFrom (juce::File(), container.getData(), container.getSize()), 0);
}
