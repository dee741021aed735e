/*
 * Drives a gesture recorder as a page would: parameters are moved through the processor, ticks
 * sample them into lanes, and stopping hands the moved lanes to the processor and its saved text.
 * The rig ties processor, lanes and recorder together, and the tests read the same lane array the
 * recorder writes. A take runs start, ticks, stop, while loading, cancelling and clearing also
 * work outside one. The last test does this while a second thread saves the processor's state.
 */
#include "processor/QuarnelleAudioProcessor.h"
#include "processor/ParameterIds.h"
#include "ui/library/GestureTextProperty.h"
#include "ui/library/PanelGestureRecorder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
// A page's share of the recorder: its lanes and the recorder over them, on a real processor.
template <size_t numLanes>
struct RecorderRig
{
    // The recorder holds pointers to the processor and the lanes, so it is declared last and
    // destroyed first. For the same reason a rig should not be copied or moved: the new recorder
    // would still point into the old rig.
    QuarnelleAudioProcessor processor;
    std::array<PanelGestureLane, numLanes> lanes {};
    PanelGestureRecorder recorder;

    explicit RecorderRig (const PanelGestures::Member& member) : recorder (member, lanes.data(), (int) numLanes)
    {
        recorder.processor = &processor;
    }

    // The value is normalized, 0 to 1. The id must be one the processor knows, as getParameter
    // returns null for others.
    void set (const char* id, float v) { processor.apvts.getParameter (id)->setValueNotifyingHost (v); }
    int slotOf (const char* id) { return processor.getSlotIndex (id); }
};
using TextureRig = RecorderRig<16>;
} // namespace

TEST (PanelGestureRecorder, ATakeBackFillsMovedLanesAndHandsThemToTheProcessor)
{
    TextureRig rig (PanelGestures::texture);
    rig.set (ParamID::texSwell, 0.2f);
    rig.set (ParamID::texWarp, 0.5f);
    rig.recorder.startGestureRecording();

    for (int tick = 0; tick < 10; ++tick)
    {
        // Moved before the fifth tick, so samples 0 to 3 hold 0.2 and sample 4 is the first at
        // 0.6.
        if (tick == 4)
            rig.set (ParamID::texSwell, 0.6f);
        if (tick == 6)
            rig.set (ParamID::texWarp, 0.504f); // within 0.005: never records
        rig.recorder.tickGestureRecording();
    }
    // Progress is the share of the 300 samples a take can hold, so ten ticks give 10 / 300.
    EXPECT_NEAR (rig.recorder.progress, 10.0f / 300.0f, 1.0e-6f);
    rig.recorder.stopGestureRecording();

    const auto& swell = rig.lanes[0];
    ASSERT_TRUE (swell.hasGesture);
    // The count covers the whole take, not just the ticks after the move: a lane that moves late
    // still has its earlier samples.
    EXPECT_EQ (swell.count, 10);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR (swell.samples[i], 0.2f, 1.0e-6f) << i;
    EXPECT_NEAR (swell.samples[4], 0.6f, 1.0e-6f);
    EXPECT_FALSE (rig.lanes[1].hasGesture);
    EXPECT_TRUE (rig.recorder.playing && rig.recorder.hasGestures);

    EXPECT_TRUE (rig.processor.isGestureActive (rig.slotOf (ParamID::texSwell)));
    EXPECT_FALSE (rig.processor.hasGesture (rig.slotOf (ParamID::texWarp)));
    // A lane is written as its index, its sample count and its samples with four decimals, here
    // lane 0 with ten samples.
    EXPECT_TRUE (GestureText::load (rig.processor, GestureText::textureLanes).startsWith ("0:10:0.2000,0.2000"));
}

TEST (PanelGestureRecorder, ATakeStopsItselfAfter300Samples)
{
    TextureRig rig (PanelGestures::texture);
    rig.recorder.startGestureRecording();
    rig.set (ParamID::texMix, 0.9f);
    for (int tick = 0; tick < 300; ++tick)
        rig.recorder.tickGestureRecording();
    // The 300th tick fills the take but does not end it; the 301st ends it without adding a
    // sample, so the count stays at 300.
    EXPECT_TRUE (rig.recorder.recording);
    rig.recorder.tickGestureRecording();
    EXPECT_FALSE (rig.recorder.recording);
    EXPECT_EQ (rig.lanes[10].count, 300);
}

TEST (PanelGestureRecorder, MovingAPlayingLaneCancelsOnlyThatLane)
{
    TextureRig rig (PanelGestures::texture);
    rig.recorder.startGestureRecording();
    rig.set (ParamID::texSwell, 0.7f);
    rig.set (ParamID::texDarkness, 0.3f);
    rig.recorder.tickGestureRecording();
    rig.recorder.stopGestureRecording();
    ASSERT_TRUE (rig.lanes[0].hasGesture && rig.lanes[2].hasGesture);

    // Within 0.02 keeps it; beyond cancels that lane alone, keeping its samples.
    const std::pair<float, bool> moves[] = { { 0.715f, true }, { 0.75f, false } };
    for (const auto& [value, kept] : moves)
    {
        // The lane's only sample is 0.7: 0.715 is 0.015 away and keeps the gesture, 0.75 is 0.05
        // away and cancels it.
        rig.set (ParamID::texSwell, value);
        rig.recorder.cancelMovedGestures();
        EXPECT_EQ (rig.lanes[0].hasGesture, kept) << value;
    }
    EXPECT_EQ (rig.lanes[0].count, 1);
    EXPECT_FALSE (rig.processor.isSlotOverridden (rig.slotOf (ParamID::texSwell)));
    EXPECT_TRUE (rig.lanes[2].hasGesture);
    EXPECT_TRUE (rig.recorder.playing);

    // This was the last lane still playing, so cancelling it must also clear playing and
    // hasGestures.
    rig.set (ParamID::texDarkness, 0.9f);
    rig.recorder.cancelMovedGestures();
    EXPECT_FALSE (rig.recorder.playing || rig.recorder.hasGestures);

    // A second take hands over again a lane it did not move; a lane it did is re-recorded.
    rig.recorder.startGestureRecording();
    rig.set (ParamID::texMix, 0.1f);
    rig.recorder.tickGestureRecording();
    rig.recorder.stopGestureRecording();
    EXPECT_TRUE (rig.lanes[10].hasGesture);
}

// A lane cancelled by a hand, while playing or during a take, leaves the text at once: a state the
// host saves before the next take must not play it again.
TEST (PanelGestureRecorder, CancellingALaneRewritesTheText)
{
    for (const bool duringTake : { false, true })
    {
        SCOPED_TRACE (duringTake ? "during a take" : "while playing");
        TextureRig rig (PanelGestures::texture);
        rig.set (ParamID::texSwell, 0.2f);
        rig.set (ParamID::texDarkness, 0.2f);
        GestureText::save (rig.processor, GestureText::textureLanes, "0:2:0.5000,0.6000|2:1:0.2500|");
        rig.recorder.loadGestureState();
        if (duringTake)
            rig.recorder.startGestureRecording();

        // 0.8 is 0.6 from the value set before loading and 0.2 from the nearest loaded sample,
        // well past the tolerances for recording and for cancelling.
        rig.set (ParamID::texSwell, 0.8f);
        // During a take the tick itself must notice the move and cancel the old gesture; while
        // playing, cancelMovedGestures does it.
        if (duringTake)
            rig.recorder.tickGestureRecording();
        else
            rig.recorder.cancelMovedGestures();

        EXPECT_FALSE (rig.lanes[0].hasGesture);
        // Lane 0's entry goes as a whole and lane 2's is left as it was loaded.
        EXPECT_EQ (GestureText::load (rig.processor, GestureText::textureLanes), "2:1:0.2500|");
    }
}

TEST (PanelGestureRecorder, StateTextRoundTripsThroughEveryMember)
{
    TextureRig rig (PanelGestures::texture);
    // Only the first entry can be used: "nonsense" has no lane or count, lane 7 has no samples and
    // no parameter, and lane 40 is past the last one, 15.
    GestureText::save (rig.processor, GestureText::textureLanes, "3:3:0.2500,0.5000,0.7500|nonsense|7:0:|40:2:1,1|");
    rig.recorder.loadGestureState();
    EXPECT_TRUE (rig.recorder.restored && rig.recorder.playing);
    EXPECT_TRUE (rig.lanes[3].hasGesture);
    EXPECT_EQ (rig.lanes[3].count, 3);
    EXPECT_FALSE (rig.lanes[7].hasGesture);
    EXPECT_TRUE (rig.processor.isGestureActive (rig.slotOf (ParamID::texCharacter)));

    rig.recorder.saveGestureState();
    // Saving writes the lanes, not the loaded text, so the unusable entries are gone.
    EXPECT_EQ (GestureText::load (rig.processor, GestureText::textureLanes), "3:3:0.2500,0.5000,0.7500|");

    rig.recorder.clearGestures();
    EXPECT_EQ (GestureText::load (rig.processor, GestureText::textureLanes), "");
    EXPECT_FALSE (rig.processor.hasGesture (rig.slotOf (ParamID::texCharacter)));

    // Harmonic lane 13 does not exist.
    RecorderRig<13> harmonic (PanelGestures::harmonic);
    // The bad entry stands first, so lane 12 can only load if reading goes on after it.
    GestureText::save (harmonic.processor, GestureText::harmonicLanes, "13:2:0.5,0.5|12:1:0.5|");
    harmonic.recorder.loadGestureState();
    EXPECT_TRUE (harmonic.lanes[12].hasGesture);
    // Counts all lanes, to show that the samples for lane 13 did not land in another one.
    EXPECT_EQ (std::count_if (harmonic.lanes.begin(), harmonic.lanes.end(), [] (auto& l) { return l.hasGesture; }), 1);
}

TEST (PanelGestureRecorder, NothingHappensWithoutAProcessorAndLanesWithoutParametersNeverRecord)
{
    std::array<PanelGestureLane, 16> lanes {};
    PanelGestureRecorder recorder (PanelGestures::texture, lanes.data(), 16);
    // This recorder has been given no processor, so each call must return without needing one.
    recorder.startGestureRecording();
    recorder.tickGestureRecording();
    recorder.stopGestureRecording();
    recorder.loadGestureState();
    EXPECT_FALSE (recorder.restored);
    EXPECT_EQ (recorder.gestureLaneSlot (0), -1);

    TextureRig rig (PanelGestures::texture);
    EXPECT_EQ (rig.recorder.gestureLaneSlot (5), -1);
    EXPECT_EQ (rig.recorder.getGestureLaneParameter (5), nullptr);
    EXPECT_EQ (rig.recorder.gestureLaneSlot (0), rig.slotOf (ParamID::texSwell));
    // Lanes run from 0 to 15, so 16 is the first index past the end and gets -1 like a lane
    // without a parameter.
    EXPECT_EQ (rig.recorder.gestureLaneSlot (16), -1);
}

TEST (PanelGestureRecorder, SavesWhileTheHostSavesOnAnotherThread)
{
    TextureRig rig (PanelGestures::texture);
    rig.recorder.startGestureRecording();
    rig.set (ParamID::texSwell, 0.8f);
    for (int i = 0; i < 50; ++i)
        rig.recorder.tickGestureRecording();

    // Both are shared between the threads: done ends the host's loop, and saves shows how far it
    // has come.
    std::atomic<bool> done { false };
    std::atomic<int> saves { 0 };
    std::thread host ([&]
    {
        while (! done)
        {
            juce::MemoryBlock block;
            rig.processor.getStateInformation (block);
            ++saves;
        }
    });
    // Only the first round ends a running take; the rest stop and clear with nothing recording.
    // What matters is that getStateInformation on the other thread may fall between or during
    // these steps.
    for (int i = 0; i < 200; ++i)
    {
        rig.recorder.stopGestureRecording();
        rig.recorder.clearGestures();
    }
    rig.recorder.startGestureRecording();
    rig.set (ParamID::texSwell, 0.1f);
    rig.recorder.tickGestureRecording();
    rig.recorder.stopGestureRecording();
    // The rounds above may be over before the host thread has run at all, so this waits until at
    // least three saves have happened.
    while (saves < 3)
        std::this_thread::yield();
    // The thread uses locals of this test by reference, so it must be ended and joined before they
    // go out of scope.
    done = true;
    host.join();

    juce::MemoryBlock block;
    rig.processor.getStateInformation (block);
    QuarnelleAudioProcessor restored;
    restored.setStateInformation (block.getData(), (int) block.getSize());
    // One sample of 0.1 is all that comes back, so nothing of the 50-tick take at 0.8 outlived the
    // clearing.
    EXPECT_EQ (GestureText::load (restored, GestureText::textureLanes), "0:1:0.1000|");
}
