/*
 * Tests the pedalboard page, its pedals and its canvas by calling their mouse handlers, ticks and
 * paints directly, without a window. The fixture ties a panel to a processor of its own and places
 * the knobs without painting. A test then sets parameters or sends mouse events, ticks the panel
 * if something has to move on, and reads the panel's fields or the parameters. Plain values are in
 * the parameter's own units, normalised ones run from 0 to 1, and the helpers convert between
 * them.
 */
#include "helpers/EditorHarness.h"
#include "helpers/SamePixels.h"
#include "helpers/SyntheticMouse.h"
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/pages/texture/TextureNeonPanel.h"
#include "ui/pages/texture/TexturePedal.h"
#include "ui/pages/texture/TexturePedalboardCanvas.h"

#include <gtest/gtest.h>

namespace
{
using namespace testing_mouse;

// The page on its own with a processor, its knobs and rectangles placed as a paint places them.
struct Pedalboard : ::testing::Test
{
    // Declared before the panel, so it is destroyed after it: the panel is given a pointer to this
    // processor.
    QuarnelleAudioProcessor processor;
    TextureNeonPanel panel;

    Pedalboard()
    {
        // The size has to be set before the geometry is placed, since knob and button positions
        // are laid out within it.
        panel.setProcessor (&processor);
        panel.setBounds (0, 0, 640, 560);
        panel.placeGeometry();
    }

    // The id must belong to a real parameter, because the lookup returns null for an unknown one
    // and is dereferenced here. Ids without a parameter are tested through the panel instead.
    juce::RangedAudioParameter& param (const char* id) { return *processor.apvts.getParameter (id); }
    float plain (const char* id) { return processor.apvts.getRawParameterValue (id)->load(); }
    void setPlain (const char* id, float v) { param (id).setValueNotifyingHost (param (id).convertTo0to1 (v)); }
    // Taken from the latest placement. A knob moves along its ray with its value, so place the
    // geometry again after a change before aiming at it.
    juce::Point<float> knob (int slot) const { return { panel.slots[(size_t) slot].knobX, panel.slots[(size_t) slot].knobY }; }

    void press (juce::Point<float> p, juce::ModifierKeys mods = left) { panel.mouseDown (event (panel, p, mods, 1, p)); }
    void drag (juce::Point<float> p, juce::ModifierKeys mods = left) { panel.mouseDrag (event (panel, p, mods)); }
    void release (juce::Point<float> p) { panel.mouseUp (event (panel, p)); }
    void hover (juce::Point<float> p) { panel.mouseMove (event (panel, p)); }
    void ticks (int n)
    {
        for (int i = 0; i < n; ++i)
            panel.tick();
    }
};

juce::Image paintCanvas (TexturePedalboardCanvas& canvas)
{
    // The image starts fully transparent, so two pictures differ only in what the canvas itself
    // has drawn.
    juce::Image image (juce::Image::ARGB, canvas.getWidth(), canvas.getHeight(), true);
    juce::Graphics g (image);
    canvas.paint (g);
    return image;
}

} // namespace

TEST (PedalboardValues, TextsAndTypedValuesInEachKnobsUnits)
{
    struct Text
    {
        int slot;
        float plain;
        const char* text;
    };
    // Knob 0 runs from 5 to 1000: 5 + 995 * 0.373 = 376.1 shows 376. Knob 2 runs backwards from
    // 8.0 to 0.8, so its middle is 4.4. Knob 3 cuts decimals off, while knob 4 rounds: -3.5 shows
    // -4.
    const Text texts[] { { 0, 0.0f, "5" },     { 0, 37.3f, "376" }, { 0, 100.0f, "1000" }, { 1, 120.0f, "100" },
                         { 3, 42.9f, "42" },   { 2, 0.0f, "8.0" },  { 2, 50.0f, "4.4" },    { 2, 100.0f, "0.8" },
                         { 4, 0.0f, "-0" },    { 4, 50.0f, "-4" },  { 4, 100.0f, "-7" },    { 5, 0.0f, "50" } };
    for (const auto& t : texts)
        EXPECT_EQ (pedal_values::pedalText (t.slot, t.plain), t.text) << t.slot << " " << t.plain;

    struct Typed
    {
        int slot;
        const char* typed;
        float plain;
    };
    // These are the same ranges in reverse: (104.5 - 5) / 995 = 10 %. Values past an end stop
    // there, and for knob 2 a large 20 means the lower end, 0. Knob 5 starts at 50 and gains 24.5
    // per percent, so 75 is 25 / 24.5.
    const Typed typed[] { { 0, "2000", 100.0f }, { 0, " 104.5 ms", 10.0f }, { 0, "abc", 0.0f },     { 2, "4.4", 50.0f },
                          { 2, "20", 0.0f },     { 4, "-3", 300.0f / 7.0f }, { 4, "3", 300.0f / 7.0f }, { 4, "-12", 100.0f },
                          { 1, "150", 100.0f },  { 5, "75", 25.0f / 24.5f } };
    for (const auto& t : typed)
        EXPECT_NEAR (pedal_values::typedPlainValue (t.slot, t.typed), t.plain, 1.0e-4f) << t.slot << " " << t.typed;

    EXPECT_EQ (pedal_values::masterText ("texOutTrim", 0.0f), "-24.0");
    // The trim gains 0.48 per percent from -24, so 50.05 gives 0.024. That is shown as 0.0 without
    // the plus sign that 4.8 gets.
    EXPECT_EQ (pedal_values::masterText ("texOutTrim", 50.05f), "0.0");
    EXPECT_EQ (pedal_values::masterText ("texOutTrim", 60.0f), "+4.8");
    EXPECT_EQ (pedal_values::masterText ("texMix", 42.9f), "42");
}

TEST_F (Pedalboard, KnobsWithoutAParameterReadAsRestingAndIgnoreWrites)
{
    // These ids have no parameter behind them. Reading gives 0, and the texts show what 0 stands
    // for on that control.
    EXPECT_EQ (panel.getPlainValue ("texAmbSize"), 0.0f);
    EXPECT_EQ (panel.pedalValueText (5, panel.getPlainValue ("texAmbSize")), "50");
    EXPECT_EQ (panel.masterValueText ("texOutTrim", panel.getPlainValue ("texOutTrim")), "-24.0");
    panel.setPedalValue (5, 0.8f);
    EXPECT_EQ (panel.getNormalisedValue ("texAmbSize"), 0.0f);
    press (panel.trimSliderBounds.getCentre().toFloat());
    EXPECT_EQ (panel.getNormalisedValue ("texOutTrim"), 0.0f);
}

TEST_F (Pedalboard, CompareFirstCopiesIntoBThenSwapsWithA)
{
    setPlain (ParamID::texSwell, 30.0f);
    // The first tick stores the current values as snapshot A; until then there is nothing to
    // compare with.
    panel.tick();
    ASSERT_TRUE (panel.snapshotSeeded);
    EXPECT_FLOAT_EQ (panel.snapshots[0][0], 30.0f);

    setPlain (ParamID::texSwell, 60.0f);
    // B is still empty, so going there copies the current 60 and nothing changes to the ear. The
    // 60 is also kept as A in place of the earlier 30, which the way back to A shows.
    press (panel.compareBButton.getCentre().toFloat());
    EXPECT_EQ (panel.activeSnapshot, 1);
    EXPECT_NEAR (plain (ParamID::texSwell), 60.0f, 0.01f);
    EXPECT_TRUE (panel.snapshotStored[1]);

    setPlain (ParamID::texSwell, 80.0f);
    press (panel.compareAButton.getCentre().toFloat());
    EXPECT_EQ (panel.activeSnapshot, 0);
    EXPECT_NEAR (plain (ParamID::texSwell), 60.0f, 0.01f);
    // Leaving B stored the 80 that was set there, so neither side loses its changes in a swap.
    EXPECT_NEAR (panel.snapshots[1][0], 80.0f, 0.01f);

    setPlain (ParamID::texSwell, 10.0f);
    press (panel.compareAButton.getCentre().toFloat()); // A while A: stores again
    EXPECT_NEAR (panel.snapshots[0][0], 10.0f, 0.01f);
    EXPECT_NEAR (plain (ParamID::texSwell), 10.0f, 0.01f);
}

TEST_F (Pedalboard, KnobsAreHitWithin24PixelsAndDragAlongTheirRay)
{
    setPlain (ParamID::texWarp, 0.0f);
    // The knob's place follows its value, so it is placed again for 0 before its centre is taken.
    panel.placeGeometry();
    const auto c = knob (1);
    // The limit of 24 pixels belongs to the knob; a tenth of a pixel more misses.
    EXPECT_EQ (panel.pedalAt (c + juce::Point<float> (0.0f, 24.0f)), 1);
    EXPECT_EQ (panel.pedalAt (c + juce::Point<float> (0.0f, 24.1f)), -1);

    // A right press opens the value field and starts no drag.
    press (c, right);
    EXPECT_EQ (panel.dragMode, 0);
    EXPECT_EQ (panel.editingPedal, 1);
    panel.closeValueEditor();

    // WARP starts at 0; its ray's far end is value 1, a Shift drag goes a quarter of the way.
    const auto& s = panel.slots[1];
    const float length = std::hypot (s.axisX, s.axisY);
    // The axis is brought to length 1 and then stretched to endDistance from the centre of the
    // board, the point where the knob's value is 1.
    const auto end = panel.boardCentre + juce::Point<float> (s.axisX, s.axisY) / length * s.endDistance;
    press (c);
    ASSERT_EQ (panel.dragMode, 1);
    drag (end, leftShift);
    EXPECT_NEAR (param (ParamID::texWarp).getValue(), 0.25f, 1.0e-3f);
    // The pointer has not moved, but without Shift the whole way counts, so the value goes from
    // 0.25 to 1.
    drag (end);
    EXPECT_NEAR (param (ParamID::texWarp).getValue(), 1.0f, 1.0e-3f);
    release (end);
    EXPECT_EQ (panel.dragPedal, -1);
}

TEST_F (Pedalboard, RipplesStartOnRisingLevelsWithACooldown)
{
    struct Step
    {
        float level;
        int nextRipple;
    };
    // 0.5 is a rise and starts a ripple. 1.0 rises further one tick later but falls into the
    // cooldown. After four quiet ticks 0.9 is a new rise and starts the second one.
    const Step steps[] { { 0.1f, 0 }, { 0.5f, 1 }, { 1.0f, 1 }, { 0.0f, 1 }, { 0.0f, 1 }, { 0.0f, 1 }, { 0.0f, 1 }, { 0.9f, 2 } };
    for (size_t i = 0; i < std::size (steps); ++i)
    {
        panel.inputLevel = steps[i].level;
        panel.tick();
        EXPECT_EQ (panel.nextRipple, steps[i].nextRipple) << i;
    }
    EXPECT_FLOAT_EQ (panel.ripples[0].strength, 0.5f);
    // Ripple 0 has lived through seven ticks by now, the one that started it included, and its
    // radius stands at 7.
    EXPECT_FLOAT_EQ (panel.ripples[0].radius, 7.0f);
    EXPECT_FLOAT_EQ (panel.ripples[1].strength, 0.9f);
}

TEST_F (Pedalboard, HelpShowsAfter21TicksSwitchesAtOnceAndDecaysByHalves)
{
    hover (knob (0));
    ticks (20);
    EXPECT_EQ (panel.tooltipPedal, -1);
    ticks (1);
    EXPECT_EQ (panel.tooltipPedal, 0);

    // Once a help text is showing, another knob needs no new wait: a single tick is enough.
    hover (knob (3));
    ticks (1);
    EXPECT_EQ (panel.tooltipPedal, 3);

    hover (panel.boardCentre);
    // Off the knobs the text holds for 41 ticks and goes on the 42nd, twice the 21 it took to
    // appear.
    ticks (41);
    EXPECT_EQ (panel.tooltipPedal, 3);
    ticks (1);
    EXPECT_EQ (panel.tooltipPedal, -1);
}

TEST_F (Pedalboard, KnobsFlashWhenMovedFromElsewhereOnly)
{
    // This tick records where the knobs stand, so that the next one can tell a change from the
    // starting values.
    panel.tick();
    setPlain (ParamID::texCharacter, 80.0f);
    panel.tick();
    EXPECT_NEAR (panel.pedalFlash[3], 0.92f, 1.0e-6f);

    press (knob (0));
    setPlain (ParamID::texSwell, 40.0f);
    panel.tick();
    // The user's hand is on this knob, so the change must not flash although it came in from
    // outside the drag.
    EXPECT_EQ (panel.pedalFlash[0], 0.0f);
    release (knob (0));

    // The tick during the press took 40 as the known value. Against that, 0.04 is too small a
    // change to flash.
    setPlain (ParamID::texSwell, 40.04f);
    panel.tick();
    EXPECT_EQ (panel.pedalFlash[0], 0.0f);
}

TEST_F (Pedalboard, EscapeClosesTheValueFieldWithoutWriting)
{
    setPlain (ParamID::texSwell, 37.3f);
    const float before = param (ParamID::texSwell).getValue();
    press (knob (0), right);
    auto* field = panel.valueEditor.getCurrentTextEditor();
    ASSERT_NE (field, nullptr);
    // 37.3 shows as 376, which would read back as about 37.29. The exact comparison below would
    // notice if closing the field wrote that.
    EXPECT_EQ (field->getText(), "376");

    field->setText ("2000", false); // typed: the field has no focus here, and a notified change would commit at once
    field->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    editor_harness::dispatchPendingMessages();
    EXPECT_EQ (panel.valueEditor.getCurrentTextEditor(), nullptr);
    EXPECT_FALSE (panel.valueEditor.isVisible());
    EXPECT_EQ (panel.editingPedal, -1);
    EXPECT_EQ (param (ParamID::texSwell).getValue(), before);

    press (knob (0), right);
    // The editor is fetched again, since the earlier one went away when its field closed.
    field = panel.valueEditor.getCurrentTextEditor();
    ASSERT_NE (field, nullptr);
    field->setText ("2000", false);
    field->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    editor_harness::dispatchPendingMessages();
    EXPECT_EQ (panel.editingPedal, -1);
    // Return does commit: 2000 lies past the top of 1000 and ends at 100.
    EXPECT_FLOAT_EQ (plain (ParamID::texSwell), 100.0f);
}

TEST (TexturePedals, TheMasterAnswersRightPressesAndOnlyFootswitchesToggle)
{
    TexturePedal master ("MIX", "MASTER", 2), stage ("SWELL", "STAGE 1", 0);
    int resets = 0, toggles = 0;
    bool reported = false;
    master.onRightClick = [&] { ++resets; };
    stage.onToggle = [&] (bool wasOn) { ++toggles; reported = wasOn; };

    stage.setOn();
    // Before the first resize there is no footswitch.
    stage.mouseDown (event (stage, { 5.0f, 5.0f }, left));
    EXPECT_EQ (toggles, 0);

    for (auto* p : { &master, &stage })
        p->setBounds (0, 0, 120, 180);
    const auto footswitch = stage.footswitchBounds.getCentre().toFloat();
    // On a pedal of 120 by 180 the footswitch sits 8 pixels from the right edge and 14 from the
    // bottom.
    EXPECT_EQ (stage.footswitchBounds, juce::Rectangle<int> (86, 140, 26, 26));

    // The master is pressed where a stage has its footswitch. The left press changes nothing, and
    // the right press calls its handler once.
    master.mouseDown (event (master, footswitch, left));
    master.mouseDown (event (master, footswitch, right));
    EXPECT_FALSE (master.isOn);
    EXPECT_EQ (resets, 1);

    stage.mouseDown (event (stage, { 20.0f, 20.0f }, left));
    EXPECT_EQ (toggles, 0);
    stage.mouseDown (event (stage, footswitch, right));
    EXPECT_EQ (toggles, 0);
    stage.mouseDown (event (stage, footswitch, left));
    EXPECT_EQ (toggles, 1);
    // The handler is given the state before the press: true, although the pedal is off afterwards.
    EXPECT_TRUE (reported);
    EXPECT_FALSE (stage.isOn);
}

TEST (TexturePedals, CablesBetweenPedalsNeedFourPointsJacksOne)
{
    TexturePedalboardCanvas canvas;
    canvas.setBounds (0, 0, 300, 120);
    canvas.levelTarget = 1.0f;
    const auto bare = paintCanvas (canvas);

    // Three points on each side are one short of what a cable needs, so the picture must not
    // change.
    canvas.setCablePoints ({ { 40, 60 }, { 140, 60 }, { 240, 60 } }, { { 60, 60 }, { 160, 60 }, { 260, 60 } });
    EXPECT_TRUE (sameImagePixels (paintCanvas (canvas), bare));

    // One jack with a real position is enough to draw something, even with the other at (-1, -1).
    canvas.setJackPositions ({ 10, 100 }, { -1, -1 });
    EXPECT_FALSE (sameImagePixels (paintCanvas (canvas), bare));
}
