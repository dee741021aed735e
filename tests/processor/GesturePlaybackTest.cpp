/*
 * Checks the layer that lets recorded curves drive parameters. A curve of normalised points is
 * stored per slot, advanceGestures moves its playback position, and the slot then reads the mapped
 * point in place of the parameter, which itself stays untouched. Tests of the curves alone call
 * advanceGestures directly, while those that depend on slot binding run whole blocks. Storing,
 * stopping and clearing may happen on another thread while playback advances, which the last test
 * exercises.
 */
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>
#include <vector>

namespace
{
// Takes the value in the parameter's own units and converts it, since the host interface expects 0
// to 1.
void setParameter (QuarnelleAudioProcessor& p, const char* id, float plainValue)
{
    auto* parameter = p.apvts.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

// Gives the value a slot must show for a curve point: mapped through the parameter's range, then
// snapped to its step. Without the snap the exact comparisons in these tests would miss by up to a
// step.
float plainFrom0to1 (QuarnelleAudioProcessor& p, const char* id, float normalised)
{
    auto* parameter = p.apvts.getParameter (id);
    return parameter->getNormalisableRange().snapToLegalValue (parameter->convertFrom0to1 (normalised));
}

void runBlock (QuarnelleAudioProcessor& p, int numSamples)
{
    juce::AudioBuffer<float> buffer (2, numSamples);
    buffer.clear();
    juce::MidiBuffer midi;
    p.processBlock (buffer, midi);
}
} // namespace

TEST (GesturePlayback, SlotTableBindsTheFixedParameters)
{
    QuarnelleAudioProcessor p;
    const std::pair<int, const char*> fixed[] {
        { 0, ParamID::delayTime }, { 4, ParamID::ducking }, { 8, ParamID::driftRange }, { 11, ParamID::driftStep1 },
        { 17, ParamID::harmDensity }, { 29, ParamID::harmVowelMotionSpin }, { 30, ParamID::texSwell },
        { 38, ParamID::texBloomOpen }, { 42, ParamID::texFlangManual }, { 46, ParamID::moodClock },
        { 52, ParamID::moodTone }, { 54, ParamID::diffShape }, { 62, ParamID::diffHold }, { 70, ParamID::diffSurge },
        { 71, ParamID::chopSize }, { 81, ParamID::chopBlend }, { 83, ParamID::outputGain },
        { 84, ParamID::moodShape }, { 91, ParamID::chopWidth },
    };
    for (const auto& [slot, id] : fixed)
    {
        EXPECT_STREQ (getModulationSlotParameterId (slot), id) << slot;
        EXPECT_EQ (p.getSlotIndex (id), slot) << id;
        EXPECT_FLOAT_EQ (p.getSlotValue (slot), p.apvts.getRawParameterValue (id)->load()) << id;
    }

    // -1 and 94 lie outside the table. 50 and 92 are real slots, but their parameter depends on
    // the wet mode, so the fixed table has no ID for them.
    for (int slot : { -1, 5, 12, 35, 41, 50, 53, 60, 82, 92, 94 })
        EXPECT_STREQ (getModulationSlotParameterId (slot), "") << slot;

    // Slots without a parameter read 0 and are never overridden, even with a curve.
    const float curve[] { 0.7f };
    p.setGestureCurve (5, curve, 1);
    p.setRateAndBufferSizeDetails (48000.0, 480);
    p.prepareToPlay (48000.0, 480);
    runBlock (p, 480);
    EXPECT_FLOAT_EQ (p.getSlotValue (5), 0.0f);
    EXPECT_FALSE (p.isSlotOverridden (5));
    EXPECT_FLOAT_EQ (p.getGesturePlaybackValue (5), 0.0f);

    // A null ID, an unknown ID and a real parameter without a slot all give -1.
    EXPECT_EQ (p.getSlotIndex (nullptr), -1);
    EXPECT_EQ (p.getSlotIndex ("noSuchParameter"), -1);
    EXPECT_EQ (p.getSlotIndex (ParamID::moodWetMode), -1);
}

TEST (GesturePlayback, CurvesPlayAtThirtyPointsPerSecondAndLoop)
{
    QuarnelleAudioProcessor p;
    constexpr int slot = 1; // feedback

    // One point plays that constant value.
    const float single[] { 0.25f };
    p.setGestureCurve (slot, single, 1);
    // Five blocks move 5 x 0.3 = 1.5 points, past the end of a one-point curve, so this also
    // covers the wrap at the shortest length.
    for (int i = 0; i < 5; ++i)
        p.advanceGestures (480, 48000.0);
    EXPECT_TRUE (p.isSlotOverridden (slot));
    EXPECT_FLOAT_EQ (p.getSlotValue (slot), plainFrom0to1 (p, ParamID::feedback, 0.25f));
    EXPECT_FLOAT_EQ (p.getModulatedValue (ParamID::feedback), p.getSlotValue (slot));
    EXPECT_NEAR (p.getGesturePlaybackValue (slot), 0.25f, 1.0e-5f);

    // 600 points: 0.3 points per 480-sample block at 48 kHz, a full loop in 20 s (2000 blocks).
    std::vector<float> ramp (600);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = (float) i / 599.0f;
    // A new curve starts from its first point. Had the position carried on from the 0.5 left by
    // the single point, block 12 would stand at 4.1 and read ramp[4] instead of ramp[3].
    p.setGestureCurve (slot, ramp.data(), (int) ramp.size());

    p.advanceGestures (480, 48000.0);
    // The position moves before it is read and its fraction is dropped, so 3.6 below still means
    // point 3, with no blending towards point 4.
    EXPECT_FLOAT_EQ (p.getSlotValue (slot), plainFrom0to1 (p, ParamID::feedback, ramp[0])); // 0.3
    for (int block = 2; block <= 12; ++block)
        p.advanceGestures (480, 48000.0);
    EXPECT_FLOAT_EQ (p.getSlotValue (slot), plainFrom0to1 (p, ParamID::feedback, ramp[3])); // 3.6

    for (int block = 13; block <= 1999; ++block)
        p.advanceGestures (480, 48000.0);
    EXPECT_FLOAT_EQ (p.getSlotValue (slot), plainFrom0to1 (p, ParamID::feedback, ramp[599])); // 599.7
    // Block 2000 lands on 600.0, right on the seam, where rounding in the running sum could decide
    // between the last and the first point; block 2001 is clear of it.
    for (int block = 2000; block <= 2001; ++block)
        p.advanceGestures (480, 48000.0);
    EXPECT_FLOAT_EQ (p.getSlotValue (slot), plainFrom0to1 (p, ParamID::feedback, ramp[0])); // 600.3 wraps to 0.3

    // The parameter itself never moves.
    EXPECT_FLOAT_EQ (p.apvts.getRawParameterValue (ParamID::feedback)->load(),
                     p.apvts.getParameter (ParamID::feedback)->convertFrom0to1 (p.apvts.getParameter (ParamID::feedback)->getDefaultValue()));

    // Stopping hands the slot back to the parameter at once.
    p.setGestureActive (slot, false);
    EXPECT_FALSE (p.isSlotOverridden (slot));
    EXPECT_FLOAT_EQ (p.getSlotValue (slot), p.apvts.getRawParameterValue (ParamID::feedback)->load());
    // Stopping keeps the stored points, so the gesture can be started again without setting the
    // curve anew.
    EXPECT_TRUE (p.hasGesture (slot));
    p.setGestureActive (slot, true);
    EXPECT_TRUE (p.isGestureActiveForParameter (ParamID::feedback));

    // Nothing advances without a sample rate or samples.
    p.clearGesture (slot);
    // A stored curve is active but overrides nothing until playback has advanced once. Each of the
    // three calls below must leave it in that state; the zero and negative rates would otherwise
    // enter a division.
    p.setGestureCurve (slot, ramp.data(), 600);
    p.advanceGestures (0, 48000.0);
    p.advanceGestures (480, 0.0);
    p.advanceGestures (480, -1.0);
    EXPECT_FALSE (p.isSlotOverridden (slot));
}

TEST (GesturePlayback, CurvesAreClampedOnTheWayIn)
{
    QuarnelleAudioProcessor p;
    constexpr int slot = 2;

    std::vector<float> many (700, 0.5f);
    many[0] = -0.5f;
    many[1] = 1.5f;
    // NaN fails every ordering comparison, so a clamp built from them can let it through. It has
    // to be stored as 0.
    many[2] = std::numeric_limits<float>::quiet_NaN();
    p.setGestureCurve (slot, many.data(), 700);

    // The -1 filling shows how far the copy wrote: 700 points are offered and 600 kept, so index
    // 600 must still hold -1.
    std::vector<float> copy (700, -1.0f);
    ASSERT_EQ (p.copyGestureCurve (slot, copy.data(), 700), 600);
    EXPECT_FLOAT_EQ (copy[0], 0.0f);
    EXPECT_FLOAT_EQ (copy[1], 1.0f);
    EXPECT_FLOAT_EQ (copy[2], 0.0f);
    EXPECT_FLOAT_EQ (copy[600], -1.0f);
    // The copy is limited by the room the caller states as well as by the stored length.
    EXPECT_EQ (p.copyGestureCurve (slot, copy.data(), 10), 10);
    EXPECT_TRUE (p.isGestureActive (slot));

    // Playback is started first so that the empty curve below has an override to end. Zero points
    // act as a clear and take effect without another advance.
    p.advanceGestures (480, 48000.0);
    ASSERT_TRUE (p.isSlotOverridden (slot));
    p.setGestureCurve (slot, many.data(), 0);
    EXPECT_FALSE (p.isGestureActive (slot));
    EXPECT_FALSE (p.isSlotOverridden (slot));
    EXPECT_FALSE (p.hasGesture (slot));

    p.setGestureActive (slot, true); // empty: stays off
    EXPECT_FALSE (p.isGestureActive (slot));

    // Bad slots and null pointers are refused.
    for (int bad : { -1, 94, 1000 })
    {
        p.setGestureCurve (bad, many.data(), 10);
        p.setGestureActive (bad, true);
        p.clearGesture (bad);
        EXPECT_FALSE (p.isGestureActive (bad));
        EXPECT_FALSE (p.hasGesture (bad));
        EXPECT_EQ (p.copyGestureCurve (bad, copy.data(), 10), 0);
        EXPECT_FLOAT_EQ (p.getGesturePlaybackValue (bad), 0.0f);
    }
    // The slot is empty by now, so a refused null pointer must leave it without a gesture.
    p.setGestureCurve (slot, nullptr, 10);
    EXPECT_FALSE (p.hasGesture (slot));
    EXPECT_EQ (p.copyGestureCurve (slot, nullptr, 10), 0);
}

TEST (GesturePlayback, WetModeSlotsFollowTheWetModeAtTheNextBlock)
{
    QuarnelleAudioProcessor p;
    p.setRateAndBufferSizeDetails (48000.0, 480);
    p.prepareToPlay (48000.0, 480);
    setParameter (p, ParamID::moodWetMode, 0.0f);
    // The binding of the wet-mode slots is settled inside a block, so one has to run before the
    // indices are read.
    runBlock (p, 480);
    EXPECT_EQ (p.getSlotIndex (ParamID::moodTimeRev), 50);
    EXPECT_EQ (p.getSlotIndex (ParamID::moodAmtRev), 51);
    EXPECT_EQ (p.getSlotIndex (ParamID::chopTimeRev), 92);
    EXPECT_EQ (p.getSlotIndex (ParamID::chopAmtRev), 93);

    const float curve[] { 1.0f };
    p.setGestureCurve (50, curve, 1);
    runBlock (p, 480);
    EXPECT_FLOAT_EQ (p.getModulatedValue (ParamID::moodTimeRev), plainFrom0to1 (p, ParamID::moodTimeRev, 1.0f));

    setParameter (p, ParamID::moodWetMode, 2.0f);
    EXPECT_EQ (p.getSlotIndex (ParamID::moodTimeRev), 50); // not before the next block
    runBlock (p, 480);
    // Slots 50 and 51 are shared by the time and amount of whichever wet mode is on. Once they
    // belong to the pitch mode, the reverb parameters have no slot.
    EXPECT_EQ (p.getSlotIndex (ParamID::moodTimeRev), -1);
    EXPECT_EQ (p.getSlotIndex (ParamID::moodTimePit), 50);
    EXPECT_EQ (p.getSlotIndex (ParamID::moodAmtPit), 51);
    EXPECT_EQ (p.getSlotIndex (ParamID::chopTimeRev), 92); // chop follows its own mode

    // The playing curve carries on, now on the pitch time; the reverb time reads its parameter.
    EXPECT_TRUE (p.isGestureActive (50));
    // Curve points are stored as 0 to 1, so the same point 1.0 now maps to the top of the pitch
    // time's range.
    EXPECT_FLOAT_EQ (p.getSlotValue (50), plainFrom0to1 (p, ParamID::moodTimePit, 1.0f));
    EXPECT_FLOAT_EQ (p.getModulatedValue (ParamID::moodTimeRev), p.apvts.getRawParameterValue (ParamID::moodTimeRev)->load());

    // A parameter without a slot reads its raw value; an unknown ID reads 0.
    EXPECT_FLOAT_EQ (p.getModulatedValue (ParamID::moodWetMode), 2.0f);
    EXPECT_FLOAT_EQ (p.getModulatedValue ("noSuchParameter"), 0.0f);
    EXPECT_FLOAT_EQ (p.getModulatedValue (nullptr), 0.0f);
}

TEST (GesturePlayback, PlayedValuesLieOnTheParameterGrid)
{
    QuarnelleAudioProcessor p;
    const int slot = p.getSlotIndex (ParamID::delayTime); // 1..2000 ms in steps of 0.1
    const float curve[] { 0.123456f };
    p.setGestureCurve (slot, curve, 1);
    p.advanceGestures (64, 44100.0);

    // Counts the 0.1 ms steps above the 1 ms minimum, which must be whole. The tolerance covers
    // float rounding in the division.
    const auto steps = (p.getSlotValue (slot) - 1.0f) / 0.1f;
    EXPECT_NEAR (steps, std::round (steps), 1.0e-2f);
    // The raw reading bypasses the curve and still gives the parameter's own value.
    EXPECT_FLOAT_EQ (p.getDelayTimeRawValue(), p.apvts.getRawParameterValue (ParamID::delayTime)->load());
}

TEST (GesturePlayback, RewritingACurveWhileItPlaysIsSafe)
{
    QuarnelleAudioProcessor p;
    constexpr int slot = 2; // mix
    auto* parameter = p.apvts.getParameter (ParamID::mix);
    const auto& range = parameter->getNormalisableRange();

    std::atomic<bool> done { false };
    // This thread plays the editor's part while the main thread below stands in for the audio
    // callback on the same slot.
    std::thread editor ([&] {
        std::vector<float> curve (600);
        for (int round = 0; round < 3000; ++round)
        {
            // 37 and 601 share no factor, so 601 rounds go through every length from 0 to 600
            // once. Length 0 removes the curve in the middle of playback.
            const int count = (round * 37) % 601;
            // All points lie between 0 and 1, so a curve seen half old and half new still maps
            // into the range. Only a broken point or position could produce a value outside it.
            for (int i = 0; i < count; ++i)
                curve[(size_t) i] = (float) ((i + round) % 11) / 10.0f;
            p.setGestureCurve (slot, curve.data(), count);
            if (round % 7 == 0)
                p.clearGesture (slot);
            // Rounds 0, 10, 20 switch the gesture on and 5, 15, 25 switch it off.
            if (round % 5 == 0)
                p.setGestureActive (slot, round % 2 == 0);
        }
        done = true;
    });

    int outOfRange = 0;
    while (! done)
    {
        p.advanceGestures (64, 44100.0);
        const auto value = p.getSlotValue (slot);
        // Failures are counted and checked once at the end, because this loop runs an unknown
        // number of times. When no curve is playing, the parameter's own value is checked in the
        // same way.
        outOfRange += (std::isfinite (value) && value >= range.start && value <= range.end) ? 0 : 1;
    }
    // The thread uses locals of this test and must be joined before they go; destroying a thread
    // that is still joinable ends the program.
    editor.join();
    EXPECT_EQ (outOfRange, 0);
}
