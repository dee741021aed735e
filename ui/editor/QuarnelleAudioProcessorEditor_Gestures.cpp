// The gesture recorder's place in the editor: its tick steps, the delay page's gesture display and
// the pages' lanes after the editor opens or the host restores a state.
#include "ui/editor/QuarnelleAudioProcessorEditor.h"

#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/library/MotionStyleCaptions.h"

namespace
{
// A page's lanes from the curves the processor kept playing while the editor was closed.
template <typename Page>
void copyPageLanesFromProcessor (QuarnelleAudioProcessor& processor, Page& page)
{
    bool anyLoaded = false, anyActive = false;
    for (int i = 0; i < (int) page.lanes.size(); ++i)
    {
        const auto copied = copyLaneFromSlot (processor, page.gestureLaneSlot (i), page.lanes[(size_t) i],
                                              page.getGestureLaneParameter (i));
        anyLoaded = anyLoaded || copied.loaded;
        anyActive = anyActive || copied.active;
    }
    if (anyLoaded)
    {
        page.gesturesPresent = true;
        page.gesturesPlaying = anyActive;
    }
}
// The wet TIME and AMOUNT lanes of MOOD and CHOP; their slots play the parameter of the wet mode.
struct WetModeLane
{
    int lane;
    bool chop;
    std::array<const char*, 3> parameterIds; // REVERB, DELAY, PITCH
};
const WetModeLane wetModeLanes[] {
    { 21, false, { ParamID::moodTimeRev, ParamID::moodTimeDly, ParamID::moodTimePit } },
    { 24, false, { ParamID::moodAmtRev, ParamID::moodAmtDly, ParamID::moodAmtPit } },
    { 55, true, { ParamID::chopTimeRev, ParamID::chopTimeDly, ParamID::chopTimePit } },
    { 56, true, { ParamID::chopAmtRev, ParamID::chopAmtDly, ParamID::chopAmtPit } },
};
} // namespace

void QuarnelleAudioProcessorEditor::wireGestureRecorder()
{
    gestureRecorder.attach();
    applyMotionStyleCaptions (motionStyleSelector.selectedIndex);

    // What the actions and the pages' GESTURE controls ask of the recorder.
    auto& g = gestureHooks;
    g.clearLanes = [this] (int type) { gestureRecorder.clearGestureLanes (type); };
    g.clearLane = [this] (int lane) { gestureRecorder.clearGestureLane (lane); };
    g.startRecording = [this] (int type) { gestureRecorder.startGestureRecording (type); };
    g.startFreshRecording = [this] (int type) { gestureRecorder.startFreshGestureRecording (type); };
    g.stopRecording = [this] { gestureRecorder.stopGestureRecording(); };
    g.syncPlayback = [this] (int type) { gestureRecorder.syncGesturePlayback (type); };
    g.saveState = [this] { gestureRecorder.saveGestureState(); };
    g.loadState = [this] { gestureRecorder.loadGestureState(); };

    tickHooks.restoreLanesOnFirstTick = [this]
    {
        gestureRecorder.loadGesturesFromProcessor();
        textureTerminal.loadGestureState();
        harmonicPanel.loadGestureState();
        diffusionField.loadGestureState();
        // The diffusion and harmonic pages' readers have marked them loaded; they copy nothing back.
        copyPageLanesFromProcessor (*processor, textureTerminal);
    };

    tickHooks.reloadLanesFromState = [this]
    {
        gestureRecorder.loadGestureState();
        textureTerminal.loadGestureState();
        harmonicPanel.loadGestureState();
        diffusionField.loadGestureState();
    };

    tickHooks.recordGestureSample = [this] { gestureRecorder.tickGestureRecording(); };
    tickHooks.updateGesturePlaybackDisplay = [this] { gestureRecorder.updateGesturePlaybackDisplay(); };

    tickHooks.updateDelayGestureStatus = [this]
    {
        auto& status = delayTerminal.gestureStatus;
        status.recording = gestureRecorder.isRecording (0);
        status.recordProgress = gestureRecorder.recordProgress();
        status.gesturesPresent = gestureRecorder.hasGestureForEngineType (0);
        status.playing = gestureRecorder.isPlaying (0);
        for (size_t i = 0; i < status.laneMarks.size(); ++i)
            status.laneMarks[i] = gestureLanes[i].hasGesture;
        status.driftMark = false;
        for (size_t i = 27; i <= 30; ++i)
            status.driftMark = status.driftMark || gestureLanes[i].hasGesture;
    };

    tickHooks.moodModeChanged = [this] (int)
    {
        // The take's knobs are no longer the ones in view.
        if (recorder.recording && (recorder.recordType == 1 || recorder.recordType == 2))
            gestureRecorder.stopGestureRecording();
    };

    tickHooks.wetModesChanged = [this] (int moodWet, int chopWet)
    {
        for (const auto& w : wetModeLanes)
        {
            const int mode = juce::jlimit (0, 2, w.chop ? chopWet : moodWet);
            gestureRecorder.rebindLaneParameter (w.lane, processor->apvts.getParameter (w.parameterIds[(size_t) mode]));
        }
    };
}

void QuarnelleAudioProcessorEditor::applyMotionStyleCaptions (int styleIndex)
{
    const auto captions = motionStyleCaptions (styleIndex);
    for (size_t i = 0; i < captions.size(); ++i)
        motionKnobLabels[i + 1].setText (captions[i], juce::dontSendNotification);
    driftPad.setAxisLabels (captions[0], captions[1]);
    smearPad.setAxisLabels (captions[2], captions[3]);
}
