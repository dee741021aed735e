#include "helpers/StateBlobs.h"
#include "processor/GestureText.h"
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// One lane's gesture as a state holds it, and the slot that must play it.
struct RestoredLaneCase
{
    const GestureText::LaneSet& set;
    const char* text;
    const char* parameterId; // null: a wet-mode slot
    int slot;
    std::vector<float> curve;
};

std::vector<RestoredLaneCase> restoredLaneCases()
{
    return {
        { GestureText::editorLanes, "1:2:0.2500,0.7500|", ParamID::feedback, 1, { 0.25f, 0.75f } },
        { GestureText::editorLanes, "21:1:0.5000|", nullptr, 50, { 0.5f } },
        { GestureText::diffusionLanes, "0:2:0.4000,0.1000|", ParamID::diffShape, 54, { 0.4f, 0.1f } },
        { GestureText::harmonicLanes, "0:1:0.3000|", ParamID::harmDensity, 17, { 0.3f } },
        { GestureText::textureLanes, "2:1:0.6000|", ParamID::texDarkness, 32, { 0.6f } },
    };
}

// A host's saved state holding the given gesture text, written by an instance with no editor.
juce::MemoryBlock stateWithGestureText (const GestureText::LaneSet& set, const juce::String& text)
{
    QuarnelleAudioProcessor source;
    source.setStateProperty (set.property, text);
    return StateBlobs::save (source);
}

std::vector<float> restoredCurve (QuarnelleAudioProcessor& p, int slot)
{
    std::vector<float> points (GestureCurve::maxPoints);
    points.resize ((size_t) p.copyGestureCurve (slot, points.data(), (int) points.size()));
    return points;
}

void runRestoredBlock (QuarnelleAudioProcessor& p)
{
    juce::AudioBuffer<float> buffer (2, 480);
    buffer.clear();
    juce::MidiBuffer midi;
    p.processBlock (buffer, midi);
}
} // namespace

// A session reopened and played without opening the window plays the gestures its state holds.
TEST (GestureRestore, RestoredTextPlaysWithoutAnEditor)
{
    for (const auto& c : restoredLaneCases())
    {
        SCOPED_TRACE (juce::String (c.set.property) + " " + c.text);
        if (c.parameterId != nullptr)
        {
            ASSERT_EQ (QuarnelleAudioProcessor().getSlotIndex (c.parameterId), c.slot);
        }

        QuarnelleAudioProcessor p;
        p.setRateAndBufferSizeDetails (48000.0, 480);
        p.prepareToPlay (48000.0, 480);
        StateBlobs::restore (p, stateWithGestureText (c.set, c.text));

        EXPECT_TRUE (p.isGestureActive (c.slot));
        EXPECT_EQ (restoredCurve (p, c.slot), c.curve);
        runRestoredBlock (p);
        EXPECT_TRUE (p.isSlotOverridden (c.slot));
        EXPECT_NEAR (p.getGesturePlaybackValue (c.slot), c.curve.front(), 1.0e-2f);
    }
}

// Restoring a state without gesture text stops what played before, whichever way it came to play.
TEST (GestureRestore, StateWithoutTextClearsEveryCurve)
{
    QuarnelleAudioProcessor p;
    p.setRateAndBufferSizeDetails (48000.0, 480);
    p.prepareToPlay (48000.0, 480);
    StateBlobs::restore (p, stateWithGestureText (GestureText::editorLanes, "1:2:0.2500,0.7500|"));
    const float taken[] { 0.1f, 0.9f };
    p.setGestureCurve (46, taken, 2);
    runRestoredBlock (p);
    ASSERT_TRUE (p.isSlotOverridden (1) && p.isSlotOverridden (46));

    QuarnelleAudioProcessor fresh;
    StateBlobs::restore (p, StateBlobs::save (fresh));
    runRestoredBlock (p);
    for (int slot = 0; slot < ModulationSlotTable::numSlots; ++slot)
    {
        EXPECT_FALSE (p.hasGesture (slot)) << slot;
        EXPECT_FALSE (p.isSlotOverridden (slot)) << slot;
    }

    // Another take's text replaces the first.
    StateBlobs::restore (p, stateWithGestureText (GestureText::editorLanes, "0:1:0.5000|"));
    EXPECT_TRUE (p.isGestureActive (0));
    EXPECT_FALSE (p.hasGesture (1));
}
