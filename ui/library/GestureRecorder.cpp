/*
 * Records knob movements into lanes, hands the finished curves to the processor's modulation slots
 * and mirrors their playback on the knobs. attach() comes first, because it looks up the
 * parameters that the lanes sample. A take runs from beginTake through one tickGestureRecording
 * per sample to stopGestureRecording, which turns the touched lanes into gestures and saves them
 * as text. updateGesturePlaybackDisplay then compares parameters with their lanes' storedValue to
 * notice a hand on a knob. Lanes, bindings and state are references shared with the owner, so they
 * must outlive the recorder.
 */
#include "ui/library/GestureRecorder.h"

#include "processor/ModulationSlots.h"
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/HoloSlider.h"
#include "ui/library/GestureText.h"
#include "ui/library/GestureTextProperty.h"

#include <algorithm>
#include <cmath>

namespace
{
// A binding without a slot holds -1 and fails here.
bool isValidSlot (int slot) noexcept
{
    return slot >= 0 && slot < ModulationSlotTable::numSlots;
}
} // namespace

GestureRecorder::GestureRecorder (QuarnelleAudioProcessor& p, Lanes& l, const Bindings& b, GestureRecorderState& s,
                                  std::function<double()> clock)
    : processor (p), lanes (l), bindings (b), state (s), clockMs (std::move (clock))
{
}

void GestureRecorder::attach()
{
    for (int i = 0; i < numLanes; ++i)
    {
        const auto& binding = bindings[(size_t) i];
        parameters[(size_t) i] = binding.parameterId.isNotEmpty() ? processor.apvts.getParameter (binding.parameterId)
                                                                  : nullptr;
        // The knob keeps a callback that holds this, so it must not fire once the recorder is
        // gone.
        if (binding.knob != nullptr)
            binding.knob->onResetGesture = [this] (int lane) { clearGestureLane (lane); };
    }
    // Last, because loading reads the parameters found above to set each restored lane's
    // storedValue.
    loadGestureState();
}

//==============================================================================

juce::RangedAudioParameter* GestureRecorder::getLaneParameter (int lane) const
{
    return juce::isPositiveAndBelow (lane, numLanes) ? parameters[(size_t) lane] : nullptr;
}

void GestureRecorder::rebindLaneParameter (int lane, juce::RangedAudioParameter* parameter)
{
    // A repeated call with the same parameter changes nothing; resetting the reference values each
    // time would hide a movement in progress.
    if (! juce::isPositiveAndBelow (lane, numLanes) || parameters[(size_t) lane] == parameter)
        return;
    parameters[(size_t) lane] = parameter;
    if (parameter != nullptr)
    {
        auto& l = lanes[(size_t) lane];
        l.startValue = l.storedValue = parameterValue (lane);
    }
}

// A locked lane keeps its gesture, but its slot stays off and a hand cannot cancel it. A lane
// without a knob counts as unlocked.
bool GestureRecorder::isLocked (int lane) const
{
    const auto* knob = bindings[(size_t) lane].knob;
    return knob != nullptr && knob->locked;
}

// The lane must have a parameter; callers test for null first.
float GestureRecorder::parameterValue (int lane) const
{
    // A host can send anything; a sample is a finite 0..1 or it is 0.
    return GestureText::sanitiseSample (parameters[(size_t) lane]->getValue());
}

bool GestureRecorder::ownsSlot (int lane) const
{
    // The harmonic and texture pages play their own gestures on the slots of the lanes no page of
    // ours records; those slots are ours only while our lane holds a gesture there.
    const auto& binding = bindings[(size_t) lane];
    return isValidSlot (binding.slot)
           && (binding.engineType != GestureLaneBinding::noEngine || lanes[(size_t) lane].hasGesture);
}

void GestureRecorder::stopSlot (int slot)
{
    if (isValidSlot (slot))
        processor.clearGesture (slot);
}

void GestureRecorder::releaseSlot (int lane)
{
    if (ownsSlot (lane))
        stopSlot (bindings[(size_t) lane].slot);
}

// Does not check the slot; both callers do so before they get here.
void GestureRecorder::handOver (int lane)
{
    const auto& l = lanes[(size_t) lane];
    processor.setGestureCurve (bindings[(size_t) lane].slot, l.samples, l.count);
}

void GestureRecorder::setMark (int lane, bool on)
{
    if (auto* knob = bindings[(size_t) lane].knob)
        knob->hasGesture = on;
}

void GestureRecorder::forgetLane (int lane)
{
    // Before the reset below: for a lane of type 4, ownsSlot looks at hasGesture, and once that is
    // cleared the slot would be left playing.
    releaseSlot (lane);
    lanes[(size_t) lane] = GestureLane {};
    if (auto* knob = bindings[(size_t) lane].knob)
    {
        knob->hasGesture = false;
        knob->gestureActivity = 0.0f;
        knob->displayProportion = -1.0f;
    }
}

bool GestureRecorder::anyLaneHoldsGesture() const
{
    return std::any_of (lanes.begin(), lanes.end(), [] (const GestureLane& lane) { return lane.hasGesture; });
}

//==============================================================================
// Takes.

void GestureRecorder::beginTake (int type, bool overdub)
{
    state.recordType = type;
    state.recording = true;
    state.overdub = overdub;
    state.sampleCount = 0;
    state.startMs = clockMs();
    // An overdub plays the type's gestures while the rest record; a fresh take silences them.
    state.gesturesPlaying = overdub;
    // After gesturesPlaying is set, since the sync reads it. Slots of other engine types are left
    // as they are.
    syncGesturePlayback (type);
}

// Old gestures are not deleted here. A lane whose knob stays still through the take keeps its
// samples, and stopGestureRecording hands them over again.
void GestureRecorder::startFreshGestureRecording (int type)
{
    beginTake (type, false);
    for (int i = 0; i < numLanes; ++i)
    {
        auto& lane = lanes[(size_t) i];
        lane.touched = false;
        if (parameters[(size_t) i] != nullptr)
            lane.startValue = parameterValue (i);
    }
}

void GestureRecorder::startGestureRecording (int type)
{
    if (! hasGestureForEngineType (type))
    {
        startFreshGestureRecording (type);
        return;
    }

    beginTake (type, true);
    // The current value becomes the reference for what can happen to the lane next: storedValue,
    // from which a cancelling hand is measured, if it holds a gesture, or startValue, from which
    // recording is triggered, if it does not.
    for (int i = 0; i < numLanes; ++i)
    {
        auto& lane = lanes[(size_t) i];
        lane.touched = false;
        if (parameters[(size_t) i] == nullptr)
            continue;
        (lane.hasGesture ? lane.storedValue : lane.startValue) = parameterValue (i);
    }
}

void GestureRecorder::tickGestureRecording()
{
    if (! state.recording)
        return;

    // Whichever limit comes first: at 30 ticks a second the clock ends the take after about 300
    // samples. Testing before the write also keeps index at 599 or below, inside the samples
    // array.
    if (clockMs() - state.startMs >= maxTakeMs || state.sampleCount >= GestureLane::maxSamples)
    {
        stopGestureRecording();
        return;
    }

    const int index = state.sampleCount;
    for (int i = 0; i < numLanes; ++i)
    {
        auto& lane = lanes[(size_t) i];
        // In an overdub, a lane that already holds a gesture is playing it, so its samples must
        // not be overwritten.
        if (bindings[(size_t) i].engineType != state.recordType || parameters[(size_t) i] == nullptr
            || (state.overdub && lane.hasGesture))
            continue;

        const float v = parameterValue (i);
        if (! lane.touched)
        {
            // With a startValue of 0.5, a value of 0.504 is ignored and 0.506 starts the lane. If
            // that happens at index 120, samples 0 to 119 become 0.5 and sample 120 is 0.506. From
            // then on each tick is stored, even while the knob rests.
            if (std::abs (v - lane.startValue) <= recordThreshold)
                continue;
            // A lane that starts late is as long as the others: it held still until now.
            std::fill (lane.samples, lane.samples + index, lane.startValue);
            lane.touched = true;
        }
        lane.samples[index] = v;
    }
    // One index serves all lanes, so it advances even on ticks where no knob has moved.
    ++state.sampleCount;
}

void GestureRecorder::stopGestureRecording()
{
    state.recording = false;

    if (state.sampleCount > 0)
    {
        for (int i = 0; i < numLanes; ++i)
        {
            auto& lane = lanes[(size_t) i];
            if (! lane.touched)
                continue;
            // Taken once: a second stop, or one after the text replaced the lanes, makes nothing.
            lane.touched = false;
            lane.hasGesture = true;
            // Lanes touched in the same take get the same length, however late they started. Those
            // kept from an earlier take keep their own count.
            lane.count = state.sampleCount;
            lane.playhead = 0.0;
            // The knob usually ends away from its old storedValue. Left at 0.2 with the knob now
            // at 0.7, the next display update would take the difference for a hand and cancel the
            // new gesture.
            if (parameters[(size_t) i] != nullptr)
                lane.storedValue = parameterValue (i);
            setMark (i, true);
        }
    }

    // Covers the lanes of all types, not just those of this take. A lane that is locked or empty
    // releases its slot, though releaseSlot spares the slot of an empty type 4 lane, which another
    // page may be using.
    for (int i = 0; i < numLanes; ++i)
    {
        if (! isValidSlot (bindings[(size_t) i].slot))
            continue;
        if (lanes[(size_t) i].hasGesture && ! isLocked (i))
            handOver (i);
        else
            releaseSlot (i);
    }

    state.overdub = false;
    if (anyLaneHoldsGesture())
        state.gesturesPresent = state.gesturesPlaying = true;
    saveGestureState();
}

// A running take is stopped whatever its type; a new one starts only when none is running.
void GestureRecorder::toggleDelayGestureRecording()
{
    if (state.recording)
        stopGestureRecording();
    else
        startFreshGestureRecording (0);
}

// The type is read once, at the start, so switching between MOOD and CHOP during a take does not
// change which lanes record.
void GestureRecorder::toggleMoodGestureRecording()
{
    if (state.recording)
        stopGestureRecording();
    else
        startGestureRecording (getMoodEngineType());
}

void GestureRecorder::setGesturePlayback (bool on)
{
    state.gesturesPlaying = on;
    syncGesturePlayback (0);
}

//==============================================================================
// Playback.

void GestureRecorder::syncGesturePlayback (int type)
{
    // Slots of this type get an explicit on or off, so one whose lane was locked since the last
    // call is switched off too.
    for (int i = 0; i < numLanes; ++i)
    {
        const auto& binding = bindings[(size_t) i];
        if (binding.engineType != type || ! isValidSlot (binding.slot))
            continue;
        // A slot without points stays off whatever is asked.
        const bool on = state.gesturesPlaying && lanes[(size_t) i].hasGesture && ! isLocked (i);
        processor.setGestureActive (binding.slot, on);
    }
}

void GestureRecorder::cancelByHand (int lane)
{
    forgetLane (lane);
    // forgetLane has set startValue to 0. Without a new one, a knob resting at 0.5 would count as
    // moved on the next tick and start recording by itself.
    if (state.recording && state.overdub)
    {
        // Free to record again in this same take.
        lanes[(size_t) lane].startValue = parameterValue (lane);
        lanes[(size_t) lane].touched = false;
    }
    // Saved now: a state saved before the next take would otherwise bring the gesture back.
    saveGestureState();
}

void GestureRecorder::showPlayback (int lane)
{
    auto* knob = bindings[(size_t) lane].knob;
    if (knob == nullptr)
        return;

    const int slot = bindings[(size_t) lane].slot;
    // -1 stands for "not playing"; the clamp keeps a played value from being mistaken for it.
    const float p = isValidSlot (slot) && processor.isGestureActive (slot)
                        ? juce::jlimit (0.0f, 1.0f, processor.getGesturePlaybackValue (slot))
                        : -1.0f;
    const float previous = knob->displayProportion;

    if (p >= 0.0f)
    {
        // A step from 0.40 to 0.42 gives 0.3, and steps of about 0.067 or more reach the full 1.
        // The first update of a playback has no previous value and gives 0.
        knob->gestureActivity = juce::jlimit (0.0f, 1.0f, previous >= 0.0f ? std::abs (p - previous) * 15.0f : 0.0f);
        knob->displayProportion = p;
        knob->updateValueText();
        if (p != previous)
            knob->repaint();
    }
    else
    {
        knob->displayProportion = -1.0f;
        knob->gestureActivity *= 0.9f;
        // Only on the update where playback ends, to bring back the text of the parameter's own
        // value.
        if (previous >= 0.0f)
            knob->updateValueText();
    }
}

void GestureRecorder::updateGesturePlaybackDisplay()
{
    // For knobs with nothing to show: the activity fades by a tenth per call, and the text is
    // refreshed only on the call that leaves playback.
    auto rest = [] (HoloSlider* knob)
    {
        if (knob == nullptr)
            return;
        knob->gestureActivity *= 0.9f;
        if (knob->displayProportion >= 0.0f)
        {
            knob->displayProportion = -1.0f;
            knob->updateValueText();
        }
    };

    if (! state.gesturesPlaying)
    {
        for (const auto& binding : bindings)
            rest (binding.knob);
        return;
    }

    // A fresh take silences its lanes; their knobs are the user's to move.
    const bool handCancelAllowed = ! state.recording || state.overdub;
    bool anyShown = false;

    for (int i = 0; i < numLanes; ++i)
    {
        const auto& lane = lanes[(size_t) i];
        if (! lane.hasGesture || lane.count == 0)
        {
            rest (bindings[(size_t) i].knob);
            continue;
        }

        // Playback does not write to the parameter, so a difference means someone else moved it.
        // With a storedValue of 0.50, a value of 0.51 keeps the gesture and 0.53 cancels it.
        if (handCancelAllowed && parameters[(size_t) i] != nullptr && ! isLocked (i)
            && std::abs (parameterValue (i) - lane.storedValue) > cancelThreshold)
            cancelByHand (i);
        else
            showPlayback (i);
        // Also set for a lane cancelled just now, so after the last gesture goes the flags below
        // fall on a later call.
        anyShown = true;
    }

    if (! anyShown && ! state.recording)
        state.gesturesPresent = state.gesturesPlaying = false;
}

//==============================================================================
// Clearing.

void GestureRecorder::clearGestureLane (int lane)
{
    if (! juce::isPositiveAndBelow (lane, numLanes))
        return;
    forgetLane (lane);
    saveGestureState();
}

void GestureRecorder::clearGestureLanes (int type)
{
    for (int i = 0; i < numLanes; ++i)
        if (bindings[(size_t) i].engineType == type)
            forgetLane (i);

    // Gestures on type 4 lanes do not count here, unlike in anyLaneHoldsGesture.
    const bool anyLeft = hasGestureForEngineType (0) || hasGestureForEngineType (1) || hasGestureForEngineType (2);
    if (! anyLeft)
        state.gesturesPresent = state.gesturesPlaying = false;
    saveGestureState();
}

void GestureRecorder::clearMoodGestureLanes()
{
    clearGestureLanes (getMoodEngineType());
}

//==============================================================================
// Queries.

bool GestureRecorder::hasGestureForEngineType (int type) const
{
    for (int i = 0; i < numLanes; ++i)
        if (bindings[(size_t) i].engineType == type && lanes[(size_t) i].hasGesture)
            return true;
    return false;
}

bool GestureRecorder::isRecording (int type) const
{
    return state.recording && state.recordType == type;
}

bool GestureRecorder::isPlaying (int type) const
{
    return state.gesturesPlaying && hasGestureForEngineType (type);
}

float GestureRecorder::recordProgress() const
{
    if (! state.recording)
        return 0.0f;
    // Measures time only: 2500 ms gives 0.25. A take that fills its samples first ends before this
    // reaches 1.
    return (float) juce::jlimit (0.0, 1.0, (clockMs() - state.startMs) / maxTakeMs);
}

int GestureRecorder::getMoodEngineType() const
{
    auto* mode = processor.apvts.getParameter (ParamID::moodMode);
    // Exactly 0.5 still means mood, and so does a missing parameter.
    return mode != nullptr && mode->getValue() > 0.5f ? 2 : 1;
}

//==============================================================================
// Lanes, curves and text.

void GestureRecorder::loadGesturesFromProcessor()
{
    bool anyFilled = false, anyActive = false;
    for (int i = 0; i < numLanes; ++i)
    {
        // What plays on the slots of lanes no take of ours records is the harmonic and texture
        // pages' own; copied here it would be saved again with our lanes and revived by our next
        // take after those pages cleared it.
        const int slot = bindings[(size_t) i].slot;
        if (! isValidSlot (slot) || bindings[(size_t) i].engineType == GestureLaneBinding::noEngine)
            continue;
        const auto copied = copyLaneFromSlot (processor, slot, lanes[(size_t) i], parameters[(size_t) i]);
        if (! copied.loaded)
            continue;
        setMark (i, true);
        anyFilled = true;
        anyActive = anyActive || copied.active;
    }

    // No slot held a curve, so the saved text decides, and it replaces the recordings of all
    // lanes.
    if (! anyFilled)
    {
        loadGestureState();
        return;
    }
    state.gesturesPresent = true;
    state.gesturesPlaying = anyActive;
}

void GestureRecorder::loadGestureState()
{
    const auto text = GestureText::load (processor, GestureText::editorLanes);

    // Before the text is read into the lanes: releaseSlot needs the old hasGesture to tell whether
    // a type 4 slot is ours, and reading overwrites it.
    for (int i = 0; i < numLanes; ++i)
    {
        releaseSlot (i);
        setMark (i, false);
        if (auto* knob = bindings[(size_t) i].knob)
            knob->displayProportion = -1.0f;
    }
    state.gesturesPresent = state.gesturesPlaying = false;

    // Every lane's recording is the text's now, empty where it holds none.
    if (GestureText::read (text, lanes) == 0)
        return;

    for (int i = 0; i < numLanes; ++i)
    {
        auto& lane = lanes[(size_t) i];
        if (! lane.hasGesture)
            continue;
        setMark (i, true);
        // Reading the text leaves storedValue alone, and a stale one would look like a hand on the
        // knob and cancel the restored gesture.
        if (parameters[(size_t) i] != nullptr)
            lane.storedValue = parameterValue (i);
        if (isValidSlot (bindings[(size_t) i].slot) && ! isLocked (i))
            handOver (i);
    }
    state.gesturesPresent = state.gesturesPlaying = true;
}

void GestureRecorder::saveGestureState()
{
    GestureText::save (processor, GestureText::editorLanes, GestureText::write (lanes));
}

template <size_t capacity>
SlotCopy copyLaneFromSlot (QuarnelleAudioProcessor& processor, int slot, GestureLaneRecord<capacity>& lane,
                           juce::RangedAudioParameter* parameter)
{
    if (! isValidSlot (slot))
        return {};
    // Copies straight into the lane, at most capacity samples. When there is no curve, the lane's
    // count and hasGesture stay as they were.
    const int n = processor.copyGestureCurve (slot, lane.samples, (int) capacity);
    if (n <= 0)
        return {};
    lane.count = n;
    lane.hasGesture = true;
    lane.playhead = 0.0;
    if (parameter != nullptr)
        lane.startValue = lane.storedValue = GestureText::sanitiseSample (parameter->getValue());
    // Reported apart from loaded, since a slot can hold a curve while it is switched off.
    return { true, processor.isGestureActive (slot) };
}

// The template is defined in this source file, so other files can link only to the sizes
// instantiated here; a new capacity needs a line of its own.
template SlotCopy copyLaneFromSlot (QuarnelleAudioProcessor&, int, GestureLane&, juce::RangedAudioParameter*);
template SlotCopy copyLaneFromSlot (QuarnelleAudioProcessor&, int, PanelGestureLane&, juce::RangedAudioParameter*);
