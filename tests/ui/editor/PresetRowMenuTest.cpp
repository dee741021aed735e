/*
 * Puts a real editor on the desktop, away from the screen's origin, and compares the popup menu's
 * screen rectangle with that of the library row that was pressed. Each case builds its own
 * harness, opens the library and paints the page into an image, since the row rectangles are read
 * from what the library keeps of its last paint. The menu is then looked up among the desktop's
 * windows and dismissed before the harness goes.
 */
#include "helpers/EditorHarness.h"
#include "helpers/PresetFolders.h"
#include "ui/editor/QuarnelleAudioProcessorEditor.h"

#include <gtest/gtest.h>

namespace
{
// The popup menu's window on the desktop, if one is showing.
juce::Component* shownMenuWindow()
{
    auto& desktop = juce::Desktop::getInstance();
    // JUCE names its menu windows "menu" and adds them to the desktop as windows of their own, so
    // they are not found among the editor's children.
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* c = desktop.getComponent (i); c != nullptr && c->getName() == "menu" && c->isShowing())
            return c;
    return nullptr;
}
} // namespace

// A host's window is rarely at the screen's corner: a right-click on a row of the harmonic or texture
// library opens its menu at that row, where the window is.
TEST (PresetRowMenu, OpensAtTheRowWhereverTheWindowIs)
{
    struct Case
    {
        const char* page;
        int engine;
        juce::Component& (*component) (QuarnelleAudioProcessorEditor&);
        EnginePresetLibrary& (*library) (QuarnelleAudioProcessorEditor&);
    };
    // The lambdas spell out their return types because a deduced one would be a value, not a
    // reference to the editor's member.
    const Case cases[] {
        { "harmonic", 3, [] (QuarnelleAudioProcessorEditor& e) -> juce::Component& { return e.harmonicPanel; },
          [] (QuarnelleAudioProcessorEditor& e) -> EnginePresetLibrary& { return e.harmonicPanel.library; } },
        { "texture", 2, [] (QuarnelleAudioProcessorEditor& e) -> juce::Component& { return e.textureTerminal; },
          [] (QuarnelleAudioProcessorEditor& e) -> EnginePresetLibrary& { return e.textureTerminal.library; } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.page);
        PresetFolders::resetRoot();
        editor_harness::EditorHarness::Options options;
        options.onDesktop = true;
        editor_harness::EditorHarness h (options);
        // A menu placed by window coordinates alone would land about 340 px left of the row and
        // 260 px above it.
        h.host().setTopLeftPosition (340, 260);
        h.editor().showEnginePageNow (c.engine);
        h.tick();
        auto& page = c.component (h.editor());
        auto& library = c.library (h.editor());
        library.setOpen (true);
        for (int i = 0; i < 30; ++i)
            library.tickOpenness();
        {
            juce::Image image (juce::Image::ARGB, page.getWidth(), page.getHeight(), true);
            juce::Graphics g (image);
            page.paint (g);
        }
        ASSERT_FALSE (library.painted.areas.rows.empty());
        const auto row = library.painted.areas.rows.front().bounds.toNearestInt();

        ASSERT_TRUE (library.press (row.getCentre(), true, false));
        auto* menu = shownMenuWindow();
        ASSERT_NE (menu, nullptr);
        // The row is in page coordinates and the menu in screen coordinates, so the row is
        // converted before the two are compared.
        const auto rowOnScreen = page.localAreaToGlobal (row);
        EXPECT_TRUE (menu->getScreenBounds().intersects (rowOnScreen.expanded (24)))
            << "menu " << menu->getScreenBounds().toString() << ", row " << rowOnScreen.toString();
        // The pump lets the dismissal finish while the library that opened the menu still exists.
        juce::PopupMenu::dismissAllActiveMenus();
        editor_harness::dispatchPendingMessages();
    }
}
