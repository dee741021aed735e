#include "helpers/MessagePump.h"
#include "helpers/XServerProbe.h"
#include "ui/kit/WindowSystemEvents.h"

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
struct PressedWindow : juce::Component
{
    int presses = 0;
    void mouseDown (const juce::MouseEvent&) override { ++presses; }
};
} // namespace

// An event that one of JUCE's own requests read ahead (here a press)
// would wait until the next byte reached JUCE's socket; the tick's call hands it on at once.
TEST (WindowSystemEvents, AnEventReadAheadByARequestIsHandledAtOnce)
{
    if (! x_server::juceConnected())
        GTEST_SKIP() << "no X server";

    PressedWindow window;
    window.setBounds (40, 40, 200, 120);
    window.addToDesktop (0);
    window.setVisible (true);
    auto* handle = window.getPeer()->getNativeHandle();
    ASSERT_TRUE (testing_messages::pumpMessagesUntil ([handle] { return x_server::isViewable (handle); }, 5000));
    // Whatever the window's showing brought is handled before the test starts.
    handleWindowEventsAlreadyRead();
    testing_messages::pumpMessagesUntil (nullptr, 100);

    x_server::sendClick (handle, 50, 50);
    juce::Thread::sleep (50);
    x_server::roundTripOnJucesConnection();
    ASSERT_EQ (window.presses, 0);

    handleWindowEventsAlreadyRead();
    EXPECT_EQ (window.presses, 1);

    // Nothing queued: nothing happens.
    handleWindowEventsAlreadyRead();
    EXPECT_EQ (window.presses, 1);
}
