#include "ui/kit/WindowFocus.h"

#include <juce_gui_basics/juce_gui_basics.h>

bool WindowFocusFollower::focusMoved (Focus focus, const std::function<bool()>& windowHoldsSystemFocus)
{
    switch (focus)
    {
        case Focus::inWindow:
            held = true;
            return false;
        case Focus::inAnotherWindow:
            held = false;
            return false;
        case Focus::nowhere:
            if (held)
                held = windowHoldsSystemFocus && windowHoldsSystemFocus();
            return held;
    }
    return false;
}

WindowFocusFollower::Focus keyboardFocusSeenFrom (const juce::Component& component)
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    if (focused == nullptr)
        return WindowFocusFollower::Focus::nowhere;
    return focused->getTopLevelComponent() == component.getTopLevelComponent() ? WindowFocusFollower::Focus::inWindow
                                                                                : WindowFocusFollower::Focus::inAnotherWindow;
}
