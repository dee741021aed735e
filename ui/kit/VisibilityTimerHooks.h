#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The two ways an animated component with a timer of its own follows being seen: by its own visible
// flag (for visibilityChanged) or by being on screen through every parent (for parentHierarchyChanged,
// and for some components visibilityChanged too). Both run the timer at 33 ms unless told otherwise.
namespace VisibilityTimer
{
constexpr int intervalMs = 33;

// On screen as far as the window can tell: the component and every parent visible, the top one on
// the desktop. Component::isShowing also asks the window system whether the window is minimised, a
// round trip for every call: too dear for a tick or a paint, where a minimised window costs nothing.
inline bool shownInWindow (const juce::Component& component)
{
    for (auto* c = &component; c != nullptr; c = c->getParentComponent())
    {
        if (! c->isVisible())
            return false;
        if (c->getParentComponent() == nullptr)
            return c->isOnDesktop();
    }
    return false;
}

inline void run (bool shown, juce::Timer& timer, int interval)
{
    if (! shown)
        timer.stopTimer();
    else if (! timer.isTimerRunning())
        timer.startTimer (interval);
}

inline void followVisibleFlag (const juce::Component& component, juce::Timer& timer, int interval = intervalMs)
{
    run (component.isVisible(), timer, interval);
}

inline void followShowing (const juce::Component& component, juce::Timer& timer, int interval = intervalMs)
{
    run (component.isShowing(), timer, interval);
}
} // namespace VisibilityTimer
