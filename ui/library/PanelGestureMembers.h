#pragma once

#include "processor/GestureLanes.h"
#include "ui/library/GestureText.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <bitset>

class QuarnelleAudioProcessor;

// What the pages' recorders ask of their member's lanes.
namespace PanelGestures
{
// The lane's parameter ID; "" for a lane without one or outside the member's lanes.
const char* laneParameterId (const Member&, int lane) noexcept;

// The processor's modulation slot that plays the lane, -1 for none (also without a processor).
int gestureLaneSlot (const QuarnelleAudioProcessor*, const Member&, int lane);

// The lane's parameter in the tree, or null.
juce::RangedAudioParameter* getGestureLaneParameter (juce::AudioProcessorValueTreeState&, const Member&, int lane);

// True when a lane with this parameter holds a gesture (the texture page marks such knobs).
template <size_t numLanes>
bool hasGestureForParameter (const Member& member, const std::array<PanelGestureLane, numLanes>& lanes,
                             const juce::String& parameterID)
{
    if (parameterID.isEmpty())
        return false;
    for (size_t i = 0; i < numLanes; ++i)
        if (lanes[i].hasGesture && parameterID == laneParameterId (member, (int) i))
            return true;
    return false;
}

// A new value from the generator for every lane parameter that exists, in lane order, each written
// as a host gesture of its own. Returns the lanes written (the harmonic page flashes their knobs).
std::bitset<maxLanes> randomizeParameters (const Member&, juce::AudioProcessorValueTreeState&, juce::Random&);
} // namespace PanelGestures
