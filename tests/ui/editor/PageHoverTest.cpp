/*
 * Both tests run the same sequence: show an engine page, bring up what is to light, paint, move
 * the pointer onto it through the window, check that it lit, then move the pointer straight
 * outside and check after ten ticks that it went dark. The fixture builds one editor for each
 * test, and a table in each test supplies the targets. The cases of a table share that editor, so
 * each ends by putting back what it opened or changed. Positions are worked out late, since the
 * areas they read depend on the page being shown, opened and painted.
 */
#include "helpers/EditorHarness.h"
#include "helpers/PresetFolders.h"
#include "helpers/SyntheticMouse.h"
#include "processor/ParameterIds.h"
#include "ui/pages/delay/FeedbackEqAxes.h"
#include "ui/pages/harmonic/ActionButtons.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// The editor on the desktop, its pointer moved through the window as a host's window reports it.
struct PageHover : ::testing::Test
{
    // Called from the initialiser of h, so the preset folders are reset before the harness builds
    // its processor and editor.
    static editor_harness::EditorHarness::Options onDesktop()
    {
        PresetFolders::resetRoot();
        editor_harness::EditorHarness::Options options;
        options.onDesktop = true;
        return options;
    }

    PageHover()
    {
        // Switched off, the harmonic page lies under a cover that takes the pointer.
        h.processor().apvts.getParameter (ParamID::bypassHarmonic)->setValueNotifyingHost (0.0f);
        // While the key is unconfirmed the panel brings in its key setup; the CONFIRM case below
        // turns this off for itself alone.
        h.processor().harmKeyConfirmed = true;
        h.tick();
    }

    // Must stay declared before e, which is bound to the editor h owns.
    editor_harness::EditorHarness h { onDesktop() };
    QuarnelleAudioProcessorEditor& e = h.editor();
};
} // namespace

// A pointer that leaves the window straight from a library row, as a host's window sees it, leaves no
// row of the delay, texture or harmonic library lit.
TEST_F (PageHover, ALibraryRowLeftStraightOutOfTheWindowIsLitNoLonger)
{
    const struct
    {
        const char* name;
        int engine;
        juce::Component& page;
        EnginePresetLibrary& library;
        // Where a point of the library's areas lies on the page.
        std::function<juce::Point<float> (juce::Point<float>)> onPage;
    } pages[] = {
        { "delay", 0, e.delayTerminal, e.delayTerminal.library,
          [this] (juce::Point<float> p) { return p.translated (0.0f, -32.0f * (float) e.delayTerminal.getWidth() / 670.0f); } },
        { "texture", 2, e.textureTerminal, e.textureTerminal.library, [] (juce::Point<float> p) { return p; } },
        { "harmonic", 3, e.harmonicPanel, e.harmonicPanel.library, [] (juce::Point<float> p) { return p; } },
    };

    for (const auto& page : pages)
    {
        e.showEnginePageNow (page.engine);
        h.settle();
        // Opening is animated, so the openness is stepped here until it reports nothing left to
        // do; the rows are then in their final places.
        page.library.setOpen (true);
        while (page.library.tickOpenness())
            ;
        // The row rectangles used next are those under the library's painted state, so a paint has
        // to come first.
        h.paint();
        ASSERT_GE (page.library.painted.areas.rows.size(), 2u) << page.name;
        const auto row = page.onPage (page.library.painted.areas.rows[1].bounds.getCentre());
        // The point is in the page's coordinates and the window takes its own, hence the
        // conversion.
        h.movePointerInWindow (h.host().getLocalPoint (&page.page, row));
        // Shows that the row really lit; without it the check for -1 below would pass even if the
        // pointer had missed.
        ASSERT_EQ (page.library.hoveredLibraryRow, 1) << page.name;
        // One jump to 40 pixels left of the window, with no stop on another part of the page that
        // could clear the row by an ordinary move.
        h.movePointerInWindow ({ -40.0f, (float) h.host().getHeight() * 0.5f });
        h.tick (10);
        EXPECT_EQ (page.library.hoveredLibraryRow, -1) << page.name;
        page.library.closeAtOnce();
    }
}

// A pointer that leaves the window straight from a hover-lit control of the delay or harmonic page,
// as a host's window sees it, leaves nothing of that page lit.
TEST_F (PageHover, AControlLeftStraightOutOfTheWindowIsLitNoLonger)
{
    auto& delay = e.delayTerminal;
    auto& harmonic = e.harmonicPanel;

    // Read at each call, as the page's width sets the scale. At a width of 1005 the scale is 1.5,
    // so the mode tile's height of 320 units becomes 480, less 48 for the shift: 432 on the page.
    const auto delayScale = [&delay] { return (float) delay.getWidth() / 670.0f; };
    // The delay page's pointer coordinates are its layout's, 32 units lower.
    const auto onDelay = [&] (float x, float y) { return juce::Point<float> (x, y - 32.0f * delayScale()); };
    const auto eqNode = [&] (int band)
    {
        const auto& eq = delay.getEqState();
        const auto p = eqNodePosition (eq.bands[(size_t) band], eq.nodeFrequencies[(size_t) band], delayScale());
        return onDelay (p.x, p.y);
    };
    // Goes straight to the panel, not through the window, so it opens a popup without moving the
    // window's pointer.
    const auto click = [&harmonic] (juce::Point<int> p)
    {
        harmonic.mouseDown (testing_mouse::event (harmonic, p.toFloat(), testing_mouse::left, 1, p.toFloat()));
        harmonic.mouseUp (testing_mouse::event (harmonic, p.toFloat()));
    };
    const auto pickerRow = [&harmonic] (int row)
    {
        // Rows are 39 apart and the point is 18 into its row: row 1 lies 131 + 39 + 18 = 188 below
        // the key button.
        return juce::Point<int> (harmonic.keyPickerRight - 150, harmonic.keyButtonArea.getBottom() + 131 + 39 * row + 18);
    };
    const auto nothing = [] {};

    const struct
    {
        const char* what;
        int engine;
        juce::Component& page;
        std::function<void()> open; // what must show before the control can light
        // A function, not a point: popup areas such as textureItemAreas are read only after open
        // and the paint have run.
        std::function<juce::Point<float>()> at;
        std::function<bool()> lit;
        std::function<void()> close;
    } cases[] = {
        { "delay mode tile", 0, delay, nothing,
          [&] { return onDelay ((441.25f + 58.5f * 2) * delayScale(), 320 * delayScale()); },
          [&] { return delay.getHoveredModeTile() != -1; }, nothing },
        { "delay EQ node", 0, delay, nothing, [&] { return eqNode (2); },
          [&] { return delay.getEqState().hoverBand != -1; }, nothing },
        { "delay EQ reset button", 0, delay, nothing, [&] { return onDelay (353 * delayScale(), 457 * delayScale()); },
          [&] { return delay.getEqState().resetHover; }, nothing },
        { "harmonic action button", 3, harmonic, nothing,
          [&] { return action_buttons::bounds (1, harmonic.getWidth(), harmonic.getHeight()).getCentre().toFloat(); },
          [&] { return harmonic.hoveredActionButton != -1; }, nothing },
        { "harmonic texture list item", 3, harmonic, [&] { click (harmonic.textureSelectorArea.getCentre()); },
          [&] { return harmonic.textureItemAreas[2].getCentre().toFloat(); },
          [&] { return harmonic.hoveredTextureItem != -1; }, [&] { harmonic.closePopups(); } },
        { "harmonic key picker row", 3, harmonic, [&] { click (harmonic.keyButtonArea.getCentre()); },
          [&] { return pickerRow (1).toFloat(); }, [&] { return harmonic.keyPickerHoverItem != -1; },
          [&] { harmonic.closePopups(); } },
        { "harmonic key picker DETECT", 3, harmonic, [&] { click (harmonic.keyButtonArea.getCentre()); },
          [&] { return harmonic.keyPickerDetectArea.getCentre().toFloat(); }, [&] { return harmonic.keyPickerDetectHover; },
          [&] { harmonic.closePopups(); } },
        { "harmonic key setup CONFIRM", 3, harmonic,
          [&]
          {
              h.processor().harmKeyConfirmed = false;
              // The setup fades in over the panel's ticks; the limit of 60 keeps a fade that never
              // completes from hanging the test.
              for (int i = 0; i < 60 && harmonic.keySetupAmount < 0.99f; ++i)
                  harmonic.tick();
          },
          [&] { return harmonic.keySetupConfirmArea.getCentre().toFloat(); }, [&] { return harmonic.keySetupHover != -1; },
          [&] { h.processor().harmKeyConfirmed = true; } },
    };

    for (const auto& c : cases)
    {
        e.showEnginePageNow (c.engine);
        h.settle();
        c.open();
        h.paint();
        h.movePointerInWindow (h.host().getLocalPoint (&c.page, c.at()));
        ASSERT_TRUE (c.lit()) << c.what;
        h.movePointerInWindow ({ -40.0f, (float) h.host().getHeight() * 0.5f });
        h.tick (10);
        EXPECT_FALSE (c.lit()) << c.what;
        // The harmonic cases share one panel, so a popup or key setup left up would still be there
        // for the next case.
        c.close();
    }
}
