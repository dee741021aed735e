/*
 * Pins down the editor's geometry, colours and resize maths with literal numbers. The layout,
 * colour and grip functions are called directly with plain values, while the other checks build a
 * real editor through EditorHarness, open engine pages by index and read bounds and visibility
 * from the components. Some state moves only on a tick, such as the click shield and the meter
 * levels, so those tests call h.tick() before looking. A deliberate layout change has to be
 * matched in these tables.
 */
#include "helpers/EditorHarness.h"
#include "processor/ParameterIds.h"
#include "ui/editor/CornerGrip.h"
#include "ui/editor/EditorLayoutMath.h"
#include "ui/editor/UiScaleFile.h"

#include <gtest/gtest.h>

using editor_harness::EditorHarness;
using Rect = juce::Rectangle<int>;

// Positions are for the 900 by 750 editor. An empty rectangle in the table means that the
// component exists but is given no place on the main page.
TEST (EditorLayout, ResizedPlacesTheChildrenOfTheMainPage)
{
    EditorHarness h;
    auto& e = h.editor();
    const struct
    {
        juce::Component* child;
        Rect bounds;
    } cases[] {
        { &e.presetBar, { 280, 60, 340, 48 } },
        { &e.resetButton, { 590, 710, 90, 34 } },
        { &e.randomButton, { 688, 710, 90, 34 } },
        { &e.settingsButton, { 786, 710, 90, 34 } },
        { &e.clickShield, { 0, 0, 900, 750 } },
        { &e.engineOffOverlay, { 54, 56, 792, 637 } },
        { &e.resizeGrip, { 872, 722, 26, 26 } },
        { &e.masterStrip, { 644, 18, 242, 30 } },
        { &e.tipBar, { 14, 680, 560, 66 } },
        { &e.presetBrowser, { 0, 0, 900, 750 } },
        { &e.presetNamePanel, { 0, 0, 900, 750 } },
        { &e.sizeMenu, {} },
        { &e.inputKnob, {} },
        { &e.outputKnobLabel, {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.child->getBounds(), c.bounds) << c.child->getName();

    // The chrome stays above everything else.
    const auto last = e.getNumChildComponents() - 1;
    // JUCE keeps children from back to front, so the highest index is drawn last. Adding a child
    // after the tip bar would break this order.
    EXPECT_EQ (e.getChildComponent (last), &e.tipBar);
    EXPECT_EQ (e.getChildComponent (last - 1), &e.masterStrip);
    EXPECT_EQ (e.getChildComponent (last - 2), &e.resizeGrip);

    // From the first tick on the shield shows only for a panel or a dialog.
    EXPECT_TRUE (e.clickShield.isVisible());
    h.tick();
    EXPECT_FALSE (e.clickShield.isVisible());
}

TEST (EditorLayout, MoodPageInThe620Box)
{
    // The box sits centred in the editor: (900 - 620) / 2 = 140 and (750 - 620) / 2 = 65.
    const Rect box { 140, 65, 620, 620 };
    const auto mood = computeMoodPageLayout (box, false);
    const auto chop = computeMoodPageLayout (box, true);

    // This is 347, the y shared by the mode bar and the faders on either side of it.
    EXPECT_EQ (mood.ry, 65 + 277 + 5);
    EXPECT_EQ (mood.sideWidth, 176);
    EXPECT_EQ (mood.leftWidth, 338);

    // The rows share edges. Four mini controls of 70 with gaps of 10 start at 166 and end at 476,
    // just like the grain lane. The two tail dials, 106 + 10 + 106, match the 222 of the wet mode
    // bar. The seed bar is narrower than the tone fader but ends at the same 748. Chop faders are
    // 22 apart, from 422 to 532.
    const struct
    {
        const char* what;
        Rect actual, expected;
    } cases[] {
        { "visualiser", mood.visualiser, box },
        { "mode bar", mood.modeBar, { 375, 347, 150, 22 } },
        { "mood mix", mood.moodMixFader, { 152, 347, 176, 22 } },
        { "chop mix", chop.chopMixFader, { 152, 347, 176, 22 } },
        { "tone", mood.moodToneFader, { 572, 347, 176, 22 } },
        { "seed bar", chop.seedBar, { 622, 347, 126, 22 } },
        { "grain lane", mood.grainLane, { 166, 402, 310, 142 } },
        { "pitch", mood.miniControls[0], { 166, 556, 70, 103 } },
        { "direction", mood.miniControls[3], { 406, 556, 70, 103 } },
        { "wet mode", mood.wetModeBar, { 514, 388, 222, 26 } },
        { "tail time", mood.tailTime, { 514, 422, 106, 120 } },
        { "tail amount", mood.tailAmount, { 630, 422, 106, 120 } },
        { "left knob", mood.knobs[0], { 537, 572, 61, 75 } },
        { "right knob", mood.knobs[1], { 653, 572, 61, 75 } },
        { "left caption", mood.knobCaptions[0], { 531, 557, 73, 14 } },
        { "action buttons", mood.actionButtons, { 502, 77, 232, 30 } },
        { "preset bar", mood.presetBar, { 150, 77, 360, 298 } },
        { "chop grid", chop.chopGridBar, { 224, 386, 252, 26 } },
        { "chop voice", chop.chopVoice, { 164, 566, 314, 91 } },
        { "first chop fader", chop.chopFaders[0], { 166, 422, 310, 18 } },
        { "last chop fader", chop.chopFaders[5], { 166, 532, 310, 18 } },
        { "chop tail time", chop.tailTime, { 514, 422, 106, 120 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.actual, c.expected) << c.what;

    EXPECT_EQ (chop.laneCaption, "PATTERN");
    EXPECT_EQ (chop.laneCaptionPosition, juce::Point<int> (432, 287));
    EXPECT_EQ (chop.gridCaptionY, 327);
    EXPECT_EQ (mood.grainCaption, "GRAINS");
    // The section lines count from the box's corner, not the editor's: 140 + 356 = 496 falls
    // between the grain lane, which ends at 476, and the tail side, which starts at 514.
    EXPECT_EQ (mood.sectionLowerTop, 311);
    EXPECT_EQ (mood.sectionDivider, 356);
    EXPECT_EQ (mood.sectionRightEdge, 614);

    // A narrow box takes the small side width and the 92-unit grain lane floor.
    const auto narrow = computeMoodPageLayout ({ 0, 0, 400, 300 }, false);
    EXPECT_EQ (narrow.sideWidth, 118);
    EXPECT_EQ (narrow.grainLane.getHeight(), 92);
}

TEST (EditorLayout, MoodPageShowsTheWidgetsOfItsMode)
{
    for (const bool chop : { false, true })
    {
        // A new editor for each mode, so nothing shown by the first pass can leak into the second.
        // The mode is set before the page opens, and the parameter takes a normalised 0 or 1.
        EditorHarness h;
        auto& e = h.editor();
        auto* mode = h.processor().apvts.getParameter (ParamID::moodMode);
        mode->setValueNotifyingHost (chop ? 1.0f : 0.0f);
        e.showEnginePageNow (4);

        EXPECT_EQ (e.moodMixFader.isVisible(), ! chop);
        EXPECT_EQ (e.moodToneFader.isVisible(), ! chop);
        EXPECT_EQ (e.chopMixFader.isVisible(), chop);
        EXPECT_EQ (e.chopPatternBar.isVisible(), chop);
        EXPECT_EQ (e.chopVoiceModule.isVisible(), chop);
        EXPECT_EQ (e.moodGrainLane.isVisible(), ! chop);
        EXPECT_EQ (e.chopTailKnobs[0].isVisible(), chop);
        EXPECT_EQ (e.moodTailKnobs[0].isVisible(), ! chop);
        EXPECT_TRUE (e.moodActionButtons.isVisible());
        // The power button is hidden on this page but still gets its bounds, so visibility and
        // placement have to be checked separately.
        EXPECT_FALSE (e.enginePowerButtons[4].isVisible());
        EXPECT_EQ (e.enginePowerButtons[4].getBounds(), Rect (690, 81, 28, 28));
        EXPECT_EQ (e.engineLockButtons[4].getBounds(), Rect (724, 81, 22, 22));
        EXPECT_EQ (e.moodXYVisualizer.overlay.caption3, chop ? "PATTERN" : "");
        EXPECT_EQ (h.processor().lastOpenEngine.load(), 4);

        e.closeEnginePageNow();
        for (auto* widget : e.moodPageWidgets())
            EXPECT_FALSE (widget->isVisible());
    }
}

TEST (EditorLayout, TintShadesKeepTheTintsHue)
{
    // The lightened mood accents whose saturation and brightness the shades take.
    const juce::Colour valueText (147, 185, 255), bars (126, 172, 255), dub (111, 163, 255), captions (155, 191, 255);
    // The fraction is the share of the colour that is kept, not the share of white. Red 68 moves
    // 0.3103 of the way to 255: 68 + 187 * 0.3103 = 126.
    EXPECT_EQ (lightenTowardsWhite (juce::Colour (0xff4488ff), 0.6897f), bars);

    // The first tint is the one the reference colours were lightened from. The others have to keep
    // their own hue while taking saturation and brightness from those references.
    for (const auto tint : { juce::Colour (0xff4488ff), juce::Colour (0xffffbe5a), juce::Colour (0xff00d4ff), juce::Colour (0xff9f7fff) })
    {
        const auto s = moodTintShades (tint);
        const struct
        {
            juce::Colour shade, lightened;
        } cases[] { { s.valueText, valueText }, { s.bars, bars }, { s.dub, dub }, { s.captions, captions } };
        for (const auto& c : cases)
        {
            EXPECT_EQ (c.shade.getAlpha(), 255);
            // Channels are whole 8-bit steps, so going to RGB and back shifts the hue slightly; an
            // exact comparison would fail.
            EXPECT_NEAR (c.shade.getHue(), tint.getHue(), 0.01f) << tint.toString();
            EXPECT_NEAR (c.shade.getSaturation(), c.lightened.getSaturation(), 0.01f);
            EXPECT_NEAR (c.shade.getBrightness(), c.lightened.getBrightness(), 0.01f);
        }
    }
}

// The black row shows the amounts most plainly: the value text rises from 0 to 0x2a, 42 of 255 or
// about a sixth of the way to white, and the caption to 0x3a, 58 of 255. The alpha of 0x80 stays
// as it was.
TEST (EditorLayout, StyleKnobLightensTextAndCaption)
{
    const struct
    {
        juce::uint32 accent, valueText, caption;
    } cases[] {
        { 0xffff6633, 0xffff7f55, 0xffff8962 },
        { 0xff6666ff, 0xff7f7fff, 0xff8989ff },
        { 0x80000000, 0x802a2a2a, 0x803a3a3a },
    };
    for (const auto& c : cases)
    {
        const auto colours = knobColoursFor (juce::Colour (c.accent));
        EXPECT_EQ (colours.fill, juce::Colour (c.accent));
        EXPECT_EQ (colours.valueText, juce::Colour (c.valueText)) << colours.valueText.toString();
        EXPECT_EQ (colours.caption, juce::Colour (c.caption)) << colours.caption.toString();
    }

    EditorHarness h;
    EXPECT_EQ (h.editor().delayKnobs[0].findColour (juce::Slider::rotarySliderFillColourId), juce::Colour (0xffff6633));
    EXPECT_EQ (h.editor().delayKnobLabels[0].findColour (juce::Label::textColourId), juce::Colour (0xffff8962));
}

TEST (EditorLayout, CornerGripMaths)
{
    // A corner reaches 15 units in along both axes, the 15th included: 885 = 900 - 15 counts and
    // 884 does not. Being near one edge only, as at (10, 400), is no corner.
    const struct
    {
        juce::Point<float> press;
        int corner;
    } presses[] {
        { { 15, 15 }, CornerGrip::topLeft },   { { 885, 735 }, CornerGrip::bottomRight },
        { { 899, 0 }, CornerGrip::topRight },  { { 0, 749 }, CornerGrip::bottomLeft },
        { { 10, 400 }, CornerGrip::none },     { { 450, 5 }, CornerGrip::none },
        { { 16, 5 }, CornerGrip::none },       { { 884, 740 }, CornerGrip::none },
    };
    for (const auto& p : presses)
        EXPECT_EQ (CornerGrip::cornerAt (p.press), p.corner) << p.press.toString();

    // Outward travel on both axes is added up and divided by 900. From the top left, (-90, -90) is
    // 180 outward, so 1.0 + 180 / 900 = 1.2. For the bottom left, moving right is inward: 1.0 -
    // 0.5 would be 0.5 and stops at the lower limit of 0.6.
    const struct
    {
        int corner;
        float start;
        juce::Point<int> travel;
        float scale;
    } drags[] {
        { CornerGrip::bottomRight, 1.0f, { 450, 0 }, 1.5f },
        { CornerGrip::bottomLeft, 1.0f, { 450, 0 }, 0.6f },
        { CornerGrip::bottomRight, 1.0f, { -900, 0 }, 0.6f },
        { CornerGrip::topLeft, 1.0f, { -90, -90 }, 1.2f },
        { CornerGrip::topRight, 1.0f, { 90, -90 }, 1.2f },
        { CornerGrip::bottomRight, 1.25f, { 0, -45 }, 1.2f },
    };
    for (const auto& d : drags)
        EXPECT_NEAR (CornerGrip::dragScale (d.corner, d.start, d.travel), d.scale, 1.0e-6f);

    // The release rounds to two decimals, so the scale kept is a whole percentage.
    EXPECT_FLOAT_EQ (CornerGrip::releaseScale (1.234f), 1.23f);
    EXPECT_FLOAT_EQ (CornerGrip::releaseScale (1.4999f), 1.5f);
    EXPECT_FLOAT_EQ (CornerGrip::releaseScale (0.6049f), 0.6f);
}

TEST (EditorLayout, GripDragScalesWithoutSavingAndTheReleaseSaves)
{
    const auto file = UiScaleFile::locate();
    // Removed before the editor is built, because the test counts on starting at a scale of 1.0.
    file.deleteFile();

    EditorHarness h;
    auto& e = h.editor();
    EXPECT_FALSE (e.beginCornerResize ({ 450, 5 }, { 450, 5 }));
    ASSERT_TRUE (e.beginCornerResize ({ 890, 740 }, { 890, 740 }));

    e.dragCornerResize ({ 891, 740 }); // 0.0011: below the step, nothing happens
    EXPECT_EQ (e.uiScale, 1.0f);
    // 610 units outward would give 1.0 + 610 / 900 = 1.68, so this also checks the upper limit of
    // 1.5. Travel is measured from the press, not from the previous drag.
    e.dragCornerResize ({ 1500, 740 });
    EXPECT_EQ (e.uiScale, 1.5f);
    EXPECT_FALSE (file.exists());

    e.endCornerResize();
    EXPECT_EQ (e.resizing.corner, 0);
    auto xml = juce::XmlDocument::parse (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("uiScale"), "1.5");
    file.deleteFile();
}

// The note grid, the scale bar and the pedalboard are built and fed but no page shows them.
TEST (EditorLayout, EveryPageLayoutHidesTheUnshownComponentsWhichStillFollowTheLevel)
{
    EditorHarness h;
    auto& e = h.editor();
    std::vector<juce::Component*> hidden { &e.harmSeqGrid, &e.harmScaleNoteBar, &e.textureNeonPanel, &e.pedalboardCanvas };
    for (auto& pedal : e.texturePedals)
        hidden.push_back (&pedal);

    // The five pages are opened one after another with no close between them, so switching pages
    // is covered as well as opening one.
    for (int engine : { 2, 3, 0, 1, 4 })
    {
        e.showEnginePageNow (engine);
        for (auto* c : hidden)
            EXPECT_FALSE (c->isVisible()) << "engine " << engine << " " << c->getName();
    }
    e.closeEnginePageNow();
    for (auto* c : hidden)
        EXPECT_FALSE (c->isVisible()) << "main page " << c->getName();

    // Above full scale on purpose: the level handed to the components has to be held at 1.0.
    h.processor().engineMeters[2] = 1.7f;
    h.tick();
    EXPECT_EQ (e.textureNeonPanel.inputLevel, 1.0f);
    EXPECT_EQ (e.pedalboardCanvas.levelTarget, 1.0f);
    EXPECT_EQ (e.texturePedals[6].levelTarget, 1.0f);
    h.processor().engineMeters[2] = 0.25f;
    // Levels have to keep arriving while the window has no focus, unlike the time a tip bar report
    // is held.
    h.focused = false;
    h.tick();
    EXPECT_EQ (e.textureNeonPanel.inputLevel, 0.25f);
    EXPECT_EQ (e.texturePedals[6].levelTarget, 0.25f);
    // Pedal 6 follows this meter and pedal 0 stays at 0, so the level is not simply handed to
    // every pedal.
    EXPECT_EQ (e.texturePedals[0].levelTarget, 0.0f);
}
