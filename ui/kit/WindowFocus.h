#pragma once

#include <cstdint>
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
    // nowMs: a millisecond counter (juce::Time::getMillisecondCounter()), for when the focus went.
    bool focusMoved (Focus, const std::function<bool()>& windowHoldsSystemFocus, std::uint32_t nowMs);
    bool isFocused() const noexcept { return held; }

    // Focused, or lost only a moment ago. Under a window manager every press starts by taking the system's
    // focus to the host's window, and the press itself brings it back a moment later (a busy window
    // manager makes the moment longer); whoever asks in between has not seen the user leave the window.
    bool isFocusedOrHandingOver (std::uint32_t nowMs) const noexcept
    {
        return held || (lostWhileHeld && nowMs - lostAtMs < pressHandOverMs);
    }
    static constexpr std::uint32_t pressHandOverMs = 250;

private:
    bool held = false;
    bool lostWhileHeld = false;
    std::uint32_t lostAtMs = 0;
};

// Where JUCE's keyboard focus is, seen from a component of a window (no window-system call).
WindowFocusFollower::Focus keyboardFocusSeenFrom (const juce::Component&);
