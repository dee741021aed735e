// Compiled on its own, outside the unity batches: it sees X11's headers, whose macros (None, Bool,
// Status, ...) the other sources must not.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/kit/WindowSystemErrors.h"

#include <atomic>

namespace
{
std::atomic<int> taken { 0 };
int traps = 0;
} // namespace

#if JUCE_LINUX || JUCE_BSD

namespace
{
std::atomic<XErrorHandler> previousHandler { nullptr };
thread_local int handlerDepth = 0;

XErrorHandler setHandler (XErrorHandler handler)
{
    return juce::X11Symbols::getInstance()->xSetErrorHandler (handler);
}

// JUCE's own connection, or null before JUCE has one.
::Display* juceDisplay()
{
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    return system != nullptr ? system->getDisplay() : nullptr;
}

// What the server answers a request about a window that is gone (or no longer shown).
bool causedByAVanishedWindow (int errorCode)
{
    return errorCode == BadWindow || errorCode == BadMatch || errorCode == BadDrawable;
}

int trapHandler (::Display* display, XErrorEvent* event)
{
    if (display != nullptr && display == juceDisplay() && causedByAVanishedWindow (event->error_code))
    {
        ++taken;
        return 0;
    }

    // A handler installed over ours that hands its errors on to ours, and that ours then hands them
    // back to (see the destructor), would go round for ever: the second time round ends here.
    if (handlerDepth > 0)
        return 0;
    const auto previous = previousHandler.load();
    if (previous == nullptr)
        return 0;
    ++handlerDepth;
    const int result = previous (display, event);
    --handlerDepth;
    return result;
}
} // namespace

WindowErrorTrap::WindowErrorTrap()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (traps++ == 0)
    {
        const auto previous = setHandler (trapHandler);
        // Still ours when a handler installed over it was left in place and later put ours back.
        if (previous != trapHandler)
            previousHandler = previous;
    }
}

WindowErrorTrap::~WindowErrorTrap()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (--traps > 0)
        return;
    const auto current = setHandler (previousHandler.load());
    // Someone installed a handler over ours meanwhile: theirs stays, and ours keeps handing on what it
    // gets from it.
    if (current != trapHandler)
        setHandler (current);
}

bool WindowErrorTrap::isInstalled()
{
    return traps > 0;
}

#else

WindowErrorTrap::WindowErrorTrap() { ++traps; }
WindowErrorTrap::~WindowErrorTrap() { --traps; }
bool WindowErrorTrap::isInstalled() { return traps > 0; }

#endif

int WindowErrorTrap::errorsTaken()
{
    return taken.load();
}
