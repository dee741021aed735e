/*
 * Checks how a new editor takes the starting state of its controls from the processor, and how
 * knobs, gesture lanes and power buttons stay tied to parameters afterwards. Two tests prepare a
 * processor first and then build the editor by hand, because they check what it shows straight
 * after construction. The other two use EditorHarness and change parameters or controls while the
 * editor is running.
 */
#include "helpers/EditorHarness.h"
#include "helpers/SyntheticMouse.h"
#include "presets/EngineFactoryPresets.h"
#include "processor/ParameterIds.h"
#include "ui/editor/EditorControlTables.h"

#include <gtest/gtest.h>

using editor_harness::EditorHarness;

TEST (EditorControls, DelayPresetSelectionAtStart)
{
    const auto factory = getDelayFactoryPresetNames();
    // The cases below use factory[7], so a shorter list has to stop the test here.
    ASSERT_GT (factory.size(), 7);
    {
        // This processor exists just to save the user preset and is gone before the cases run.
        // Each case makes a new processor, which must find "Night Bus" among the saved presets.
        QuarnelleAudioProcessor p;
        ASSERT_TRUE (p.delayPresets.savePreset ("Night Bus"));
    }

    // Two sources are combined. The state property, when present, decides the shown name, while
    // the selector's item still comes from the processor's name: factory[7] with the property
    // "Night Bus" selects item 7 but shows "Night Bus". A name found in neither list, or an empty
    // one, falls back to the first factory preset. A stored user flag of 0 wins over the match
    // with a user preset.
    const struct
    {
        juce::String processorName;
        const char* propertyName; // null: no state property
        int propertyUserActive;   // -1: no state property
        // A user preset has no place in the factory list, so its item is 0, the same as for the
        // fallback; the name and userActive tell the two apart.
        int item;
        juce::String name;
        bool userActive;
    } cases[] {
        { factory[7], nullptr, -1, 7, factory[7], false },
        { "Night Bus", nullptr, -1, 0, "Night Bus", true },
        { "Nothing Like It", nullptr, -1, 0, factory[0], false },
        { "", nullptr, -1, 0, factory[0], false },
        { factory[7], "Night Bus", 1, 7, "Night Bus", true },
        { "Night Bus", nullptr, 0, 0, "Night Bus", false },
    };

    for (const auto& c : cases)
    {
        QuarnelleAudioProcessor p;
        p.delayPresetName = c.processorName;
        if (c.propertyName != nullptr)
            p.setStateProperty ("delayPresetName", c.propertyName);
        if (c.propertyUserActive >= 0)
            p.setStateProperty ("delayUserActive", c.propertyUserActive);

        EditorSeams seams;
        seams.manualTick = true;
        // The name and both state properties must be in place before this line, as the checks
        // follow with no tick in between.
        auto editor = std::make_unique<QuarnelleAudioProcessorEditor> (p, seams);
        EXPECT_EQ (editor->delayPresetSelector.getSelectedIndex(), c.item) << c.processorName;
        EXPECT_EQ (editor->delayPresetName, c.name) << c.processorName;
        EXPECT_EQ (editor->delayUserActive, c.userActive) << c.processorName;
        // JUCE expects the processor to be told before its editor is destroyed. The editor is
        // declared after p, so it also goes first when the loop body ends.
        p.editorBeingDeleted (editor.get());
    }
}

TEST (EditorControls, ReadOnceControlsTakeTheirParameters)
{
    for (const bool sync : { false, true })
    {
        QuarnelleAudioProcessor p;
        p.apvts.getParameter (ParamID::syncMode)->setValueNotifyingHost (sync ? 1.0f : 0.0f);
        auto* mode = p.apvts.getParameter (ParamID::delayMode);
        // setValueNotifyingHost takes a normalised 0 to 1 value, so mode index 2 has to be
        // converted first.
        mode->setValueNotifyingHost (mode->convertTo0to1 (2.0f));

        EditorSeams seams;
        seams.manualTick = true;
        auto e = std::make_unique<QuarnelleAudioProcessorEditor> (p, seams);
        EXPECT_EQ (e->delayKnobs[0].isEnabled(), ! sync);
        // JUCE keeps a component's alpha in 8 bits, so 0.35 comes back as 89/255, about 0.349; the
        // tolerance covers that step.
        EXPECT_NEAR (e->delayKnobs[0].getAlpha(), sync ? 0.35f : 1.0f, 0.005f);
        EXPECT_EQ (e->noteDivisionSelector.active, sync);
        EXPECT_EQ (e->syncToggle.isOn, sync);
        EXPECT_EQ (e->delayModeSelector.getSelectedIndex(), 2);
        p.editorBeingDeleted (e.get());
    }
}

TEST (EditorControls, KnobsAreBoundAsTheTableSays)
{
    EditorHarness h;
    auto& e = h.editor();
    auto& p = h.processor();

    // An attached knob follows its parameter; double-click (or Alt-click) returns to the default.
    auto* length = p.apvts.getParameter (ParamID::moodLength);
    length->setValueNotifyingHost (0.2f);
    // The parameter is set in normalised form but the knob holds real units, so the expected value
    // goes through convertFrom0to1.
    EXPECT_NEAR (e.moodKnobs[2].getValue(), length->convertFrom0to1 (0.2f), 1.0e-3);
    EXPECT_TRUE (e.moodKnobs[2].isDoubleClickReturnEnabled());
    EXPECT_NEAR (e.moodKnobs[2].getDoubleClickReturnValue(), length->convertFrom0to1 (length->getDefaultValue()), 1.0e-4);
    EXPECT_EQ (e.moodKnobs[2].getTextFromValue (e.moodKnobs[2].getValue()),
               length->getText (length->getValue(), 0));
    EXPECT_TRUE (e.moodKnobs[0].getTextFromValue (50.0).endsWith ("%"));

    // Lanes: each knob knows its lane; the shared stereo knob keeps the later lane 8.
    const struct
    {
        HoloSlider* knob;
        int lane;
    } lanes[] { { &e.delayKnobs[0], 0 }, { &e.stereoKnobs[0], 8 }, { &e.outputKnob, 23 },
                { &e.moodKnobs[4], 21 }, { &e.chopWetKnobs[1], 56 }, { &e.chopMixKnob, 52 } };
    for (const auto& l : lanes)
        EXPECT_EQ (l.knob->gestureLane, l.lane);
    // A lane's slot is a separate number from the lane itself: lane 21 uses slot 50, and lane 5
    // has none, marked by -1.
    EXPECT_EQ (e.gestureLaneBindings[21].slot, 50);
    EXPECT_EQ (e.gestureLaneBindings[0].slot, 0);
    EXPECT_EQ (e.gestureLaneBindings[36].slot, 71);
    EXPECT_EQ (e.gestureLaneBindings[23].slot, 83);
    EXPECT_EQ (e.gestureLaneBindings[5].slot, -1);

    // Lock boxes and the CRT look as the rows say.
    EXPECT_TRUE (e.delayKnobs[0].hasLockBox);
    EXPECT_FALSE (e.textureKnobs[0].hasLockBox);
    EXPECT_FALSE (e.moodKnobs[0].hasLockBox);
    EXPECT_TRUE ((bool) e.chopTailKnobs[0].getProperties()["holoReticle"]);
    EXPECT_TRUE ((bool) e.moodKnobs[0].getProperties()["moodCRT"]);

    EXPECT_TRUE (e.textureKnobs[8].getTooltip().startsWith ("Final dry/wet mix\nCurrently: "));
    // The synchronous notification runs the knob's listeners before setValue returns, so the
    // tooltip can be read on the next line. Its text is cut, not rounded: 0.25 reads 0%.
    e.textureKnobs[5].setValue (0.25, juce::sendNotificationSync);
    EXPECT_EQ (e.textureKnobs[5].getTooltip(), tooltipWithValue (EditorControlTables::textureKnobTooltips[5], "0%"));
    EXPECT_TRUE (e.texturePedals[2].getTooltip().endsWith ("\nRight-click to reset."));
    // The pitch pedal says what it does in our own words.
    EXPECT_TRUE (e.texturePedals[4].getTooltip().startsWith ("DROP - drops the pitch by up to an octave."));
    EXPECT_TRUE (e.texturePedals[3].isOn);
    EXPECT_FALSE (e.texturePedals[4].isOn);
}

TEST (EditorControls, PowerButtonsFollowAndWriteTheirBypass)
{
    EditorHarness h;
    auto& e = h.editor();
    auto* harmonic = h.processor().apvts.getParameter (ParamID::bypassHarmonic);
    auto* delay = h.processor().apvts.getParameter (ParamID::bypassDelay);

    // The harmonic engine starts bypassed, the delay on.
    EXPECT_EQ (e.enginePowerButtons[3].isOn, harmonic->getValue() <= 0.5f);
    EXPECT_TRUE (e.enginePowerButtons[0].isOn);

    // The button gets a size of its own so that the click at 14, 14 lands in its centre.
    e.enginePowerButtons[0].setBounds (0, 0, 28, 28);
    const auto click = testing_mouse::event (e.enginePowerButtons[0], { 14, 14 }, testing_mouse::left);
    e.enginePowerButtons[0].mouseDown (click);
    EXPECT_FALSE (e.enginePowerButtons[0].isOn);
    EXPECT_EQ (delay->getValue(), 1.0f);
    e.enginePowerButtons[0].mouseDown (click);
    EXPECT_EQ (delay->getValue(), 0.0f);
}
