#pragma once

#include "ui/library/GestureLane.h"
#include "ui/library/GestureRecorderState.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>

class QuarnelleAudioProcessor;

// The editor's own gesture lanes: the delay page's knobs and the mood page's (MOOD and CHOP). A take
// samples every knob of one engine type once per editor tick; a knob that moves records, the others
// keep what they held. The processor loops each lane's curve through its modulation slot, so the
// knob shows the played value while its parameter keeps what the user set, and moving the knob by
// hand cancels the gesture. Engine types: 0 delay, 1 mood, 2 chop; 4 lanes belong to no page's take.
class GestureRecorder
{
public:
    static constexpr int numLanes = 57;
    static constexpr double maxTakeMs = 10000.0;
    // How far a knob must move before its lane records, and before a hand cancels a playing gesture.
    static constexpr float recordThreshold = 0.005f;
    static constexpr float cancelThreshold = 0.02f;

    using Lanes = std::array<GestureLane, numLanes>;
    using Bindings = std::array<GestureLaneBinding, numLanes>;

    GestureRecorder (QuarnelleAudioProcessor&, Lanes&, const Bindings&, GestureRecorderState&,
                     std::function<double()> clockMs);

    // Once the bindings are filled: finds each lane's parameter, gives each knob its double-click
    // clear and reads the lanes from the state.
    void attach();

    //==============================================================================
    // Takes.
    void startFreshGestureRecording (int type);
    // An overdub when a lane of the type holds a gesture: those keep playing while the rest record.
    void startGestureRecording (int type);
    void stopGestureRecording();
    // One sample per editor tick; stops the take at its time or length limit instead.
    void tickGestureRecording();

    // What the pages' GESTURE controls do.
    void toggleDelayGestureRecording();
    void toggleMoodGestureRecording();
    void setGesturePlayback (bool on);

    //==============================================================================
    // Playback.
    void updateGesturePlaybackDisplay();
    void syncGesturePlayback (int type);

    // Clearing; the lanes' text is saved afterwards.
    void clearGestureLanes (int type);
    void clearGestureLane (int lane);
    void clearMoodGestureLanes();

    //==============================================================================
    // Queries for the pages' displays.
    bool hasGestureForEngineType (int type) const;
    bool isRecording (int type) const;
    bool isPlaying (int type) const;
    float recordProgress() const;
    int getMoodEngineType() const;

    //==============================================================================
    // The lanes and the processor's curves and state text.
    // Copies the curves the processor plays back into the lanes; reads the text when there are none.
    void loadGesturesFromProcessor();
    void loadGestureState();
    void saveGestureState();

    juce::RangedAudioParameter* getLaneParameter (int lane) const;
    // For the wet-mode lanes, whose slot plays whichever parameter the wet mode selects. A lane that
    // takes a new parameter starts from its value, so neither a take nor a hand on the knob sees a jump.
    void rebindLaneParameter (int lane, juce::RangedAudioParameter*);

private:
    void beginTake (int type, bool overdub);
    bool isLocked (int lane) const;
    float parameterValue (int lane) const;
    bool ownsSlot (int lane) const;
    void stopSlot (int slot);
    void releaseSlot (int lane);
    void handOver (int lane);
    void setMark (int lane, bool on);
    void forgetLane (int lane);
    void cancelByHand (int lane);
    void showPlayback (int lane);
    bool anyLaneHoldsGesture() const;

    QuarnelleAudioProcessor& processor;
    Lanes& lanes;
    const Bindings& bindings;
    GestureRecorderState& state;
    std::function<double()> clockMs;
    std::array<juce::RangedAudioParameter*, numLanes> parameters {};
};

// A lane from the curve the processor plays on its slot, with the knob's value as its start and
// stored value; nothing when the slot holds no curve. Also for the pages' lanes.
struct SlotCopy
{
    bool loaded = false;
    bool active = false;
};
template <size_t capacity>
SlotCopy copyLaneFromSlot (QuarnelleAudioProcessor&, int slot, GestureLaneRecord<capacity>&,
                           juce::RangedAudioParameter*);
