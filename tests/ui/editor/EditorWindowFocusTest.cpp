#include "helpers/EditorHarness.h"
#include "helpers/MessagePump.h"
#include "helpers/SyntheticMouse.h"
#include "helpers/XServerProbe.h"
#include "ui/kit/EditorClock.h"
#include "ui/pages/harmonic/HarmonicPS2Panel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
// The editor in a window of its own on a real X server (Xvfb under the tests), with no seam in the way.
struct EditorWindowFocus : ::testing::Test
{
    std::unique_ptr<editor_harness::EditorHarness> harness;
    juce::ComponentPeer* peer = nullptr;

    void SetUp() override
    {
        if (! x_server::juceConnected())
            GTEST_SKIP() << "no X server";
        editor_harness::EditorHarness::Options options;
        options.onDesktop = true;
        options.followWindowFocus = true;
        harness = std::make_unique<editor_harness::EditorHarness> (options);
        peer = harness->host().getPeer();
        ASSERT_NE (peer, nullptr);
        ASSERT_TRUE (testing_messages::pumpMessagesUntil ([this] { return x_server::isViewable (peer->getNativeHandle()); }, 5000));
    }

    // Runs JUCE's loop until done, stirring its connection now and then.
    bool pumpUntil (const std::function<bool()>& done)
    {
        int polls = 0;
        return testing_messages::pumpMessagesUntil ([&]
                                                    {
                                                        if (++polls % 50 == 0)
                                                            x_server::stirJucesConnection (peer->getNativeHandle());
                                                        return done();
                                                    },
                                                    5000);
    }
};
} // namespace

// The editor takes its window's focus from JUCE's focus events, and asking it never sends the server a
// request.
TEST_F (EditorWindowFocus, FollowsJucesFocusEventsWithoutAskingTheServer)
{
    auto& h = *harness;
    auto& e = h.editor();
    const auto waitUntilFocused = [this, &e] (bool wanted) { return pumpUntil ([&] { return e.isWindowFocused() == wanted; }); };

    // The editor took the focus as its window came up; JUCE reads its focus-in (stirred out of Xlib's queue).
    ASSERT_TRUE (waitUntilFocused (true));
    for (int i = 0; i < 5; ++i)
    {
        x_server::stirJucesConnection (peer->getNativeHandle());
        testing_messages::pumpMessagesUntil (nullptr, 20);
    }

    // The window's focus goes elsewhere, then comes back: JUCE's focus-in puts its own in the editor.
    x_server::focusTheRoot();
    ASSERT_TRUE (waitUntilFocused (false));
    peer->grabFocus();
    ASSERT_TRUE (waitUntilFocused (true));
    EXPECT_TRUE (isEditorWindowFocused (&e.tipBar));

    // Asking, as every tick and every ticking widget does, sends nothing; the peer's own question sends some.
    const auto before = x_server::juceNextRequest();
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE (e.isWindowFocused() && isEditorWindowFocused (&e.tipBar));
    EXPECT_EQ (x_server::juceNextRequest(), before);
    peer->isFocused();
    EXPECT_GT (x_server::juceNextRequest(), before);

    // A text field that had the focus goes away, leaving JUCE's focus nowhere: the window is still
    // focused, and the editor takes JUCE's focus back.
    {
        juce::TextEditor field;
        e.addAndMakeVisible (field);
        field.setBounds (10, 10, 100, 24);
        field.grabKeyboardFocus();
        ASSERT_TRUE (field.hasKeyboardFocus (false));
    }
    EXPECT_TRUE (e.windowFocus.isFocused());
    EXPECT_TRUE (testing_messages::pumpMessagesUntil ([&e] { return e.hasKeyboardFocus (true); }, 5000));

    // Focus on another component of the window (as the standalone app's own button) is still the window's.
    juce::TextButton button;
    button.setBounds (0, 0, 20, 20);
    h.host().addAndMakeVisible (button);
    button.grabKeyboardFocus();
    ASSERT_TRUE (button.hasKeyboardFocus (false));
    EXPECT_TRUE (e.windowFocus.isFocused());

    // The window loses the server's focus, from the button and then from the editor.
    x_server::focusTheRoot();
    EXPECT_TRUE (waitUntilFocused (false));
    peer->grabFocus();
    ASSERT_TRUE (waitUntilFocused (true));
    e.grabKeyboardFocus();
    x_server::focusTheRoot();
    EXPECT_TRUE (waitUntilFocused (false));
    EXPECT_FALSE (isEditorWindowFocused (&e.tipBar));
    h.host().removeChildComponent (&button);
}

// Under a window manager every press first takes the system's focus to the host's window, and the press
// itself brings it back a moment later. A tick in that moment did raise the page's refocus guard, and
// the press on the preset name then opened nothing. A window left for longer still has the first
// press that brings it back swallowed.
TEST_F (EditorWindowFocus, OnlyAPressThatEndsARealAbsenceIsSwallowed)
{
    auto& h = *harness;
    auto& e = h.editor();
    ASSERT_TRUE (pumpUntil ([&e] { return e.windowFocus.isFocused(); }));

    h.processor().harmKeyConfirmed = true;
    h.tick();
    e.showEnginePageNow (3);
    h.tick();
    auto& page = e.harmonicPanel;
    {
        juce::Image image (juce::Image::ARGB, page.getWidth(), page.getHeight(), true);
        juce::Graphics g (image);
        page.paint (g);
    }
    const auto name = page.presetNameArea.getCentre().toFloat();
    ASSERT_FALSE (page.presetNameArea.isEmpty());

    const struct
    {
        const char* name;
        int awayMs;
        bool swallowed;
    } cases[] { { "a press's own hand-over", 0, false }, { "the window left a while", 600, true } };
    for (const auto& c : cases)
    {
        for (int i = 0; i < 10; ++i)
            page.tick();
        ASSERT_FALSE (page.library.libraryOpen) << c.name;

        x_server::focusTheRoot();
        ASSERT_TRUE (pumpUntil ([&e] { return ! e.windowFocus.isFocused(); })) << c.name;
        testing_messages::pumpMessagesUntil (nullptr, c.awayMs);
        page.tick();
        peer->grabFocus();
        ASSERT_TRUE (pumpUntil ([&e] { return e.windowFocus.isFocused(); })) << c.name;

        page.mouseDown (testing_mouse::event (page, name, testing_mouse::left, 1, name));
        page.mouseUp (testing_mouse::event (page, name));
        EXPECT_EQ (page.library.libraryOpen, ! c.swallowed) << c.name;
        // Outside the library: shuts it, nothing else.
        const juce::Point<float> outside { 60.0f, 600.0f };
        page.mouseDown (testing_mouse::event (page, outside, testing_mouse::left, 1, outside));
        page.mouseUp (testing_mouse::event (page, outside));
    }
}
