/*
 * Builds mouse events from a target, a position in its coordinates, modifiers and a click count,
 * ready to pass straight to a component's handler.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Mouse events made by hand, to drive widgets without a pointer.
namespace testing_mouse
{
inline juce::MouseEvent event (juce::Component& target, juce::Point<float> position, juce::ModifierKeys mods = {},
                               int clicks = 1, juce::Point<float> downPosition = {})
{
    const auto now = juce::Time::getCurrentTime();
    // The target is both the event's component and its originator, press and event share one time,
    // and the final false says the mouse has not been dragged.
    return { juce::Desktop::getInstance().getMainMouseSource(), position, mods,
             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY, &target, &target, now, downPosition, now, clicks, false };
}

inline const juce::ModifierKeys left { juce::ModifierKeys::leftButtonModifier };
inline const juce::ModifierKeys leftShift { juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier };
inline const juce::ModifierKeys right { juce::ModifierKeys::rightButtonModifier };
} // namespace testing_mouse
