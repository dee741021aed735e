// Every engine library's name box over the real stores: a save or rename whose file cannot be
// written keeps the box open on the typed name and says so on the tip, the list and the folder
// as they were; a typed name that names no file does the same.
// A long name of many-byte characters is cut to what a file name and the temporary twin of its write
// can hold, and goes through.
#include "helpers/EditorHarness.h"
#include "helpers/PresetFolders.h"
#include "presets/DiffusionPresetFile.h"
#include "presets/EnginePresetStores.h"
#include "presets/PresetFileFormat.h"

#include <gtest/gtest.h>

namespace
{
using editor_harness::EditorHarness;

// One page's library and name box as the page drives them.
struct NameBoxUnderTest
{
    // Names the box in the failure traces only.
    const char* what;
    const char* folder; // below the preset root
    // Goes in brackets after the preset's name in its file name, as in "Fresh [DELAY].qnpreset".
    const char* tag;
    // The tip titles expected when a write fails. The diffusion page has one title for both cases.
    const char* saveTip;
    const char* renameTip;
    std::function<void (EditorHarness&, const juce::String&)> seed; // a user preset on disk
    // Makes the page read its folder again. Seeding or deleting files behind its back does not
    // change the list that names returns.
    std::function<void (EditorHarness&)> reload;
    // For a rename the string is the preset to rename. For a save the mood and diffusion boxes
    // ignore it.
    std::function<void (EditorHarness&, bool rename, const juce::String&)> open;
    std::function<void (EditorHarness&, const juce::String&)> type;
    std::function<juce::String (EditorHarness&)> typed;
    std::function<void (EditorHarness&)> commit, close;
    std::function<bool (EditorHarness&)> isOpen;
    std::function<juce::StringArray (EditorHarness&)> names;
    // How much of an overlong typed name ends up in the file name and the list. It comes last with
    // a default, so that only the box that differs, diffusion, has to give it.
    int keptOfALongName = 110; // characters
};

// Builds the entry for the three pages that share the store, name box and library types. The three
// accessors are plain function pointers, copied into the lambdas, so they stay valid after the
// return, and they look the objects up afresh in the harness given to each call.
NameBoxUnderTest storeNameBox (const char* what, const char* folder, const char* tag, EnginePresetStore& (*store) (QuarnelleAudioProcessor&),
              PresetNameBox& (*box) (QuarnelleAudioProcessorEditor&), EnginePresetLibrary& (*library) (QuarnelleAudioProcessorEditor&))
{
    // The values follow the order of the struct's fields, so a field added in the middle has to be
    // added here and in both entries written out below. The assertion in the seed leaves only that
    // lambda; the test itself runs on.
    return { what, folder, tag, "SAVE FAILED", "RENAME FAILED",
             [store] (EditorHarness& h, const juce::String& n) { ASSERT_TRUE (store (h.processor()).savePreset (n)); },
             [library] (EditorHarness& h) { library (h.editor()).reloadUserPresets(); },
             [box] (EditorHarness& h, bool rename, const juce::String& n) { box (h.editor()).show (rename, n); },
             [box] (EditorHarness& h, const juce::String& text)
             {
                 // The box can be open without a text editor of its own, and then the typed text
                 // is a plain string. Both ways give commit the same input.
                 auto& b = box (h.editor());
                 if (b.textEditor != nullptr)
                     b.textEditor->setText (text, false);
                 else
                     b.typedText = text;
             },
             [box] (EditorHarness& h) { return box (h.editor()).currentText(); },
             [box] (EditorHarness& h) { box (h.editor()).commit(); },
             [box] (EditorHarness& h) { box (h.editor()).close(); },
             [box] (EditorHarness& h) { return box (h.editor()).open; },
             [library] (EditorHarness& h) { return library (h.editor()).userPresetNames; } };
}

// Returns the first filled slot of that name, or -1. The fill flag is tested first, so an empty
// slot's name is not compared. As showNameDialog takes -1 for a save, a rename of a name missing
// from the page would open as a save.
int slotNamedOnPage (DiffusionFieldUI& page, const juce::String& name)
{
    for (int s = 0; s < DiffusionSlots::count; ++s)
        if (page.userSlots[(size_t) s].filled && page.getUserSlotName (s) == name)
            return s;
    return -1;
}

// Delay, harmonic and texture share one shape; mood and diffusion have their own dialogs and are
// spelled out field by field. Each test loops over this list, so a new engine's box added here
// runs through all of them.
std::vector<NameBoxUnderTest> nameBoxesUnderTest()
{
    return {
        storeNameBox ("delay", "Delay", "DELAY", [] (QuarnelleAudioProcessor& p) -> EnginePresetStore& { return p.delayPresets; },
                  [] (QuarnelleAudioProcessorEditor& e) -> PresetNameBox& { return e.delayTerminal.nameBox; },
                  [] (QuarnelleAudioProcessorEditor& e) -> EnginePresetLibrary& { return e.delayTerminal.library; }),
        storeNameBox ("harmonic", "Harmonic", "HARMONIC", [] (QuarnelleAudioProcessor& p) -> EnginePresetStore& { return p.harmonicPresets; },
                  [] (QuarnelleAudioProcessorEditor& e) -> PresetNameBox& { return e.harmonicPanel.nameBox; },
                  [] (QuarnelleAudioProcessorEditor& e) -> EnginePresetLibrary& { return e.harmonicPanel.library; }),
        storeNameBox ("texture", "Texture", "TEXTURE", [] (QuarnelleAudioProcessor& p) -> EnginePresetStore& { return p.texturePresets; },
                  [] (QuarnelleAudioProcessorEditor& e) -> PresetNameBox& { return e.textureTerminal.nameBox; },
                  [] (QuarnelleAudioProcessorEditor& e) -> EnginePresetLibrary& { return e.textureTerminal.library; }),
        { "mood", "Mood", "MOOD", "SAVE FAILED", "RENAME FAILED",
          [] (EditorHarness& h, const juce::String& n) { ASSERT_TRUE (h.processor().moodPresets.savePreset (n)); },
          [] (EditorHarness& h) { h.editor().moodPresetBar.reloadUserPresets(); },
          [] (EditorHarness& h, bool rename, const juce::String& n)
          { rename ? h.editor().moodPresetBar.showRenameDialog (n) : h.editor().moodPresetBar.showSaveDialog(); },
          [] (EditorHarness& h, const juce::String& text) { h.editor().moodPresetBar.nameBox.editor->setText (text, false); },
          [] (EditorHarness& h)
          {
              const auto& editor = h.editor().moodPresetBar.nameBox.editor; // none once the box closed
              return editor != nullptr ? editor->getText() : juce::String();
          },
          [] (EditorHarness& h) { h.editor().moodPresetBar.commitNameDialog(); },
          [] (EditorHarness& h) { h.editor().moodPresetBar.closeNameDialog(); },
          [] (EditorHarness& h) { return h.editor().moodPresetBar.nameBox.open; },
          [] (EditorHarness& h) { return h.editor().moodPresetBar.library.userNames; } },
        { "diffusion", "Diffusion", "DIFFUSION", "PRESET NOT SAVED", "PRESET NOT SAVED",
          [] (EditorHarness& h, const juce::String& n)
          {
              // This page is seeded by writing a default slot's file directly, so the folder has
              // to be created first.
              const auto& folder = h.editor().diffusionField.presetLibrary.folder;
              ASSERT_TRUE (folder.createDirectory());
              ASSERT_TRUE (PresetFile::write (*DiffusionPresetFile::toXml (DiffusionUserSlot(), n), DiffusionPresetFile::fileFor (folder, n)));
          },
          [] (EditorHarness& h) { h.editor().diffusionField.reloadUserPresets(); },
          [] (EditorHarness& h, bool rename, const juce::String& n)
          {
              auto& page = h.editor().diffusionField;
              page.showNameDialog (rename ? slotNamedOnPage (page, n) : -1);
          },
          [] (EditorHarness& h, const juce::String& text) { h.editor().diffusionField.nameEditor->setText (text, false); },
          [] (EditorHarness& h) { return h.editor().diffusionField.nameEditor->getText(); },
          [] (EditorHarness& h) { h.editor().diffusionField.commitNameDialog(); },
          [] (EditorHarness& h) { h.editor().diffusionField.closeNameDialog(); },
          [] (EditorHarness& h) { return h.editor().diffusionField.isNameBoxOpen(); },
          [] (EditorHarness& h)
          {
              // The page keeps fixed slots rather than a list of names, so the names are gathered
              // from the filled ones, in slot order.
              auto& page = h.editor().diffusionField;
              juce::StringArray names;
              for (int s = 0; s < DiffusionSlots::count; ++s)
                  if (page.userSlots[(size_t) s].filled)
                      names.add (page.getUserSlotName (s));
              return names;
          },
          14 },
    };
}
} // namespace

// Each case blocks the write, checks that the failed commit changed nothing, clears the way and
// commits again in the same open box.
TEST (EngineNameBoxWrites, AFailedWriteKeepsEveryBoxOpenAndLosesNothing)
{
    const auto root = PresetFolders::resetRoot();
    EditorHarness h;
    auto& tips = h.editor().dropAndTips;

    // A save into a folder that is a plain file; a save and a rename onto a folder standing where the
    // preset file must go. Both fail for root as well.
    enum class Block { folderIsAFile, targetIsAFolder };
    struct Case
    {
        bool rename;
        Block block;
    };
    const Case cases[] { { false, Block::folderIsAFile }, { false, Block::targetIsAFolder }, { true, Block::targetIsAFolder } };

    for (const auto& box : nameBoxesUnderTest())
    {
        const auto folder = root.getChildFile (box.folder);
        // The very path a preset typed as "Fresh" must be written to, for instance "Delay/Fresh
        // [DELAY].qnpreset".
        const auto target = folder.getChildFile (juce::String ("Fresh [") + box.tag + "].qnpreset");
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (box.what) + (c.rename ? " rename" : " save")
                          + (c.block == Block::folderIsAFile ? ", folder is a file" : ", target is a folder"));
            // Seeded again for each case, so that the rename has its "Mine" to start from. The
            // reload also drops the "Fresh" the case before left in the page's list after its file
            // was deleted; otherwise the check for "Fresh" at the end would prove nothing.
            box.seed (h, "Mine");
            box.reload (h);
            const auto names = box.names (h);
            ASSERT_TRUE (names.contains ("Mine"));

            const auto kept = root.getChildFile ("kept folder");
            if (c.block == Block::folderIsAFile)
            {
                // The real folder steps aside with its presets, and a plain file takes its name,
                // so no path below it can be created. It stays under the root, where the snapshot
                // still sees it.
                ASSERT_TRUE (folder.moveFileTo (kept));
                ASSERT_TRUE (folder.replaceWithText ("in the way"));
            }
            else
            {
                ASSERT_TRUE (target.createDirectory());
                // The file inside keeps the folder in place: a plain delete removes an empty
                // directory but not a full one.
                ASSERT_TRUE (target.getChildFile ("inside").replaceWithText ("in the way"));
            }
            // Taken once the obstacle stands, so that it counts as part of the state the failed
            // write must leave alone.
            const auto before = PresetFolders::snapshot (root);

            box.open (h, c.rename, "Mine");
            ASSERT_TRUE (box.isOpen (h));
            box.type (h, "Fresh");
            // Emptied first, so a title left over from an earlier case cannot pass for this one's.
            tips.tipTitle.clear();
            box.commit (h);

            EXPECT_TRUE (box.isOpen (h));
            EXPECT_EQ (box.typed (h), "Fresh");
            EXPECT_EQ (tips.tipTitle, c.rename ? box.renameTip : box.saveTip);
            // Covers stray files as well as lost ones: a temporary left by the failed write, or a
            // "Mine" removed before its new file was in place, would both show here.
            EXPECT_EQ (PresetFolders::snapshot (root), before);
            EXPECT_EQ (box.names (h), names);

            // With the folder back the same box, on the same name, writes.
            if (c.block == Block::folderIsAFile)
            {
                ASSERT_TRUE (folder.deleteFile());
                ASSERT_TRUE (kept.moveFileTo (folder));
            }
            else
            {
                ASSERT_TRUE (target.deleteRecursively());
            }
            // Nothing is typed or opened again, so this passes only if the failed commit kept the
            // text and, for a rename, which preset it was for.
            box.commit (h);
            EXPECT_FALSE (box.isOpen (h));
            EXPECT_TRUE (target.existsAsFile());
            EXPECT_TRUE (box.names (h).contains ("Fresh"));

            // Normally the box is closed by now. The expectations above do not stop the test, so
            // this keeps a failed case from leaving its box open for the next one.
            box.close (h);
            // Frees the path for the next case, which may need to put a folder there.
            ASSERT_TRUE (target.deleteFile());
        }
    }
}

TEST (EngineNameBoxWrites, ANameThatNamesNoFileKeepsEveryBoxOpenAndSaysSo)
{
    const auto root = PresetFolders::resetRoot();
    EditorHarness h;
    auto& tips = h.editor().dropAndTips;
    for (const auto& box : nameBoxesUnderTest())
    {
        // Dots, separators, a tilde and characters file names may not hold: each must be refused
        // before anything is written.
        for (const auto* name : { ".", "..", "///", "<>:\"|?*", "~" })
        {
            SCOPED_TRACE (juce::String (box.what) + " \"" + name + "\"");
            const auto before = PresetFolders::snapshot (root);
            box.open (h, false, {});
            box.type (h, name);
            tips.tipTitle.clear();
            box.commit (h);
            EXPECT_TRUE (box.isOpen (h));
            // The box shows the text as it was typed, not a shortened or cleaned form of it.
            EXPECT_EQ (box.typed (h), name);
            // The same title on each page, and a different one from the failed write's, since here
            // no write was tried.
            EXPECT_EQ (tips.tipTitle, "NAME NOT USABLE");
            EXPECT_EQ (PresetFolders::snapshot (root), before);
            // The refusal leaves the box open, so it is closed by hand before the next name opens
            // it again.
            box.close (h);
        }
    }
}

TEST (EngineNameBoxWrites, TwoHundredTwoByteCharactersSaveOverThemselvesAndRenameInEveryBox)
{
    // 400 bytes typed, 110 characters kept (the diffusion box keeps its 14): with the tag, ".qnpreset"
    // and the twin a write makes beside the file, 255 bytes still hold them. Each box saves the name,
    // saves over it once it asked, and renames it to another such name.
    const auto root = PresetFolders::resetRoot();
    EditorHarness h;
    // The bytes go through CharPointer_UTF8 because juce::String takes a bare char pointer as
    // ASCII, which would make two characters out of each pair.
    const auto run = [] (const char* utf8, int times) { return juce::String::repeatedString (juce::CharPointer_UTF8 (utf8), times); };
    const auto firstTyped = run ("\xd0\xb6", 200), secondTyped = run ("\xc3\xa9", 200);
    for (const auto& box : nameBoxesUnderTest())
    {
        SCOPED_TRACE (box.what);
        // What should be left of the typed names. At 110 characters the longest case is harmonic:
        // 220 bytes of name, 11 for " [HARMONIC]" and 9 for ".qnpreset" make 240, which leaves 15
        // for whatever the temporary twin adds.
        const auto first = run ("\xd0\xb6", box.keptOfALongName), second = run ("\xc3\xa9", box.keptOfALongName);
        const auto folder = root.getChildFile (box.folder);
        const auto fileOf = [&] (const juce::String& name) { return folder.getChildFile (name + " [" + box.tag + "].qnpreset"); };
        const auto commit = [&] (bool rename, const juce::String& oldName, const juce::String& typed)
        {
            box.open (h, rename, oldName);
            // A failure here leaves only the lambda, without typing or committing; the checks
            // after each call then report it.
            ASSERT_TRUE (box.isOpen (h));
            box.type (h, typed);
            box.commit (h);
        };

        commit (false, {}, firstTyped);
        EXPECT_FALSE (box.isOpen (h));
        ASSERT_TRUE (fileOf (first).existsAsFile());
        EXPECT_TRUE (box.names (h).contains (first));

        // Saving the same settings twice could give the same file, so a marker is put in its
        // place: once it is gone, the second save did write.
        ASSERT_TRUE (fileOf (first).replaceWithText ("stale"));
        commit (false, {}, firstTyped);
        EXPECT_TRUE (box.isOpen (h)) << "asks before it replaces";
        // The second commit, with nothing retyped, is the answer to the question and replaces the
        // file.
        box.commit (h);
        EXPECT_FALSE (box.isOpen (h));
        EXPECT_NE (fileOf (first).loadFileAsString(), "stale");

        // Opened with the shortened name, since that is the one the page lists. The new name is
        // not taken, so one commit is enough.
        commit (true, first, secondTyped);
        EXPECT_FALSE (box.isOpen (h));
        EXPECT_TRUE (box.names (h).contains (second));
        EXPECT_FALSE (box.names (h).contains (first));
        juce::StringArray files;
        for (const auto& f : folder.findChildFiles (juce::File::findFiles, false, "*"))
            files.add (f.getFileName());
        // Exactly one file may remain: the old name's file is gone and no temporary twin is left
        // beside the new one.
        EXPECT_EQ (files, juce::StringArray (fileOf (second).getFileName()));
    }
}
