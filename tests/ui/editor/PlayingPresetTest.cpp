// The preset that plays, as every library of the real editor names and marks it: through renames,
// deletes, whole-plug-in loads, host restores and a reopened window.
#include "helpers/EditorHarness.h"
#include "helpers/PresetFolders.h"
#include "helpers/StateBlobs.h"
#include "helpers/SyntheticMouse.h"
#include "presets/EngineFactoryPresets.h"
#include "presets/PresetManager.h"
#include "processor/ParameterIds.h"
#include "processor/StateAttributes.h"
#include "ui/pages/delay/DelayReadoutText.h"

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

std::vector<float> parameterValues (QuarnelleAudioProcessor& processor)
{
    std::vector<float> values;
    for (auto* parameter : processor.getParameters())
        values.push_back (parameter->getValue());
    return values;
}

// The page's own paint, which is where its bar and list follow the processor and its library stores
// what it drew.
void paintAlone (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()), true);
    juce::Graphics g (image);
    c.paint (g);
}

juce::String markedIn (const EnginePresetLibrary& library)
{
    const auto entry = library.currentEntry();
    return juce::isPositiveAndBelow (entry, library.getTotalPresetCount()) ? library.getPresetDisplayName (entry) : juce::String();
}

int diffusionSlotOf (DiffusionFieldUI& page, const juce::String& name)
{
    for (int s = 0; s < DiffusionSlots::count; ++s)
        if (page.userSlots[(size_t) s].filled && page.getUserSlotName (s) == name)
            return s;
    return -1;
}

// One engine page as its user sees it, in front with its library open. After its paint (where its
// bar and list follow the processor and its library keeps what it drew): the name on its bar, the
// name of the entry its list marks ("" for none) and the name in the library's action row. Its
// factory loads and both deletes as its user reaches them.
struct Page
{
    const char* what;
    int engine;
    const char* stateAttribute;
    const char* soundParameter; // a value that each of its presets keeps
    Library (*make) (EditorHarness&);
    juce::Component& (*component) (QuarnelleAudioProcessorEditor&);
    void (*open) (QuarnelleAudioProcessorEditor&);
    juce::String (*shown) (QuarnelleAudioProcessorEditor&);
    juce::String (*marked) (QuarnelleAudioProcessorEditor&);
    juce::String (*footer) (QuarnelleAudioProcessorEditor&);
    void (*loadFactory) (QuarnelleAudioProcessorEditor&, int entry);
    void (*menuDelete) (QuarnelleAudioProcessorEditor&, const juce::String&);
    void (*footerDelete) (QuarnelleAudioProcessorEditor&);

    void paint (QuarnelleAudioProcessorEditor& e) const { paintAlone (component (e)); }
};

using Editor = QuarnelleAudioProcessorEditor;

// The harmonic and texture pages share their library's class.
template <typename PageClass>
Page storePage (const char* what, int engine, const char* attribute, const char* sound, Library (*make) (EditorHarness&),
                PageClass& (*pageOf) (Editor&))
{
    static PageClass& (*of) (Editor&) = pageOf;
    return { what, engine, attribute, sound, make, [] (Editor& e) -> juce::Component& { return of (e); },
             [] (Editor& e)
             {
                 of (e).library.setOpen (true);
                 of (e).library.libraryOpenness = 1.0f;
             },
             [] (Editor& e) { return of (e).library.currentName(); },
             [] (Editor& e) { return markedIn (of (e).library); },
             [] (Editor& e) { return of (e).library.painted.areas.currentName; },
             [] (Editor& e, int entry) { of (e).library.loadEntry (entry, false); },
             [] (Editor& e, const juce::String& name) { of (e).library.deleteFromMenu (name); },
             [] (Editor& e)
             {
                 auto& library = of (e).library;
                 library.press (library.painted.areas.remove.getCentre().toInt(), false, false);
             } };
}

const std::vector<Page>& pages()
{
    static const std::vector<Page> all {
        { "delay", 0, StateAttr::delayPresetName, ParamID::delayTime, delayLibrary,
          [] (Editor& e) -> juce::Component& { return e.delayTerminal; },
          [] (Editor& e)
          {
              e.delayTerminal.openPresetLibrary();
              e.delayTerminal.library.libraryOpenness = 1.0f;
          },
          [] (Editor& e) { return delay_readouts::presetName (e.delayTerminal.getCurrentPresetName); },
          [] (Editor& e) { return markedIn (e.delayTerminal.library); },
          [] (Editor& e) { return e.delayTerminal.library.painted.areas.currentName; },
          [] (Editor& e, int entry) { e.delayTerminal.library.loadEntry (entry, false); },
          [] (Editor& e, const juce::String& name) { e.delayTerminal.library.deleteFromMenu (name); },
          [] (Editor& e)
          {
              auto& library = e.delayTerminal.library;
              library.press (library.painted.areas.remove.getCentre().toInt(), false, false);
          } },
        storePage<HarmonicPS2Panel> ("harmonic", 3, StateAttr::harmPresetName, ParamID::harmAmount, harmonicLibrary,
                                     [] (Editor& e) -> HarmonicPS2Panel& { return e.harmonicPanel; }),
        storePage<TextureTerminalPanel> ("texture", 2, StateAttr::texPresetName, ParamID::texSwell, textureLibrary,
                                         [] (Editor& e) -> TextureTerminalPanel& { return e.textureTerminal; }),
        { "mood", 4, StateAttr::moodPresetName, ParamID::moodDamp, moodLibrary,
          [] (Editor& e) -> juce::Component& { return e.moodPresetBar; },
          [] (Editor& e)
          {
              e.moodPresetBar.libraryOpen = true;
              e.moodPresetBar.libraryProgress = 1.0f;
              e.moodPresetBar.library.reloadUserPresets();
          },
          [] (Editor& e) { return e.moodPresetBar.library.barName(); },
          [] (Editor& e)
          {
              const auto& library = e.moodPresetBar.library;
              return juce::isPositiveAndBelow (library.currentIndex, library.totalCount()) ? library.displayName (library.currentIndex)
                                                                                            : juce::String();
          },
          [] (Editor& e) { return e.moodPresetBar.areas.currentName; },
          [] (Editor& e, int entry)
          {
              e.moodPresetBar.library.currentIndex = entry;
              e.moodPresetBar.library.loadPresetAtIndex (entry);
          },
          [] (Editor& e, const juce::String& name) { e.moodPresetBar.library.deleteNamed (name); },
          [] (Editor& e) { e.moodPresetBar.handlePresetLibraryClick (e.moodPresetBar.areas.remove.getCentre(), false, false); } },
        { "diffusion", 1, StateAttr::diffPresetName, ParamID::diffSize, diffusionLibrary,
          [] (Editor& e) -> juce::Component& { return e.diffusionField; },
          [] (Editor& e)
          {
              e.diffusionField.libraryOpen = true;
              e.diffusionField.libraryFade = 1.0f;
          },
          [] (Editor& e) { return e.diffusionField.barPresetName(); },
          [] (Editor& e)
          {
              const auto entry = e.diffusionField.presetLibrary.current.entry();
              return entry >= 0 ? e.diffusionField.getPresetDisplayName (entry) : juce::String();
          },
          [] (Editor& e) { return e.diffusionField.libraryAreas.currentName; },
          [] (Editor& e, int entry) { e.diffusionField.loadPresetAtIndex (entry); },
          [] (Editor& e, const juce::String& name) { e.diffusionField.deleteUserSlot (diffusionSlotOf (e.diffusionField, name)); },
          [] (Editor& e)
          {
              auto& page = e.diffusionField;
              page.handlePresetLibraryClick (page.libraryAreas.remove.getCentre(), false, false);
          } },
    };
    return all;
}

void showPage (EditorHarness& h, const Page& page)
{
    h.editor().showEnginePageNow (page.engine);
    h.tick();
}

// As its user does it: the browser opened on the preset's folder and a press on its row.
void loadInBrowser (EditorHarness& h, const juce::String& folder, const juce::String& name)
{
    auto& browser = h.editor().presetBrowser;
    browser.open();
    browser.selectFolderAndPreset (folder, name);
    for (const auto& row : browser.presetRows)
        if (row.name == name)
        {
            const auto at = row.bounds.getCentre().toFloat();
            browser.mouseDown (testing_mouse::event (browser, at, testing_mouse::left));
            browser.mouseUp (testing_mouse::event (browser, at));
            return;
        }
    FAIL() << "the browser lists no " << name;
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
    EXPECT_EQ (delay_readouts::presetName (d.getCurrentPresetName), juce::String ("--"));
}

// The row menu's delete: the preset that plays stays marked wherever the list moved it; once it is
// the one deleted nothing is marked (no factory or next preset), so DELETE and RENAME act on nothing.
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
        EXPECT_EQ (library.currentName(), juce::String ("--"));
        library.deleteCurrentUserPreset();
        EXPECT_EQ (library.userPresetNames, juce::StringArray ({ "Cleo" }));
    }
}

// Deleting the preset that plays, from a row's menu or with DELETE, leaves it playing as it was:
// every library then names no preset ("--") and marks none, and the saved state names no file that
// a later one of the same name could be taken for.
TEST (PlayingPreset, DeletingThePlayingPresetLeavesEveryLibraryWithNone)
{
    for (const auto& page : pages())
    {
        SCOPED_TRACE (page.what);
        PresetFolders::resetRoot();
        EditorHarness h;
        auto presets = page.make (h);
        showPage (h, page);
        auto* sound = h.processor().apvts.getParameter (page.soundParameter);
        float value = 0.1f;
        for (const auto* name : { "Anna", "Bert", "Cleo" })
        {
            sound->setValueNotifyingHost (value += 0.25f);
            presets.save (name);
        }

        auto& e = h.editor();
        for (const auto* name : { "Bert", "Cleo" })
        {
            const bool fromFooter = juce::String (name) == "Cleo";
            SCOPED_TRACE (fromFooter ? "DELETE" : "menu");
            presets.load (name);
            page.open (e);
            page.paint (e);
            ASSERT_EQ (page.shown (e), name);
            ASSERT_EQ (page.footer (e), name);
            const auto before = parameterValues (h.processor());

            if (fromFooter)
                page.footerDelete (e);
            else
                page.menuDelete (e, name);

            page.paint (e);
            EXPECT_EQ (page.shown (e), juce::String ("--"));
            EXPECT_EQ (page.marked (e), juce::String());
            EXPECT_EQ (page.footer (e), juce::String ("--"));
            EXPECT_EQ (parameterValues (h.processor()), before) << "deleting a file changes no sound";
            EXPECT_NE (StateBlobs::saveXml (h.processor())->getStringAttribute (page.stateAttribute), juce::String (name));
        }

        // The host restores what it saved, into a window opened again.
        StateBlobs::restore (h.processor(), StateBlobs::save (h.processor()));
        h.reopenEditor();
        showPage (h, page);
        page.open (h.editor());
        page.paint (h.editor());
        EXPECT_EQ (page.shown (h.editor()), juce::String ("--"));
        EXPECT_EQ (page.marked (h.editor()), juce::String());
    }
}

// A whole-plug-in preset loaded in the browser, or a host restoring a state that holds one, while
// every page plays another of its factory presets: each page then names and marks what the load
// made current, the delay page too.
TEST (PlayingPreset, AWholePluginLoadShowsOnEveryPage)
{
    PresetFolders::resetRoot (false); // the first processor installs the factory set
    const char* folder = "Quarnelle Presets/Echo";
    const struct
    {
        const char* preset;
        const char* delay;
        bool fromHost;
    } loads[] { { "Doubled Voice", "Slapback", false }, { "Radio Echo", "Telephone", true } };

    for (const auto& load : loads)
    {
        SCOPED_TRACE (juce::String (load.preset) + (load.fromHost ? " restored by the host" : " loaded in the browser"));
        EditorHarness h;
        for (const auto& page : pages())
        {
            showPage (h, page);
            page.loadFactory (h.editor(), 2);
            page.paint (h.editor());
            ASSERT_EQ (page.shown (h.editor()), StateBlobs::saveXml (h.processor())->getStringAttribute (page.stateAttribute))
                << page.what;
        }

        if (load.fromHost)
        {
            QuarnelleAudioProcessor source;
            ASSERT_TRUE (source.presetManager.loadPreset (folder, load.preset));
            StateBlobs::restore (h.processor(), StateBlobs::save (source));
            h.tick();
        }
        else
        {
            loadInBrowser (h, folder, load.preset);
            ASSERT_EQ (h.processor().presetManager.currentName.get(), load.preset);
        }
        ASSERT_EQ (h.processor().delayPresetName.get(), load.delay);

        const auto state = StateBlobs::saveXml (h.processor());
        for (const auto& page : pages())
        {
            SCOPED_TRACE (page.what);
            showPage (h, page);
            auto& e = h.editor();
            page.open (e);
            page.paint (e);
            const auto current = state->getStringAttribute (page.stateAttribute);
            EXPECT_EQ (page.shown (e), current);
            EXPECT_EQ (page.marked (e), current);
            EXPECT_EQ (page.footer (e), current);
        }
    }
}
