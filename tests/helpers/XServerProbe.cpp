// Asks the X server things and sends it input for the tests, over JUCE's connection or a second
// one opened here. Xlib calls go through JUCE's symbol table, apart from XTest and
// XStringToKeysym, which FakeInput looks up itself. Many functions end in xSync, which waits for
// the server and lets errors reach the process's one error handler. HostHandler and OtherHandler
// swap that handler for their lifetime, so nested ones must end in reverse order. The macro has to
// come before the JUCE header that reads it.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "helpers/XServerProbe.h"

#include <cstdio>
#include <dlfcn.h>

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
    // A null name makes Xlib take the server from DISPLAY. A failed open is kept as null too and
    // not tried again; usable() tests for it.
    static ::Display* display = x11().xOpenDisplay (nullptr);
    return display;
}

::Display* displayFor (Connection connection)
{
    return connection == Connection::juce ? juceDisplay() : otherDisplay();
}

::Window makeWindow (::Display* display)
{
    // The window is not mapped, which focusAnUnshownWindow counts on for its BadMatch.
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

// XTest and the one Xlib call JUCE's table lacks, found as JUCE finds Xlib.
struct FakeInput
{
    using ButtonEvent = int (*) (::Display*, unsigned int, int, unsigned long);
    using MotionEvent = int (*) (::Display*, int, int, int, unsigned long);
    using KeyEvent = int (*) (::Display*, unsigned int, int, unsigned long);
    using StringToKeysym = KeySym (*) (const char*);

    ButtonEvent button = nullptr;
    MotionEvent motion = nullptr;
    KeyEvent key = nullptr;
    StringToKeysym keysym = nullptr;

    FakeInput()
    {
        auto* xtst = dlopen ("libXtst.so.6", RTLD_LAZY);
        auto* xlib = dlopen ("libX11.so.6", RTLD_LAZY);
        if (xtst == nullptr || xlib == nullptr)
            return;
        button = reinterpret_cast<ButtonEvent> (dlsym (xtst, "XTestFakeButtonEvent"));
        motion = reinterpret_cast<MotionEvent> (dlsym (xtst, "XTestFakeMotionEvent"));
        key = reinterpret_cast<KeyEvent> (dlsym (xtst, "XTestFakeKeyEvent"));
        keysym = reinterpret_cast<StringToKeysym> (dlsym (xlib, "XStringToKeysym"));
    }

    bool usable() const
    {
        int opcode = 0, event = 0, error = 0;
        return button != nullptr && motion != nullptr && key != nullptr && keysym != nullptr && otherDisplay() != nullptr
               && x11().xQueryExtension (otherDisplay(), "XTEST", &opcode, &event, &error) != 0;
    }

    static const FakeInput& get()
    {
        static const FakeInput input;
        return input;
    }
};

void sendKey (KeySym symbol, bool shift)
{
    const auto& input = FakeInput::get();
    auto* display = otherDisplay();
    const auto shiftCode = x11().xKeysymToKeycode (display, XK_Shift_L);
    const auto code = x11().xKeysymToKeycode (display, symbol);
    if (code == 0)
        return;
    // Keycodes stand for keys, not characters, so a capital needs Shift down around the key: A
    // goes out as Shift down, a down, a up, Shift up.
    if (shift)
        input.key (display, shiftCode, True, CurrentTime);
    input.key (display, code, True, CurrentTime);
    input.key (display, code, False, CurrentTime);
    if (shift)
        input.key (display, shiftCode, False, CurrentTime);
    x11().xSync (display, False);
}

// X.h's KeyPress, which JUCE's headers take back for its own class.
constexpr int keyPressEvent = 2;

// At file scope because Xlib hands a handler no pointer of the caller's. HostHandler's constructor
// sets it to 0, so two of them alive at once share one count.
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
    // NextRequest reads a field of the display and sends nothing, so asking does not move the
    // number. It dereferences the display, so juceConnected() must be true.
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
    // With an empty event mask the server sends the event to the client that created the window,
    // whatever events that client selected.
    x11().xSendEvent (display, (::Window) window, False, NoEventMask, &event);
    x11().xFlush (display);
}

void sendClick (void* window, int x, int y)
{
    auto* display = otherDisplay();
    for (const auto type : { ButtonPress, ButtonRelease })
    {
        XEvent event {};
        auto& button = event.xbutton;
        button.type = type;
        button.window = (::Window) window;
        button.root = x11().xDefaultRootWindow (display);
        button.x = x;
        button.y = y;
        button.button = Button1;
        button.state = type == ButtonRelease ? Button1Mask : 0;
        button.same_screen = True;
        x11().xSendEvent (display, (::Window) window, False, NoEventMask, &event);
    }
    x11().xSync (display, False);
}

void roundTripOnJucesConnection()
{
    const juce::XWindowSystemUtilities::ScopedXLock xLock;
    x11().xSync (juceDisplay(), False);
}

void askADeadWindowsParents (Connection connection)
{
    auto* display = displayFor (connection);
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    // xQueryTree waits for its reply, so the handler has run for BadWindow before it returns 0.
    // Xlib's default handler would end the process here, so another must be installed.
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
    // The window is made and destroyed with a round trip on JUCE's connection, so events waiting
    // for JUCE can land in Xlib's queue here, as after roundTripOnJucesConnection.
    return juce::XWindowSystem::getInstance()->isParentWindowOf ((::Window) window, deadWindow (juceDisplay()));
}

bool canFakeInput()
{
    return FakeInput::get().usable();
}

void movePointer (int x, int y)
{
    auto* display = otherDisplay();
    // -1 is the screen the pointer is on. The XTest pointers are called unchecked here and in the
    // functions below, so canFakeInput() must have answered true.
    FakeInput::get().motion (display, -1, x, y, CurrentTime);
    x11().xSync (display, False);
}

void pressButton (int x, int y, int button, int clicks)
{
    const auto& input = FakeInput::get();
    auto* display = otherDisplay();
    movePointer (x, y);
    for (int i = 0; i < clicks; ++i)
    {
        input.button (display, (unsigned int) button, True, CurrentTime);
        // XTest's last argument is a delay in milliseconds, and CurrentTime is 0. With two clicks
        // the first release waits 60 ms (1 < 2) and the second goes at once (2 < 2 is false).
        input.button (display, (unsigned int) button, False, i + 1 < clicks ? 60 : CurrentTime);
        x11().xSync (display, False);
    }
}

void buttonEvent (int button, bool down)
{
    auto* display = otherDisplay();
    FakeInput::get().button (display, (unsigned int) button, down ? True : False, CurrentTime);
    x11().xSync (display, False);
}

void pressKey (const char* keysymName, bool shift)
{
    sendKey (FakeInput::get().keysym (keysymName), shift);
}

void typeText (const char* text)
{
    for (const char* c = text; *c != 0; ++c)
    {
        const bool capital = *c >= 'A' && *c <= 'Z';
        // A letter's or digit's keysym is named by the character itself, so Q becomes q with
        // Shift. A space's name is a word, hence XK_space below.
        const char name[2] = { capital ? (char) (*c - 'A' + 'a') : *c, 0 };
        sendKey (*c == ' ' ? (KeySym) XK_space : FakeInput::get().keysym (name), capital);
    }
}

bool windowManagerRuns()
{
    auto* display = otherDisplay();
    // True asks for the atom without creating it: None means that no client has named it so far.
    const auto atom = x11().xInternAtom (display, "_NET_SUPPORTING_WM_CHECK", True);
    if (atom == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // A missing property, or one of another type than WINDOW, still gives Success but a count of
    // 0, so the count decides.
    const bool found = x11().xGetWindowProperty (display, x11().xDefaultRootWindow (display), atom, 0, 1, False, XA_WINDOW, &type, &format,
                                                 &count, &after, &data)
                           == Success
                       && count == 1;
    if (data != nullptr)
        x11().xFree (data);
    return found;
}

bool focusIsIn (void* window)
{
    auto* display = otherDisplay();
    ::Window focus = 0;
    int revert = 0;
    x11().xGetInputFocus (display, &focus, &revert);
    // Climbs from the focused window through its parents: focus on a child of the window matches
    // at the second step. None and PointerRoot are not windows and must not be queried; 64 steps
    // bound the loop.
    for (int depth = 0; focus != 0 && focus != PointerRoot && depth < 64; ++depth)
    {
        if (focus == (::Window) window)
            return true;
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (x11().xQueryTree (display, focus, &root, &parent, &children, &count) == 0)
            return false;
        if (children != nullptr)
            x11().xFree (children);
        if (parent == root)
            return false;
        focus = parent;
    }
    return false;
}

HostWindow::HostWindow (int width, int height)
{
    auto* display = otherDisplay();
    XSetWindowAttributes attributes {};
    attributes.background_pixel = 0;
    attributes.event_mask = StructureNotifyMask | FocusChangeMask | KeyPressMask;
    window = x11().xCreateWindow (display, x11().xDefaultRootWindow (display), 40, 40, (unsigned int) width, (unsigned int) height, 0,
                                  CopyFromParent, InputOutput, nullptr, CWBackPixel | CWEventMask, &attributes);
    XTextProperty title {};
    char hostName[] = "host";
    char* names[] = { hostName };
    if (x11().xStringListToTextProperty (names, 1, &title) != 0)
    {
        x11().xSetWMName (display, window, &title);
        x11().xFree (title.value);
    }
    // A window manager takes over the map request, so the window may not be shown yet when the
    // constructor returns.
    x11().xMapWindow (display, window);
    x11().xSync (display, False);
}

int HostWindow::keysReceived()
{
    auto* display = otherDisplay();
    // Brings the events sent so far into the queue, so the loop can drain it without blocking. The
    // count adds up over calls: with no new press a second call gives the same total.
    x11().xSync (display, False);
    XEvent event {};
    while (x11().xCheckWindowEvent (display, window, StructureNotifyMask | FocusChangeMask | KeyPressMask, &event) != 0)
        if (event.type == keyPressEvent)
            ++keys;
    return keys;
}

std::string describeFocus (void* pluginWindow, const HostWindow* host)
{
    ::Window focus = 0;
    int revert = 0;
    x11().xGetInputFocus (otherDisplay(), &focus, &revert);
    if (focus == None)
        return "none";
    if (focus == PointerRoot)
        return "pointer root";
    // Asked before the host, since the plug-in's window can sit inside the host's and the focus
    // would then count as in both.
    if (focusIsIn (pluginWindow))
        return "the plug-in's window";
    if (host != nullptr && focusIsIn (host->handle()))
        return "the host's window";
    if (focus == x11().xDefaultRootWindow (otherDisplay()))
        return "the root window";
    char text[64];
    std::snprintf (text, sizeof (text), "another window 0x%lx", (unsigned long) focus);
    return text;
}

HostWindow::~HostWindow()
{
    auto* display = otherDisplay();
    // Windows still inside this one are destroyed with it.
    x11().xDestroyWindow (display, window);
    x11().xSync (display, False);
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
    // Xlib has no call that just reads the handler, so one is set, which returns the one before,
    // and that is put back at once. The comparison is by function, not by object.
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
