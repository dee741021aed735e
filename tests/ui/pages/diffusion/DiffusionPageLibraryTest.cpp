/*
 * Drives the diffusion page's preset library the way a user does: presses on the bar, tabs, rows
 * and buttons, wheel turns, and names typed into the name box. Tests write preset files, have the
 * page reload them, paint, then press at the rectangles that painting has just placed, and check
 * the processor's stored name, the page's library state and the files on disk. A paint must
 * therefore come between any change of the list and the next press. The last two tests run a whole
 * editor instead of a bare page, one comparing partial with whole repaints and one moving the
 * pointer out of a real window.
 */
#include "presets/PresetFileFormat.h"
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "tests/helpers/DesktopTrash.h"
#include "tests/helpers/EditorHarness.h"
#include "tests/helpers/PresetFolders.h"
#include "tests/helpers/SamePixels.h"
#include "tests/helpers/SyntheticMouse.h"
#include "presets/DiffusionPresetFile.h"
#include "ui/library/EngineLibraryOverlayPainting.h"
#include "ui/pages/diffusion/DiffusionFieldUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// The preset folder is emptied before the page reads it.
struct DiffusionLibraryEmptyRoot
{
    DiffusionLibraryEmptyRoot() { PresetFolders::resetRoot(); }
};

// The preset holds default values, since these tests look at names and files. "Room 2" becomes the
// file "Room 2 [DIFFUSION].qnpreset".
void writeDiffusionPresetFile (const juce::String& name)
{
    PresetFile::write (*DiffusionPresetFile::toXml ({}, name), DiffusionPresetFile::fileFor (getDiffusionPresetFolder(), name));
}

// The folder reset is a base class because bases are constructed before members. In the
// constructor's body it would run too late, after the page member had already read the folder.
struct DiffusionPageLibraryFixture : ::testing::Test, DiffusionLibraryEmptyRoot
{
    DiffusionPageLibraryFixture()
    {
        // The page swallows the first press after its window has lost focus. The bare page has no
        // window here, so it is told that it has focus.
        page.windowFocused = [] { return true; };
        page.onTip = [this] (const juce::String& title, const juce::String&) { tips.add (title); };
        page.setBindings (makeDiffusionPanelBindings (processor));
        page.setBounds (0, 0, 740, 600);
    }

    // The bindings point into the processor, so it is declared before the page and outlives it.
    QuarnelleAudioProcessor processor;
    DiffusionFieldUI page;
    juce::StringArray tips;

    void paint()
    {
        juce::Image image (juce::Image::ARGB, page.getWidth(), page.getHeight(), true);
        juce::Graphics g (image);
        page.paint (g);
    }
    void press (juce::Point<float> p, juce::ModifierKeys mods = testing_mouse::left) { page.mouseDown (testing_mouse::event (page, p, mods)); }
    // The first paint places the bar so that the press can hit the name. The fade is set to its
    // end by hand instead of ticking it in, and the second paint fills the tab, row and button
    // areas.
    void openLibrary()
    {
        paint();
        press (page.barName.getCentre());
        page.libraryFade = 1.0f;
        paint();
    }
    // A row that was not painted makes at() throw, which fails the test instead of reading past
    // the end.
    juce::Point<float> rowCentre (int row) const { return page.libraryAreas.rows.at ((size_t) row).bounds.getCentre(); }
    juce::String current() const { return page.getPresetDisplayName (page.presetLibrary.current.entry()); }
};
} // namespace

TEST_F (DiffusionPageLibraryFixture, TheBarStepsAndOpensTheLibraryOnTheCurrentPreset)
{
    paint();
    EXPECT_EQ (current(), "Default");
    EXPECT_EQ (DiffusionLibrary::counterText (page.userSlots, page.presetLibrary.current), "01/20");
    // Stepping wraps: back from the first of the 20 factory entries lands on the last. Two steps
    // forward then pass "Default" and reach "Wide Open".
    press (page.barPrevious.getCentre());
    EXPECT_EQ (processor.diffPresetName.get(), "Stone Hall");
    press (page.barNext.getCentre());
    press (page.barNext.getCentre());
    EXPECT_EQ (processor.diffPresetName.get(), "Wide Open");

    page.loadPresetAtIndex (14); // "Rising Tide", an Echo preset
    openLibrary();
    EXPECT_TRUE (page.libraryOpen);
    EXPECT_EQ (page.presetLibrary.selectedTab, 3);

    // Arrows step with the list open; a press elsewhere only closes it.
    press (page.barNext.getCentre());
    // The step follows the order of the whole list, not of the tab shown: "Dark Chamber" is not
    // among the Echo presets.
    EXPECT_TRUE (page.libraryOpen);
    EXPECT_EQ (current(), "Dark Chamber");
    const auto randomize = page.computeLayout().randomizeButton.getCentre();
    const auto shapeBefore = processor.apvts.getParameter (ParamID::diffShape)->getValue();
    // The press lands on the randomize button, but the open library takes it, so the shape must
    // keep its value.
    press (randomize);
    EXPECT_FALSE (page.libraryOpen);
    EXPECT_EQ (processor.apvts.getParameter (ParamID::diffShape)->getValue(), shapeBefore);
}

TEST_F (DiffusionPageLibraryFixture, ClicksInTheOpenLibrary)
{
    openLibrary();
    // Tab 3 comes last on purpose: it stays selected, and the row presses after the loop count on
    // its three rows.
    const struct
    {
        int tab;
        std::vector<juce::String> names;
    } tabs[] = {
        { 4, { "Gated Slam", "Burnt Tail", "The Void", "Pump Room", "Scorched" } },
        { 3, { "Rising Tide", "Canyon", "Rust Machine" } },
    };
    for (const auto& t : tabs)
    {
        press (page.libraryAreas.tabs.at ((size_t) t.tab).getCentre());
        // The rows are rebuilt by painting; without it they would still be the previous tab's.
        paint();
        std::vector<juce::String> names;
        for (const auto& row : page.libraryAreas.rows)
            names.push_back (page.getPresetDisplayName (row.entry));
        EXPECT_EQ (names, t.names) << t.tab;
    }

    press (rowCentre (1)); // "Canyon": loads, stays open
    EXPECT_EQ (processor.diffPresetName.get(), "Canyon");
    EXPECT_TRUE (page.libraryOpen);
    page.mouseDoubleClick (testing_mouse::event (page, rowCentre (2), testing_mouse::left, 2));
    EXPECT_EQ (processor.diffPresetName.get(), "Rust Machine");
    EXPECT_FALSE (page.libraryOpen);

    // DELETE with a factory preset current deletes nothing.
    openLibrary();
    press (page.libraryAreas.remove.getCentre());
    EXPECT_EQ (current(), "Rust Machine");
}

TEST_F (DiffusionPageLibraryFixture, ThirtyEntriesScrollTo418AndDeletingTheCurrentLeavesNone)
{
    for (int i = 0; i < 10; ++i)
        writeDiffusionPresetFile ("Room " + juce::String (i));
    page.reloadUserPresets();
    openLibrary();
    press (page.libraryAreas.tabs[0].getCentre());
    paint();
    EXPECT_EQ (page.visibleRowCount, 9);
    juce::MouseWheelDetails notch {};
    notch.deltaY = -1.0f;
    // Forty notches are far more than the list needs, which shows that the offset stops at its
    // limit instead of adding up.
    for (int i = 0; i < 40; ++i)
        page.mouseWheelMove (testing_mouse::event (page, page.libraryAreas.list.getCentre()), notch);
    EXPECT_EQ (page.presetLibrary.scrollOffset, 418);
    paint();
    EXPECT_EQ (page.libraryScroll.maxOffset, 418);

    // User slots follow the 20 factory entries, so index 22 is slot 2, "Room 2".
    page.loadPresetAtIndex (22);
    page.revealCurrentPresetInLibrary();
    paint();
    press (page.libraryAreas.remove.getCentre());
    EXPECT_EQ (page.presetLibrary.current.entry(), -1);
    EXPECT_FALSE (getDiffusionPresetFolder().getChildFile ("Room 2 [DIFFUSION].qnpreset").exists());
    // With no current entry (-1) a step forward starts at the first preset.
    press (page.barNext.getCentre());
    EXPECT_EQ (current(), "Default");
}

TEST_F (DiffusionPageLibraryFixture, TheNameBox)
{
    writeDiffusionPresetFile ("Hall");
    page.reloadUserPresets();
    paint();

    page.showNameDialog (-1);
    ASSERT_NE (page.nameEditor, nullptr);
    // "Hall" fills slot 0, so the name offered is that of the first free slot, index 1 counted
    // from one.
    EXPECT_EQ (page.nameEditor->getText(), "USR 02");
    page.nameEditor->setText ({});
    // Inserted text passes the editor's input filter, which setText goes round. Of the 15
    // characters 14 are kept.
    page.nameEditor->insertTextAtCaret ("A fifteen chars");
    EXPECT_EQ (page.nameEditor->getText(), "A fifteen char");

    // Names are matched without regard to case, so "hall" meets "Hall" and the box asks before it
    // overwrites. The paint below places the confirm button.
    page.nameEditor->setText ("hall");
    page.textEditorReturnKeyPressed (*page.nameEditor);
    paint();
    EXPECT_TRUE (page.presetLibrary.nameBox.overwritePending);
    EXPECT_FALSE (page.nameEditor->isVisible());
    press (page.nameConfirmButton.getCentre());
    EXPECT_FALSE (page.isNameBoxOpen());
    EXPECT_EQ (page.getUserSlotName (0), "hall");
    EXPECT_EQ (current(), "hall");
    // The old "Hall" file must be gone too, or a file system that tells case apart would hold two
    // presets for one slot.
    const auto files = getDiffusionPresetFolder().findChildFiles (juce::File::findFiles, false, "*.qnpreset");
    ASSERT_EQ (files.size(), 1);
    EXPECT_EQ (files[0].getFileName(), "hall [DIFFUSION].qnpreset");

    // Open on the current user preset it offers its name; a press outside the card cancels.
    page.showNameDialog (-1);
    EXPECT_EQ (page.nameEditor->getText(), "hall");
    paint();
    press ({ 2.0f, 2.0f });
    EXPECT_FALSE (page.isNameBoxOpen());

    // Hiding the page closes the box.
    page.setVisible (true);
    page.showNameDialog (0);
    page.setVisible (false);
    EXPECT_FALSE (page.isNameBoxOpen());
}

TEST_F (DiffusionPageLibraryFixture, TheTipTellsOfPresetsLeftOffTheList)
{
    // There are 64 user slots, so two of the 66 files find no place and the tip appears.
    for (int i = 0; i < 66; ++i)
        writeDiffusionPresetFile ("P" + juce::String (i).paddedLeft ('0', 2));
    page.reloadUserPresets();
    EXPECT_TRUE (tips.contains ("PRESETS NOT LISTED"));
    page.deleteUserSlot (0);
    // Deleting takes one file. The two that were left off the list stay on disk.
    EXPECT_EQ (getDiffusionPresetFolder().getNumberOfChildFiles (juce::File::findFiles), 65);
}

TEST_F (DiffusionPageLibraryFixture, AfterAWholePresetLoadTheStoredNamePointsAtItsEntry)
{
    writeDiffusionPresetFile ("Hall");
    page.reloadUserPresets();
    processor.diffPresetName = "Hall";
    // Clearing this flag stands for a preset load: the next paint looks the stored name up once
    // and sets the flag again.
    page.presetNameResolved = false;
    paint();
    EXPECT_EQ (page.presetLibrary.current.entry(), 20);

    processor.diffPresetName = "Canyon";
    paint(); // read once per load
    EXPECT_EQ (page.presetLibrary.current.entry(), 20);
    page.presetNameResolved = false;
    paint();
    EXPECT_EQ (current(), "Canyon");

    // A name that matches no entry leaves the current one as it was.
    processor.diffPresetName = "Gone";
    page.presetNameResolved = false;
    paint();
    EXPECT_EQ (current(), "Canyon");
}

// A gesture curve on a slot does not play before the first audio block (no device, a track not
// processing): the faders show, and SAVE writes, the parameters' own values.
TEST_F (DiffusionPageLibraryFixture, BeforeTheFirstBlockACurveLeavesTheParameterShownAndSaved)
{
    struct Case { const char* id; float value; float DiffusionUserSlot::*saved; };
    const Case cases[] = { { ParamID::diffShape, 0.7f, &DiffusionUserSlot::shape },
                           { ParamID::diffDecay, 0.35f, &DiffusionUserSlot::decay },
                           { ParamID::diffHold, 0.6f, &DiffusionUserSlot::hold },
                           { ParamID::diffFieldMix, 0.45f, &DiffusionUserSlot::field },
                           { ParamID::diffLofi, 0.8f, &DiffusionUserSlot::lofi } };
    // None of the curve's points equals a parameter value above, so a fader that followed the
    // curve would be caught.
    const float curve[] { 0.1f, 0.9f, 0.3f };
    for (const auto& c : cases)
    {
        auto* parameter = processor.apvts.getParameter (c.id);
        parameter->setValueNotifyingHost (c.value);
        ASSERT_NEAR (parameter->getValue(), c.value, 1e-6f) << c.id;
        const auto slot = processor.getSlotIndex (c.id);
        ASSERT_GE (slot, 0) << c.id;
        processor.setGestureCurve (slot, curve, 3);
        ASSERT_TRUE (processor.isGestureActive (slot)) << c.id;
    }
    page.refreshDisplayValues();
    for (const auto& c : cases)
        EXPECT_NEAR (page.getDisplayValue (processor.apvts.getParameter (c.id)), c.value, 1e-6f) << c.id;

    paint();
    page.showNameDialog (-1);
    ASSERT_NE (page.nameEditor, nullptr);
    page.nameEditor->setText ("Live");
    page.textEditorReturnKeyPressed (*page.nameEditor);
    const auto saved = std::find_if (page.userSlots.begin(), page.userSlots.end(),
                                     [] (const DiffusionUserSlot& s) { return s.filled && s.name == "Live"; });
    ASSERT_NE (saved, page.userSlots.end());
    for (const auto& c : cases)
        EXPECT_NEAR ((*saved).*c.saved, c.value, 1e-6f) << c.id;
}

// A deleted slot's file goes into the desktop's trash; with none to be had it is erased and the tip
// says so. A rename's old file is no deleted preset: it never lands in the trash.
TEST_F (DiffusionPageLibraryFixture, ADeletedSlotGoesToTheTrashOrTheTipSaysItIsGone)
{
    for (const bool withTrash : { true, false })
    {
        // The fixture empties the folder once per test, so the second pass has to do it again.
        PresetFolders::resetRoot();
        tips.clear();
        writeDiffusionPresetFile ("Hall");
        writeDiffusionPresetFile ("Room");
        page.reloadUserPresets();
        const auto file = DiffusionPresetFile::fileFor (getDiffusionPresetFolder(), "Room");
        ASSERT_TRUE (file.existsAsFile());
        const DesktopTrash trash (withTrash);

        // Slot 1 is "Room", because the slots follow the names' order.
        page.deleteUserSlot (1);
        EXPECT_FALSE (file.exists()) << withTrash;
        EXPECT_TRUE (DiffusionPresetFile::fileFor (getDiffusionPresetFolder(), "Hall").existsAsFile()) << withTrash;
        EXPECT_EQ (tips, withTrash ? juce::StringArray() : juce::StringArray ({ "DELETED FOR GOOD" })) << withTrash;
        if (withTrash)
        {
            EXPECT_TRUE (trash.holds (file));
            page.showNameDialog (0);
            page.nameEditor->setText ("Hall Two");
            page.textEditorReturnKeyPressed (*page.nameEditor);
            EXPECT_EQ (page.getUserSlotName (0), "Hall Two");
            // The one entry is still "Room": the rename of "Hall" removed its old file without
            // adding it.
            EXPECT_EQ (trash.entries().size(), 1u);
        }
    }
}

// The library lies over the field display, which moves on every frame: frames that redraw only what
// moves, as a window does, leave the library's pixels as a whole repaint draws them, whatever the field
// shows beneath it.
TEST (DiffusionLibraryOverTheField, FramesOfTheFieldBeneathLeaveTheLibraryAsItIs)
{
    PresetFolders::resetRoot();
    editor_harness::EditorHarness h;
    auto& e = h.editor();
    e.showEnginePageNow (1);
    h.settle();
    auto& page = e.diffusionField;
    page.windowFocused = [] { return true; };
    page.useFieldThread = false;
    auto& ring = h.processor().scopeRing;
    // A sine of about 30 samples a cycle gives the field something to draw beneath the library.
    for (size_t i = 0; i < ring.size(); ++i)
        ring[i].store (0.3f * std::sin ((float) i * 0.21f));
    page.libraryOpen = true;
    page.mouse = { 4.0f, 4.0f };
    const auto frames = [&] (int count)
    {
        for (int i = 0; i < count; ++i)
        {
            h.tick();
            page.tick();
            page.tick();
            h.paint();
        }
        return h.paint();
    };
    // The library is opened without a press, so these frames also let it fade in before the first
    // picture is kept.
    const auto settled = frames (30);
    const auto later = frames (20);
    page.repaint();
    const auto whole = h.paint();
    const auto overlay = e.getLocalArea (&page, page.libraryAreas.overlay.toNearestInt());
    ASSERT_EQ (overlay.getHeight(), EngineLibraryOverlay::fullHeight);
    int moved = 0, apart = 0;
    for (int y = overlay.getY(); y < overlay.getBottom(); ++y)
        for (int x = overlay.getX(); x < overlay.getRight(); ++x)
        {
            // Two comparisons in one pass: pictures 20 frames apart show whether the library
            // changed at all, and the partly redrawn picture against the whole one shows whether
            // stale pixels were left.
            moved += settled.getPixelAt (x, y) != later.getPixelAt (x, y) ? 1 : 0;
            apart += later.getPixelAt (x, y) != whole.getPixelAt (x, y) ? 1 : 0;
        }
    EXPECT_EQ (moved, 0);
    EXPECT_EQ (apart, 0);
}

// A pointer that leaves the window straight from a library row, as a host's window sees it, puts the
// row's light out with it.
TEST (DiffusionLibraryInAWindow, ARowLeftStraightOutOfTheWindowIsLitNoLonger)
{
    PresetFolders::resetRoot();
    editor_harness::EditorHarness::Options options;
    options.onDesktop = true;
    editor_harness::EditorHarness h (options);
    auto& page = h.editor().diffusionField;
    h.tick();
    h.editor().showEnginePageNow (1);
    h.tick();
    page.windowFocused = [] { return true; };
    const auto paintPage = [&page]
    {
        juce::Image image (juce::Image::ARGB, page.getWidth(), page.getHeight(), true);
        juce::Graphics g (image);
        page.paint (g);
        return image;
    };
    paintPage();
    page.mouseDown (testing_mouse::event (page, page.barName.getCentre(), testing_mouse::left));
    page.libraryFade = 1.0f;
    paintPage();
    // Row 2 is used below, so it has to exist.
    ASSERT_GT (page.libraryAreas.rows.size(), 3u);
    // Not the current preset's row, which is lit anyway.
    const auto row = page.libraryAreas.rows[2].bounds.getSmallestIntegerContainer();
    const auto unlit = paintPage().getClippedImage (row).createCopy();

    h.movePointerInWindow (h.host().getLocalPoint (&page, row.getCentre()).toFloat());
    ASSERT_FALSE (sameImagePixels (paintPage().getClippedImage (row), unlit)) << "the row lights under the pointer";
    h.movePointerInWindow ({ -40.0f, (float) h.host().getHeight() * 0.5f });
    for (int i = 0; i < 20; ++i)
        page.tick();
    EXPECT_TRUE (sameImagePixels (paintPage().getClippedImage (row), unlit));
}
