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
        int polls = 0;
        return testing_messages::pumpMessagesUntil ([&]
                                                    {
                                                        if (++polls % 50 == 0 && harness != nullptr && harness->host().getPeer() != nullptr)
                                                            x_server::stirJucesConnection (harness->host().getPeer()->getNativeHandle());
                                                        return done != nullptr && done();
                                                    },
                                                    timeoutMs);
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

TEST_F (KeysUnderAWindowManager, Experiment)
{
    for (bool embedded : { false, true })
    {
        if (! start (embedded))
        {
            // Where the test command started a window manager, a missing one is a failure, not a skip.
            ASSERT_EQ (std::getenv ("QUARNELLE_EXPECT_WINDOW_MANAGER"), nullptr) << "no window manager or XTest on the X server";
            GTEST_SKIP() << "no X server with a window manager and XTest";
        }
        auto& e = editor();
        pump (800);
        std::cout << "start " << focusReport() << std::endl;
        click (e, { 450, 200 });
        pump (500);
        std::cout << "focus click " << focusReport() << std::endl;
        e.showEnginePageNow (0);
        ASSERT_TRUE (pumpUntil ([&e] { return e.delayTerminal.isShowing(); }, 5000));
        pump (800);
        auto& page = e.delayTerminal;
        click (page, { 200, 58 });
        pump (800);
        std::cout << "library open " << page.library.libraryOpen << " " << focusReport() << std::endl;
        std::cout << "save area " << page.library.painted.areas.save.toString() << " page " << page.getScreenBounds().toString() << " openness " << page.library.libraryOpenness << std::endl;
        click (page, page.library.painted.areas.save.getCentre().translated (0, -32).toInt());
        std::cout << "name box open " << page.nameBox.open << " " << focusReport() << std::endl;
        x_server::typeText (embedded ? "Tango" : "Sierra");
        pump (300);
        std::cout << "typed '" << page.nameBox.currentText() << "' " << focusReport() << std::endl;
        x_server::pressKey ("Return");
        pump (500);
        std::cout << "after return open " << page.nameBox.open << " exists " << page.getUserPresetNames().contains (embedded ? "Tango" : "Sierra") << std::endl;
        harness.reset();
        hostWindow.reset();
        pump (300);
    }
}
