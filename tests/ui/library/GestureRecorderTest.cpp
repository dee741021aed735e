#include "helpers/EditorHarness.h"
#include "helpers/StateBlobs.h"
#include "helpers/SyntheticMouse.h"
#include "processor/ParameterIds.h"
#include "ui/editor/EditorLists.h"
#include "ui/library/GestureRecorder.h"
#include "ui/library/GestureTextProperty.h"
#include "ui/library/PanelGestureMembers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace
{
// Lanes and slots the tests drive: the delay page's DELAY TIME and FEEDBACK knobs, a drift knob,
// the mood page's CLOCK knob.
constexpr int delayTimeLane = 0, feedbackLane = 1, driftRateLane = 28, moodClockLane = 17;
constexpr int delayTimeSlot = 0, feedbackSlot = 1, moodClockSlot = 46;
// The slots of the lanes no page of the editor records; the harmonic and texture pages play theirs there.
const std::vector<int> recorderSharedSlots { 19, 22, 30, 31, 32, 33, 40, 83 };

// The real processor and editor on the harness clock, past the editor's first tick.
struct RecorderRig
{
    explicit RecorderRig (bool firstTick = true)
    {
        if (firstTick)
            h.tick();
    }

    juce::RangedAudioParameter& parameter (const char* id) { return *h.processor().apvts.getParameter (id); }

    // Moves a knob as its attachment would; returns the normalised value the parameter took.
    float move (const char* id, float normalised)
    {
        parameter (id).setValueNotifyingHost (normalised);
        return parameter (id).getValue();
    }

    std::vector<float> curve (int slot)
    {
        std::vector<float> points (GestureCurve::maxPoints);
        points.resize ((size_t) h.processor().copyGestureCurve (slot, points.data(), (int) points.size()));
        return points;
    }

    std::vector<float> laneSamples (int lane)
    {
        const auto& l = h.editor().gestureLanes[(size_t) lane];
        return { l.samples, l.samples + l.count };
    }

    juce::String text() { return GestureText::load (h.processor(), GestureText::editorLanes); }

    void setText (const juce::String& text) { GestureText::save (h.processor(), GestureText::editorLanes, text); }

    // One take of delay knobs: DELAY TIME walks through the values, one per tick.
    std::vector<float> recordDelayTime (std::vector<float> values)
    {
        recorder.startFreshGestureRecording (0);
        std::vector<float> taken;
        for (auto v : values)
        {
            taken.push_back (move (ParamID::delayTime, v));
            h.tick();
        }
        recorder.stopGestureRecording();
        return taken;
    }

    editor_harness::EditorHarness h;
    QuarnelleAudioProcessorEditor& editor = h.editor();
    GestureRecorder& recorder = editor.gestureRecorder;
};

const std::map<int, const char*> recorderWetLaneDefaults { { 21, "moodTimeRev" }, { 24, "moodAmtRev" },
                                                            { 55, "chopTimeRev" }, { 56, "chopAmtRev" } };

std::vector<float> recorderRepeat (float value, size_t n)
{
    return std::vector<float> (n, value);
}
} // namespace

// A knob that stays within 0.005 of where it was records nothing; one that starts late is back-filled
// with its start value, so all lanes of a take are as long. The editor's window need not have focus.
TEST (GestureRecorder, MovedKnobsRecordFromTheTakesFirstTick)
{
    for (const bool focused : { true, false })
    {
        SCOPED_TRACE (focused ? "focused" : "unfocused");
        RecorderRig rig;
        rig.h.focused = focused;
        const float start = rig.move (ParamID::delayTime, 0.5f);
        const float feedbackStart = rig.move (ParamID::feedback, 0.3f);
        const float driftStart = rig.move (ParamID::driftRate, 0.2f);

        rig.recorder.startFreshGestureRecording (0);
        std::vector<float> driftTaken;
        for (int i = 0; i < 3; ++i)
        {
            ASSERT_LE (std::abs (rig.move (ParamID::feedback, feedbackStart + 0.0045f) - feedbackStart), 0.005f);
            driftTaken.push_back (rig.move (ParamID::driftRate, driftStart + 0.1f * (float) (i + 1)));
            rig.h.tick();
        }
        const float a = rig.move (ParamID::delayTime, 0.6f);
        rig.h.tick();
        const float b = rig.move (ParamID::delayTime, 0.7f);
        rig.h.tick();
        EXPECT_TRUE (rig.editor.recorder.recording);
        rig.recorder.stopGestureRecording();

        EXPECT_EQ (rig.laneSamples (delayTimeLane), (std::vector<float> { start, start, start, a, b }));
        EXPECT_EQ (rig.curve (delayTimeSlot), rig.laneSamples (delayTimeLane));
        driftTaken.insert (driftTaken.end(), 2, driftTaken.back());
        EXPECT_EQ (rig.laneSamples (driftRateLane), driftTaken);
        EXPECT_FALSE (rig.editor.gestureLanes[feedbackLane].hasGesture);
        EXPECT_TRUE (rig.curve (feedbackSlot).empty());
        EXPECT_TRUE (rig.editor.delayKnobs[0].hasGesture);
        EXPECT_FALSE (rig.editor.delayKnobs[1].hasGesture);
        EXPECT_TRUE (rig.text().startsWith ("0:5:0.5"));
        EXPECT_TRUE (rig.text().contains ("|28:5:"));

        // The delay page's display follows, on focused ticks.
        rig.h.focused = true;
        rig.h.tick();
        const auto& status = rig.editor.delayTerminal.gestureStatus;
        EXPECT_TRUE (status.playing && status.gesturesPresent && status.laneMarks[0] && status.driftMark);
        EXPECT_FALSE (status.recording || status.laneMarks[1]);
    }
}

// A take ends on the first tick at or after 10 s, or once it holds 600 samples; that tick takes none.
TEST (GestureRecorder, TakesStopAtTenSecondsOrSixHundredSamples)
{
    struct Case
    {
        double msPerTick;
        int samples;
    };
    for (const auto c : { Case { 100.0, 99 }, Case { 10.0, 600 } })
    {
        SCOPED_TRACE (c.msPerTick);
        RecorderRig rig;
        rig.recorder.startFreshGestureRecording (0);
        rig.move (ParamID::delayTime, 0.9f);
        rig.h.tick (c.samples, c.msPerTick);
        EXPECT_TRUE (rig.editor.recorder.recording);
        EXPECT_EQ (rig.editor.recorder.sampleCount, c.samples);
        rig.h.tick (1, c.msPerTick);
        EXPECT_FALSE (rig.editor.recorder.recording);
        EXPECT_EQ (rig.editor.gestureLanes[delayTimeLane].count, c.samples);
        EXPECT_EQ ((int) rig.curve (delayTimeSlot).size(), c.samples);
    }
}

// A fresh take silences its type's gestures while it runs; knobs it does not move keep theirs.
TEST (GestureRecorder, FreshTakeReplacesOnlyTheKnobsItMoves)
{
    RecorderRig rig;
    rig.recorder.startFreshGestureRecording (0);
    const float time1 = rig.move (ParamID::delayTime, 0.8f);
    const float feedback1 = rig.move (ParamID::feedback, 0.8f);
    rig.h.tick (4);
    rig.recorder.stopGestureRecording();

    rig.recorder.startFreshGestureRecording (0);
    EXPECT_FALSE (rig.h.processor().isGestureActive (delayTimeSlot));
    EXPECT_FALSE (rig.h.processor().isGestureActive (feedbackSlot));
    const float feedback2 = rig.move (ParamID::feedback, 0.1f);
    rig.h.tick (2);
    rig.recorder.stopGestureRecording();

    EXPECT_EQ (rig.laneSamples (delayTimeLane), recorderRepeat (time1, 4));
    EXPECT_EQ (rig.laneSamples (feedbackLane), recorderRepeat (feedback2, 2));
    EXPECT_NE (feedback1, feedback2);
    EXPECT_TRUE (rig.h.processor().isGestureActive (delayTimeSlot));
    EXPECT_EQ (rig.curve (feedbackSlot), recorderRepeat (feedback2, 2));

    // A stop with no take running brings back nothing the text has since replaced.
    rig.setText ("");
    rig.recorder.loadGestureState();
    rig.recorder.stopGestureRecording();
    EXPECT_FALSE (rig.editor.gestureLanes[feedbackLane].hasGesture);
    EXPECT_TRUE (rig.curve (feedbackSlot).empty());
}

// In an overdub a knob holding a gesture keeps playing until a hand moves it more than 0.02 from where
// it was; then it records again in the same take. Knobs holding none record as in any take.
TEST (GestureRecorder, OverdubRerecordsAKnobOnlyWhenMovedPastTheCancelThreshold)
{
    RecorderRig rig;
    const auto first = rig.recordDelayTime ({ 0.3f, 0.4f, 0.5f });

    rig.recorder.startGestureRecording (0);
    ASSERT_TRUE (rig.editor.recorder.overdub);
    EXPECT_TRUE (rig.h.processor().isGestureActive (delayTimeSlot));
    const float stored = rig.editor.gestureLanes[delayTimeLane].storedValue;
    rig.move (ParamID::delayTime, stored + 0.015f);
    const float feedback = rig.move (ParamID::feedback, 0.9f);
    rig.h.tick (2);
    EXPECT_EQ (rig.laneSamples (delayTimeLane), first);

    const float moved = rig.move (ParamID::delayTime, stored + 0.1f);
    rig.h.tick(); // sampled nothing (it held a gesture), then the display cancelled it
    EXPECT_FALSE (rig.editor.gestureLanes[delayTimeLane].hasGesture);
    EXPECT_FALSE (rig.h.processor().isGestureActive (delayTimeSlot));
    const float later = rig.move (ParamID::delayTime, 0.95f);
    rig.h.tick();
    rig.recorder.stopGestureRecording();

    EXPECT_EQ (rig.laneSamples (delayTimeLane), (std::vector<float> { moved, moved, moved, later }));
    EXPECT_EQ (rig.laneSamples (feedbackLane), recorderRepeat (feedback, 4));
    EXPECT_TRUE (rig.h.processor().isGestureActive (delayTimeSlot));
}

// Moving a playing knob by hand ends its gesture in the lane, the processor and the text. The knob
// shows the played value until then.
TEST (GestureRecorder, HandOnAPlayingKnobCancelsItsGesture)
{
    RecorderRig rig;
    const auto taken = rig.recordDelayTime ({ 0.2f, 0.6f, 0.4f });
    const auto textBefore = rig.text();
    rig.h.tick (12); // audio has stopped: the editor moves playback on after 6 ticks

    auto& knob = rig.editor.delayKnobs[0];
    EXPECT_GE (knob.displayProportion, 0.0f);
    const auto shown = [&knob] (float v) { return std::abs (v - knob.displayProportion) < 1.0e-3f; };
    EXPECT_TRUE (std::any_of (taken.begin(), taken.end(), shown));

    rig.move (ParamID::delayTime, rig.editor.gestureLanes[delayTimeLane].storedValue + 0.03f);
    rig.h.tick();
    EXPECT_FALSE (rig.editor.gestureLanes[delayTimeLane].hasGesture);
    EXPECT_TRUE (rig.curve (delayTimeSlot).empty());
    EXPECT_FALSE (knob.hasGesture);
    EXPECT_EQ (knob.gestureActivity, 0.0f);
    EXPECT_EQ (knob.displayProportion, -1.0f);
    EXPECT_TRUE (textBefore.startsWith ("0:3:"));
    EXPECT_EQ (rig.text(), "");
    rig.h.tick();
    EXPECT_FALSE (rig.editor.recorder.gesturesPlaying);
}

// A locked knob's lane keeps its samples and mark, but it is not played, nor cancelled by a hand.
TEST (GestureRecorder, LockedKnobKeepsItsLaneButIsNotPlayed)
{
    RecorderRig rig;
    const auto taken = rig.recordDelayTime ({ 0.3f, 0.7f });
    rig.editor.delayKnobs[0].locked = true;

    rig.recorder.startFreshGestureRecording (0);
    rig.move (ParamID::feedback, 0.9f);
    rig.h.tick (2);
    rig.recorder.stopGestureRecording();
    EXPECT_EQ (rig.laneSamples (delayTimeLane), taken);
    EXPECT_TRUE (rig.editor.delayKnobs[0].hasGesture);
    EXPECT_TRUE (rig.curve (delayTimeSlot).empty());
    EXPECT_FALSE (rig.curve (feedbackSlot).empty());

    rig.move (ParamID::delayTime, 0.05f);
    rig.h.tick (2);
    EXPECT_EQ (rig.laneSamples (delayTimeLane), taken);

    rig.recorder.loadGestureState(); // from the text: four decimals
    ASSERT_EQ (rig.laneSamples (delayTimeLane).size(), taken.size());
    EXPECT_NEAR (rig.laneSamples (delayTimeLane)[0], taken[0], 1.0e-4f);
    EXPECT_TRUE (rig.editor.delayKnobs[0].hasGesture);
    EXPECT_TRUE (rig.curve (delayTimeSlot).empty());
    EXPECT_FALSE (rig.curve (feedbackSlot).empty());
}

// A double-click clears its knob's lane only (lane 8 for the knob lanes 5 and 8 share); clearing one
// lane or an engine type saves, and with nothing left the text is "".
TEST (GestureRecorder, ClearingLanes)
{
    RecorderRig rig;
    const juce::String text = "0:2:0.5000,0.6000|5:2:0.1000,0.2000|8:2:0.3000,0.4000|17:1:0.2500|";
    rig.setText (text);
    rig.recorder.loadGestureState();

    auto& shared = rig.editor.stereoKnobs[0];
    ASSERT_EQ (shared.gestureLane, 8);
    shared.onResetGesture (shared.gestureLane);
    const auto& lanes = rig.editor.gestureLanes;
    EXPECT_FALSE (lanes[8].hasGesture);
    EXPECT_TRUE (lanes[5].hasGesture && lanes[0].hasGesture);
    EXPECT_EQ (rig.text(), "0:2:0.5000,0.6000|5:2:0.1000,0.2000|17:1:0.2500|");

    rig.recorder.clearGestureLane (57);
    rig.recorder.clearGestureLane (-1);
    EXPECT_EQ (rig.text(), "0:2:0.5000,0.6000|5:2:0.1000,0.2000|17:1:0.2500|");

    rig.recorder.clearGestureLanes (1);
    EXPECT_FALSE (lanes[moodClockLane].hasGesture);
    EXPECT_TRUE (rig.curve (moodClockSlot).empty());
    EXPECT_EQ (rig.text(), "0:2:0.5000,0.6000|5:2:0.1000,0.2000|");
    EXPECT_TRUE (rig.editor.recorder.gesturesPlaying);

    rig.recorder.clearGestureLanes (0);
    EXPECT_TRUE (rig.curve (delayTimeSlot).empty());
    EXPECT_FALSE (rig.editor.recorder.gesturesPlaying || rig.editor.recorder.gesturesPresent);
    EXPECT_TRUE (rig.h.processor().apvts.state.hasProperty (GestureText::editorLanes.property));
    EXPECT_EQ (rig.text(), "");
}

// A lane cleared by a double-click or cancelled by a hand is gone from the saved state too: the
// session reopened plays only the lane left.
TEST (GestureRecorder, ClearedOrCancelledLaneStaysGoneAfterReopening)
{
    struct Case
    {
        const char* name;
        std::function<void (RecorderRig&)> endDelayTimeGesture;
    };
    const Case cases[] {
        { "double-click", [] (RecorderRig& rig) { rig.editor.delayKnobs[0].onResetGesture (delayTimeLane); } },
        { "hand", [] (RecorderRig& rig)
          {
              rig.move (ParamID::delayTime, rig.editor.gestureLanes[delayTimeLane].storedValue + 0.1f);
              rig.h.tick();
          } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::MemoryBlock saved;
        {
            RecorderRig rig;
            rig.setText ("0:2:0.5000,0.6000|1:2:0.2500,0.7500|");
            rig.recorder.loadGestureState();
            c.endDelayTimeGesture (rig);
            ASSERT_FALSE (rig.editor.gestureLanes[delayTimeLane].hasGesture);
            saved = StateBlobs::save (rig.h.processor());
        }

        RecorderRig reopened (false);
        StateBlobs::restore (reopened.h.processor(), saved);
        reopened.h.tick();
        EXPECT_FALSE (reopened.editor.gestureLanes[delayTimeLane].hasGesture);
        EXPECT_TRUE (reopened.curve (delayTimeSlot).empty());
        EXPECT_EQ (reopened.laneSamples (feedbackLane), (std::vector<float> { 0.25f, 0.75f }));
    }
}

// The first tick takes the curves the processor kept playing while the editor was closed, else the
// text; a host state restore later reads the text again.
TEST (GestureRecorder, FirstTickAndStateRestoreReloadTheLanes)
{
    {
        RecorderRig rig (false);
        const float curve[] { 0.1f, 0.2f, 0.3f };
        rig.h.processor().setGestureCurve (moodClockSlot, curve, 3);
        rig.setText ("0:2:0.5000,0.6000|");
        rig.h.tick();
        EXPECT_EQ (rig.laneSamples (moodClockLane), std::vector<float> (curve, curve + 3));
        EXPECT_FALSE (rig.editor.gestureLanes[delayTimeLane].hasGesture);
        EXPECT_TRUE (rig.editor.moodKnobs[0].hasGesture);
        EXPECT_TRUE (rig.editor.recorder.gesturesPlaying);

        // The host restores a state holding another take.
        QuarnelleAudioProcessor other;
        GestureText::save (other, GestureText::editorLanes, "1:2:0.2500,0.7500|");
        StateBlobs::restore (rig.h.processor(), StateBlobs::save (other));
        rig.h.tick();
        EXPECT_EQ (rig.laneSamples (feedbackLane), (std::vector<float> { 0.25f, 0.75f }));
        EXPECT_FALSE (rig.editor.gestureLanes[moodClockLane].hasGesture);
        EXPECT_TRUE (rig.curve (moodClockSlot).empty());
        EXPECT_EQ (rig.curve (feedbackSlot), (std::vector<float> { 0.25f, 0.75f }));
    }
    {
        RecorderRig rig (false);
        rig.setText ("0:2:0.5000,0.6000|");
        rig.h.tick();
        EXPECT_EQ (rig.laneSamples (delayTimeLane), (std::vector<float> { 0.5f, 0.6f }));
        EXPECT_TRUE (rig.h.processor().isGestureActive (delayTimeSlot));
    }
}

// The harmonic and texture pages play their own gestures on the slots of the editor's type-4 lanes:
// the editor neither takes them into its lanes when it opens nor stops them at the end of a delay
// take, a reload of its text or a clear.
TEST (GestureRecorder, StopLeavesTheHarmonicAndTextureSlotsPlaying)
{
    RecorderRig rig (false);
    auto& processor = rig.h.processor();
    const float curve[] { 0.4f, 0.6f };
    for (const int slot : recorderSharedSlots)
        processor.setGestureCurve (slot, curve, 2);
    // The harmonic and texture pages restore their own lanes from their texts on the first tick: the
    // curves they play are in them.
    for (const auto* page : { &PanelGestures::harmonic, &PanelGestures::texture })
    {
        std::string pageText;
        for (int lane = 0; lane < page->set.numLanes; ++lane)
        {
            const int slot = PanelGestures::gestureLaneSlot (&processor, *page, lane);
            if (std::find (recorderSharedSlots.begin(), recorderSharedSlots.end(), slot) != recorderSharedSlots.end())
                GestureText::appendRecord (pageText, lane, curve, 2);
        }
        GestureText::save (processor, page->set, juce::String (pageText));
    }
    rig.h.tick();
    for (int lane = 0; lane < GestureRecorder::numLanes; ++lane)
        EXPECT_FALSE (rig.editor.gestureLanes[(size_t) lane].hasGesture) << lane;

    rig.recordDelayTime ({ 0.3f, 0.7f });
    EXPECT_TRUE (rig.text().startsWith ("0:2:"));
    EXPECT_EQ (rig.text().indexOfChar ('|'), rig.text().length() - 1);
    rig.recorder.loadGestureState();
    rig.recorder.clearGestureLanes (0);
    rig.h.tick (3);

    for (const int slot : recorderSharedSlots)
    {
        EXPECT_TRUE (processor.isGestureActive (slot)) << slot;
        EXPECT_EQ (rig.curve (slot), std::vector<float> (curve, curve + 2)) << slot;
    }
}

// Texts come from hosts and preset files, values from hosts: what reads as infinite or not a number is 0, in
// the lane and in the processor.
TEST (GestureRecorder, NonFiniteSamplesReachNeitherLaneNorSlot)
{
    RecorderRig rig;
    rig.setText ("0:4:inf,nan,-inf,0.5|1:2:1e999,-nan|");
    rig.recorder.loadGestureState();
    EXPECT_EQ (rig.laneSamples (delayTimeLane), (std::vector<float> { 0.0f, 0.0f, 0.0f, 0.5f }));
    EXPECT_EQ (rig.curve (delayTimeSlot), rig.laneSamples (delayTimeLane));
    EXPECT_EQ (rig.curve (feedbackSlot), (std::vector<float> { 0.0f, 0.0f }));

    // A host may set a parameter to anything; the take keeps 0 for what is not a number.
    rig.recorder.startFreshGestureRecording (0);
    const float moved = rig.move (ParamID::delayTime, 0.9f);
    rig.h.tick();
    rig.parameter (ParamID::delayTime).setValue (std::nanf (""));
    rig.h.tick();
    rig.recorder.stopGestureRecording();
    EXPECT_EQ (rig.laneSamples (delayTimeLane), (std::vector<float> { moved, 0.0f }));
}

// Switching MOOD and CHOP ends a take of either; a delay take runs on.
TEST (GestureRecorder, MoodModeSwitchEndsAMoodTake)
{
    RecorderRig rig;
    rig.recorder.toggleMoodGestureRecording();
    EXPECT_TRUE (rig.recorder.isRecording (1));
    rig.move (ParamID::moodClock, 0.9f);
    rig.h.tick (2);
    rig.move (ParamID::moodMode, 1.0f);
    rig.h.tick(); // samples, then sees the switch
    EXPECT_FALSE (rig.editor.recorder.recording);
    EXPECT_EQ (rig.editor.gestureLanes[moodClockLane].count, 3);

    rig.recorder.toggleDelayGestureRecording();
    rig.move (ParamID::moodMode, 0.0f);
    rig.h.tick();
    EXPECT_TRUE (rig.recorder.isRecording (0));
}

TEST (GestureRecorder, MotionStyleCaptions)
{
    RecorderRig rig;
    auto& e = rig.editor;
    EXPECT_EQ (e.motionKnobLabels[1].getText(), "FLOW");
    EXPECT_EQ (e.driftPad.xLabel, "FLOW");

    struct Case
    {
        int index;
        const char* captions[4];
    };
    const Case cases[] { { -3, { "FLOW", "DAMPING", "SPREAD", "DENSITY" } },
                         { 1, { "CUTOFF", "RES", "SPEED", "DEPTH" } },
                         { 2, { "RANGE", "RATE", "SPEED", "SMEAR" } },
                         { 9, { "SPEED", "WIDTH", "TILT", "DEPTH" } } };
    for (const auto& c : cases)
    {
        e.applyMotionStyleCaptions (c.index);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ (e.motionKnobLabels[i + 1].getText(), c.captions[i]) << c.index;
        EXPECT_EQ (e.driftPad.xLabel, c.captions[0]);
        EXPECT_EQ (e.driftPad.yLabel, c.captions[1]);
        EXPECT_EQ (e.smearPad.xLabel, c.captions[2]);
        EXPECT_EQ (e.smearPad.yLabel, c.captions[3]);
    }
}

// Each lane records one parameter and plays it on that parameter's slot; a wrong row plays a gesture
// on another knob's sound.
TEST (GestureRecorder, BindingTable)
{
    struct Row
    {
        const char* id; // "" for none
        int type, slot;
    };
    const Row none0 { "", 0, -1 }, none4 { "", 4, -1 };
    const Row rows[GestureRecorder::numLanes] {
        { "delayTime", 0, 0 }, { "feedback", 0, 1 }, { "mix", 0, 2 }, { "saturation", 0, 3 }, { "ducking", 0, 4 },
        none0, none0, none0, none0,
        { "harmAmount", 4, 19 }, { "harmMix", 4, 22 }, { "texSwell", 4, 30 }, { "texWarp", 4, 31 },
        { "texDarkness", 4, 32 }, { "texCharacter", 4, 33 }, none4, { "texMix", 4, 40 },
        { "moodClock", 1, 46 }, { "moodModify", 1, 47 }, { "moodLength", 1, 48 }, { "moodMix", 1, 49 },
        { "", 1, 50 }, none4, { "outputGain", 4, 83 }, { "", 1, 51 }, { "moodTone", 1, 52 }, { "", 1, -1 },
        { "driftRange", 0, 8 }, { "driftRate", 0, 9 }, { "driftGravity", 0, 10 }, { "driftStep1", 0, 11 },
        none0, none0, none0, none0, none0,
        { "chopSize", 2, 71 }, { "chopDensity", 2, 72 }, { "chopShuffle", 2, 73 }, { "chopRepeat", 2, 74 },
        { "chopFlip", 2, 75 }, { "chopGate", 2, 76 }, { "chopGrain", 2, 77 }, { "chopDepth", 2, 78 },
        { "chopTexture", 2, 79 }, { "chopSpray", 2, 80 }, { "chopBlend", 2, 81 },
        { "moodShape", 1, 84 }, { "moodSpread", 1, 85 }, { "moodDirection", 1, 86 }, { "moodDamp", 1, 87 },
        { "moodWidth", 1, 88 }, { "chopMix", 2, 89 }, { "chopDamp", 2, 90 }, { "chopWidth", 2, 91 },
        { "", 2, 92 }, { "", 2, 93 },
    };

    RecorderRig rig;
    const auto& bindings = rig.editor.gestureLaneBindings;
    for (int lane = 0; lane < GestureRecorder::numLanes; ++lane)
    {
        const auto& row = rows[lane];
        const auto& binding = bindings[(size_t) lane];
        SCOPED_TRACE (lane);
        EXPECT_EQ (binding.parameterId, row.id);
        EXPECT_EQ (binding.engineType, row.type);
        EXPECT_EQ (binding.slot, row.slot);
        // The wet-mode lanes carry no ID of their own; the first focused tick gives them REVERB's.
        const auto* parameter = rig.recorder.getLaneParameter (lane);
        const auto wet = recorderWetLaneDefaults.find (lane);
        if (wet != recorderWetLaneDefaults.end())
            EXPECT_EQ (parameter, rig.h.processor().apvts.getParameter (wet->second));
        else
            EXPECT_EQ (parameter != nullptr, *row.id != 0);
        ASSERT_NE (binding.knob, nullptr);
        EXPECT_EQ (binding.knob->gestureLane, lane == 5 ? 8 : lane);
        EXPECT_TRUE (binding.knob->onResetGesture != nullptr);
    }
}

// The delay page's PLAY switch turns only the delay lanes' playback off and on; the mood lanes play on
// while the knob display follows the one switch. A running take shows its progress over 10 s.
TEST (GestureRecorder, DelayPlaybackSwitchAndTakeProgress)
{
    RecorderRig rig;
    rig.setText ("0:2:0.5000,0.6000|17:2:0.2500,0.7500|");
    rig.recorder.loadGestureState();
    auto& processor = rig.h.processor();

    rig.recorder.setGesturePlayback (false);
    EXPECT_FALSE (processor.isGestureActive (delayTimeSlot));
    EXPECT_TRUE (processor.isGestureActive (moodClockSlot));
    EXPECT_FALSE (rig.recorder.isPlaying (0) || rig.recorder.isPlaying (1));
    rig.h.tick();
    EXPECT_EQ (rig.editor.moodKnobs[0].displayProportion, -1.0f);

    rig.recorder.setGesturePlayback (true);
    EXPECT_TRUE (processor.isGestureActive (delayTimeSlot));
    EXPECT_EQ (rig.curve (delayTimeSlot), (std::vector<float> { 0.5f, 0.6f }));
    EXPECT_TRUE (rig.recorder.isPlaying (0) && rig.recorder.isPlaying (1));
    EXPECT_FALSE (rig.recorder.isPlaying (2));

    EXPECT_EQ (rig.recorder.recordProgress(), 0.0f);
    rig.recorder.toggleDelayGestureRecording();
    EXPECT_TRUE (rig.recorder.isRecording (0));
    EXPECT_FALSE (rig.editor.recorder.overdub); // the page's GESTURE starts afresh
    rig.h.tick (15, 250.0);
    EXPECT_FLOAT_EQ (rig.recorder.recordProgress(), 0.375f);
    rig.recorder.toggleDelayGestureRecording();
    EXPECT_FALSE (rig.recorder.isRecording (0));
}

// MOOD and CHOP each keep a wet mode. The bar and the amount caption show the one of the mode in view;
// the four wet lanes record the TIME and AMOUNT parameters of their own mode's wet mode.
TEST (GestureRecorder, WetModeBindsTheWetLanesBarAndCaption)
{
    RecorderRig rig;
    auto& e = rig.editor;
    const char* moodTime[] { "moodTimeRev", "moodTimeDly", "moodTimePit" };
    const char* moodAmount[] { "moodAmtRev", "moodAmtDly", "moodAmtPit" };
    const char* chopTime[] { "chopTimeRev", "chopTimeDly", "chopTimePit" };
    const char* chopAmount[] { "chopAmtRev", "chopAmtDly", "chopAmtPit" };
    const char* names[] { "REVERB", "DELAY", "PITCH" };

    for (const bool chop : { false, true })
        for (int moodWet = 0; moodWet < 3; ++moodWet)
        {
            // The other mode's wet mode differs, so a bar or caption reading the wrong one shows.
            const int chopWet = (moodWet + 1) % 3;
            SCOPED_TRACE (juce::String (chop ? "CHOP" : "MOOD") + " mood wet " + juce::String (moodWet));
            rig.move (ParamID::moodMode, chop ? 1.0f : 0.0f);
            rig.move (ParamID::moodWetMode, (float) moodWet / 2.0f);
            rig.move (ParamID::chopWetMode, (float) chopWet / 2.0f);
            rig.h.tick();

            const int shown = chop ? chopWet : moodWet;
            EXPECT_EQ (e.wetModeBar.selectedIndex, shown);
            EXPECT_EQ (e.moodKnobLabels[5].getText(), names[shown]);
            EXPECT_EQ (rig.recorder.getLaneParameter (21), &rig.parameter (moodTime[moodWet]));
            EXPECT_EQ (rig.recorder.getLaneParameter (24), &rig.parameter (moodAmount[moodWet]));
            EXPECT_EQ (rig.recorder.getLaneParameter (55), &rig.parameter (chopTime[chopWet]));
            EXPECT_EQ (rig.recorder.getLaneParameter (56), &rig.parameter (chopAmount[chopWet]));
            // The slots stay where the processor rebinds them.
            using LaneSlot = std::pair<int, int>;
            for (const auto& [lane, slot] : { LaneSlot { 21, 50 }, LaneSlot { 24, 51 }, LaneSlot { 55, 92 },
                                              LaneSlot { 56, 93 } })
                EXPECT_EQ (e.gestureLaneBindings[(size_t) lane].slot, slot);
        }

    // The parameter cannot hold a mode outside the list; the name lookup still keeps to it.
    using IndexName = std::pair<int, const char*>;
    for (const auto& [index, name] : { IndexName { -1, "REVERB" }, IndexName { 3, "PITCH" }, IndexName { 99, "PITCH" } })
        EXPECT_STREQ (wetModeName (index), name) << index;
}

// A lane taking a new parameter starts from that parameter's value: a take after the switch records
// the new parameter without a jump, and playback is not cancelled by the old value's distance.
TEST (GestureRecorder, WetLaneRebindingStartsFromTheNewParameter)
{
    RecorderRig rig;
    auto& lane = rig.editor.gestureLanes[21];
    const float delayTime = rig.move ("moodTimeDly", 0.8f);
    rig.move ("moodTimeRev", 0.1f);
    rig.h.tick();
    EXPECT_EQ (rig.recorder.getLaneParameter (21), &rig.parameter ("moodTimeRev"));

    rig.move (ParamID::moodWetMode, 0.5f); // DELAY
    rig.h.tick();
    EXPECT_EQ (rig.recorder.getLaneParameter (21), &rig.parameter ("moodTimeDly"));
    EXPECT_EQ (lane.startValue, delayTime);
    EXPECT_EQ (lane.storedValue, delayTime);

    // Rebinding to the same parameter leaves the lane alone.
    lane.storedValue = 0.25f;
    rig.recorder.rebindLaneParameter (21, &rig.parameter ("moodTimeDly"));
    EXPECT_EQ (lane.storedValue, 0.25f);

    // A take of MOOD records the DELAY time; the reverb size, no longer bound, records nothing.
    rig.recorder.toggleMoodGestureRecording();
    std::vector<float> taken;
    for (int i = 0; i < 3; ++i)
    {
        taken.push_back (rig.move ("moodTimeDly", 0.6f - 0.1f * (float) i));
        rig.move ("moodTimeRev", 0.3f + 0.2f * (float) i);
        rig.h.tick();
    }
    rig.recorder.toggleMoodGestureRecording();
    EXPECT_EQ (rig.laneSamples (21), taken);
    EXPECT_EQ (rig.curve (50), taken);
    EXPECT_TRUE (rig.text().contains ("21:3:"));
}
