/*
 * Checks the way a UI scale takes through settings.xml: read and limited when the editor is built,
 * held as pending, then applied and written back on the first tick. The tests put a file at the
 * place the editor itself looks, build a real editor or call UiScaleFile directly, and compare the
 * outcome. As that one path is shared by the tests and by the editor, the file has to be in place
 * before the editor is constructed, and two of these tests must not run at the same time.
 */
#include "helpers/EditorHarness.h"
#include "ui/editor/UiScaleFile.h"

#include <gtest/gtest.h>

namespace
{
// A fresh settings.xml where the editor looks for it, removed again afterwards.
struct ScaleFileFixture
{
    ScaleFileFixture() { file.deleteFile(); }
    ~ScaleFileFixture() { file.deleteFile(); }
    // Initialised before the constructor body runs, although declared below it, so the first
    // deleteFile already has its path.
    const juce::File file = UiScaleFile::locate();
};
} // namespace

TEST (UiScaleFile, StartupScaleFromTheFile)
{
    ScaleFileFixture f;
    // An empty File means there is no documents folder; the cases below would then have nowhere to
    // put their files.
    ASSERT_NE (f.file, juce::File());

    // A usable scale in the file wins over the processor's and is held to 0.5 to 2, so 3 gives 2
    // and 0.2 gives 0.5. A missing file, broken XML or a missing attribute falls back to the
    // processor's scale. The root's tag name does not matter for reading. Pending tells whether
    // the scale differs enough from the 1.0 an editor starts with: 1.0005 is kept as read but is
    // too close to be worth applying.
    const struct
    {
        const char* content; // null: no file
        float processorScale;
        float expectedScale;
        bool expectedPending;
    } cases[] {
        { nullptr, 1.25f, 1.25f, true },
        { R"(<QuarnelleSettings uiScale="3"/>)", 1.0f, 2.0f, true },
        { R"(<QuarnelleSettings uiScale="0.2"/>)", 1.0f, 0.5f, true },
        { R"(<QuarnelleSettings uiScale="1.0005"/>)", 1.0f, 1.0005f, false },
        { R"(<QuarnelleSettings uiScale="1.5"/>)", 1.0f, 1.5f, true },
        { "<QuarnelleSettings uiScale=", 1.25f, 1.25f, true },
        { R"(<QuarnelleSettings other="x"/>)", 1.1f, 1.1f, true },
        { R"(<SomethingElse uiScale="0.75"/>)", 1.0f, 0.75f, true },
    };

    for (const auto& c : cases)
    {
        f.file.deleteFile();
        if (c.content != nullptr)
        {
            f.file.getParentDirectory().createDirectory();
            ASSERT_TRUE (f.file.replaceWithText (c.content));
        }

        // Declared before the editor, so that it is destroyed after the editor that refers to it.
        QuarnelleAudioProcessor processor;
        processor.uiScale = c.processorScale;
        EditorSeams seams;
        // No tick is made here, so what the constructor worked out is still pending when it is
        // compared.
        seams.manualTick = true;
        auto editor = std::make_unique<QuarnelleAudioProcessorEditor> (processor, seams);
        EXPECT_FLOAT_EQ (editor->pendingUiScale, c.expectedScale) << (c.content != nullptr ? c.content : "no file");
        EXPECT_EQ (editor->uiScalePending, c.expectedPending) << (c.content != nullptr ? c.content : "no file");
        // The editor is made directly rather than by the processor, so the processor is told by
        // hand before it goes.
        processor.editorBeingDeleted (editor.get());
    }
}

TEST (UiScaleFile, TheFirstTickAppliesAndSavesThePendingScale)
{
    ScaleFileFixture f;
    f.file.getParentDirectory().createDirectory();
    ASSERT_TRUE (f.file.replaceWithText (R"(<QuarnelleSettings uiScale="1.25" theme="dark"/>)"));

    // Built after the file is written, because the constructor is what reads it. The scale stays
    // at 1 until the tick below.
    editor_harness::EditorHarness h;
    EXPECT_EQ (h.editor().uiScale, 1.0f);
    h.tick();
    EXPECT_FALSE (h.editor().uiScalePending);
    EXPECT_EQ (h.editor().uiScale, 1.25f);
    EXPECT_EQ (h.processor().uiScale.load(), 1.25f);
    EXPECT_EQ (h.editor().sizeMenu.currentScale, 1.25f);
    EXPECT_EQ (h.editor().getTransform(), juce::AffineTransform::scale (1.25f));
    // The size stays unscaled at 900; the 1.25 sits in the transform alone. Scaling the bounds as
    // well would enlarge the editor twice.
    EXPECT_EQ (h.editor().getBounds().getWidth(), 900);
    auto xml = juce::XmlDocument::parse (f.file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("uiScale"), "1.25");
    EXPECT_EQ (xml->getStringAttribute ("theme"), "dark");
}

TEST (UiScaleFile, WriteKeepsWhatElseTheFileHolds)
{
    ScaleFileFixture f;

    // The scale is stored as the float widened to double, so 0.9f becomes 0.8999999761581421,
    // while 1.5f is exact and stays short. An existing root keeps its attributes and children but
    // is renamed if its tag is another one; text that is no XML is replaced by a new document.
    const struct
    {
        const char* before; // null: no file
        float scale;
        const char* expectedScale;
        const char* keptAttribute;
    } cases[] {
        { nullptr, 1.0f, "1.0", nullptr },
        { nullptr, 0.9f, "0.8999999761581421", nullptr },
        { nullptr, 0.6f, "0.6000000238418579", nullptr },
        { nullptr, 1.5f, "1.5", nullptr },
        { R"(<QuarnelleSettings uiScale="2" lastPack="Ambient"><recent name="a"/></QuarnelleSettings>)", 1.1f, "1.100000023841858", "lastPack" },
        { R"(<OtherRoot lastPack="x"/>)", 2.0f, "2.0", "lastPack" },
        { "not xml at all", 0.75f, "0.75", nullptr },
    };

    for (const auto& c : cases)
    {
        f.file.deleteFile();
        if (c.before != nullptr)
        {
            f.file.getParentDirectory().createDirectory();
            ASSERT_TRUE (f.file.replaceWithText (c.before));
        }

        ASSERT_TRUE (UiScaleFile::write (f.file, c.scale));
        const auto text = f.file.loadFileAsString();
        auto xml = juce::XmlDocument::parse (text);
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->getTagName(), "QuarnelleSettings");
        EXPECT_EQ (xml->getStringAttribute ("uiScale"), c.expectedScale);
        EXPECT_TRUE (text.startsWith ("<?xml"));
        EXPECT_TRUE (text.contains ("\r\n"));
        // With the CRLF pairs taken out, a line feed still left would be a bare one, so this
        // proves the line ends are not mixed.
        EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n'));
        if (c.keptAttribute != nullptr)
        {
            EXPECT_TRUE (xml->hasAttribute (c.keptAttribute)) << c.before;
        }
        if (c.before != nullptr && juce::String (c.before).contains ("<recent"))
        {
            EXPECT_NE (xml->getChildByName ("recent"), nullptr);
        }
    }
}

// Without a documents folder there is no place for the file: nothing is read, nothing written
// (not even relative to the host's working folder).
TEST (UiScaleFile, NoDocumentsFolderMeansNoFile)
{
    EXPECT_EQ (UiScaleFile::locate (juce::File()), juce::File());
    EXPECT_FALSE (UiScaleFile::write (juce::File(), 1.25f));
    // With no file to read, the fallback passed in comes back unchanged.
    EXPECT_EQ (UiScaleFile::readStartupScale (juce::File(), 1.1f), 1.1f);
    EXPECT_FALSE (juce::File::getCurrentWorkingDirectory().getChildFile ("Quarnelle Presets").getChildFile ("settings.xml").exists());
}
