#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The two ways an animated component with a timer of its own follows being seen: by its own visible
// flag (for visibilityChanged) or by being on screen through every parent (for parentHierarchyChanged,
// and for some components visibilityChanged too). Both run the timer at 33 ms.
namespace VisibilityTimer
{
constexpr int intervalMs = 33;

inline void followVisibleFlag (const juce::Component& component, juce::Timer& timer)
{
    if (! component.isVisible())
        timer.stopTimer();
    else if (! timer.isTimerRunning())
        timer.startTimer (intervalMs);
}

inline void followShowing (const juce::Component& component, juce::Timer& timer)
{
    if (! component.isShowing())
        timer.stopTimer();
    else if (! timer.isTimerRunning())
        timer.startTimer (intervalMs);
}
} // namespace VisibilityTimer
