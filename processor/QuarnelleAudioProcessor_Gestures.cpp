// The gestures a restored state holds, played from its texts whether or not an editor is open.
#include "processor/QuarnelleAudioProcessor.h"

#include "processor/GestureText.h"

int QuarnelleAudioProcessor::getGestureLaneSlot (const GestureLanes::EditorLane& lane) const
{
    if (lane.slot >= 0)
        return lane.slot < ModulationSlotTable::numSlots ? lane.slot : -1;
    return lane.parameterId != nullptr ? getSlotIndex (lane.parameterId) : -1;
}

void QuarnelleAudioProcessor::playGesturesFromState()
{
    // Every curve comes from a lane of one of the texts: what none of them holds is no longer played.
    for (int slot = 0; slot < ModulationSlotTable::numSlots; ++slot)
        clearGesture (slot);

    // The curves are handed over the way the editor hands over a take: the audio thread sees a slot's
    // curve once its active flag is set again, after the points.
    const auto play = [this] (const GestureText::LaneSet& set, const auto& slotOfLane)
    {
        const auto text = apvts.state.getProperty (set.property).toString();
        const auto hand = [this, &slotOfLane] (int lane, const float* values, int count)
        {
            const int slot = slotOfLane (lane);
            if (slot < 0)
                return;
            if (count > 0)
                setGestureCurve (slot, values, count);
            else
                clearGesture (slot);
        };
        GestureText::parse (text, set.numLanes, set.maxSamples, hand);
    };

    play (GestureText::editorLanes, [this] (int lane) { return getGestureLaneSlot (GestureLanes::editorLane (lane)); });

    // The pages after the editor's lanes, as an open editor reloads them.
    for (const auto* member : { &PanelGestures::diffusion, &PanelGestures::harmonic, &PanelGestures::texture })
        play (member->set, [this, member] (int lane)
        {
            const auto* id = member->parameterIds[(size_t) lane];
            return id != nullptr ? getSlotIndex (id) : -1;
        });
}
