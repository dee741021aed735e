/*
 * Drives the editor's engine actions (solo, mute, lock, random, reset) and reads what they did
 * back from the processor's parameters. Each test builds its own EditorHarness; within a test the
 * steps build on the state the earlier ones left, so their order matters. Most actions go through
 * the editor's methods, button callbacks or hooks, while the range test calls the engine_actions
 * functions directly with a seeded generator. A HostGestureLog is created just before the action
 * it watches, so that its string holds that action's writes and no setup. Where the editor has to
 * notice a change from outside, h.tick() runs between the change and the check.
 */
#include "helpers/EditorHarness.h"
#include "helpers/HostGestureLog.h"
#include "helpers/ParameterValues.h"
#include "processor/ParameterIds.h"
#include "ui/editor/EditorControlTables.h"
#include "ui/editor/EngineActions.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
using editor_harness::EditorHarness;

// Holds 1 for a bypassed engine and 0 for one that is on, indexed as engineBypassIds is, the same
// index the solo, mute and lock calls take: 2 is texture and 3 harmonic.
std::array<int, 5> actionBypassStates (QuarnelleAudioProcessor& p)
{
    std::array<int, 5> states {};
    for (size_t e = 0; e < states.size(); ++e)
        states[e] = p.apvts.getParameter (EditorControlTables::engineBypassIds[e])->getValue() > 0.5f ? 1 : 0;
    return states;
}

// The normalised value, 0 to 1, the scale setValueNotifyingHost and getDefaultValue use too.
float actionValue (QuarnelleAudioProcessor& p, const char* id)
{
    return p.apvts.getParameter (id)->getValue();
}

// The value in the parameter's own units, which the range table below is written in.
float actionPlain (QuarnelleAudioProcessor& p, const char* id)
{
    return p.apvts.getRawParameterValue (id)->load();
}
} // namespace

TEST (EngineActions, SoloAndMuteFollowTheirTable)
{
    EditorHarness h;
    auto& e = h.editor();
    auto& p = h.processor();
    p.apvts.getParameter (ParamID::bypassHarmonic)->setValueNotifyingHost (0.0f);

    // One row is an action and the whole state expected after it, solo -1 meaning none. Rows run
    // on one editor without a reset: the second solo of engine 1 ends the solo only because the
    // row before began it.
    struct Step { char action; int engine; std::array<int, 5> bypass; int solo; };
    const Step steps[] {
        { 's', 0, { 0, 1, 1, 1, 1 }, 0 },
        { 's', 1, { 1, 0, 1, 1, 1 }, 1 },
        { 's', 1, { 0, 0, 0, 0, 0 }, -1 }, // ending a solo turns all five on
        { 's', 2, { 1, 1, 0, 1, 1 }, 2 },
        { 'm', 3, { 1, 1, 0, 0, 1 }, -1 }, // a mute ends the solo and touches nothing else
        { 'm', 3, { 1, 1, 0, 1, 1 }, -1 },
        { 's', 9, { 1, 1, 0, 1, 1 }, -1 }, // no such engine
    };
    for (const auto& s : steps)
    {
        if (s.action == 's')
            e.toggleSolo (s.engine);
        else
            e.toggleMute (s.engine);
        EXPECT_EQ (actionBypassStates (p), s.bypass) << s.action << s.engine;
        EXPECT_EQ (e.cards.soloEngine, s.solo) << s.action << s.engine;
        // The power buttons show the reverse of the bypass flags and must already agree here, with
        // no tick in between.
        for (size_t i = 0; i < 5; ++i)
            EXPECT_EQ (e.enginePowerButtons[i].isOn, s.bypass[i] == 0);
    }

    // The card's right click and Ctrl+click reach the same actions; the host turning another engine
    // on makes the next tick forget the solo.
    e.navigationHooks.soloEngine (4);
    EXPECT_EQ (e.cards.soloEngine, 4);
    p.apvts.getParameter (ParamID::bypassDelay)->setValueNotifyingHost (0.0f);
    h.tick();
    EXPECT_EQ (e.cards.soloEngine, -1);

    // Each bypass write is one host gesture of its own.
    HostGestureLog log (*p.apvts.getParameter (ParamID::bypassTexture));
    // Texture was bypassed by the solo of engine 4, so this mute toggles it back on. The log must
    // show one value change between one gesture's begin and end.
    e.navigationHooks.muteEngine (2);
    EXPECT_EQ (log.events, "(v)");
}

TEST (EngineActions, ALockedDelayHoldsItsKnobsWithinOneTick)
{
    EditorHarness h;
    auto& e = h.editor();
    auto& p = h.processor();
    auto& time = *p.apvts.getParameter (ParamID::delayTime);
    time.setValueNotifyingHost (0.3f);

    // The lock is set while the time stands at 0.3, and that is the value the tick has to bring
    // back.
    e.engineLockButtons[0].onToggle (true);
    EXPECT_TRUE (e.engineLocked[0]);
    p.applyDelayFactoryPreset (7);
    // Without this the test could pass on a preset that never moved the time at all.
    ASSERT_GT (std::abs (time.getValue() - 0.3f), 0.01f);
    HostGestureLog log (time);
    h.tick();
    EXPECT_NEAR (time.getValue(), 0.3f, 0.001f);
    EXPECT_EQ (log.events, "(v)");

    // Unlocked, the next load stands.
    e.engineLockButtons[0].onToggle (false);
    // The same preset again, now with nothing to hold the knobs; the value is read before the tick
    // so that any pull back would show.
    p.applyDelayFactoryPreset (7);
    const auto loaded = time.getValue();
    h.tick();
    EXPECT_FLOAT_EQ (time.getValue(), loaded);
}

TEST (EngineActions, RandomLeavesLockedEnginesAndWritesEachParameterOnce)
{
    EditorHarness h;
    auto& e = h.editor();
    auto& p = h.processor();
    // Locks 0 and 4 cover the delay and the mood page, whose parameters, the chop size among them,
    // are compared one by one below.
    e.engineLocked[0] = e.engineLocked[4] = true;
    const auto before = allParameterValues (p);

    e.randomizeAll();

    const auto after = allParameterValues (p);
    for (const auto* id : { ParamID::delayTime, ParamID::feedback, ParamID::mix, ParamID::saturation, ParamID::ducking,
                            ParamID::delayMode, ParamID::noteDivision, ParamID::pingPong, ParamID::moodClock,
                            ParamID::moodLength, ParamID::moodTone, ParamID::moodWetMode, ParamID::chopSize })
        EXPECT_EQ (before.at (id), after.at (id)) << id;
    int changed = 0;
    for (const auto* id : { ParamID::diffShape, ParamID::diffSize, ParamID::diffDecay, ParamID::diffMix,
                            ParamID::texSwell, ParamID::texWarp, ParamID::texDarkness, ParamID::texCharacter })
        changed += before.at (id) != after.at (id) ? 1 : 0;
    // Seven of the eight is enough, since a random draw may land on the value a parameter already
    // had.
    EXPECT_GE (changed, 7);

    // Unlocked: the delay's two choices are each one host change, in one gesture.
    e.engineLocked = {};
    HostGestureLog mode (*p.apvts.getParameter (ParamID::delayMode));
    HostGestureLog division (*p.apvts.getParameter (ParamID::noteDivision));
    HostGestureLog pingPong (*p.apvts.getParameter (ParamID::pingPong));
    e.randomizeAll();
    EXPECT_EQ (mode.events, "(v)");
    EXPECT_EQ (division.events, "(v)");
    EXPECT_EQ (pingPong.events, "(v)");
}

TEST (EngineActions, RandomStaysInItsRangesAndDrawsTheDelayModeByWeight)
{
    EditorHarness h;
    auto& p = h.processor();
    struct Range { const char* id; float low, high; };
    const Range ranges[] { { ParamID::delayTime, 1, 350 }, { ParamID::feedback, 12, 68 }, { ParamID::mix, 30, 84 },
                           { ParamID::saturation, 0, 64 }, { ParamID::ducking, 0, 76 }, { ParamID::diffShape, 0, 78 },
                           { ParamID::diffSize, 0, 92 },   { ParamID::diffMix, 12, 80 }, { ParamID::diffPreDelay, 0, 32 } };
    // A fixed seed makes each run draw the same numbers. The weighted draws below go on from where
    // these 40 rounds leave the generator, so another count of rounds changes them as well.
    juce::Random random (77);
    for (int run = 0; run < 40; ++run)
    {
        engine_actions::randomizeDelay (p, random);
        engine_actions::randomizeDiffusion (p, random);
        for (const auto& r : ranges)
        {
            // The slack of 0.01 takes up rounding on the way from the normalised value to plain
            // units.
            EXPECT_GE (actionPlain (p, r.id), r.low - 0.01f) << r.id;
            EXPECT_LE (actionPlain (p, r.id), r.high + 0.01f) << r.id;
        }
    }

    // The weighted draw: its shares follow the weights; a zero weight is never drawn.
    std::array<int, 4> counts {};
    // The weights add up to 142 and 28400 is 200 times that, so the expected counts are 10200,
    // 7200, 7200 and 3800. The tolerance of 0.012 allows each about 340 draws either way.
    for (int i = 0; i < 28400; ++i)
        ++counts[(size_t) engine_actions::weightedDraw (random, { 51, 36, 36, 19 })];
    const double shares[] { 51.0 / 142, 36.0 / 142, 36.0 / 142, 19.0 / 142 };
    for (size_t i = 0; i < counts.size(); ++i)
        EXPECT_NEAR (counts[i] / 28400.0, shares[i], 0.012) << i;
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ (engine_actions::weightedDraw (random, { 0, 5, 0 }), 1);
    // With no weight at all the draw falls back to index 0, which is still a valid index.
    EXPECT_EQ (engine_actions::weightedDraw (random, { 0, 0 }), 0);
}

TEST (EngineActions, ResetKeepsTheHarmonicSwitchClearsTheMoodLanesAndRestoresTheOrder)
{
    EditorHarness h;
    auto& e = h.editor();
    auto& p = h.processor();
    std::vector<int> cleared;
    // Replaces the editor's hook, so the list records which lanes were asked to be cleared, and in
    // what order.
    e.gestureHooks.clearLanes = [&cleared] (int type) { cleared.push_back (type); };

    p.apvts.getParameter (ParamID::bypassHarmonic)->setValueNotifyingHost (0.0f);
    p.apvts.getParameter (ParamID::bypassDelay)->setValueNotifyingHost (1.0f);
    p.apvts.getParameter (ParamID::moodMode)->setValueNotifyingHost (1.0f);
    p.apvts.getParameter (ParamID::feedback)->setValueNotifyingHost (0.9f);
    // Everything RESET should restore is first moved away from its expected result; this order
    // differs from the one checked below.
    p.engineOrder.store ({ 0, 1, 2, 3, 4 });
    p.feedbackEq[2].gainDb = 6.0f;
    const int version = p.feedbackEqVersion.load();

    HostGestureLog log (*p.apvts.getParameter (ParamID::feedback));
    e.resetButton.onClick();

    EXPECT_EQ (actionBypassStates (p), (std::array<int, 5> { 0, 0, 0, 0, 0 }));
    EXPECT_FLOAT_EQ (actionValue (p, ParamID::feedback), p.apvts.getParameter (ParamID::feedback)->getDefaultValue());
    EXPECT_EQ (log.events, "(v)");
    // The mood mode is back to MOOD, so MOOD's lanes go, and only those.
    EXPECT_EQ (cleared, std::vector<int> { 1 });
    EXPECT_EQ (p.engineOrder.load(), (AtomicOrder<5>::Order { 3, 2, 4, 0, 1 }));
    EXPECT_FLOAT_EQ (p.feedbackEq[2].gainDb, 0.0f);
    // A changed band has to come with a higher version; the test asks only that it grew, not by
    // how much.
    EXPECT_GT (p.feedbackEqVersion.load(), version);

    // With the harmonic engine at its default (off), RESET leaves it off.
    p.apvts.getParameter (ParamID::bypassHarmonic)->setValueNotifyingHost (1.0f);
    // Harmonic stayed on in the first reset and stays off in this one, so together they show that
    // the switch is left alone both ways.
    e.resetAll();
    EXPECT_EQ (actionBypassStates (p)[3], 1);
}

TEST (EngineActions, TextureAndMoodActionsKeepToTheirLists)
{
    EditorHarness h;
    auto& e = h.editor();
    auto& p = h.processor();
    std::vector<int> cleared;
    e.gestureHooks.clearLanes = [&cleared] (int type) { cleared.push_back (type); };

    auto& texMix = *p.apvts.getParameter (ParamID::texMix);
    texMix.setValueNotifyingHost (0.123f);
    // Five rounds, since a single random draw could miss a mix that is only sometimes touched.
    for (int i = 0; i < 5; ++i)
        e.textureTerminal.onRandomize();
    EXPECT_FLOAT_EQ (texMix.getValue(), 0.123f);
    e.textureTerminal.onReset();
    EXPECT_FLOAT_EQ (texMix.getValue(), texMix.getDefaultValue());
    EXPECT_FLOAT_EQ (actionValue (p, ParamID::texFlangRes), p.apvts.getParameter (ParamID::texFlangRes)->getDefaultValue());

    // CHOP in view: RANDOM and RESET touch the chop list and its lanes, never the mood list.
    p.apvts.getParameter (ParamID::moodMode)->setValueNotifyingHost (1.0f);
    const auto moodClock = actionValue (p, ParamID::moodClock);
    const auto chopSize = actionValue (p, ParamID::chopSize);
    e.moodActionButtons.onRandom();
    EXPECT_EQ (actionValue (p, ParamID::moodClock), moodClock);
    EXPECT_NE (actionValue (p, ParamID::chopSize), chopSize);
    p.apvts.getParameter (ParamID::chopMix)->setValueNotifyingHost (0.9f);
    e.moodActionButtons.onReset();
    EXPECT_FLOAT_EQ (actionValue (p, ParamID::chopMix), p.apvts.getParameter (ParamID::chopMix)->getDefaultValue());
    // One entry for the whole test: the texture actions and the mood page's RANDOM cleared no
    // lanes, and RESET cleared only type 2, the lanes of the chop list.
    EXPECT_EQ (cleared, std::vector<int> { 2 });
}
