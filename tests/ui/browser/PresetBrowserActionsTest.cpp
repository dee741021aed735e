// The browser's presses in hit order, drags and the wheel, and the preset menu's results, over a
// small preset tree in the test's home folder.
#include "helpers/DesktopTrash.h"
#include "helpers/EditorHarness.h"
#include "helpers/PresetFolders.h"
#include "helpers/RecordingPlatformServices.h"
#include "helpers/SyntheticMouse.h"
#include "presets/PresetManager.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/browser/PresetBrowser.h"
#include "ui/kit/OpaqueBackingImage.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using testing_mouse::event;

// Fixture that drives the browser's mouse and menu handlers directly, with no window behind it.
// The constructor writes the presets, points the manager at "Echo 03" and lays the browser out, so
// tests can press the centre of a laid-out rectangle. Dialogs are not shown: their text goes to
// asked and their callback to answer, which a test calls to choose a button.
class PresetBrowserActionsTest : public ::testing::Test
{
protected:
    // Members are built in this order: the root is reset before the processor exists, and the
    // browser comes last because it is given the processor's address. Destruction runs the other
    // way, so the browser goes first.
    juce::File root = PresetFolders::resetRoot();
    QuarnelleAudioProcessor processor;
    PresetBrowser browser { &processor };
    // One "title: message" entry for each choice dialog requested, in order; answer keeps the
    // callback of the latest one.
    juce::StringArray asked;
    std::function<void (int)> answer;
    int changes = 0;

    PresetBrowserActionsTest()
    {
        // Thirty rows of 34 px are taller than the 578 px list, so there is something to scroll.
        // The padded numbers make the names sort in number order.
        for (int i = 0; i < 30; ++i)
            write ("Quarnelle Presets/Echo", "Echo " + juce::String (i).paddedLeft ('0', 2));
        write ("User Presets", "Pad", "1000");
        write ("User Presets", "Lead", "2000");
        write ("Night", "Pack One");
        // The processor was constructed before these files were written, so the manager has to
        // scan again to know them.
        processor.presetManager.rescan();
        // The current preset is set by hand, without loading, so onPresetChanged has not fired and
        // changes starts at 0.
        processor.presetManager.currentFolder = "Quarnelle Presets/Echo";
        processor.presetManager.currentName = "Echo 03";
        browser.setBounds (0, 0, 900, 750);
        browser.onPresetChanged = [this] { ++changes; };
        browser.requestChoiceDialog = [this] (const juce::String& title, const juce::String& message, const juce::StringArray&,
                                              std::function<void (int)> done)
        {
            asked.add (title + ": " + message);
            answer = std::move (done);
        };
        // The entries must exist before the layout: sidebarRowBounds is read with the same index
        // as sidebarEntries.
        browser.rebuildFolderList();
        browser.resized();
    }
    void TearDown() override
    {
        // A test that stops early may leave a menu open, and menus are shared by the whole
        // process, so they are closed before the next test.
        juce::PopupMenu::dismissAllActiveMenus();
        root.deleteRecursively();
    }

    // Leaves presetDate out when no date is given, which makes an undated preset. The fixed author
    // "Ann" and description "Warm" are what the rename form is later expected to be filled with.
    // The manager does not learn of the file until a rescan.
    void write (const juce::String& folder, const juce::String& name, const juce::String& date = {})
    {
        juce::XmlElement xml ("PARAMETERS");
        if (date.isNotEmpty())
            xml.setAttribute ("presetDate", date);
        xml.setAttribute ("presetAuthor", "Ann");
        xml.setAttribute ("presetDescription", "Warm");
        const auto file = root.getChildFile (folder).getChildFile (name + ".qnpreset");
        file.getParentDirectory().createDirectory();
        xml.writeTo (file);
    }

    // Gives the index of the first sidebar entry with this label, or -1 if there is none.
    int section (const juce::String& label) const
    {
        for (size_t i = 0; i < browser.sidebarEntries.size(); ++i)
            if (browser.sidebarEntries[i].label == label)
                return (int) i;
        return -1;
    }

    // Sends the mouse-down alone. A test that starts a drag has to send the mouse-up itself.
    void press (juce::Point<int> p, juce::ModifierKeys mods = testing_mouse::left)
    {
        browser.mouseDown (event (browser, p.toFloat(), mods));
    }

    // The label must be in the sidebar, since the index is used unchecked, and the browser must
    // have been laid out since the entries last changed.
    juce::Point<int> sectionPoint (const juce::String& label) const
    {
        return browser.sidebarRowBounds[(size_t) section (label)].getCentre();
    }

    // Matches by name alone and returns the first hit, or null. The pointer leads into presetRows,
    // so it must be looked up again after anything that rebuilds the list.
    const PresetListRow* row (const juce::String& name) const
    {
        for (const auto& r : browser.presetRows)
            if (r.name == name)
                return &r;
        return nullptr;
    }

    void show (const juce::String& label)
    {
        press (sectionPoint (label));
    }
};
} // namespace

// The steps share one browser, and each starts from the section, selection and change count the
// last one left, so their order matters.
TEST_F (PresetBrowserActionsTest, PressesInHitOrder)
{
    browser.setVisible (true);
    // A callback returning true claims the press before the browser's own targets are tried, so
    // the close button under the point does nothing.
    browser.routeDialogClick = [] (juce::Point<int>) { return true; };
    press (browser.closeButtonArea.getCentre());
    EXPECT_TRUE (browser.isVisible()) << "a dialog took the press";
    browser.routeDialogClick = nullptr;

    // The list's scroll bar is grabbed 8 px left of its track; above the thumb the list jumps up.
    show ("ALL");
    // Scrolling 300 px first moves the thumb down the track, so a press 2 px from the top lands
    // above it.
    browser.listScroll = 300.0f;
    browser.resized();
    press ({ browser.listScrollbarArea.getX() - 8, browser.listArea.getY() + 2 });
    EXPECT_TRUE (browser.listDragging);
    EXPECT_EQ (browser.listScroll, 0.0f);
    browser.mouseUp (event (browser, {}));
    EXPECT_FALSE (browser.listDragging);

    press (browser.engineFilterChipBounds[0].getCentre());
    EXPECT_TRUE (browser.engineFilters[0]);
    // The second press switches the filter off again, which also keeps the later lists unfiltered.
    press (browser.engineFilterChipBounds[0].getCentre());
    EXPECT_FALSE (browser.engineFilters[0]);

    press (sectionPoint ("USER"), testing_mouse::right);
    // dismissAllActiveMenus returns true if a menu was open, so it both tests for a menu and
    // closes it.
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus()) << "USER has no menu";
    press (sectionPoint ("Night"), testing_mouse::right);
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus()) << "a pack's menu";
    // A dismissed menu finishes through the message queue; running the queue here keeps that from
    // reaching into the next step.
    editor_harness::dispatchPendingMessages();

    show ("ALL");
    EXPECT_EQ (browser.selectedPreset, "Echo 03") << "ALL keeps the current preset selected";

    const auto* echo5 = row ("Echo 05");
    ASSERT_NE (echo5, nullptr);
    press (echo5->favouriteBounds.getCentre());
    EXPECT_TRUE (processor.presetManager.isFavourite ("Quarnelle Presets/Echo", "Echo 05"));
    EXPECT_EQ (browser.selectedPreset, "Echo 03") << "a star does not select";

    show ("USER");
    ASSERT_NE (row ("Pad"), nullptr);
    EXPECT_TRUE (row ("Pad")->isUserOwned);
    press (row ("Pad")->menuBounds.getCentre());
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus()) << "dots on a user row";
    editor_harness::dispatchPendingMessages();
    // Changing section, starring and opening menus are not preset changes; the count first moves
    // when a row is loaded.
    EXPECT_EQ (changes, 0);

    show ("Echo");
    // A factory row has menuBounds too, but the row is not the user's, so the press falls through
    // to the row itself.
    press (row ("Echo 01")->menuBounds.getCentre());
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus()) << "no dots on a factory row: the press loads it";
    EXPECT_EQ (processor.presetManager.currentName.get(), "Echo 01");
    EXPECT_EQ (browser.selectedPreset, "Echo 01");
    EXPECT_TRUE (browser.isVisible()) << "a row press stays open";
    EXPECT_EQ (changes, 1);

    // The point is copied out before the press, because loading may rebuild the rows that row()
    // points into.
    const auto target = row ("Echo 02")->bounds.getCentre();
    press (target);
    // A real double-click arrives as a press and then a double-click. The press takes changes from
    // 1 to 2, and the double-click takes it to 3 and closes the browser.
    browser.mouseDoubleClick (event (browser, target.toFloat(), testing_mouse::left, 2));
    EXPECT_EQ (changes, 3) << "the double-click loads a second time";
    EXPECT_FALSE (browser.isVisible());

    browser.setVisible (true);
    browser.createComponentSnapshot (browser.getLocalBounds(), true, 1.0f); // the painter lays the LOAD button
    press (browser.loadButtonArea.getCentre());
    EXPECT_FALSE (browser.isVisible()) << "LOAD closes";
}

TEST_F (PresetBrowserActionsTest, TheWheelScrollsNotchesAndSmoothDeltas)
{
    // The fields are deltaX, deltaY, isReversed, isSmooth and isInertial. A full notch moves 34
    // px, the distance from one list row to the next, while a smooth delta is scaled by 90, so 0.1
    // gives 9 px.
    juce::MouseWheelDetails notch { 0.0f, 1.0f, false, false, false };
    juce::MouseWheelDetails smooth { 0.0f, 0.1f, false, true, false };
    EXPECT_EQ (PresetBrowser::wheelStep (notch), 34.0f);
    EXPECT_FLOAT_EQ (PresetBrowser::wheelStep (smooth), 9.0f);

    show ("ALL");
    browser.listScroll = 100.0f;
    browser.resized();
    const auto inList = browser.listArea.getCentre().toFloat();
    // A positive delta scrolls towards the top: 100 - 34 = 66, then 66 - 9 = 57. The reversed
    // notch below adds 34 again, giving 91.
    browser.mouseWheelMove (event (browser, inList), notch);
    EXPECT_EQ (browser.listScroll, 66.0f);
    browser.mouseWheelMove (event (browser, inList), smooth);
    EXPECT_FLOAT_EQ (browser.listScroll, 57.0f);
    notch.deltaY = -1.0f;
    browser.mouseWheelMove (event (browser, inList), notch);
    EXPECT_FLOAT_EQ (browser.listScroll, 91.0f);
}

// One click, no question: the preset goes to the desktop's trash; with none to be had it is erased
// and the user is told it is gone for good.
TEST_F (PresetBrowserActionsTest, DeleteMovesThePresetToTheTrashOrSaysItIsGone)
{
    show ("USER");
    // Each pass uses up its own preset, Pad with a trash and Lead without, so the second pass does
    // not depend on what the first one deleted.
    for (const bool withTrash : { true, false })
    {
        asked.clear();
        const auto file = root.getChildFile (withTrash ? "User Presets/Pad.qnpreset" : "User Presets/Lead.qnpreset");
        // Lives for one pass, so the next pass sets up its own trash, or the lack of one.
        const DesktopTrash trash (withTrash);

        browser.handlePresetMenuResult ("User Presets", file.getFileNameWithoutExtension(), PresetBrowser::presetDelete);
        EXPECT_FALSE (file.exists()) << withTrash;
        EXPECT_EQ (trash.holds (file), withTrash);
        // The row has to vanish from the list by itself; the test asks for no rescan.
        EXPECT_EQ (row (file.getFileNameWithoutExtension()), nullptr);
        EXPECT_EQ (asked.size(), withTrash ? 0 : 1);
        if (! withTrash)
        {
            // A juce::StringArray gives an empty string for an index out of range, so if no
            // message came this check fails without a crash.
            EXPECT_TRUE (asked[0].startsWith ("DELETED FOR GOOD: ")) << asked[0];
        }
    }
}

TEST_F (PresetBrowserActionsTest, MenuResultsRenameDeleteAndSave)
{
    const DesktopTrash trash; // the deletes ask nothing
    show ("USER");
    juce::StringArray form;
    PresetBrowser::FormCallback done;
    // The stub stores the callback and returns, so the test can check what the form was filled
    // with before it plays the user's typing through done.
    browser.requestEditForm = [&] (const juce::String& title, const juce::String& name, const juce::String& author,
                                   const juce::String& description, PresetBrowser::FormCallback callback)
    {
        form = { title, name, author, description };
        done = std::move (callback);
    };
    browser.handlePresetMenuResult ("User Presets", "Pad", PresetBrowser::presetRename);
    EXPECT_EQ (form, (juce::StringArray { "Rename Preset", "Pad", "Ann", "Warm" }));
    // The spaces around the name are trimmed, so the file becomes "Soft Pad". The old file must be
    // gone afterwards: a rename leaves no copy behind.
    done ("  Soft Pad ", "Bo", "Cold");
    EXPECT_TRUE (root.getChildFile ("User Presets/Soft Pad.qnpreset").existsAsFile());
    EXPECT_FALSE (root.getChildFile ("User Presets/Pad.qnpreset").exists());
    EXPECT_EQ (browser.selectedPreset, "Soft Pad");
    EXPECT_EQ (processor.presetManager.getPresetInfo ("User Presets", "Soft Pad").author, "Bo");

    // Deleting another preset keeps the selection; deleting the selected one selects the first row.
    write ("User Presets", "Pad", "500");
    // Pad was written behind the manager's back, so it has to be scanned before the browser can
    // list it.
    processor.presetManager.rescan();
    browser.selectFolderAndPreset ("User Presets", "Soft Pad");
    browser.handlePresetMenuResult ("User Presets", "Pad", PresetBrowser::presetDelete);
    EXPECT_EQ (browser.selectedPreset, "Soft Pad");
    EXPECT_EQ (row ("Pad"), nullptr);
    browser.handlePresetMenuResult ("User Presets", "Soft Pad", PresetBrowser::presetDelete);
    // front() on an empty vector is undefined, so the test stops here if no row is left. Lead is
    // the one that remains.
    ASSERT_FALSE (browser.presetRows.empty());
    EXPECT_EQ (browser.selectedPreset, browser.presetRows.front().name);

    // Saving "  Lead " over "Lead" asks first; then USER shows it first and selected.
    browser.selectedFolderIndex = section ("FAVORITES");
    browser.commitSave ("  Lead ", "Cy", "New");
    // The count of 1 also proves that the two deletes above asked nothing.
    ASSERT_EQ (asked.size(), 1);
    EXPECT_EQ (asked[0], "Preset already exists: \"Lead\" is already in USER.\nReplace it?");
    // Choice 0 replaces the preset; the new author read back below shows that the file was
    // written.
    answer (0);
    EXPECT_EQ (browser.selectedFolderIndex, section ("USER"));
    EXPECT_EQ (browser.selectedPreset, "Lead");
    EXPECT_EQ (browser.presetRows.front().name, "Lead");
    EXPECT_EQ (processor.presetManager.getPresetInfo ("User Presets", "Lead").author, "Cy");
}

// Compares the area each mouse move makes invalid in the browser's backing image with the
// rectangles whose hover look should change.
TEST_F (PresetBrowserActionsTest, AMoveRepaintsOnlyWhatItsHoverChanges)
{
    browser.setVisible (true);
    // The browser is expected to install this image type once it is visible; with any other type
    // the cast gives null and the test stops.
    auto* kept = dynamic_cast<OpaqueBackingImage*> (browser.getCachedComponentImage());
    ASSERT_NE (kept, nullptr);
    juce::Image window (juce::Image::RGB, browser.getWidth(), browser.getHeight(), true);
    // What must be painted again is the browser's whole area less the part of the kept image that
    // is still valid.
    const auto repaintDue = [&]
    {
        juce::RectangleList<int> due (browser.getLocalBounds());
        due.subtract (kept->getValidArea());
        return due;
    };

    const auto echo = row ("Echo 05")->bounds, next = row ("Echo 06")->bounds;
    struct Move
    {
        juce::Point<int> to;
        std::vector<juce::Rectangle<int>> repainted;
    };
    const auto folderLook = browser.hoverLookAt (browser.folderButtonArea.getCentre());
    // The button, and its tip under it (no room above), centred on it.
    ASSERT_EQ (folderLook.size(), 2u);
    EXPECT_EQ (folderLook[0], browser.folderButtonArea);
    EXPECT_GT (folderLook[1].getY(), browser.folderButtonArea.getY());
    EXPECT_NEAR (folderLook[1].getCentreX(), browser.folderButtonArea.getCentreX(), 1);
    // The moves run in order, each starting from the hover the last one left. Entering a row
    // repaints that row, moving 30 px within it repaints nothing, and going on to the next row
    // repaints both the one left and the one entered.
    const Move moves[] {
        { echo.getCentre(), { echo } },
        { echo.getCentre().translated (30, 0), {} },
        { next.getCentre(), { echo, next } },
        { browser.saveButtonArea.getCentre(), { next, browser.saveButtonArea } },
        { browser.folderButtonArea.getCentre(), { browser.saveButtonArea, folderLook[0], folderLook[1] } },
        { browser.headerArea.getTopLeft().translated (4, 4), { folderLook[0], folderLook[1] } },
    };
    for (const auto& move : moves)
    {
        SCOPED_TRACE (move.to.toString());
        juce::Graphics g (window);
        // Painting first makes the whole image valid again, so what is due afterwards comes from
        // this move alone.
        kept->paint (g);
        browser.mouseMove (event (browser, move.to.toFloat()));
        juce::RectangleList<int> expected;
        for (const auto& r : move.repainted)
            expected.add (r);
        const auto due = repaintDue();
        // Equal bounds show that the repaint reaches far enough, but they also span the gap
        // between two distant rectangles. The loop below therefore checks that each due piece lies
        // inside the expected ones.
        EXPECT_EQ (due.getBounds(), expected.getBounds());
        for (const auto& r : due)
            EXPECT_TRUE (expected.containsRectangle (r)) << r.toString();
    }

    // Leaving from a row repaints it without its hover.
    {
        juce::Graphics g (window);
        // Here the move comes before the paint, so the image is valid with the row already
        // hovered, and the exit alone makes it due.
        browser.mouseMove (event (browser, echo.getCentre().toFloat()));
        kept->paint (g);
    }
    browser.mouseExit (event (browser, {}));
    EXPECT_EQ (repaintDue().getBounds(), echo);
}
