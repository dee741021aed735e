/*
 * Reads and writes a lane set's gesture text as one property of the plug-in state, chosen by the
 * set itself.
 */
#include "ui/library/GestureTextProperty.h"

#include "processor/QuarnelleAudioProcessor.h"

namespace GestureText
{
juce::String load (const QuarnelleAudioProcessor& processor, const LaneSet& set)
{
    return processor.getStateProperty (set.property).toString();
}

void save (QuarnelleAudioProcessor& processor, const LaneSet& set, const juce::String& text)
{
    processor.setStateProperty (set.property, text);
}
} // namespace GestureText
