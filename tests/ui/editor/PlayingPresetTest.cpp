// The preset that plays, as every library of the real editor names and marks it: through renames,
// deletes from a row's menu and a reopened window.
#include "helpers/EditorHarness.h"
#include "helpers/PresetFolders.h"
#include "helpers/StateBlobs.h"
#include "presets/EngineFactoryPresets.h"
#include "presets/PresetManager.h"
#include "processor/StateAttributes.h"

#include <gtest/gtest.h>

namespace
{
using editor_harness::EditorHarness;

// One library as its page uses it. save makes a user preset of the current settings; load plays it
// from the list; rename goes through the library's name box; playing is the processor's current
// name; marked is the entry the library marks as current once opened.
struct Library
{
    std::function<void (const juce::String&)> save, load;
    std::function<void (const juce::String&, const juce::String&)> rename;
    std::function<juce::String()> playing, marked;
};

Library delayLibrary (EditorHarness& h)
{
    auto& d = h.editor().delayTerminal;
    return { [&d] (const juce::String& name) { d.saveUserPreset (name); },
             [&d] (const juce::String& name)
             {
                 d.openPresetLibrary();
                 d.library.loadEntry (d.library.getFactoryCount() + d.library.userPresetNames.indexOf (name), true);
             },
             [&d] (const juce::String& from, const juce::String& to)
             {
                 d.library.backend.openNameBox (true, from);
                 d.nameBox.typedText = to;
                 d.nameBox.commit();
             },
             [&d] { return d.getCurrentPresetName(); },
             [&d]
             {
                 d.openPresetLibrary();
                 return d.library.getPresetDisplayName (d.library.currentEntry());
             } };
}

// The harmonic and texture pages share the library and its name box.
Library storeLibrary (EnginePresetLibrary& library, PresetNameBox& box, EnginePresetStore& store, GuardedString& name)
{
    return { [&store] (const juce::String& n) { ASSERT_TRUE (store.savePreset (n)); },
             [&library] (const juce::String& n)
             {
                 library.reloadUserPresets();
                 library.loadEntry (library.getFactoryCount() + library.userPresetNames.indexOf (n), false);
             },
             [&box] (const juce::String& from, const juce::String& to)
             {
                 box.library.backend.openNameBox (true, from);
                 ASSERT_NE (box.textEditor, nullptr);
                 box.textEditor->setText (to, false);
                 box.commit();
             },
             [&name] { return name.get(); },
             [&library]
             {
                 library.setOpen (true);
                 return library.getPresetDisplayName (library.currentEntry());
             } };
}

Library harmonicLibrary (EditorHarness& h)
{
    auto& page = h.editor().harmonicPanel;
    return storeLibrary (page.library, page.nameBox, h.processor().harmonicPresets, h.processor().harmPresetName);
}

Library textureLibrary (EditorHarness& h)
{
    auto& page = h.editor().textureTerminal;
    return storeLibrary (page.library, page.nameBox, h.processor().texturePresets, h.processor().texPresetName);
}

Library moodLibrary (EditorHarness& h)
{
    auto& library = h.editor().moodPresetBar.library;
    auto& processor = h.processor();
    return { [&library] (const juce::String& name) { ASSERT_TRUE (library.store().savePreset (name)); },
             [&library] (const juce::String& name)
             {
                 library.reloadUserPresets();
                 library.currentIndex = library.factoryNames().size() + library.userNames.indexOf (name);
                 library.loadPresetAtIndex (library.currentIndex);
             },
             [&library] (const juce::String& from, const juce::String& to)
             { library.commitName (PresetNameBoxLogic::Mode::rename, from, to, false, {}); },
             [&processor] { return processor.moodPresetName.get(); },
             [&library]
             {
                 library.followProcessor();
                 return library.displayName (library.currentIndex);
             } };
}

Library diffusionLibrary (EditorHarness& h)
{
    auto& e = h.editor();
    auto& page = e.diffusionField;
    auto& processor = h.processor();
    const auto slotOf = [&page] (const juce::String& name)
    {
        for (int s = 0; s < DiffusionSlots::count; ++s)
            if (page.userSlots[(size_t) s].filled && page.getUserSlotName (s) == name)
                return s;
        return -1;
    };
    const auto typeInto = [&page] (int slot, const juce::String& name)
    {
        page.showNameDialog (slot);
        page.nameEditor->setText (name, false);
        page.commitNameDialog();
    };
    return { [typeInto] (const juce::String& name) { typeInto (-1, name); },
             [&page, slotOf] (const juce::String& name) { page.loadPresetAtIndex (DiffusionSlots::firstUserEntry + slotOf (name)); },
             [typeInto, slotOf] (const juce::String& from, const juce::String& to) { typeInto (slotOf (from), to); },
             [&processor] { return processor.diffPresetName.get(); },
             [&page, &e, &h]
             {
                 // The open page finds the stored name's entry when it paints.
                 e.refreshEngineLibraries();
                 e.showEnginePageNow (1);
                 h.settle();
                 h.paint();
                 return page.getPresetDisplayName (page.presetLibrary.current.entry());
             } };
}

Library wholeLibrary (EditorHarness& h)
{
    auto& manager = h.processor().presetManager;
    auto& browser = h.editor().presetBrowser;
    return { [&manager] (const juce::String& name) { ASSERT_TRUE (manager.quickSavePreset ("User Presets", name)); },
             [&manager] (const juce::String& name) { ASSERT_TRUE (manager.loadPreset ("User Presets", name)); },
             [&browser] (const juce::String& from, const juce::String& to) { browser.commitPresetEdit ("User Presets", from, to, {}, {}); },
             [&manager] { return manager.currentName.get(); },
             [&manager]
             {
                 manager.rescan();
                 return manager.currentIndex < 0 ? juce::String() : manager.entries[(size_t) manager.currentIndex].name;
             } };
}
} // namespace

// Renaming the preset that plays renames the name the page shows and a saved project keeps; renaming
// another one leaves it. A reopened window marks the renamed preset as current.
TEST (PlayingPreset, ARenameOfThePlayingPresetRenamesTheCurrentNameEverywhere)
{
    struct Case
    {
        const char* what;
        const char* stateAttribute;
        Library (*make) (EditorHarness&);
    };
    const Case cases[] { { "delay", StateAttr::delayPresetName, delayLibrary },
                         { "harmonic", StateAttr::harmPresetName, harmonicLibrary },
                         { "texture", StateAttr::texPresetName, textureLibrary },
                         { "mood", StateAttr::moodPresetName, moodLibrary },
                         { "diffusion", StateAttr::diffPresetName, diffusionLibrary },
                         { "whole", StateAttr::masterPresetName, wholeLibrary } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        PresetFolders::resetRoot();
        EditorHarness h;
        auto library = c.make (h);
        library.save ("Spare");
        library.save ("Old");
        library.load ("Old");
        ASSERT_EQ (library.playing(), "Old");

        library.rename ("Spare", "Spare Two");
        EXPECT_EQ (library.playing(), "Old");
        library.rename ("Old", "New");
        EXPECT_EQ (library.playing(), "New");
        EXPECT_EQ (StateBlobs::saveXml (h.processor())->getStringAttribute (c.stateAttribute), "New");

        h.reopenEditor();
        library = c.make (h);
        EXPECT_EQ (library.playing(), "New");
        EXPECT_EQ (library.marked(), "New");
    }
}

// A delay user preset plays when the window is reopened: its library marks it, and its DELETE acts on it.
TEST (PlayingPreset, AReopenedDelayLibraryMarksTheUserPresetThatPlays)
{
    PresetFolders::resetRoot();
    EditorHarness h;
    auto library = delayLibrary (h);
    library.save ("Alpha");
    library.save ("Beta");
    library.load ("Alpha");

    h.reopenEditor();
    auto& d = h.editor().delayTerminal;
    d.openPresetLibrary();
    ASSERT_EQ (d.library.getPresetDisplayName (d.library.currentEntry()), "Alpha");
    EXPECT_EQ (d.library.selectedLibraryTab, EngineLibraryTabs::userTab);
    d.library.deleteCurrentUserPreset();
    EXPECT_FALSE (d.userPresetExists ("Alpha"));
    EXPECT_TRUE (d.userPresetExists ("Beta"));
    EXPECT_EQ (d.getCurrentPresetName(), "Alpha") << "what plays keeps its name";
}

// The row menu's delete: the preset that plays stays marked wherever the list moved it; once it is
// the one deleted nothing is marked (no factory or next preset), so DELETE and RENAME act on nothing,
// and the page goes on naming what plays.
TEST (PlayingPreset, AMenuDeleteNeverMarksAPresetThatDoesNotPlay)
{
    struct Case
    {
        const char* what;
        EnginePresetLibrary& (*library) (QuarnelleAudioProcessorEditor&);
        Library (*make) (EditorHarness&);
    };
    const Case cases[] {
        { "delay", [] (QuarnelleAudioProcessorEditor& e) -> EnginePresetLibrary& { return e.delayTerminal.library; }, delayLibrary },
        { "harmonic", [] (QuarnelleAudioProcessorEditor& e) -> EnginePresetLibrary& { return e.harmonicPanel.library; }, harmonicLibrary },
        { "texture", [] (QuarnelleAudioProcessorEditor& e) -> EnginePresetLibrary& { return e.textureTerminal.library; }, textureLibrary },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        PresetFolders::resetRoot();
        EditorHarness h;
        auto presets = c.make (h);
        auto& library = c.library (h.editor());
        for (const auto* name : { "Anna", "Bert", "Cleo" })
            presets.save (name);
        presets.load ("Bert");
        library.setOpen (true);

        library.deleteFromMenu ("Anna");
        EXPECT_EQ (library.getPresetDisplayName (library.currentEntry()), "Bert");

        library.deleteFromMenu ("Bert");
        EXPECT_EQ (library.currentEntry(), -1);
        EXPECT_EQ (library.currentName(), "Bert");
        EXPECT_EQ (presets.playing(), "Bert");
        library.deleteCurrentUserPreset();
        EXPECT_EQ (library.userPresetNames, juce::StringArray ({ "Cleo" }));
    }
}
