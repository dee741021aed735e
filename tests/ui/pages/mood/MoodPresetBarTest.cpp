#include "presets/EnginePresetStores.h"
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "processor/StateAttributes.h"
#include "tests/helpers/DesktopTrash.h"
#include "tests/helpers/PresetFolders.h"
#include "tests/helpers/RepaintLog.h"
#include "tests/helpers/SyntheticMouse.h"
#include "ui/library/Favourites.h"
#include "ui/pages/mood/MoodPresetBar.h"

#include <gtest/gtest.h>

namespace
{
// The bar where the mood page puts it, inside a page-sized parent, painted into an image so that its
// hit areas are those a user would click.
struct MoodPresetBarFixture : ::testing::Test
{
    MoodPresetBarFixture()
    {
        PresetFolders::resetRoot();
        page.setBounds (0, 0, 900, 750);
        page.addAndMakeVisible (bar);
        bar.setBounds (barBounds);
    }

    const juce::Rectangle<int> barBounds { 150, 75, 360, 298 };
    juce::Component page;
    QuarnelleAudioProcessor processor;
    MoodPresetBar bar { &processor };
    static constexpr int factory = 20;

    void setChop (bool chop) { processor.apvts.getParameter (ParamID::moodMode)->setValueNotifyingHost (chop ? 1.0f : 0.0f); }
    void saveUsers (std::initializer_list<const char*> names)
    {
        for (auto* n : names)
            ASSERT_TRUE (bar.getActivePresetStore().savePreset (n));
        bar.reloadUserPresets();
    }
    void paint()
    {
        juce::Image image (juce::Image::ARGB, bar.getWidth(), bar.getHeight(), true);
        juce::Graphics g (image);
        bar.paint (g);
    }
    void openLibrary()
    {
        paint();
        press (bar.nameArea.getCentre());
        bar.libraryProgress = 1.0f;
        paint();
    }
    void press (juce::Point<float> p, juce::ModifierKeys mods = testing_mouse::left) { bar.mouseDown (testing_mouse::event (bar, p, mods)); }
    juce::Point<float> rowCentre (int row) const { return bar.areas.rows.at ((size_t) row).bounds.getCentre(); }
    void wheel (float deltaY)
    {
        juce::MouseWheelDetails w {};
        w.deltaY = deltaY;
        bar.mouseWheelMove (testing_mouse::event (bar, bar.areas.list.getCentre()), w);
    }
};
} // namespace

TEST_F (MoodPresetBarFixture, AModeSwitchClosesTheOverlayAndBoxAndEachModeKeepsItsEntry)
{
    saveUsers ({ "Mine" });
    openLibrary();
    press (rowCentre (3));
    ASSERT_EQ (bar.library.currentIndex, 3);
    bar.showSaveDialog();
    ASSERT_TRUE (bar.nameBox.open);
    EXPECT_EQ (bar.getBounds(), barBounds.withSize (900 - 150, 750 - 75)); // grown over the page for the veil

    setChop (true);
    bar.tick();
    EXPECT_FALSE (bar.libraryOpen);
    EXPECT_FALSE (bar.nameBox.open);
    EXPECT_EQ (bar.nameBox.editor, nullptr);
    EXPECT_EQ (bar.getBounds(), barBounds);
    EXPECT_EQ (bar.library.currentIndex, 0);
    EXPECT_TRUE (bar.userNames.isEmpty()); // CHOP has its own store
    EXPECT_EQ (bar.getEngineTag(), "CHOP");

    setChop (false);
    bar.tick();
    EXPECT_EQ (bar.library.currentIndex, 3);
    EXPECT_EQ (bar.userNames, juce::StringArray ({ "Mine" }));
}

TEST_F (MoodPresetBarFixture, ClicksOnTheBarAndTheOpenList)
{
    saveUsers ({ "A", "B" });
    paint();
    press (bar.previousButton.getCentre()); // wraps to the last user preset
    EXPECT_EQ (processor.moodPresetName.get(), "B");
    press (bar.nextButton.getCentre());
    EXPECT_EQ (bar.library.currentIndex, 0);

    openLibrary();
    ASSERT_TRUE (bar.libraryOpen);
    press (rowCentre (2)); // a click loads and leaves the list open
    EXPECT_EQ (bar.library.currentIndex, 2);
    EXPECT_TRUE (bar.libraryOpen);

    bar.mouseDoubleClick (testing_mouse::event (bar, rowCentre (4), testing_mouse::left, 2));
    EXPECT_EQ (bar.library.currentIndex, 4);
    EXPECT_EQ (processor.moodPresetName.get(), bar.getPresetDisplayName (4));
    EXPECT_FALSE (bar.libraryOpen); // a double-click also closes it

    // The footer's DELETE on a user preset deletes it and loads nothing: none is current.
    openLibrary();
    bar.loadPresetAtIndex (factory + 1);
    paint();
    press (bar.areas.remove.getCentre());
    EXPECT_EQ (bar.userNames, juce::StringArray ({ "A" }));
    EXPECT_EQ (bar.library.currentIndex, -1);
    EXPECT_EQ (processor.moodPresetName.get(), StateAttr::noCurrentPreset);

    // A press on the bar outside the list closes it.
    press ({ 5.0f, 15.0f });
    EXPECT_FALSE (bar.libraryOpen);
}

TEST_F (MoodPresetBarFixture, TheWheelMovesARowPerNotchAndOnlyALongListScrolls)
{
    saveUsers ({ "A", "B", "C" });
    openLibrary();
    EXPECT_EQ (bar.visibleRowCount, 9);
    wheel (-1.0f);
    EXPECT_EQ (bar.library.scrollOffset, 19);
    for (int i = 0; i < 30; ++i)
        wheel (-1.0f);
    EXPECT_EQ (bar.library.scrollOffset, 23 * 19 - 152);
    paint();
    EXPECT_GT (bar.scrollBar.maxOffset, 0);

    for (const auto tab : { 1, 5 }) // six and three rows
    {
        press (bar.areas.tabs.at ((size_t) tab).getCentre());
        paint();
        wheel (-1.0f);
        EXPECT_EQ (bar.library.scrollOffset, 0) << tab;
        EXPECT_EQ (bar.scrollBar.maxOffset, 0) << tab;
    }
}

TEST_F (MoodPresetBarFixture, NoRowLightsUpUnderAnEditorDialog)
{
    openLibrary();
    bool dialog = true;
    bar.isEditorDialogShowing = [&dialog] { return dialog; };
    bar.mouseMove (testing_mouse::event (bar, rowCentre (1)));
    EXPECT_EQ (bar.hoverRow, -1);
    dialog = false;
    bar.mouseMove (testing_mouse::event (bar, rowCentre (1)));
    EXPECT_EQ (bar.hoverRow, 1);
}

TEST_F (MoodPresetBarFixture, TheNameBoxAsksBeforeOverwritingAndCancelKeepsTheFile)
{
    saveUsers ({ "A" });
    const auto file = getEnginePresetFile (bar.getActivePresetStore().getPresetFolder(), "A", "MOOD");
    ASSERT_TRUE (file.existsAsFile());
    const auto before = file.loadFileAsString();
    processor.apvts.getParameter (ParamID::moodModify)->setValueNotifyingHost (0.93f);

    paint();
    bar.showSaveDialog();
    EXPECT_TRUE (bar.nameBox.editor->getText().isEmpty()); // a factory preset is current
    bar.nameBox.editor->setText ("A");
    bar.commitNameDialog();
    paint();
    EXPECT_TRUE (bar.nameBox.overwritePending);
    EXPECT_EQ (bar.nameBox.pendingName, "A");
    EXPECT_FALSE (bar.nameBox.editor->isVisible());

    press (bar.nameBox.cancelButton.getCentre());
    EXPECT_FALSE (bar.nameBox.open);
    EXPECT_EQ (file.loadFileAsString(), before);

    bar.showSaveDialog();
    bar.nameBox.editor->setText ("A");
    paint();
    press (bar.nameBox.confirmButton.getCentre());
    paint();
    press (bar.nameBox.confirmButton.getCentre());
    EXPECT_FALSE (bar.nameBox.open);
    EXPECT_NE (file.loadFileAsString(), before);
    EXPECT_EQ (bar.library.currentIndex, factory);
    EXPECT_EQ (bar.library.selectedTab, 5);

    // Escape on the field closes the box; with a user preset current SAVE offers its name.
    bar.showSaveDialog();
    EXPECT_EQ (bar.nameBox.editor->getText(), "A");
    bar.nameBox.editor->onEscapeKey();
    EXPECT_FALSE (bar.nameBox.open);
}

TEST_F (MoodPresetBarFixture, RenamingInTheBox)
{
    saveUsers ({ "A", "B" });
    toggleFavourite ("MOOD", "A");

    bar.library.currentIndex = 3;
    bar.showRenameDialog ({}); // a factory preset: nothing to rename
    EXPECT_FALSE (bar.nameBox.open);

    bar.showRenameDialog ("A");
    bar.nameBox.editor->setText ("B");
    bar.commitNameDialog();
    EXPECT_TRUE (bar.nameBox.overwritePending); // onto another name: asked first
    bar.closeNameDialog();

    bar.showRenameDialog ("A");
    bar.nameBox.editor->setText ("A");
    bar.commitNameDialog(); // to itself: closes, nothing changes
    EXPECT_FALSE (bar.nameBox.open);
    EXPECT_EQ (bar.userNames, juce::StringArray ({ "A", "B" }));

    bar.showRenameDialog ("A");
    bar.nameBox.editor->setText ("Zed");
    bar.nameBox.editor->onReturnKey();
    EXPECT_EQ (bar.userNames, juce::StringArray ({ "B", "Zed" }));
    EXPECT_TRUE (isFavourite ("MOOD", "Zed"));
    EXPECT_FALSE (isFavourite ("MOOD", "A"));
}

// The footer's DELETE with no trash to be had erases the preset, and the tip says it is gone for good.
TEST_F (MoodPresetBarFixture, ADeleteWithNoTrashSaysThePresetIsGone)
{
    juce::StringArray tips;
    bar.onHoverTip = [&tips] (const juce::String& title, const juce::String&) { tips.add (title); };
    saveUsers ({ "A", "B" });
    const auto fileOf = [this] (const char* name) { return bar.getActivePresetStore().getPresetFile (name); };
    const auto a = fileOf ("A"), b = fileOf ("B");
    {
        DesktopTrash trash;
        openLibrary();
        bar.library.currentIndex = factory + 1;
        bar.loadPresetAtIndex (factory + 1);
        paint();
        press (bar.areas.remove.getCentre());
        EXPECT_FALSE (b.exists());
        EXPECT_TRUE (trash.holds (b));
        EXPECT_TRUE (tips.isEmpty());
    }
    const DesktopTrash none (false);
    bar.library.currentIndex = factory;
    bar.loadPresetAtIndex (factory);
    paint();
    press (bar.areas.remove.getCentre());
    EXPECT_FALSE (a.exists());
    EXPECT_EQ (tips, juce::StringArray ({ "DELETED FOR GOOD" }));
}

TEST_F (MoodPresetBarFixture, TheStripTakesTheMouseOnlyAsFarAsItIsDrawn)
{
    EXPECT_FALSE (bar.hitTest (310, 10)); // 300 wide until the first paint
    EXPECT_TRUE (bar.hitTest (300, 30));
    paint();
    struct Case
    {
        int x, y;
        bool taken;
    };
    const Case cases[] { { 310, 10, true }, { bar.barWidth, 30, true }, { bar.barWidth + 1, 10, false },
                         { 10, 31, false }, { 0, 0, true }, { 345, 15, false } };
    for (const auto& c : cases)
        EXPECT_EQ (bar.hitTest (c.x, c.y), c.taken) << c.x << ", " << c.y;

    // A fading overlay keeps the whole bar until it is all but gone.
    bar.libraryProgress = 0.02f;
    EXPECT_TRUE (bar.hitTest (200, 200));
    bar.libraryProgress = 0.01f;
    EXPECT_FALSE (bar.hitTest (200, 200));
}

TEST_F (MoodPresetBarFixture, ClosingPopupsDropsAFadeAtOnceAndRepaintsOnlyWhatWasOpen)
{
    paint();
    bar.libraryProgress = 0.4f; // closed while the window was away: the fade stood still
    const auto nothingOpen = testing_repaint::record (bar, [this] { bar.closePopups(); });
    EXPECT_EQ (bar.libraryProgress, 0.0f);
    EXPECT_FALSE (nothingOpen.whole);
    EXPECT_TRUE (nothingOpen.areas.isEmpty());
    EXPECT_FALSE (bar.hitTest (200, 200));

    openLibrary();
    bar.showSaveDialog();
    const auto open = testing_repaint::record (bar, [this] { bar.closePopups(); });
    EXPECT_FALSE (bar.libraryOpen);
    EXPECT_FALSE (bar.nameBox.open);
    EXPECT_EQ (bar.getBounds(), barBounds);
    EXPECT_TRUE (open.whole || ! open.areas.isEmpty());
}

// Automation may flip the mode after a tick and before a click: the click still acts on the list it sees.
TEST_F (MoodPresetBarFixture, AClickBetweenAModeFlipAndTheNextTickLoadsFromTheListShown)
{
    saveUsers ({ "Mine" });
    paint();
    setChop (true); // no tick yet
    EXPECT_EQ (bar.getEngineTag(), "MOOD");
    EXPECT_EQ (&bar.getActivePresetStore(), &processor.moodPresets);
    bar.loadPresetAtIndex (factory);
    EXPECT_EQ (processor.moodPresetName.get(), "Mine");
    EXPECT_NE (processor.chopPresetName.get(), "Mine");

    setChop (true); // the MOOD preset brought MOOD back
    bar.tick();
    EXPECT_EQ (bar.getEngineTag(), "CHOP");
    EXPECT_EQ (&bar.getActivePresetStore(), &processor.chopPresets);
}
