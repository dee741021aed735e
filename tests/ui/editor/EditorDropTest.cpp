// Files dropped on the whole editor: the overrides are called as a host's drag would call them, and
// the question is answered by pressing its painted buttons.
#include "helpers/EditorHarness.h"
#include "helpers/PresetFolders.h"
#include "presets/PresetImport.h"
#include "processor/ParameterIds.h"
#include "presets/DiffusionPresetFile.h"
#include "presets/DiffusionPresetFolder.h"

#include <gtest/gtest.h>

namespace
{
// Checks what a drop leaves behind on disk, in the loaded parameters, in the tip bar and in the
// preset browser. Preset files are written first, then dropped through the fixture, and the
// results are read back from a preset root that is reset before the editor is built. The globalMix
// number acts as a file's fingerprint: two files with the same name are told apart by it, on disk
// and in the processor. A drop may end in an open question, which has to be answered before its
// outcome can be checked. Parent folders are created on writing, so tests can name nested paths
// directly.
juce::File dropTestWrite (const juce::File& file, const juce::String& text)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithText (text);
    return file;
}

// A whole-plug-in preset that sets the mix, so a load shows which file it came from.
juce::File dropTestWholePreset (const juce::File& file, float mix)
{
    return dropTestWrite (file, "<PARAMETERS><PARAM id=\"globalMix\" value=\"" + juce::String (mix) + "\"/></PARAMETERS>");
}

// Gives -1 when the file is missing, does not parse or has no PARAM child. No test writes a mix of
// -1, so a bad file cannot pass for an expected one. Only the first PARAM is read.
float dropTestMixIn (const juce::File& file)
{
    const auto xml = juce::parseXML (file);
    const auto* param = xml != nullptr ? xml->getChildByName ("PARAM") : nullptr;
    return param != nullptr ? (float) param->getDoubleAttribute ("value") : -1.0f;
}

class EditorDropTest : public ::testing::Test
{
protected:
    // Members are built in the order they are declared, so the preset root is reset before the
    // harness further down builds its editor. Moving h above this line would let the editor start
    // on whatever an earlier test left there.
    juce::File root = PresetFolders::resetRoot();
    juce::File user = root.getChildFile ("User Presets");
    // The folder is emptied before use, because a run that was cut short never reached TearDown
    // and may have left files in it.
    juce::File drops = [] {
        const auto folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("editor drops");
        folder.deleteRecursively();
        folder.createDirectory();
        return folder;
    }();
    editor_harness::EditorHarness h;
    // Refers to the editor that h holds, so it has to stay declared after h.
    QuarnelleAudioProcessorEditor& e = h.editor();

    // The harness is a member and is destroyed only after this returns, so the editor is still
    // alive while both folders are removed.
    void TearDown() override
    {
        drops.deleteRecursively();
        PresetFolders::root().deleteRecursively();
    }

    // Reads the parameter in its own units, not as 0 to 1: a file with value 25 gives 25 here and
    // can be compared directly with dropTestMixIn.
    float mix() { return h.processor().apvts.getRawParameterValue (ParamID::globalMix)->load(); }

    // Plays the host's sequence of asking, entering and dropping, and checks that the highlight is
    // gone afterwards. It returns void because ASSERT needs that. A failed ASSERT leaves only this
    // helper, and the calling test carries on. Any question the drop raised is still open on
    // return.
    void dropFiles (const juce::StringArray& files)
    {
        ASSERT_TRUE (e.isInterestedInFileDrag (files));
        e.fileDragEnter (files, 450, 375);
        e.filesDropped (files, 450, 375);
        EXPECT_FALSE (e.dropAndTips.dropHighlight);
    }

    // The question's button, found where the dialog was painted.
    void press (int button)
    {
        ASSERT_TRUE (e.dialog.open);
        // The button rectangles come from painting, so a paint has to happen before they are read.
        h.paint();
        // Stops the helper before an index past the end is used, for instance button 2 on a dialog
        // that painted only two.
        ASSERT_GT (e.dialog.buttonBounds.size(), button);
        EXPECT_TRUE (e.handleDialogClick (e.dialog.buttonBounds[button].getCentre().toFloat()));
        EXPECT_FALSE (e.dialog.open);
    }

    juce::String selectedBrowserFolder()
    {
        const auto& entries = e.presetBrowser.sidebarEntries;
        // A negative index turns into a huge size_t here, so the single comparison below covers
        // both "nothing selected" and "past the end", and both give an empty string.
        const auto index = (size_t) e.presetBrowser.selectedFolderIndex;
        return index < entries.size() ? entries[index].folderPath : juce::String();
    }
};
} // namespace

// Hovers without dropping: the caption has to be right from the paths alone, and leaving has to
// take the highlight away again.
TEST_F (EditorDropTest, CaptionCountsWhatWouldBeImported)
{
    const auto a = dropTestWholePreset (drops.getChildFile ("a.qnpreset"), 10.0f).getFullPathName();
    const auto b = dropTestWholePreset (drops.getChildFile ("b.qnpreset"), 20.0f).getFullPathName();
    // One dropped path holding p0 to p19. The caption has to say 20, so the folder's contents are
    // counted and not the number of paths in the drag.
    const auto pack = drops.getChildFile ("Twenty");
    for (int i = 0; i < 20; ++i)
        dropTestWholePreset (pack.getChildFile ("p" + juce::String (i) + ".qnpreset"), 30.0f);
    const auto text = dropTestWrite (drops.getChildFile ("notes.txt"), "hello").getFullPathName();

    const std::pair<juce::StringArray, const char*> cases[] = {
        { { a }, "IMPORT  -  1 PRESET" },
        { { a, b }, "IMPORT  -  2 PRESETS" },
        { { pack.getFullPathName() }, "INSTALL PACK  -  20 PRESETS" },
    };
    for (const auto& [files, caption] : cases)
    {
        EXPECT_TRUE (e.isInterestedInFileDrag (files)) << caption;
        e.fileDragEnter (files, 10, 10);
        EXPECT_TRUE (e.dropAndTips.dropHighlight);
        EXPECT_EQ (e.dropAndTips.dropHint, caption);
        e.fileDragExit (files);
        EXPECT_FALSE (e.dropAndTips.dropHighlight);
    }
    // A text file on its own is refused at the first question, before any highlight or caption
    // comes up.
    EXPECT_FALSE (e.isInterestedInFileDrag ({ text }));
}

TEST_F (EditorDropTest, LonePresetLoadsAndTheQuestionAnswersAsPressed)
{
    const auto dropped = dropTestWholePreset (drops.getChildFile ("Warm.qnpreset"), 25.0f);
    // Set by hand so that the load has something to clear. Without it, the check below that
    // modified is false could pass with no load at all.
    e.presetBar.modified = true;
    dropFiles ({ dropped.getFullPathName() });

    EXPECT_FLOAT_EQ (dropTestMixIn (user.getChildFile ("Warm.qnpreset")), 25.0f);
    EXPECT_FLOAT_EQ (mix(), 25.0f);
    EXPECT_EQ (h.processor().presetManager.currentName.get(), "Warm");
    EXPECT_EQ (e.tipBar.title, "PRESET LOADED");
    EXPECT_EQ (e.tipBar.body, "\"Warm\" was imported and is now playing. It is saved in your USER presets, so it will "
                              "still be there next time.");
    EXPECT_FALSE (e.presetBar.modified);
    // The fingerprint has to be taken after the new values are in. One taken earlier would differ
    // from the current hash and make the fresh preset look edited.
    EXPECT_EQ (e.presetBar.cleanFingerprint, e.presetBar.computeParameterHash());

    // The same file again, now holding another mix, answered each way in turn.
    dropTestWholePreset (dropped, 60.0f);
    // Drops the file and checks the question but leaves it open, so each call has to be followed
    // by an answer before the next drop.
    const auto question = [&] {
        dropFiles ({ dropped.getFullPathName() });
        ASSERT_TRUE (e.dialog.open);
        EXPECT_EQ (e.dialog.title, "Preset already exists");
        EXPECT_EQ (e.dialog.body, "\"Warm\" is already in USER.\nReplace it, or keep both copies?");
        EXPECT_EQ (e.dialog.buttons, juce::StringArray ({ "Replace", "Keep Both", "Cancel" }));
    };

    // Cancel and Escape have to be equal: after both, the folder tree matches this snapshot and
    // the mix is still 25, although the dropped file now holds 60.
    const auto before = PresetFolders::snapshot (root);
    question();
    press (2);
    question();
    EXPECT_TRUE (e.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (PresetFolders::snapshot (root), before);
    EXPECT_FLOAT_EQ (mix(), 25.0f);

    // Keep Both leaves the old Warm at 25 and puts the 60 beside it as "Warm (2)". The copy is
    // what gets loaded, so the current name changes too.
    question();
    press (1);
    EXPECT_FLOAT_EQ (dropTestMixIn (user.getChildFile ("Warm.qnpreset")), 25.0f);
    EXPECT_FLOAT_EQ (dropTestMixIn (user.getChildFile ("Warm (2).qnpreset")), 60.0f);
    EXPECT_EQ (h.processor().presetManager.currentName.get(), "Warm (2)");
    EXPECT_FLOAT_EQ (mix(), 60.0f);

    // Two copies exist by now, 25 and 60. Replace has to overwrite the plain "Warm" with 75 and
    // load it, without making a third copy.
    dropTestWholePreset (dropped, 75.0f);
    question();
    press (0);
    EXPECT_FLOAT_EQ (dropTestMixIn (user.getChildFile ("Warm.qnpreset")), 75.0f);
    EXPECT_FALSE (user.getChildFile ("Warm (3).qnpreset").exists());
    EXPECT_EQ (h.processor().presetManager.currentName.get(), "Warm");
    EXPECT_FLOAT_EQ (mix(), 75.0f);
    EXPECT_EQ (e.tipBar.title, "PRESET LOADED");
}

TEST_F (EditorDropTest, ReportNamesWhatLandedAndWhatDidNot)
{
    const auto delay = dropTestWrite (drops.getChildFile ("Echo [DELAY].qnpreset"), "<DelayPreset/>").getFullPathName();
    // The file name carries no engine tag, unlike the delay one, so only the root element can send
    // it to Mood.
    const auto mood = dropTestWrite (drops.getChildFile ("Dream.qnpreset"), "<MoodPreset/>").getFullPathName();
    const auto one = dropTestWholePreset (drops.getChildFile ("One.qnpreset"), 10.0f).getFullPathName();
    const auto two = dropTestWholePreset (drops.getChildFile ("Two.qnpreset"), 20.0f).getFullPathName();
    const auto text = dropTestWrite (drops.getChildFile ("readme.txt"), "not a preset").getFullPathName();
    // It has the preset extension but does not parse, so it has to be turned away for its content.
    // The readme fails by its extension as well.
    const auto broken = dropTestWrite (drops.getChildFile ("Broken.qnpreset"), "\x01 not xml").getFullPathName();

    struct Case
    {
        juce::StringArray files;
        const char *title, *body;
    };
    const Case cases[] = {
        { { delay, mood }, "ENGINE PRESET IMPORTED",
          "2 presets were added to Delay, Mood. Open that engine and pick it from its preset list." },
        { { one, two }, "PACK INSTALLED", "2 presets were added. Nothing was loaded - pick one from the list." },
        { { delay, text, broken }, "ENGINE PRESET IMPORTED",
          "1 preset was added to Delay. Open that engine and pick it from its preset list. "
          "Skipped, not a preset: readme.txt, Broken.qnpreset." },
    };
    for (const auto& c : cases)
    {
        // The delay preset is in the first and the last case. Without a reset between them the
        // second drop would meet its own earlier copy. The tip is emptied too, so an old report
        // cannot satisfy the checks.
        PresetFolders::resetRoot();
        e.tipBar.setTip ({}, {}, {});
        dropFiles (c.files);
        EXPECT_FALSE (e.dialog.open) << c.title;
        EXPECT_EQ (e.tipBar.title, c.title);
        EXPECT_EQ (e.tipBar.body, c.body);
    }
    EXPECT_TRUE (root.getChildFile ("Delay/Echo [DELAY].qnpreset").existsAsFile());

    // Nothing copied at all is still told, with the names.
    PresetFolders::resetRoot();
    // Calls the drop directly, because dropFiles would first insist that the editor is interested
    // in these files.
    e.filesDropped ({ text, broken }, 0, 0);
    EXPECT_EQ (e.tipBar.title, "NOTHING IMPORTED");
    EXPECT_EQ (e.tipBar.body, "Skipped, not a preset: readme.txt, Broken.qnpreset.");
}

TEST_F (EditorDropTest, CopyThatFailsAfterReplaceKeepsTheOldFile)
{
    dropTestWholePreset (user.getChildFile ("Warm.qnpreset"), 10.0f);
    const auto dropped = dropTestWholePreset (drops.getChildFile ("Warm.qnpreset"), 90.0f);
    // Stands in for the real copy. It returns true as long as the write works, yet leaves XML that
    // stops in the middle, so the return value alone does not reveal the failure.
    e.getSeams().copyPresetFile = [] (const juce::File&, const juce::File& to)
    { return to.replaceWithText ("<PARAMETERS><PARAM id=\"globalMix\" val"); };
    const float mixBefore = mix();

    dropFiles ({ dropped.getFullPathName() });
    press (0);

    EXPECT_FLOAT_EQ (dropTestMixIn (user.getChildFile ("Warm.qnpreset")), 10.0f);
    // Exactly one entry may remain: the old preset with its mix of 10, and no partial or temporary
    // file next to it.
    EXPECT_EQ (user.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
    EXPECT_FLOAT_EQ (mix(), mixBefore);
    EXPECT_EQ (e.tipBar.title, "NOTHING IMPORTED");
    EXPECT_EQ (e.tipBar.body, "Could not copy: Warm.qnpreset.");
}

TEST_F (EditorDropTest, LoadThatFailsIsToldInTheSingular)
{
    // The result is built by hand and names a preset that was never written. This reaches the
    // branch where the import succeeded but the load did not, and the edited mark has to survive
    // it.
    PresetImport::Result result;
    result.imported = 1;
    result.userPresetName = "Gone";
    e.presetBar.modified = true;

    e.finishPresetImport (result);

    EXPECT_EQ (e.tipBar.title, "PRESET NOT LOADED");
    EXPECT_EQ (e.tipBar.body, "\"Gone\" was added to your USER presets but could not be loaded.");
    EXPECT_TRUE (e.presetBar.modified);
}

TEST_F (EditorDropTest, DroppedDiffusionPresetJoinsTheDiffusionLibrary)
{
    // The file is called "export" but its presetName is "Fog". The installed file takes its name
    // from the attribute and gains the engine tag, as the last check shows.
    const auto fog = dropTestWrite (drops.getChildFile ("export.qnpreset"),
                                    "<DiffusionPreset presetName=\"Fog\" shape=\"0.25\" mode=\"2\"/>");
    dropFiles ({ fog.getFullPathName() });

    EXPECT_EQ (e.tipBar.title, "ENGINE PRESET IMPORTED");
    EXPECT_EQ (e.tipBar.body, "1 preset was added to Diffusion. Open that engine and pick it from its preset list.");

    DiffusionUserSlots slots;
    DiffusionFolderFiles files;
    // Reads the folder back with the library's own reader, which shows that the installed copy is
    // usable and not merely present. The count is asserted before slot 0 is looked at.
    const auto read = readDiffusionPresets (getDiffusionPresetFolder(), slots, files);
    ASSERT_EQ (read.loaded, 1);
    EXPECT_EQ (slots[0].name, "Fog");
    EXPECT_FLOAT_EQ (slots[0].shape, 0.25f);
    EXPECT_EQ (slots[0].mode, 2);
    EXPECT_TRUE (getDiffusionPresetFolder().getChildFile ("Fog [DIFFUSION].qnpreset").existsAsFile());
}

TEST_F (EditorDropTest, PackFolderIsNamedAndSelectedInTheBrowser)
{
    struct Case
    {
        juce::File folder;
        const char* installedAs;
    };
    const Case cases[] = {
        { drops.getChildFile ("Ambient"), "Ambient (Pack)" },
        { root.getChildFile ("Loose"), "Loose (Pack)" },
        { drops.getChildFile ("Night Keys"), "Night Keys" },
    };
    for (const auto& c : cases)
    {
        // Has to come before the presets are written, because the "Loose" source folder lies
        // inside the preset root itself.
        PresetFolders::resetRoot();
        c.folder.deleteRecursively();
        dropTestWholePreset (c.folder.getChildFile ("Pad.qnpreset"), 30.0f);
        dropTestWholePreset (c.folder.getChildFile ("Wash.qnpreset"), 40.0f);
        // A third preset one level down. The report still says 2, and neither the subfolder nor
        // its file may turn up in the installed pack.
        dropTestWholePreset (c.folder.getChildFile ("deeper/Hidden.qnpreset"), 50.0f);
        // Any value other than 0 would do: it makes the jump back to the top of the list visible
        // in the check below.
        e.presetBrowser.listScroll = 7.0f;

        dropFiles ({ c.folder.getFullPathName() });

        const auto installed = root.getChildFile (c.installedAs);
        EXPECT_TRUE (installed.getChildFile ("Pad.qnpreset").existsAsFile()) << c.installedAs;
        EXPECT_TRUE (installed.getChildFile ("Wash.qnpreset").existsAsFile()) << c.installedAs;
        EXPECT_FALSE (installed.getChildFile ("deeper").exists()) << c.installedAs;
        EXPECT_FALSE (installed.getChildFile ("Hidden.qnpreset").exists()) << c.installedAs;
        EXPECT_EQ (selectedBrowserFolder(), c.installedAs);
        EXPECT_EQ (e.presetBrowser.listScroll, 0);
        EXPECT_EQ (e.tipBar.title, "PACK INSTALLED");
        EXPECT_EQ (e.tipBar.body, juce::String ("2 presets were added as \"") + c.installedAs
                                      + "\". Nothing was loaded - pick one from the list.");
    }
}

TEST_F (EditorDropTest, ReportHoldsAgainstHoverHelpForItsTime)
{
    const auto dropped = dropTestWholePreset (drops.getChildFile ("Warm.qnpreset"), 25.0f);
    h.tick();
    dropFiles ({ dropped.getFullPathName() });
    ASSERT_EQ (e.tipBar.title, "PRESET LOADED");

    // Hover help runs on every focused tick and would take the bar at once.
    h.tick (60);
    EXPECT_EQ (e.tipBar.title, "PRESET LOADED");
    // Holding the title is not enough; the bar must not have begun to fade either.
    EXPECT_GE (e.tipBar.fade, 0.999f);
    // That makes 130 focused ticks since the drop. The report has to last through 60 and be gone
    // by 130, so the exact length is left open between the two.
    h.tick (70);
    EXPECT_NE (e.tipBar.title, "PRESET LOADED");

    // Time without focus does not count: the report waits for the user to come back.
    dropTestWholePreset (dropped, 30.0f);
    dropFiles ({ dropped.getFullPathName() });
    // The first drop already put "Warm" in USER, so this one asks and needs Replace before there
    // is a new report.
    press (0);
    h.focused = false;
    h.tick (300);
    h.focused = true;
    // If the 300 ticks without focus had counted, the report would be long gone here. Only these
    // 60 and the 70 after them use up its time.
    h.tick (60);
    EXPECT_EQ (e.tipBar.title, "PRESET LOADED");
    h.tick (70);
    EXPECT_NE (e.tipBar.title, "PRESET LOADED");
}
