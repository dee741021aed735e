#pragma once

// The one place that knows the window system's error handling. On X11 (the only window system here
// with the trouble), an error the server reports for a request goes to one handler for the whole
// process. Inside a plug-in JUCE installs none of its own, so the host's handler gets JUCE's errors too;
// most hosts' handlers (Xlib's default, GTK's) end the process on any error.
//
// A window can die between two of JUCE's requests about it: the window manager destroys a frame while
// JUCE walks from the focused window up to the root (each focus-out asks which window has the focus,
// then that window's parents one by one), or while it asks a window's attributes before giving it the
// focus. The server then answers BadWindow (BadMatch, BadDrawable for the other requests) and the host
// ends, with its user's unsaved work.
//
// While a WindowErrorTrap lives (the editor holds one for its life), errors of those three kinds on JUCE's
// own connection to the server are taken and counted; JUCE's request returns its failure (XQueryTree 0,
// so the window is not focused), as it does in a JUCE application, whose own handler takes every error.
// Every other error, and every error on any other connection (the host's own), goes on to the handler
// that was there before, as it came, so the host's handling is what it was. The last trap to go puts that
// handler back, unless something installed another handler since: that one is left in place.
//
// Elsewhere than on X11 a trap does nothing.
class WindowErrorTrap
{
public:
    WindowErrorTrap();
    ~WindowErrorTrap();

    // How many errors the traps have taken since the process started (message thread).
    static int errorsTaken();
    // Whether a trap is in place now.
    static bool isInstalled();

    WindowErrorTrap (const WindowErrorTrap&) = delete;
    WindowErrorTrap& operator= (const WindowErrorTrap&) = delete;
};
