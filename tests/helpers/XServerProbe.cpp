#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "helpers/XServerProbe.h"

namespace x_server
{
namespace
{
juce::X11Symbols& x11()
{
    return *juce::X11Symbols::getInstance();
}

::Display* juceDisplay()
{
    auto* system = juce::XWindowSystem::getInstance();
    return system != nullptr ? system->getDisplay() : nullptr;
}

// The other connection, opened on first use and kept for the process.
::Display* otherDisplay()
{
    static ::Display* display = x11().xOpenDisplay (nullptr);
    return display;
}

::Display* displayFor (Connection connection)
{
    return connection == Connection::juce ? juceDisplay() : otherDisplay();
}

::Window makeWindow (::Display* display)
{
    return x11().xCreateWindow (display, x11().xDefaultRootWindow (display), 0, 0, 10, 10, 0, CopyFromParent, InputOutput, nullptr, 0,
                                nullptr);
}

// A window id that was real a moment ago.
::Window deadWindow (::Display* display)
{
    const auto window = makeWindow (display);
    x11().xDestroyWindow (display, window);
    x11().xSync (display, False);
    return window;
}

int hostErrors = 0;

int countingHandler (::Display*, XErrorEvent*)
{
    ++hostErrors;
    return 0;
}

int takingHandler (::Display*, XErrorEvent*)
{
    return 0;
}
} // namespace

bool juceConnected()
{
    return juceDisplay() != nullptr;
}

unsigned long juceNextRequest()
{
    return NextRequest (juceDisplay());
}

// Both on the other connection: a round trip on JUCE's would read the events waiting for JUCE into
// Xlib's queue, where JUCE's loop, which waits for its socket, would not see them.
bool isViewable (void* window)
{
    XWindowAttributes attributes {};
    return x11().xGetWindowAttributes (otherDisplay(), (::Window) window, &attributes) != 0 && attributes.map_state == IsViewable;
}

void focusTheRoot()
{
    auto* display = otherDisplay();
    x11().xSetInputFocus (display, PointerRoot, RevertToPointerRoot, CurrentTime);
    x11().xSync (display, False);
}

void stirJucesConnection (void* window)
{
    auto* display = otherDisplay();
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = (::Window) window;
    event.xclient.message_type = x11().xInternAtom (display, "QUARNELLE_TEST_STIR", False);
    event.xclient.format = 32;
    x11().xSendEvent (display, (::Window) window, False, NoEventMask, &event);
    x11().xFlush (display);
}

void askADeadWindowsParents (Connection connection)
{
    auto* display = displayFor (connection);
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (x11().xQueryTree (display, deadWindow (display), &root, &parent, &children, &count) != 0 && children != nullptr)
        x11().xFree (children);
}

void focusAnUnshownWindow (Connection connection)
{
    auto* display = displayFor (connection);
    const auto window = makeWindow (display);
    x11().xSetInputFocus (display, window, RevertToParent, CurrentTime);
    x11().xSync (display, False);
    x11().xDestroyWindow (display, window);
    x11().xSync (display, False);
}

void nameANonexistentAtom (Connection connection)
{
    if (auto* name = x11().xGetAtomName (displayFor (connection), (Atom) 0x7ffffff0))
        x11().xFree (name);
}

bool juceWalksUpFromADeadWindow (void* window)
{
    return juce::XWindowSystem::getInstance()->isParentWindowOf ((::Window) window, deadWindow (juceDisplay()));
}

HostHandler::HostHandler()
{
    hostErrors = 0;
    before = reinterpret_cast<void*> (x11().xSetErrorHandler (countingHandler));
}

HostHandler::~HostHandler()
{
    x11().xSetErrorHandler (reinterpret_cast<XErrorHandler> (before));
}

int HostHandler::errors() const
{
    return hostErrors;
}

bool HostHandler::isCurrent() const
{
    const auto current = x11().xSetErrorHandler (countingHandler);
    x11().xSetErrorHandler (current);
    return current == countingHandler;
}

OtherHandler::OtherHandler()
{
    before = reinterpret_cast<void*> (x11().xSetErrorHandler (takingHandler));
}

OtherHandler::~OtherHandler()
{
    x11().xSetErrorHandler (reinterpret_cast<XErrorHandler> (before));
}

bool OtherHandler::isCurrent() const
{
    const auto current = x11().xSetErrorHandler (takingHandler);
    x11().xSetErrorHandler (current);
    return current == takingHandler;
}
} // namespace x_server
