/*
 * Follows one window's keyboard focus from the moves reported to it, and works out where JUCE's
 * focus is for a component's window.
 */
#include "ui/kit/WindowFocus.h"

#include <juce_gui_basics/juce_gui_basics.h>

bool WindowFocusFollower::focusMoved (Focus focus, const std::function<bool()>& windowHoldsSystemFocus, std::uint32_t nowMs)
{
    const bool wasHeld = held;
    bool putBack = false;
    switch (focus)
    {
        case Focus::inWindow:
            held = true;
            break;
        case Focus::inAnotherWindow:
            held = false;
            break;
        case Focus::nowhere:
            // An empty function counts as a no, so the focus is then taken as lost.
            if (held)
                held = windowHoldsSystemFocus && windowHoldsSystemFocus();
            putBack = held;
            break;
    }
    // Only the change from held to lost is stamped; further moves to nowhere leave lostAtMs alone,
    // so they cannot stretch the 250 ms hand-over.
    if (wasHeld && ! held)
    {
        lostWhileHeld = true;
        lostAtMs = nowMs;
    }
    return putBack;
}

WindowFocusFollower::Focus keyboardFocusSeenFrom (const juce::Component& component)
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    if (focused == nullptr)
        return WindowFocusFollower::Focus::nowhere;
    return focused->getTopLevelComponent() == component.getTopLevelComponent() ? WindowFocusFollower::Focus::inWindow
                                                                                : WindowFocusFollower::Focus::inAnotherWindow;
}
