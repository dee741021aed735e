#pragma once

#include <juce_graphics/juce_graphics.h>

#include <atomic>
#include <thread>

// Straight to the X server the bench's window is on, through the libraries JUCE loads as well.
namespace x_display
{
// The display's size and depth, or why there is none; the peer's image follows the depth.
juce::String describe();

// Moves the pointer as a user's mouse does (an input event, so the window under it hears of it), to
// screen coordinates; false when the server has no XTest.
bool movePointerTo (int x, int y);
// A left double-click there, the pointer moved to it first.
bool doubleClickAt (int x, int y);

// Where a hand on the mouse has the pointer at a time since it started: back and forth between two
// points, a pass a second, as the outside host's sweep moves it.
juce::Point<float> sweptPoint (juce::Point<float> from, juce::Point<float> to, double seconds);

// A hand on the mouse, as another client's input arrives: from a thread and connection of its own, the
// pointer moves every 16 ms along the sweep between two screen points, the left button held from
// the first point to the end with `drag`. Stops (and lets the button go) when destroyed.
class PointerSweep
{
public:
    PointerSweep (juce::Point<int> from, juce::Point<int> to, bool drag);
    ~PointerSweep();

    // False when the server had no XTest.
    bool started() const { return hand.joinable(); }

private:
    std::atomic<bool> stop { false };
    std::thread hand;
};
} // namespace x_display
