// Compiled on its own, outside the unity batches: it sees X11's headers, whose macros (None, Bool,
// Status, ...) the other sources must not.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/kit/WindowSystemEvents.h"

#if JUCE_LINUX || JUCE_BSD
#include <juce_events/native/juce_linux_EventLoopInternal.h>

void handleWindowEventsAlreadyRead()
{
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = system != nullptr ? system->getDisplay() : nullptr;
    if (display == nullptr)
        return;

    int connection = -1;
    {
        juce::XWindowSystemUtilities::ScopedXLock xLock;
        auto* x = juce::X11Symbols::getInstance();
        // Only what is already queued: this reads nothing from the server.
        if (x->xEventsQueued (display, QueuedAlready) == 0)
            return;
        connection = x->xConnectionNumber (display);
    }

    // The handler JUCE (or, in a plug-in, the host's run loop) calls when the connection is readable.
    static bool handling = false;
    if (handling)
        return;
    handling = true;
    juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (connection);
    handling = false;
}
#else
void handleWindowEventsAlreadyRead() {}
#endif
