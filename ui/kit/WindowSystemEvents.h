#pragma once

// JUCE reads the window system's events when its connection to the X server has bytes waiting. But
// many of its requests (a paint's completion check, where the pointer is, who has the focus) read
// whatever events have arrived into Xlib's queue on the way to their reply; those then wait, unseen,
// until the next byte arrives: a window's focus-in or a press handled up to a second late, after the
// keys that followed it. Called each tick, this hands such events to JUCE's own handler at once.
//
// Elsewhere than on X11 it does nothing.
void handleWindowEventsAlreadyRead();
