#include "helpers/EditorHarness.h"
#include "helpers/MessagePump.h"
#include "helpers/XServerProbe.h"

#include <gtest/gtest.h>

namespace
{
struct KeysUnderAWindowManager : ::testing::Test
{
    std::unique_ptr<x_server::HostWindow> hostWindow;
    std::unique_ptr<editor_harness::EditorHarness> harness;

    bool start (bool embedded)
    {
        if (! x_server::juceConnected() || ! x_server::canFakeInput() || ! x_server::windowManagerRuns())
            return false;
        editor_harness::EditorHarness::Options options;
        options.inWindow = true;
        if (embedded)
        {
            hostWindow = std::make_unique<x_server::HostWindow> (900, 750);
            options.hostWindow = hostWindow->handle();
        }
        harness = std::make_unique<editor_harness::EditorHarness> (options);
        auto* peer = harness->host().getPeer();
        return peer != nullptr && pumpUntil ([peer] { return x_server::isViewable (peer->getNativeHandle()); }, 5000);
    }

    QuarnelleAudioProcessorEditor& editor() { return harness->editor(); }
    void* window() { return harness->host().getPeer()->getNativeHandle(); }

    bool pumpUntil (const std::function<bool()>& done, int timeoutMs)
    {
        // Nothing stirs JUCE's connection: the editor's tick handles events read ahead of their time.
        return testing_messages::pumpMessagesUntil ([&] { return done != nullptr && done(); }, timeoutMs);
    }
    void pump (int ms) { pumpUntil (nullptr, ms); }

    void click (juce::Component& c, juce::Point<int> local, int button = 1)
    {
        const auto p = c.localPointToGlobal (local);
        x_server::pressButton (p.x, p.y, button);
        pump (250);
    }

    juce::String focusReport()
    {
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        juce::String s = "juce focus: ";
        s << (focused == nullptr ? juce::String ("none") : juce::String (typeid (*focused).name()));
        s << ", x focus in window: " << (x_server::focusIsIn (window()) ? "yes" : "no");
        return s;
    }
};
} // namespace

// The delay library's SAVE box draws its own field and reads the page's keys: typed under a window
// manager, in a window of its own and in a host's window, the name arrives whole and Return stores it.
TEST_F (KeysUnderAWindowManager, TheDelaySaveBoxTakesItsKeysInEitherWindow)
{
    for (const bool embedded : { false, true })
    {
        if (! start (embedded))
        {
            // Where the test command started a window manager, a missing one is a failure, not a skip.
            ASSERT_EQ (std::getenv ("QUARNELLE_EXPECT_WINDOW_MANAGER"), nullptr) << "no window manager or XTest on the X server";
            GTEST_SKIP() << "no X server with a window manager and XTest";
        }
        const juce::String kind = embedded ? "in a host's window" : "in a window of its own";
        const juce::String name = embedded ? "Tango" : "Sierra";
        auto& e = editor();
        pump (800);
        // The press that only brings the window to the front edits nothing.
        click (e, { 450, 200 });
        ASSERT_TRUE (pumpUntil ([this, &e] { return e.isWindowFocused() && x_server::focusIsIn (window()); }, 10000)) << kind;
        e.showEnginePageNow (0);
        ASSERT_TRUE (pumpUntil ([&e] { return e.delayTerminal.isShowing(); }, 5000)) << kind;
        auto& page = e.delayTerminal;
        pump (800);
        click (page, { 200, 58 });
        ASSERT_TRUE (pumpUntil ([&page] { return page.library.libraryOpen; }, 10000)) << kind;
        // A loaded machine slides the library open slowly; its SAVE is where it lands.
        page.library.libraryOpenness = 1.0f;
        page.repaint();
        ASSERT_TRUE (pumpUntil ([&page] { return ! page.library.painted.areas.save.isEmpty(); }, 10000)) << kind;
        pump (300);
        click (page, page.library.painted.areas.save.getCentre().translated (0, -32).toInt());
        // A loaded machine hands the press on late, the more so as the host's window comes to the front.
        ASSERT_TRUE (pumpUntil ([&page] { return page.nameBox.open; }, 5000)) << kind;
        x_server::typeText (name.toRawUTF8());
        pump (300);
        EXPECT_EQ (page.nameBox.currentText(), name) << kind << ": " << focusReport();
        EXPECT_TRUE (x_server::focusIsIn (window())) << kind;
        x_server::pressKey ("Return");
        EXPECT_TRUE (pumpUntil ([&page] { return ! page.nameBox.open; }, 3000)) << kind;
        EXPECT_TRUE (page.getUserPresetNames().contains (name)) << kind;
        harness.reset();
        hostWindow.reset();
        pump (300);
    }
}
