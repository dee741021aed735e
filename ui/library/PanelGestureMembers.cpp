/*
 * Resolves a lane number to its parameter ID, and from there to the processor's slot or the tree's
 * parameter. laneParameterId does the range check for both lookups and answers a bad lane with an
 * empty string, never null, so callers need only test the first character.
 */
#include "ui/library/PanelGestureMembers.h"

#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/ParameterGesture.h"

namespace PanelGestures
{
const char* laneParameterId (const Member& member, int lane) noexcept
{
    if (lane < 0 || lane >= member.set.numLanes || lane >= maxLanes)
        return "";
    const auto* id = member.parameterIds[(size_t) lane];
    return id != nullptr ? id : "";
}

int gestureLaneSlot (const QuarnelleAudioProcessor* processor, const Member& member, int lane)
{
    const auto* id = laneParameterId (member, lane);
    if (processor == nullptr || *id == 0)
        return -1;
    return processor->getSlotIndex (id);
}

juce::RangedAudioParameter* getGestureLaneParameter (juce::AudioProcessorValueTreeState& tree, const Member& member,
                                                     int lane)
{
    const auto* id = laneParameterId (member, lane);
    return *id != 0 ? tree.getParameter (id) : nullptr;
}

std::bitset<maxLanes> randomizeParameters (const Member& member, juce::AudioProcessorValueTreeState& tree,
                                           juce::Random& random)
{
    std::bitset<maxLanes> written;
    ParameterGesture gesture;
    // The maxLanes bound also protects the bitset, whose set throws for a position beyond its
    // size.
    for (int lane = 0; lane < member.set.numLanes && lane < maxLanes; ++lane)
    {
        if (auto* parameter = getGestureLaneParameter (tree, member, lane))
        {
            // nextFloat gives a value from 0 up to but not including 1.
            gesture.writeOnce (*parameter, random.nextFloat());
            written.set ((size_t) lane);
        }
    }
    return written;
}
} // namespace PanelGestures
