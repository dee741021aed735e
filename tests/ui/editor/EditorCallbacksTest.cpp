/*
 * Drives the editor's controls by calling their callbacks directly or by sending synthetic mouse
 * events, then checks what reaches the processor: parameters, host gestures, atomics such as
 * chopUserSeed and harmMaskKey, and the recorder hooks. Apart from the first test, which checks a
 * plain text formatter, each test builds its own EditorHarness, so no state passes between tests.
 * Within a test the steps build on each other, and several checks rely on what an earlier callback
 * left behind.
 */
#include "helpers/EditorHarness.h"
#include "helpers/HostGestureLog.h"
#include "helpers/ParameterValues.h"
#include "helpers/SyntheticMouse.h"
#include "processor/ParameterIds.h"
#include "ui/editor/TextureValueTexts.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
using editor_harness::EditorHarness;
} // namespace

TEST (EditorCallbacks, TextureValueTexts)
{
    struct Case { int knob; double value; const char* text; };
    // The texts fix where values are cut and where they are rounded. Knob 0 at 48.7 reads 999 ms,
    // not 1.00 s, and 99.99 on knob 7 reads 99%, so both are cut. Knob 4 at 12.5 is -1.5 and reads
    // -2, so it is rounded. Knob 9 drops its sign when the rounded figure is zero: 50.1 gives 0.0
    // dB, while 51 gives +0.5 dB. Indices outside 0 to 9 give an empty text.
    const Case cases[] {
        { 0, 0, "50 ms" },     { 0, 100, "2.00 s" },   { 0, 48.7, "999 ms" },  { 1, 37.9, "37%" },
        { 2, 0, "8.00 kHz" },  { 2, 100, "800 Hz" },   { 3, 100, "100%" },     { 4, 0, "-0 ST" },
        { 4, 100, "-12 ST" },  { 4, 12.5, "-2 ST" },   { 5, 0.25, "0%" },      { 6, 0, "100 ms" },
        { 6, 100, "550 ms" },  { 7, 99.99, "99%" },    { 8, 50, "50%" },       { 9, 0, "-24.0 dB" },
        { 9, 100, "+24.0 dB" }, { 9, 50, "0.0 dB" },   { 9, 50.1, "0.0 dB" },  { 9, 51, "+0.5 dB" },
        { 10, 50, "" },        { -1, 50, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (texture_value_text::format (c.knob, c.value), c.text) << c.knob << " at " << c.value;
}

TEST (EditorCallbacks, DiscreteWritesAreOneHostGestureEach)
{
    EditorHarness h;
    auto& e = h.editor();
    auto& p = h.processor();

    struct Case { const char* id; std::function<void()> act; };
    const Case cases[] {
        { ParamID::delayMode, [&e] { e.delayModeSelector.onChange (2); } },
        { ParamID::noteDivision, [&e] { e.noteDivisionSelector.onChange (7); } },
        { ParamID::syncMode, [&e] { e.syncToggle.onToggle (true); } },
        { ParamID::pingPong, [&e] { e.pingPongToggle.onToggle (true); } },
        { ParamID::harmTexture, [&e] { e.harmTextureSelector.onChange (3); } },
        { ParamID::chopGrid, [&e] { e.chopGridBar.onChange (2); } },
        { ParamID::moodWetMode, [&e] { e.wetModeBar.onChange (1); } },
        { ParamID::bypass, [&e] { e.globalPowerButton.onToggle (false); } },
        { ParamID::bypassMood, [&e] { e.enginePowerButtons[4].onToggle (false); } },
        { ParamID::texWarp, [&e] { e.texturePedals[1].onRightClick(); } },
    };
    for (const auto& c : cases)
    {
        // The log is made anew inside the loop and before the action, so it hears this one
        // callback on this one parameter. The expected "(v)" is one opened gesture, one value and
        // one close.
        HostGestureLog log (*p.apvts.getParameter (c.id));
        c.act();
        EXPECT_EQ (log.events, "(v)") << c.id;
    }
    // These checks depend on the loop above: its noteDivision case left index 7, and its syncMode
    // case left sync on, which activates the division selector and disables delayKnobs[0].
    EXPECT_EQ ((int) p.apvts.getRawParameterValue (ParamID::noteDivision)->load(), 7);
    EXPECT_TRUE (e.noteDivisionSelector.active);
    EXPECT_FALSE (e.delayKnobs[0].isEnabled());

    // A right click on a power button solos and leaves the button's own state to the solo.
    e.enginePowerButtons[2].onRightClick (testing_mouse::event (e.enginePowerButtons[2], { 4, 4 }));
    EXPECT_EQ (e.cards.soloEngine, 2);
}

// The three-part bar works as a stepper: index 0 lowers the seed by one, index 2 raises it by one,
// and index 1 is the resting place that changes nothing. Starting at -1 and 0 shows that the seed
// may go below zero without being clamped.
TEST (EditorCallbacks, ChopStepperMovesTheSeedAndRestsInTheMiddle)
{
    EditorHarness h;
    auto& e = h.editor();
    auto& p = h.processor();
    for (int seed : { -1, 0, 1 })
    {
        p.chopUserSeed = seed;
        // Calling onChange directly does not move the selection, so it is set by hand first, as a
        // click would leave it. Otherwise the later check for index 1 could pass without the
        // callback having recentred the bar.
        e.chopPatternBar.setSelectedIndex (0);
        e.chopPatternBar.onChange (0);
        EXPECT_EQ (p.chopUserSeed.load(), seed - 1);
        EXPECT_EQ (e.chopPatternBar.selectedIndex, 1);
        e.chopPatternBar.onChange (1);
        EXPECT_EQ (p.chopUserSeed.load(), seed - 1);
        e.chopPatternBar.setSelectedIndex (2);
        e.chopPatternBar.onChange (2);
        // Two steps up from seed - 1 end at seed + 1; a start of 0 runs 0, -1, 0, 1.
        e.chopPatternBar.onChange (2);
        EXPECT_EQ (p.chopUserSeed.load(), seed + 1);
        EXPECT_EQ (e.chopPatternBar.selectedIndex, 1);

        // The bar's number follows the step at once, not when the host next saves.
        h.tick();
        // The shown number runs from 1 to 16. In C++ the remainder keeps the sign, so 16 is added
        // before the second remainder: a seed of -1 would give 15 and show 16. The seeds reached
        // here are 0, 1 and 2, shown as 1, 2 and 3.
        EXPECT_EQ (e.probes.seedBarNumber, (((seed + 1) % 16) + 16) % 16 + 1);
    }
}

TEST (EditorCallbacks, KeyAndScaleAlwaysRecomputeAndNoOpControlsChangeNothing)
{
    EditorHarness h;
    auto& e = h.editor();
    auto& p = h.processor();

    e.keySelector.onChange (4);
    e.scaleSelector.onChange (1);
    EXPECT_EQ (p.harmMaskKey.load(), 4);
    EXPECT_EQ (p.harmMaskScale.load(), 1);
    // The same key and scale again still recompute.
    p.harmMaskKey = -1;
    // Neither pick equals -1, so reading 4 and 1 back proves that both values were written again
    // even though the selection did not change.
    p.harmMaskScale = -1;
    e.keySelector.onChange (4);
    EXPECT_EQ (p.harmMaskKey.load(), 4);
    EXPECT_EQ (p.harmMaskScale.load(), 1);
    p.harmMaskKey = -1;
    e.scaleSelector.onChange (1);
    EXPECT_EQ (p.harmMaskKey.load(), 4);
    EXPECT_EQ (p.harmMaskScale.load(), 1);

    // The seed is compared separately because it is read from its own atomic on the processor, not
    // through the parameter values.
    const auto before = allParameterValues (p);
    const int seed = p.chopUserSeed.load();
    e.harmModeSelector.onChange (1);
    e.harmDivisionSelector.onChange (3);
    e.harmSyncToggle.onToggle (false);
    e.loopModeBar.onChange (1);
    e.recToggle.onToggle (true);
    e.dubToggle.onToggle (true);
    e.clockModeToggle.onToggle (true);
    EXPECT_EQ (allParameterValues (p), before);
    EXPECT_EQ (p.chopUserSeed.load(), seed);
}

// The key or scale in use picked again after the toggles were edited: its plain scale is shown, saved
// and rung.
TEST (EditorCallbacks, TheSameKeyPickedAgainRingsItsPlainScale)
{
    EditorHarness h;
    auto& e = h.editor();
    auto& p = h.processor();
    // Held by reference, so each later read of voiceCount sees the bank as the last block of noise
    // left it.
    const auto& bank = p.engines.resonators;
    h.playNoise (0.02);
    const int plainVoices = bank.voiceCount;
    const auto inUse = [&p] (const char* id) { return (int) p.apvts.getRawParameterValue (id)->load(); };

    e.harmScaleNoteBar.setBounds (0, 0, 120, 20);
    const std::pair<HoloModeSelector*, int> picks[] { { &e.keySelector, inUse (ParamID::harmKey) },
                                                      { &e.scaleSelector, inUse (ParamID::harmScale) } };
    for (const auto& [selector, index] : picks)
    {
        e.harmScaleNoteBar.mouseDown (testing_mouse::event (e.harmScaleNoteBar, { 5.0f, 5.0f }, testing_mouse::left));
        h.playNoise (0.02);
        // Without this guard the final comparison would pass even if the click had edited no note.
        // The first pass must also restore the plain scale, since the second starts from that
        // state.
        ASSERT_NE (bank.voiceCount, plainVoices);
        selector->onChange (index);
        h.playNoise (0.02);
        EXPECT_EQ (bank.voiceCount, plainVoices) << index;
    }
}

TEST (EditorCallbacks, MoodGestureButtonAsksTheRecorderForTheModeInView)
{
    EditorHarness h;
    auto& e = h.editor();
    std::vector<std::string> calls;
    // The hooks are replaced by recorders of text, so nothing really starts. That is why the
    // recording flag is set by hand below before the press that should stop.
    e.gestureHooks.startRecording = [&calls] (int type) { calls.push_back ("overdub " + std::to_string (type)); };
    e.gestureHooks.startFreshRecording = [&calls] (int type) { calls.push_back ("fresh " + std::to_string (type)); };
    e.gestureHooks.stopRecording = [&calls] { calls.push_back ("stop"); };
    e.gestureHooks.clearLane = [&calls] (int lane) { calls.push_back ("lane " + std::to_string (lane)); };

    // With no gesture held, a press in the starting mode asks for a fresh recording of type 1.
    // Moving moodMode to its top value switches later requests to type 2.
    e.moodActionButtons.onGesture();
    h.processor().apvts.getParameter (ParamID::moodMode)->setValueNotifyingHost (1.0f);
    // A CHOP lane holds a gesture: an overdub.
    for (size_t lane = 0; lane < e.gestureLanes.size(); ++lane)
        if (e.gestureLaneBindings[lane].engineType == 2)
        {
            e.gestureLanes[lane].hasGesture = true;
            break;
        }
    EXPECT_TRUE (e.moodActionButtons.hasGesture());
    e.moodActionButtons.onGesture();
    e.recorder.recording = true;
    e.moodActionButtons.onGesture();
    EXPECT_EQ (calls, (std::vector<std::string> { "fresh 1", "overdub 2", "stop" }));

    // Double-clicking a lane's knob drops that lane's gesture.
    calls.clear();
    e.delayKnobs[1].onResetGesture (e.delayKnobs[1].gestureLane);
    EXPECT_EQ (calls, std::vector<std::string> { "lane " + std::to_string (e.delayKnobs[1].gestureLane) });
}
