/*
 * Records parameter movement into the page's lanes and hands finished curves to the processor's
 * slots. A take runs from start through repeated ticks to stop, with one sampleCount shared by the
 * lanes so that their samples line up. Between takes, cancelMovedGestures compares each parameter
 * with its storedValue and drops a gesture whose knob was moved. Lanes, slots and saved text must
 * agree, so code that removes a gesture clears its slot and then saves.
 */
#include "ui/library/PanelGestureRecorder.h"

#include "processor/QuarnelleAudioProcessor.h"
#include "ui/library/GestureTextProperty.h"

#include <cmath>

// The smaller count wins, so no loop runs past the page's array or the member's set. Member and
// lanes are kept by reference and pointer and must outlive the recorder.
PanelGestureRecorder::PanelGestureRecorder (const PanelGestures::Member& m, PanelGestureLane* l, int n)
    : member (m), lanes (l), numLanes (juce::jmin (n, m.set.numLanes))
{
}

juce::RangedAudioParameter* PanelGestureRecorder::getGestureLaneParameter (int lane) const
{
    if (lane < 0 || lane >= numLanes)
        return nullptr;
    // A set parameterOf replaces the tree lookup entirely, even when it returns null.
    if (parameterOf)
        return parameterOf (lane);
    return processor != nullptr ? PanelGestures::getGestureLaneParameter (processor->apvts, member, lane) : nullptr;
}

int PanelGestureRecorder::gestureLaneSlot (int lane) const
{
    // A null processor also ends in -1, which is why clearSlot and handOver may use the processor
    // once they have a slot.
    if (lane < 0 || lane >= numLanes || getGestureLaneParameter (lane) == nullptr)
        return -1;
    return PanelGestures::gestureLaneSlot (processor, member, lane);
}

void PanelGestureRecorder::clearSlot (int lane)
{
    if (const auto slot = gestureLaneSlot (lane); slot >= 0)
        processor->clearGesture (slot);
}

void PanelGestureRecorder::handOver (int lane)
{
    if (const auto slot = gestureLaneSlot (lane); slot >= 0)
        processor->setGestureCurve (slot, lanes[lane].samples, lanes[lane].count);
}

void PanelGestureRecorder::startGestureRecording()
{
    recording = true;
    sampleCount = 0;
    progress = 0.0f;
    playing = false;

    for (int i = 0; i < numLanes; ++i)
    {
        if (const auto slot = gestureLaneSlot (i); slot >= 0)
            processor->setGestureActive (slot, false);

        auto& lane = lanes[i];
        lane.touched = false;
        if (auto* parameter = getGestureLaneParameter (i))
        {
            lane.startValue = parameter->getValue();
            // Measuring from the take's start lets an older gesture survive, unless its parameter
            // moves by more than 0.02 during the take.
            if (lane.hasGesture)
                lane.storedValue = lane.startValue;
        }
    }
}

void PanelGestureRecorder::tickGestureRecording()
{
    if (! recording)
        return;
    // The 300th sample is stored by one tick, and the next one ends the take.
    if (sampleCount >= maxSamples)
        return stopGestureRecording();

    bool cancelled = false;
    for (int i = 0; i < numLanes; ++i)
    {
        auto* parameter = getGestureLaneParameter (i);
        if (parameter == nullptr)
            continue;

        auto& lane = lanes[i];
        const auto v = parameter->getValue();
        if (lane.hasGesture)
        {
            if (std::abs (v - lane.storedValue) <= cancelThreshold)
                continue;
            // The new baseline is where the knob is now, so this tick records nothing; the lane
            // needs another move of over 0.005 to start a new gesture.
            lane.startValue = v;
            lane.hasGesture = false;
            lane.touched = false;
            lane.count = 0;
            clearSlot (i);
            cancelled = true;
        }

        if (lane.touched)
            lane.samples[sampleCount] = v;
        else if (std::abs (v - lane.startValue) > startThreshold)
        {
            // A lane first moved at sample 40 gets 40 copies of its start value, so its curve is
            // as long as the others and keeps its timing.
            std::fill (lane.samples, lane.samples + sampleCount, lane.startValue);
            lane.touched = true;
            lane.samples[sampleCount] = v;
        }
    }

    // Advanced once, after the loop, so that the lanes all write at the same index.
    ++sampleCount;
    progress = (float) sampleCount / (float) maxSamples;
    // A state saved before the take ends must not bring a cancelled gesture back.
    if (cancelled)
        saveGestureState();
}

void PanelGestureRecorder::stopGestureRecording()
{
    recording = false;
    bool any = false;
    for (int i = 0; i < numLanes; ++i)
    {
        auto& lane = lanes[i];
        auto* parameter = getGestureLaneParameter (i);
        if (lane.touched && sampleCount > 0)
        {
            lane.hasGesture = true;
            lane.count = sampleCount;
            lane.playhead = 0.0;
            // The resting value at the end of the take is what later moves are measured against.
            if (parameter != nullptr)
                lane.storedValue = parameter->getValue();
        }
        if (parameter == nullptr)
            continue;

        // Older gestures that survived are handed over again as well, because the start of the
        // take set their slots inactive.
        if (lane.hasGesture)
            handOver (i);
        else
            clearSlot (i);
        any = any || lane.hasGesture;
    }

    if (any)
        hasGestures = playing = true;
    saveGestureState();
}

void PanelGestureRecorder::cancelMovedGestures()
{
    if (! playing)
        return;

    bool cancelled = false;
    for (int i = 0; i < numLanes; ++i)
    {
        auto& lane = lanes[i];
        auto* parameter = getGestureLaneParameter (i);
        if (! lane.hasGesture || lane.count <= 0 || parameter == nullptr)
            continue;
        // From a stored 0.50, a value of 0.51 keeps the gesture and 0.53 cancels it.
        if (std::abs (parameter->getValue() - lane.storedValue) > cancelThreshold)
        {
            lane.hasGesture = false;
            clearSlot (i);
            cancelled = true;
        }
    }
    if (cancelled)
        saveGestureState();

    const auto anyLeft = std::any_of (lanes, lanes + numLanes, [] (const auto& lane) { return lane.hasGesture; });
    if (! recording && ! anyLeft)
        hasGestures = playing = false;
}

void PanelGestureRecorder::clearGestures()
{
    for (int i = 0; i < numLanes; ++i)
    {
        clearSlot (i);
        lanes[i] = PanelGestureLane {};
    }
    recording = hasGestures = playing = false;
    sampleCount = 0;
    progress = 0.0f;
    saveGestureState();
}

void PanelGestureRecorder::saveGestureState()
{
    if (processor == nullptr)
        return;

    std::string text;
    // Each record carries its lane number, so lanes without a gesture can be left out. With no
    // gestures at all the empty text replaces what was saved before.
    for (int i = 0; i < numLanes; ++i)
        if (lanes[i].hasGesture && lanes[i].count > 0)
            GestureText::appendRecord (text, i, lanes[i].samples, juce::jmin (lanes[i].count, maxSamples));
    GestureText::save (*processor, member.set, juce::String::fromUTF8 (text.data(), (int) text.size()));
}

void PanelGestureRecorder::loadGestureState()
{
    // Leaves restored false, so a caller can tell that the load still has to happen.
    if (processor == nullptr)
        return;

    const auto text = GestureText::load (*processor, member.set);
    for (int i = 0; i < numLanes; ++i)
    {
        // Old curves go first: a lane the text doesn't mention must end up empty, not keep its
        // earlier gesture.
        clearSlot (i);
        lanes[i] = PanelGestureLane {};
    }
    hasGestures = playing = false;
    restored = true;

    // The callback indexes the lanes and copies the values without a check of its own; numLanes
    // and maxSamples are passed as the limits.
    GestureText::parse (text, numLanes, maxSamples, [this] (int index, const float* values, int count)
    {
        auto& lane = lanes[index];
        lane = PanelGestureLane {};
        if (count <= 0)
            return;
        std::copy (values, values + count, lane.samples);
        lane.count = count;
        lane.hasGesture = true;
        // The baseline is the parameter's value at load time. Parameter values have to be in place
        // before this call, or their later change counts as a move and cancels the gesture.
        if (auto* parameter = getGestureLaneParameter (index))
            lane.storedValue = lane.startValue = parameter->getValue();
    });

    bool any = false;
    for (int i = 0; i < numLanes; ++i)
        if (lanes[i].hasGesture)
        {
            handOver (i);
            any = true;
        }
    if (any)
        hasGestures = playing = true;
}
