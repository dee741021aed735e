#pragma once

#include <functional>

namespace juce
{
class Component;
}

// Whether a window holds the keyboard focus, followed from JUCE's focus events instead of asked of the
// window system on every tick. Asking (ComponentPeer::isFocused) is two or more round trips to the X
// server each time (the focused window, then its parents one by one), and a window that dies between
// them makes the server answer with an error that, inside a host, can end the host.
//
// JUCE puts its keyboard focus on a component in the window when the window gains the system's focus
// and takes it away when the window loses it. It also drops it on its own, the window still focused,
// when a focused text field goes away. A move of the focus to nowhere is the one that cannot tell the
// two apart: only then is the window system asked, once, whether the window still holds its focus
// (JUCE has just asked the same when its focus-out caused the move); when it does, JUCE's keyboard
// focus is to be put back in the window, so that the next focus-out shows as a move again.
class WindowFocusFollower
{
public:
    // Where JUCE's keyboard focus has gone: onto a component in the window, onto one in another window
    // of the process, or nowhere.
    enum class Focus
    {
        inWindow,
        inAnotherWindow,
        nowhere
    };

    // windowHoldsSystemFocus is asked only for a move to nowhere while the window held the focus.
    // Returns true when the focus is to be put back in the window (the window still holds the system's).
    bool focusMoved (Focus, const std::function<bool()>& windowHoldsSystemFocus);
    bool isFocused() const noexcept { return held; }

private:
    bool held = false;
};

// Where JUCE's keyboard focus is, seen from a component of a window (no window-system call).
WindowFocusFollower::Focus keyboardFocusSeenFrom (const juce::Component&);
