/*
 * Checks the page's gate display and character section from two sides. The threshold, the level
 * smoothing and the knob geometry are called directly with numbers. The painted cases put meter
 * values into the processor or the page, paint into an off-screen image and read the page's fields
 * back. Painting is what advances the gate levels and places the knob rectangles, so a test paints
 * before it looks at either.
 */
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/pages/diffusion/DiffusionCharacterGeometry.h"
#include "ui/pages/diffusion/DiffusionFieldUI.h"
#include "ui/pages/diffusion/DiffusionGateLevels.h"

#include <gtest/gtest.h>

namespace
{
struct GritPage
{
    // Declared before the page, whose bindings point into it, so that it is destroyed after the
    // page.
    QuarnelleAudioProcessor processor;
    DiffusionFieldUI page;

    explicit GritPage (bool bound = true, int w = 740, int h = 600)
    {
        DiffusionPanelBindings b;
        if (bound)
        {
            b.sense = processor.apvts.getParameter (ParamID::diffSense);
            b.surge = processor.apvts.getParameter (ParamID::diffSurge);
            b.processor = &processor;
        }
        page.windowFocused = [] { return true; };
        page.setBindings (b);
        page.setBounds (0, 0, w, h);
    }

    void paint()
    {
        juce::Image image (juce::Image::RGB, page.getWidth(), page.getHeight(), true);
        juce::Graphics g (image);
        page.paint (g);
    }
};
} // namespace

TEST (DiffusionGate, ThresholdFollowsSense)
{
    // An unbound "diffSense" reads as 0.5.
    for (auto [sense, db] : { std::pair (0.0f, -15), std::pair (0.5f, -21), std::pair (1.0f, -56) })
        EXPECT_EQ (DiffusionGate::thresholdDb (sense), db) << sense;
}

TEST (DiffusionGate, OpenOnlyWithSignalThatPassesUnreduced)
{
    // Equal levels alone do not open the gate: with zero in and zero out nothing is reduced, yet
    // it stays closed.
    DiffusionGate::Levels silence;
    for (int i = 0; i < 50; ++i)
        silence.step (0.0f, 0.0f);
    EXPECT_FALSE (silence.isOpen());

    struct Case
    {
        float in, out;
        bool open;
    };
    // The first two cases bracket the input level needed, between 0.05 and 0.07 with nothing taken
    // off. The last two bracket the share that must come through, between 0.78 (0.39 of 0.5) and
    // 0.9 (0.45 of 0.5).
    for (auto c : { Case { 0.07f, 0.07f, true }, Case { 0.05f, 0.05f, false }, Case { 0.5f, 0.45f, true }, Case { 0.5f, 0.39f, false } })
        EXPECT_EQ ((DiffusionGate::Levels { c.in, c.out }.isOpen()), c.open) << c.in << " " << c.out;

    // Rising takes half (in) and 0.6 (out) of the gap, falling 0.18 and 0.22.
    DiffusionGate::Levels levels;
    levels.step (1.0f, 1.0f);
    EXPECT_FLOAT_EQ (levels.in, 0.5f);
    EXPECT_FLOAT_EQ (levels.out, 0.6f);
    levels.step (0.0f, 0.0f);
    EXPECT_NEAR (levels.in, 0.5f * 0.82f, 1e-6f);
    EXPECT_NEAR (levels.out, 0.6f * 0.78f, 1e-6f);
    EXPECT_FLOAT_EQ (DiffusionGate::meterPosition (std::nanf ("")), 0.0f);
}

TEST (DiffusionGate, TooSmallDrawsNothingAndKeepsItsLevels)
{
    GritPage grit (true, 200, 400);
    ASSERT_LT (grit.page.computeLayout().gateDisplay.getWidth(), 24.0f);
    grit.processor.diffusionMeters[2].store (1.0f);
    grit.page.gateInLevel = 0.3f;
    // A level step in this paint would show: from 0.3 towards the meter's 1.0 by half the gap is
    // 0.65.
    grit.paint();
    EXPECT_FLOAT_EQ (grit.page.gateInLevel, 0.3f);

    GritPage normal;
    normal.processor.diffusionMeters[2].store (1.0f);
    normal.paint();
    EXPECT_FLOAT_EQ (normal.page.gateInLevel, 0.5f);
}

TEST (DiffusionCharacter, KnobRectanglesAtTwoSizes)
{
    for (auto size : { juce::Point<int> (740, 600), juce::Point<int> (1110, 900) })
    {
        GritPage grit (true, size.x, size.y);
        grit.paint();
        const auto& k = grit.page.knobRects;
        const auto L = grit.page.computeLayout();
        const auto geometry = computeCharacterGeometry (L.gritSection, L.gateDisplay);
        // The page must keep the same rectangles the geometry gives, or presses and drawing would
        // drift apart.
        EXPECT_EQ (k, geometry.knobs);
        // On screen DRIVE, SENSE, DARK, then the pad: indices 0, 2, 3, 1.
        EXPECT_LT (k[0].getRight(), k[2].getX());
        EXPECT_LT (k[2].getRight(), k[3].getX());
        EXPECT_LT (k[3].getRight(), k[1].getX());
        for (int i : { 0, 2, 3 })
        {
            EXPECT_EQ (k[(size_t) i].getHeight() - k[(size_t) i].getWidth(), 17) << i;
            EXPECT_EQ (k[(size_t) i].getY(), k[0].getY());
        }
        EXPECT_EQ (k[1].getWidth(), k[1].getHeight());
        EXPECT_EQ (k[1].getWidth(), juce::roundToInt (geometry.padSide + 4.0f));
        for (const auto& r : k)
            EXPECT_TRUE (L.gritSection.toNearestInt().expanded (2).contains (r)) << r.toString();
    }
}

TEST (DiffusionCharacter, NoRoomUnderTheGateGivesTheSmallestPad)
{
    // The section ends at 370 and the gate at 363. The 7 pixels left beneath count as no room, and
    // the pad is held at 50.
    const juce::Rectangle<float> grit (20.0f, 300.0f, 500.0f, 70.0f), gate (34.0f, 313.0f, 472.0f, 50.0f);
    const auto c = computeCharacterGeometry (grit, gate);
    EXPECT_FLOAT_EQ (c.below, 0.0f);
    EXPECT_FLOAT_EQ (c.padSide, 50.0f);
    EXPECT_FLOAT_EQ (c.centreY, c.contentTop);
    EXPECT_FALSE (computeCharacterGeometry (grit.withX (-600.0f), gate).visible);
}

TEST (DiffusionCharacter, SenseColumnAndRestingLamp)
{
    EXPECT_FLOAT_EQ (approachSenseLevel (0.0f, 1.0f), 0.5f);
    EXPECT_NEAR (approachSenseLevel (1.0f, 0.0f), 0.85f, 1e-6f);
    // Rising by half the gap, 0.2 goes towards 0.333 and lands at about 0.267.
    EXPECT_NEAR (approachSenseLevel (0.2f, 0.01f), 0.2f + (1.0f / 3.0f - 0.2f) * 0.5f, 1e-5f); // -40 dB sits at a third

    // Without a processor the envelope and the second gate meter read 0: the column empties, the lamp rests.
    GritPage unbound (false);
    unbound.page.senseLevel = 0.8f;
    unbound.page.gateMeters = { 0.5f, 0.5f };
    // With 15 percent taken off per pass, 0.8 needs 42 passes to fall under 0.001; 70 leave room
    // to spare.
    for (int i = 0; i < 70; ++i)
    {
        unbound.page.tick();
        unbound.paint();
    }
    EXPECT_LT (unbound.page.senseLevel, 0.001f);
    EXPECT_LT (unbound.page.gateMeters[1], 0.001f);
    EXPECT_LT (overloadLampDrive (unbound.page.gateMeters[1], 3.7), 0.001f);
    EXPECT_GE (overloadLampDrive (1.0f, 3.7), 0.0f);
}
