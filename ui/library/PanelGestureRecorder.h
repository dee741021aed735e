#pragma once

#include "ui/library/PanelGestureMembers.h"

#include <functional>

// The recorder the diffusion, harmonic and texture pages share. During a take it samples the page's
// lane parameters once per call of tick, up to 300 samples; when the take stops, every lane the user
// moved becomes a gesture the processor loops. The lanes are the page's; the recorder works on them.
class PanelGestureRecorder
{
public:
    using ParameterLookup = std::function<juce::RangedAudioParameter* (int lane)>;

    PanelGestureRecorder (const PanelGestures::Member&, PanelGestureLane* lanes, int numLanes);

    const PanelGestures::Member& member;
    // May stay null (the texture page gets its processor late): nothing records, plays or saves then.
    QuarnelleAudioProcessor* processor = nullptr;
    // The lane's parameter; unset: looked up by the member's ID in the processor's tree.
    ParameterLookup parameterOf;

    bool recording = false, hasGestures = false, playing = false, restored = false;
    int sampleCount = 0;
    float progress = 0.0f;

    static constexpr int maxSamples = PanelGestureLane::maxSamples;
    static constexpr float startThreshold = 0.005f, cancelThreshold = 0.02f;

    juce::RangedAudioParameter* getGestureLaneParameter (int lane) const;
    int gestureLaneSlot (int lane) const;

    void startGestureRecording();
    void tickGestureRecording();
    void stopGestureRecording();
    void cancelMovedGestures();
    void clearGestures();
    void saveGestureState();
    void loadGestureState();

private:
    PanelGestureLane* lanes;
    int numLanes;

    void clearSlot (int lane);
    void handOver (int lane);
};
