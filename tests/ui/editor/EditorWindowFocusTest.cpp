#include "helpers/EditorHarness.h"
#include "helpers/MessagePump.h"
#include "helpers/XServerProbe.h"
#include "ui/kit/EditorClock.h"

#include <gtest/gtest.h>

// On a real X server (Xvfb under the tests), with no seam in the way: the editor takes its window's
// focus from JUCE's focus events, and asking it never sends the server a request.
TEST (EditorWindowFocus, FollowsJucesFocusEventsWithoutAskingTheServer)
{
    if (! x_server::juceConnected())
        GTEST_SKIP() << "no X server";

    editor_harness::EditorHarness::Options options;
    options.onDesktop = true;
    options.followWindowFocus = true;
    editor_harness::EditorHarness h (options);
    auto& e = h.editor();
    auto* peer = h.host().getPeer();
    ASSERT_NE (peer, nullptr);
    ASSERT_TRUE (testing_messages::pumpMessagesUntil ([peer] { return x_server::isViewable (peer->getNativeHandle()); }, 5000));
    // Runs JUCE's loop until the editor's answer is the one wanted, stirring its connection now and then.
    const auto waitUntilFocused = [&e, peer] (bool wanted)
    {
        int polls = 0;
        return testing_messages::pumpMessagesUntil ([&]
                                                    {
                                                        if (++polls % 50 == 0)
                                                            x_server::stirJucesConnection (peer->getNativeHandle());
                                                        return e.isWindowFocused() == wanted;
                                                    },
                                                    5000);
    };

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
    EXPECT_TRUE (e.isWindowFocused());
    EXPECT_TRUE (testing_messages::pumpMessagesUntil ([&e] { return e.hasKeyboardFocus (true); }, 5000));

    // Focus on another component of the window (as the standalone app's own button) is still the window's.
    juce::TextButton button;
    button.setBounds (0, 0, 20, 20);
    h.host().addAndMakeVisible (button);
    button.grabKeyboardFocus();
    ASSERT_TRUE (button.hasKeyboardFocus (false));
    EXPECT_TRUE (e.isWindowFocused());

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
