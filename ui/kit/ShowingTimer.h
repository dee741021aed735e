#pragma once

#include "ui/kit/EditorClock.h"
#include "ui/kit/VisibilityTimerHooks.h"

// An animated widget that ticks every 33 ms only while it can be seen, and holds still while its
// window has lost the keyboard focus. Subclasses implement timerCallback.
class ShowingTimerComponent : public juce::Component,
                              private juce::Timer
{
public:
    static constexpr int intervalMs = 33;

    void visibilityChanged() override { followShowing(); }
    void parentHierarchyChanged() override { followShowing(); }

protected:
    bool windowLacksFocus() const { return ! isEditorWindowFocused (this); }

private:
    void followShowing() { VisibilityTimer::followShowing (*this, *this, intervalMs); }
};
