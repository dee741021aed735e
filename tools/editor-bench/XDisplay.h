#pragma once

#include <juce_core/juce_core.h>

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
} // namespace x_display
