#pragma once

// What the tests ask of the X server beside JUCE, kept in one file (compiled on its own) so that no
// other test sees X11's headers and their macros. JUCE's connection is the one its windows use; the
// other connection stands for a host's own.
#include <string>

namespace x_server
{
// Whether JUCE has a connection to an X server: the tests that need one skip without it.
bool juceConnected();

// The serial JUCE's connection will give its next request: it moves with every request sent.
unsigned long juceNextRequest();

// Whether a window (a peer's native handle) is mapped and shown, asked on the other connection.
bool isViewable (void* window);

// Gives the server's input focus to the root window, that is to no window of the process (from the
// other connection, as a window manager would).
void focusTheRoot();

// Sends the window an event JUCE ignores. JUCE reads the server's events when its socket has some: an
// event that a round trip of its own read into Xlib's queue meanwhile (its focus-in after it took the
// focus, typically) waits there until something else arrives, as it soon does on a real desktop. A
// running editor's tick hands such events on by itself (handleWindowEventsAlreadyRead).
void stirJucesConnection (void* window);

// Sends a window a press and release of the first button at a point of its own, from the other
// connection; returns once the server has passed both on.
void sendClick (void* window, int x, int y);
// A round trip on JUCE's connection, as its paints and its pointer and focus requests make: events
// the server sent meanwhile land in Xlib's queue, where JUCE's wait on its socket no longer sees them.
void roundTripOnJucesConnection();

// Input as a user's mouse and keyboard give it (the XTest extension, on the other connection): the
// server delivers it to whichever window its pointer and focus pick, as a window manager left them.
// Points are on the screen. Whether the server can take such input (libXtst and the extension).
bool canFakeInput();
void movePointer (int x, int y);
void pressButton (int x, int y, int button = 1, int clicks = 1);
// One half of a press where the pointer is, for a press held while the test looks.
void buttonEvent (int button, bool down);
// An X keysym's name ("Return", "Escape", "BackSpace", "a"), with Shift held when asked.
void pressKey (const char* keysymName, bool shift = false);
// Letters, digits and spaces, as a user types them (Shift for capitals).
void typeText (const char* text);

// Whether a window manager runs on the server (it names itself on the root window).
bool windowManagerRuns();
// Whether the server's input focus is on the window or inside it.
bool focusIsIn (void* window);

// A host's own top-level window on the other connection (a host's toolkit has its own), for an
// editor to be put in as a VST3 host puts it; the window manager frames and focuses it as it does any.
class HostWindow
{
public:
    HostWindow (int width, int height);
    ~HostWindow();
    void* handle() const { return (void*) window; }
    // The key presses the server delivered to this window itself (not to a window inside it) so far.
    int keysReceived();

    HostWindow (const HostWindow&) = delete;
    HostWindow& operator= (const HostWindow&) = delete;

private:
    unsigned long window = 0;
    int keys = 0;
};

// Where the server's input focus is, in words: in the plug-in's window, on the host's window (when
// given), on nothing, or on another window.
std::string describeFocus (void* pluginWindow, const HostWindow* host);

enum class Connection
{
    juce,
    other
};

// Requests the server answers with an error: BadWindow (asking a dead window's parents, as JUCE's
// focus-out handling does), BadMatch (focusing a window that is not shown), BadAtom (naming an atom
// that does not exist). Each waits for the server's answer.
void askADeadWindowsParents (Connection);
void focusAnUnshownWindow (Connection);
void nameANonexistentAtom (Connection);

// JUCE's own walk from a window up through its parents (XWindowSystem::isParentWindowOf, which its
// focus-in and focus-out handling make), started from a window that has just died.
bool juceWalksUpFromADeadWindow (void* window);

// Stands for a host's error handler for its life (putting back what was there after): counts the
// errors that reach it, as a host would end on the first.
class HostHandler
{
public:
    HostHandler();
    ~HostHandler();
    int errors() const;
    // Whether the process's handler is this one now.
    bool isCurrent() const;

    HostHandler (const HostHandler&) = delete;
    HostHandler& operator= (const HostHandler&) = delete;

private:
    void* before;
};

// Another handler put over whatever is there for its life, as a plug-in or a toolkit might; it takes
// every error. Whether it is the process's handler now.
class OtherHandler
{
public:
    OtherHandler();
    ~OtherHandler();
    bool isCurrent() const;

    OtherHandler (const OtherHandler&) = delete;
    OtherHandler& operator= (const OtherHandler&) = delete;

private:
    void* before;
};
} // namespace x_server
