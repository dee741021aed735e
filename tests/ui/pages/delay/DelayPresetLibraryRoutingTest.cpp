/*
 * Drives a delay page with no editor around it through its preset library and name box, by presses
 * and keys. The rig answers the page's callbacks from a set of names in memory and logs the loads,
 * writes and tips the page asks for, so a test can compare what the page shows with what its owner
 * was told. Presses inside the library or the box are aimed at areas the page records as it
 * paints, so a test opens them and paints first.
 */
#include "helpers/SyntheticMouse.h"
#include "ui/pages/delay/DelayTerminalUI.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// A delay page on its own, its library callbacks over a set of names, painted at 670 wide.
struct DelayLibraryRig
{
    DelayTerminalUI page;
    std::set<juce::String> files { "Mine", "Other" };
    juce::StringArray calls;
    int ownerCurrent = 3;
    bool writesFail = false;

    DelayLibraryRig()
    {
        page.setSize (670, 690);
        page.getFactoryPresetNames = []
        {
            juce::StringArray names;
            // Twenty factory names take indices 0 to 19, so user presets start at 20; the set
            // keeps them sorted, which puts "Mine" at 20 and "Other" at 21.
            for (int i = 0; i < 20; ++i)
                names.add ("Factory " + juce::String (i));
            return names;
        };
        page.getUserPresetNames = [this]
        {
            juce::StringArray names;
            for (const auto& n : files)
                names.add (n);
            return names;
        };
        page.getCurrentPresetIndex = [this] { return ownerCurrent; };
        page.loadFactoryPreset = [this] (int i) { calls.add ("factory " + juce::String (i)); };
        page.loadUserPreset = [this] (const juce::String& n) { calls.add ("user " + n); };
        page.userPresetExists = [this] (const juce::String& n) { return files.count (n) > 0; };
        page.saveUserPreset = [this] (const juce::String& n)
        {
            // Logged before the outcome is known, so a refused write shows in the calls too.
            calls.add ("save " + n);
            if (! writesFail)
                files.insert (n);
            return ! writesFail;
        };
        page.renameUserPreset = [this] (const juce::String& from, const juce::String& to)
        {
            calls.add ("rename " + from + " " + to);
            // The failure flag is tested before the erase, so a refused rename leaves the set as
            // it was. Renaming onto a taken name leaves one entry, since the set holds no
            // duplicates.
            if (writesFail || files.erase (from) == 0)
                return false;
            files.insert (to);
            return true;
        };
        page.onTip = [this] (const juce::String& title, const juce::String&) { calls.add ("tip " + title); };
    }

    void paint()
    {
        juce::Image image (juce::Image::ARGB, page.getWidth(), page.getHeight(), true);
        juce::Graphics g (image);
        page.paintEntireComponent (g, false);
    }

    // Presses in component coordinates; the library's areas are in the page's design space, 32 lower.
    void pressAt (juce::Point<float> component, juce::ModifierKeys mods = testing_mouse::left)
    {
        page.mouseDown (testing_mouse::event (page, component, mods));
        page.mouseUp (testing_mouse::event (page, component, mods));
    }
    // At 670 wide the page's scale is 1, so only the shift is needed: design (200, 90) is pressed
    // at (200, 58).
    void pressDesign (juce::Point<float> design) { pressAt (design.translated (0.0f, -32.0f)); }

    void type (const juce::String& text)
    {
        // The key code is 0 and the letter travels as the text character, which is what the name
        // box has to read.
        for (auto c : text)
            page.keyPressed (juce::KeyPress (0, {}, c));
    }
};
} // namespace

TEST (DelayPresetLibraryRouting, TheNameOpensTheLibraryOnTheCurrentPresetAndItTakesPressesFirst)
{
    DelayLibraryRig rig;
    rig.pressDesign ({ 200.0f, 90.0f });
    ASSERT_TRUE (rig.page.library.libraryOpen);
    EXPECT_EQ (rig.page.library.currentPresetIndex, 3);
    EXPECT_EQ (rig.page.library.selectedLibraryTab, 3); // "Rhythmic" holds factory 3

    // No ticks run here to ease the library open, so it is set fully open by hand before the paint
    // that lays out its rows.
    rig.page.library.libraryOpenness = 1.0f;
    rig.paint();
    const auto& areas = rig.page.library.painted.areas;
    ASSERT_FALSE (areas.rows.empty());
    EXPECT_EQ (areas.overlay.getPosition(), juce::Point<float> (24.0f, 160.0f));

    // A row loads and keeps it open; a press outside closes it and reaches nothing else.
    rig.pressDesign (areas.rows[1].bounds.getCentre().translated (-40.0f, 0.0f));
    EXPECT_EQ (rig.calls, juce::StringArray ({ "factory 4" }));
    EXPECT_TRUE (rig.page.library.libraryOpen);
    rig.pressDesign ({ 500.0f, 600.0f });
    EXPECT_FALSE (rig.page.library.libraryOpen);
    // Still only the row's load: the closing press caused no call of its own, not even a tip.
    EXPECT_EQ (rig.calls.size(), 1);
}

TEST (DelayPresetLibraryRouting, NameBoxSavesTypedNamesAndReportsFailures)
{
    DelayLibraryRig rig;
    rig.pressDesign ({ 200.0f, 90.0f });
    rig.page.library.libraryOpenness = 1.0f;
    rig.paint();
    rig.pressDesign (rig.page.library.painted.areas.save.getCentre());
    ASSERT_TRUE (rig.page.nameBox.open);

    // The box is modal: a press on its card does nothing, the library stays as it was.
    rig.paint();
    rig.pressAt (rig.page.nameBox.card.getCentre().toFloat().translated (0.0f, -60.0f));
    EXPECT_TRUE (rig.page.nameBox.open);
    EXPECT_TRUE (rig.page.library.libraryOpen);

    // The first Return meets an owner that refuses. The box must keep the typed text, because the
    // second Return below saves "Lost" with nothing typed again.
    rig.writesFail = true;
    rig.type ("Lost");
    rig.page.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_TRUE (rig.page.nameBox.open);
    EXPECT_TRUE (rig.calls.contains ("tip SAVE FAILED"));

    rig.writesFail = false;
    rig.page.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_FALSE (rig.page.nameBox.open);
    EXPECT_EQ (rig.files.count ("Lost"), 1u);
    // "Lost" sorts before "Mine", so it takes index 20 and pushes the older names up by one. The
    // current index has to be found in the new list, not carried over from the old one.
    EXPECT_EQ (rig.page.library.getPresetDisplayName (rig.page.library.currentPresetIndex), "Lost");
    // Keys are not the page's once the box is closed.
    EXPECT_FALSE (rig.page.keyPressed (juce::KeyPress ('x')));
}

TEST (DelayPresetLibraryRouting, RenameAsksBeforeReplacingAnotherPreset)
{
    DelayLibraryRig rig;
    // Nothing opens the library in this test, so its user names are loaded by hand; without them
    // index 20 would have no preset behind it.
    rig.page.library.reloadUserPresets();
    rig.page.library.currentPresetIndex = 20; // "Mine"
    // Given no name, the rename box starts from the current preset's.
    rig.page.showNameDialog (true, {});
    ASSERT_EQ (rig.page.nameBox.typedText, "Mine");
    // Four backspaces, one for each letter of "Mine".
    for (int i = 0; i < 4; ++i)
        rig.page.keyPressed (juce::KeyPress (juce::KeyPress::backspaceKey));
    rig.type ("Other");
    rig.page.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    // The first Return only asks, as "Other" is taken; the rename goes to the owner once the
    // confirm button is pressed.
    EXPECT_TRUE (rig.page.nameBox.overwritePending);
    rig.type ("zz"); // ignored while asking
    rig.paint();
    rig.pressAt (rig.page.nameBox.painted.confirm.getCentre().toFloat());
    EXPECT_FALSE (rig.page.nameBox.open);
    EXPECT_TRUE (rig.calls.contains ("rename Mine Other"));
    EXPECT_EQ (rig.files, (std::set<juce::String> { "Other" }));
    EXPECT_EQ (rig.page.library.getPresetDisplayName (rig.page.library.currentPresetIndex), "Other");
}

// A preset already on disk says nothing of whether the forced write landed: the owner's answer does.
TEST (DelayPresetLibraryRouting, AnOverwriteThatFailsKeepsTheBoxOpen)
{
    for (const bool rename : { false, true })
    {
        SCOPED_TRACE (rename ? "rename onto Other" : "save over Mine");
        DelayLibraryRig rig;
        rig.page.library.reloadUserPresets();
        rig.page.showNameDialog (rename, rename ? "Mine" : "");
        rig.page.nameBox.typedText = rename ? "Other" : "Mine";
        // This Return writes nothing, it only raises the question, so the owner can start refusing
        // after it. The next Return is the confirmation that fails.
        rig.page.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        ASSERT_TRUE (rig.page.nameBox.overwritePending);

        rig.writesFail = true;
        rig.page.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        EXPECT_TRUE (rig.page.nameBox.open);
        // The question is withdrawn but the text stays, so another Return would ask again rather
        // than overwrite unasked.
        EXPECT_FALSE (rig.page.nameBox.overwritePending);
        EXPECT_EQ (rig.page.nameBox.typedText, rename ? "Other" : "Mine");
        EXPECT_TRUE (rig.calls.contains (rename ? "tip RENAME FAILED" : "tip SAVE FAILED"));
        EXPECT_EQ (rig.files, (std::set<juce::String> { "Mine", "Other" }));
    }
}
