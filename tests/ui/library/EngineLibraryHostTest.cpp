/*
 * Drives the harmonic and texture preset libraries through a test host, with mouse presses, typed
 * names and direct calls, and checks the list, the processor and the store behind them. Painting
 * comes before pressing: a render records where the buttons and rows lie, and the tests aim at
 * those areas, so they render again after a change that may move them. The name box adds its text
 * editor to the host as a child while it is open. Each test with a processor first resets the
 * preset root, so no earlier user presets are listed.
 */
#include "helpers/DesktopTrash.h"
#include "helpers/EditorHarness.h"
#include "helpers/EngineLibraryTestHost.h"
#include "helpers/PresetFolders.h"
#include "helpers/SyntheticMouse.h"
#include "processor/ParameterIds.h"
#include "processor/StateAttributes.h"
#include "ui/library/Favourites.h"
#include "ui/library/GestureTextProperty.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using HarmonicHost = EngineLibraryTestHost<13>;
using TextureHost = EngineLibraryTestHost<16>;

// Press and release fall on the same point, making a click without a drag. The handlers are called
// directly, so no window or real mouse is needed.
template <typename Host>
void pressHost (Host& host, juce::Point<float> p, juce::ModifierKeys mods = testing_mouse::left)
{
    host.mouseDown (testing_mouse::event (host, p, mods));
    host.mouseUp (testing_mouse::event (host, p, mods));
}

template <typename Host>
void openAndPaint (Host& host)
{
    // A press on the display is sent only when the library is closed, so calling this on an open
    // one does not depend on what a second press would do.
    if (! host.library.libraryOpen)
        pressHost (host, host.presetDisplay().getCentre().toFloat());
    // Ticks let the opening animation run before the paint that records the areas.
    for (int i = 0; i < 40; ++i)
        host.tick();
    host.render (1.0f);
}

// Types into the box's text editor and presses Return in it, as the user would.
template <typename Host>
void typeInto (Host& host, const juce::String& text)
{
    auto* editor = host.nameBox.textEditor.get();
    // ASSERT leaves only this helper, not the calling test, so the caller's own checks still run
    // after a failure here.
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getParentComponent(), &host);
    EXPECT_FALSE (host.keyPressed (juce::KeyPress ('x'))) << "the keys are the editor's";
    // False keeps the editor from sending a change message for the text.
    editor->setText (text, false);
    editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    // JUCE's TextEditor reports Return through a posted message, so the commit happens only once
    // the queue has been run.
    editor_harness::dispatchPendingMessages();
}
} // namespace

TEST (EngineLibraryHost, HarmonicSaveRenameAndDeleteThroughTheStore)
{
    PresetFolders::resetRoot();
    QuarnelleAudioProcessor processor;
    HarmonicHost host (EngineLibraryTabs::Engine::harmonic, &processor);
    EXPECT_EQ (host.library.currentPresetIndex, 0);

    openAndPaint (host);
    // The area was recorded by the render at the end of openAndPaint.
    pressHost (host, host.library.painted.areas.save.getCentre());
    ASSERT_TRUE (host.nameBox.open);
    typeInto (host, "Dusk: Choir");
    EXPECT_FALSE (host.nameBox.open);
    EXPECT_EQ (host.nameBox.textEditor, nullptr);
    EXPECT_EQ (host.getNumChildComponents(), 0);
    // Cleaning drops the colon, and the cleaned name is what the list and the processor both show.
    ASSERT_EQ (host.library.userPresetNames, juce::StringArray ({ "Dusk Choir" }));
    // Twenty factory presets take 0 to 19, so the first user preset is entry 20.
    EXPECT_EQ (host.library.currentPresetIndex, 20);
    EXPECT_EQ (host.library.selectedLibraryTab, 5);
    EXPECT_EQ (processor.harmPresetName.get(), "Dusk Choir");

    // Rename the current one: the favourite mark moves with it.
    toggleFavourite ("HARMONIC", "Dusk Choir");
    host.render (1.0f);
    pressHost (host, host.library.painted.areas.rename.getCentre());
    ASSERT_TRUE (host.nameBox.open && host.nameBox.renaming);
    typeInto (host, "Dawn");
    EXPECT_EQ (host.library.userPresetNames, juce::StringArray ({ "Dawn" }));
    EXPECT_TRUE (isFavourite ("HARMONIC", "Dawn"));
    EXPECT_FALSE (isFavourite ("HARMONIC", "Dusk Choir"));
    EXPECT_EQ (processor.harmPresetName.get(), "Dawn");
    // The rename left Dawn marked, so this toggle takes the mark off again before the later steps.
    toggleFavourite ("HARMONIC", "Dawn");

    // Saving over an existing name asks first; the editor hides while the question shows.
    host.render (1.0f);
    pressHost (host, host.library.painted.areas.save.getCentre());
    typeInto (host, "Dawn");
    ASSERT_TRUE (host.nameBox.overwritePending);
    host.render (1.0f);
    EXPECT_FALSE (host.nameBox.textEditor->isVisible());
    // Answers yes to the question. The name is already pending, so nothing more is typed.
    host.nameBox.commit();
    EXPECT_FALSE (host.nameBox.open);
    // Still one name: the overwrite replaced the preset and did not add a second.
    EXPECT_EQ (host.library.userPresetNames, juce::StringArray ({ "Dawn" }));

    // Deleting the only, current user preset applies nothing: none is current, in the processor too.
    host.render (1.0f);
    pressHost (host, host.library.painted.areas.remove.getCentre());
    EXPECT_TRUE (host.library.userPresetNames.isEmpty());
    EXPECT_EQ (host.library.currentPresetIndex, -1);
    EXPECT_EQ (processor.harmPresetName.get(), StateAttr::noCurrentPreset);

    // An entry past the end changes nothing.
    host.library.loadEntry (77, false);
    EXPECT_EQ (processor.harmPresetName.get(), StateAttr::noCurrentPreset);
}

TEST (EngineLibraryHost, PresetLoadsClearTheLanesAndAUserLoadReadsTheStateAgain)
{
    PresetFolders::resetRoot();
    QuarnelleAudioProcessor processor;
    TextureHost host (EngineLibraryTabs::Engine::texture, &processor);
    ASSERT_TRUE (processor.texturePresets.savePreset ("Reel"));
    // The preset was saved straight to the store, so the library's list learns of it only here.
    host.library.reloadUserPresets();

    host.recorder.startGestureRecording();
    processor.apvts.getParameter (ParamID::texWarp)->setValueNotifyingHost (0.9f);
    // The tick samples the value set just before it. Setting it after the tick, or leaving the
    // tick out, would give the recording no such move.
    host.recorder.tickGestureRecording();
    host.recorder.stopGestureRecording();
    ASSERT_TRUE (GestureText::load (processor, GestureText::textureLanes).startsWith ("1:1:"));

    // A factory load clears the lanes and the saved text with them.
    host.library.loadEntry (3, false);
    EXPECT_FALSE (host.lanes[1].hasGesture);
    EXPECT_EQ (GestureText::load (processor, GestureText::textureLanes), "");
    EXPECT_FALSE (processor.isGestureActive (processor.getSlotIndex (ParamID::texWarp)));

    // Still false after the factory load, so the true below can only come from the user load.
    EXPECT_FALSE (host.recorder.restored);
    host.library.loadEntry (20, false);
    EXPECT_EQ (processor.texPresetName.get(), "Reel");
    EXPECT_TRUE (host.recorder.restored);
}

TEST (EngineLibraryHost, TextureWithoutProcessorListsFactoryOnlyAndLoadsNothing)
{
    TextureHost host (EngineLibraryTabs::Engine::texture, nullptr);
    openAndPaint (host);
    ASSERT_GT (host.library.painted.visibleRows, 0);
    pressHost (host, host.library.painted.areas.rows[2].bounds.getCentre().translated (-40.0f, 0.0f));
    // Without a processor there is no user store to list, so the total is the twenty factory
    // presets.
    EXPECT_EQ (host.library.getTotalPresetCount(), 20);
    pressHost (host, host.library.painted.areas.remove.getCentre());
    EXPECT_TRUE (host.tips.isEmpty());
}

namespace
{
// A user preset of the host's engine deleted from the footer or the menu, with or without a trash.
template <size_t lanes>
void deleteThroughHost (EngineLibraryTabs::Engine engine)
{
    struct Case { bool trash; bool menu; };
    for (const auto c : { Case { true, false }, Case { true, true }, Case { false, false }, Case { false, true } })
    {
        PresetFolders::resetRoot();
        QuarnelleAudioProcessor processor;
        EngineLibraryTestHost<lanes> host (engine, &processor);
        // The cast gives both branches one base type to refer to; the two stores are separate
        // members.
        auto& store = host.isTexture ? static_cast<EnginePresetStore&> (processor.texturePresets) : processor.harmonicPresets;
        ASSERT_TRUE (store.savePreset ("Keep"));
        ASSERT_TRUE (store.savePreset ("Gone"));
        // Taken before the delete, so the same path can be looked for afterwards on disk and in
        // the trash.
        const auto file = store.getPresetFile ("Gone");
        host.library.reloadUserPresets();
        const DesktopTrash trash (c.trash);

        // The position is looked up by name, so the test does not rely on how the list is sorted.
        // With Keep at 1 and Gone at 0 the entry would be 20 + 0.
        host.library.loadEntry (host.library.getFactoryCount() + host.library.userPresetNames.indexOf ("Gone"), false);
        if (c.menu)
            host.library.deleteFromMenu ("Gone");
        else
            host.library.deleteCurrentUserPreset();
        const auto where = juce::String (host.isTexture ? "texture " : "harmonic ") + (c.trash ? "trash " : "") + (c.menu ? "menu" : "footer");
        EXPECT_FALSE (file.exists()) << where;
        EXPECT_EQ (host.library.userPresetNames, juce::StringArray ({ "Keep" })) << where;
        // A tip is due only when the file could not go to a trash and is lost for good.
        EXPECT_EQ (host.tips, c.trash ? juce::StringArray() : juce::StringArray ({ "DELETED FOR GOOD" })) << where;
        EXPECT_EQ (trash.holds (file), c.trash) << where;
    }
}
} // namespace

TEST (EngineLibraryHost, DeletesMoveThePresetToTheTrashOrSayItIsGone)
{
    deleteThroughHost<13> (EngineLibraryTabs::Engine::harmonic);
    deleteThroughHost<16> (EngineLibraryTabs::Engine::texture);
}
