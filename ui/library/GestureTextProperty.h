#pragma once

#include "ui/library/GestureText.h"

class QuarnelleAudioProcessor;

// A set's gesture text in the plug-in state. Hosts save and restore the state on threads of their
// own, so both go through the processor's state lock. A missing property reads as "".
namespace GestureText
{
juce::String load (const QuarnelleAudioProcessor&, const LaneSet&);

// Always sets the property, "" included: an empty text is how "no gestures" is saved.
void save (QuarnelleAudioProcessor&, const LaneSet&, const juce::String& text);
} // namespace GestureText
