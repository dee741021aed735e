#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The two ways an animated component with a timer of its own follows being seen: by its own visible
// flag (for visibilityChanged) or by being on screen through every parent (for parentHierarchyChanged,
// and for some components visibilityChanged too). Both run the timer at 33 ms unless told otherwise.
namespace VisibilityTimer
{
constexpr int intervalMs = 33;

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
