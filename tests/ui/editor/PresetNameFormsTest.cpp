// The editor's name panel behind each form that saves or renames a whole preset: a name that can
// name no file, or a write that does not land, keeps the form open on what was typed and says why
// in it; nothing is written and nothing is left behind.
// A long name of many-byte characters is cut to what a file name and the temporary twin of its
// write can hold, and goes through.
#include "helpers/EditorHarness.h"
#include "helpers/PresetFolders.h"
#include "helpers/SyntheticMouse.h"
#include "presets/PresetFileFormat.h"
#include "presets/PresetManager.h"
#include "presets/PresetTags.h"
#include "ui/browser/PresetNameProblems.h"

#include <gtest/gtest.h>

namespace
{
using editor_harness::EditorHarness;
namespace form_problems = preset_name_problems;

// One way into the panel, and what a refused name there must leave as it was.
struct NameForm
{
    const char* what;
    bool full;    // name, author and description
    bool renames; // the preset open names is the one being renamed
    std::function<void (EditorHarness&, const juce::String& renamed)> open;
};

const std::vector<NameForm>& nameForms()
{
    static const std::vector<NameForm> all {
        { "browser save", true, false, [] (EditorHarness& h, const juce::String&)
          {
              auto& e = h.editor();
              e.presetBrowser.open();
              e.presetBrowser.mouseDown (testing_mouse::event (e.presetBrowser, e.presetBrowser.saveButtonArea.getCentre().toFloat(),
                                                               testing_mouse::left));
          } },
        { "browser row rename", true, true, [] (EditorHarness& h, const juce::String& renamed)
          {
              h.editor().presetBrowser.open();
              h.editor().presetBrowser.handlePresetMenuResult (PresetStoreNames::userFolder, renamed, PresetBrowser::presetRename);
          } },
        { "bar save as", false, false, [] (EditorHarness& h, const juce::String&)
          { h.editor().presetBar.handleMenuResult (preset_bar_menu::saveAsId, {}); } },
        { "bar rename", false, true, [] (EditorHarness& h, const juce::String& renamed)
          {
              const auto menu = preset_bar_menu::build (h.processor().presetManager, presetCategoryNames());
              h.editor().presetBar.handleMenuResult (preset_bar_menu::renameBase + menu.userNames.indexOf (renamed), menu);
          } },
    };
    return all;
}

class PresetNameFormsTest : public ::testing::Test
{
protected:
    juce::File root = PresetFolders::resetRoot();
    juce::File user = root.getChildFile (PresetStoreNames::userFolder);
    EditorHarness h;
    QuarnelleAudioProcessorEditor& e = h.editor();
    PresetNamePanel& panel = e.presetNamePanel;

    PresetNameFormsTest()
    {
        auto& manager = h.processor().presetManager;
        EXPECT_TRUE (manager.savePreset (PresetStoreNames::userFolder, "Night Bus", "Ann", "late"));
        EXPECT_TRUE (manager.savePreset (PresetStoreNames::userFolder, "Harbour", "Bo", "early"));
        EXPECT_EQ (manager.currentName.get(), "Harbour");
    }

    void type (const NameForm& form, const juce::String& name)
    {
        panel.nameEditor.setText (name, false);
        if (form.full)
        {
            panel.authorEditor.setText ("Cy", false);
            panel.descriptionEditor.setText ("kept notes", false);
        }
    }

    void confirm()
    {
        panel.mouseDown (testing_mouse::event (panel, panel.confirmButtonArea.getCentre().toFloat(), testing_mouse::left));
        editor_harness::dispatchPendingMessages();
    }

    // Open on what was typed, saying why, the files and the current preset as they were.
    void expectRefused (const NameForm& form, const juce::String& typed, const juce::String& why,
                        const std::map<juce::String, std::string>& before)
    {
        EXPECT_TRUE (panel.isVisible());
        EXPECT_EQ (panel.problem, why);
        EXPECT_EQ (panel.nameOnly, ! form.full);
        EXPECT_EQ (panel.nameEditor.getText(), typed);
        if (form.full)
        {
            EXPECT_EQ (panel.authorEditor.getText(), "Cy");
            EXPECT_EQ (panel.descriptionEditor.getText(), "kept notes");
        }
        EXPECT_EQ (PresetFolders::snapshot (root), before);
        EXPECT_EQ (h.processor().presetManager.currentName.get(), "Harbour");
        EXPECT_FALSE (e.dialog.open) << "said in the form, not in a message";
    }

    void pressDialogButton (int button)
    {
        ASSERT_TRUE (e.dialog.open);
        h.paint();
        ASSERT_GT (e.dialog.buttonBounds.size(), button);
        EXPECT_TRUE (e.handleDialogClick (e.dialog.buttonBounds[button].getCentre().toFloat()));
        editor_harness::dispatchPendingMessages();
    }

    juce::StringArray userFiles() const
    {
        juce::StringArray names;
        for (const auto& f : user.findChildFiles (juce::File::findFiles, false, "*"))
            names.add (f.getFileName());
        names.sort (false);
        return names;
    }

    void close()
    {
        panel.setVisible (false);
        e.presetBrowser.setVisible (false);
    }
};
} // namespace

TEST_F (PresetNameFormsTest, ANameThatNamesNoFileKeepsEveryFormOpenAndSaysSo)
{
    // What the file-name cleaning leaves nothing of: dots, separators, characters file systems
    // refuse, a leading "~"; a blank name is the panel's own rule and stays open without a word.
    const char* const names[] { ".", "..", "...", " . ", "///", "\\\\", "<>:\"|?*", "~", "~ ~", "   " };
    const auto before = PresetFolders::snapshot (root);
    for (const auto& form : nameForms())
    {
        for (const auto* name : names)
        {
            SCOPED_TRACE (juce::String (form.what) + " \"" + name + "\"");
            form.open (h, "Night Bus");
            editor_harness::dispatchPendingMessages();
            ASSERT_TRUE (panel.isVisible());
            type (form, name);
            confirm();
            const bool blank = juce::String (name).trim().isEmpty();
            expectRefused (form, name, blank ? juce::String() : juce::String (form_problems::unusableName), before);

            // Typing again takes the message away.
            if (! blank)
            {
                panel.nameEditor.insertTextAtCaret ("x");
                editor_harness::dispatchPendingMessages();
                EXPECT_TRUE (panel.problem.isEmpty());
            }
            close();
        }
    }
}

TEST_F (PresetNameFormsTest, AWriteThatFailsKeepsTheFormOpenAndLosesNothing)
{
    // Two ways the folder cannot take the file, both holding for root as well: the user folder is a
    // plain file, or a folder stands where the preset file must go.
    enum class Block { folderIsAFile, targetIsAFolder };
    for (const auto& form : nameForms())
    {
        for (const auto block : { Block::folderIsAFile, Block::targetIsAFolder })
        {
            if (form.renames && block == Block::folderIsAFile)
                continue; // a rename needs its preset in the folder
            SCOPED_TRACE (juce::String (form.what) + (block == Block::folderIsAFile ? ", folder is a file" : ", target is a folder"));
            const auto keptUser = root.getChildFile ("kept user");
            if (block == Block::folderIsAFile)
            {
                ASSERT_TRUE (user.moveFileTo (keptUser));
                ASSERT_TRUE (user.replaceWithText ("in the way"));
            }
            else
            {
                ASSERT_TRUE (user.getChildFile ("Fresh.qnpreset").createDirectory());
                ASSERT_TRUE (user.getChildFile ("Fresh.qnpreset/inside").replaceWithText ("in the way"));
            }
            const auto before = PresetFolders::snapshot (root);

            form.open (h, "Night Bus");
            editor_harness::dispatchPendingMessages();
            ASSERT_TRUE (panel.isVisible());
            type (form, " Fresh ");
            confirm();
            expectRefused (form, " Fresh ", form.renames ? form_problems::notRenamed : form_problems::notSaved, before);

            // Once the folder takes files again, the same form on the same texts goes through.
            if (block == Block::folderIsAFile)
            {
                ASSERT_TRUE (user.deleteFile());
                ASSERT_TRUE (keptUser.moveFileTo (user));
            }
            else
            {
                ASSERT_TRUE (user.getChildFile ("Fresh.qnpreset").deleteRecursively());
            }
            confirm();
            EXPECT_FALSE (panel.isVisible());
            EXPECT_TRUE (user.getChildFile ("Fresh.qnpreset").existsAsFile());
            EXPECT_NE (user.getChildFile ("Night Bus.qnpreset").existsAsFile(), form.renames);

            // Back to the two presets for the next case.
            auto& manager = h.processor().presetManager;
            if (form.renames)
                ASSERT_TRUE (manager.updatePresetInfo (PresetStoreNames::userFolder, "Fresh", "Night Bus", "Ann", "late"));
            else
                ASSERT_TRUE (user.getChildFile ("Fresh.qnpreset").deleteFile());
            ASSERT_TRUE (manager.loadPreset (PresetStoreNames::userFolder, "Harbour"));
            close();
        }
    }
}

TEST_F (PresetNameFormsTest, TwoHundredTwoByteCharactersSaveOverThemselvesAndRenameInEveryForm)
{
    // 400 bytes typed, 110 characters kept: 220 bytes, so that ".qnpreset" and the twin a write makes
    // beside the file ("_temp" and eight hex digits) still fit in 255. A save form saves the name and
    // then saves over it; a rename form moves "Night Bus" to it and on from it to another.
    const auto run = [] (const char* utf8, int times) { return juce::String::repeatedString (juce::CharPointer_UTF8 (utf8), times); };
    const auto firstTyped = run ("\xd0\xb6", 200), secondTyped = run ("\xc3\xa9", 200);
    const auto first = run ("\xd0\xb6", 110), second = run ("\xc3\xa9", 110);
    const auto firstFile = user.getChildFile (first + ".qnpreset"), secondFile = user.getChildFile (second + ".qnpreset");
    auto& manager = h.processor().presetManager;

    for (const auto& form : nameForms())
    {
        SCOPED_TRACE (form.what);
        const auto commit = [&] (const juce::String& renamed, const juce::String& typed)
        {
            form.open (h, renamed);
            editor_harness::dispatchPendingMessages();
            ASSERT_TRUE (panel.isVisible());
            type (form, typed);
            confirm();
        };

        commit ("Night Bus", firstTyped);
        EXPECT_FALSE (panel.isVisible());
        EXPECT_TRUE (panel.problem.isEmpty());
        ASSERT_TRUE (firstFile.existsAsFile());

        if (form.renames)
        {
            commit (first, secondTyped);
            EXPECT_FALSE (panel.isVisible());
            EXPECT_TRUE (panel.problem.isEmpty());
            const auto written = PresetFile::read (secondFile);
            ASSERT_NE (written, nullptr);
            EXPECT_EQ (written->getStringAttribute ("presetName"), second);
            EXPECT_EQ (userFiles(), juce::StringArray ("Harbour.qnpreset", secondFile.getFileName()));
            ASSERT_TRUE (manager.updatePresetInfo (PresetStoreNames::userFolder, second, "Night Bus", "Ann", "late"));
        }
        else
        {
            // Over itself: asked first, then written through the twin in place of what was there.
            ASSERT_TRUE (firstFile.replaceWithText ("stale"));
            commit ({}, firstTyped);
            pressDialogButton (0);
            EXPECT_FALSE (e.dialog.open);
            EXPECT_FALSE (panel.isVisible());
            const auto written = PresetFile::read (firstFile);
            ASSERT_NE (written, nullptr);
            EXPECT_EQ (written->getStringAttribute ("presetName"), first);
            EXPECT_EQ (manager.currentName.get(), first);
            EXPECT_EQ (userFiles(), juce::StringArray ("Harbour.qnpreset", "Night Bus.qnpreset", firstFile.getFileName()));
            ASSERT_TRUE (firstFile.deleteFile());
        }
        ASSERT_TRUE (manager.loadPreset (PresetStoreNames::userFolder, "Harbour"));
        close();
    }
}
