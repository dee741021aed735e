/*
 * Sends synthetic drags, wheel turns and double clicks to a tile bound to the feedback parameter
 * and reads the outcome as the parameter's normalised value, 0 to 1. Each test gets a new
 * processor with the parameter at 0, and the steps within a test build on the value left by the
 * step before.
 */
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/HoloIconButton.h"

#include "helpers/SyntheticMouse.h"

#include <gtest/gtest.h>

namespace m = testing_mouse;

namespace
{
struct GlowTileTest : ::testing::Test
{
    GlowTileTest()
    {
        tile.setSize (96, 124);
        tile.parameter = processor->apvts.getParameter (ParamID::feedback);
        tile.parameter->setValueNotifyingHost (0.0f);
    }

    // All three events carry the same press point, from which the drag distance is measured; the
    // release has no button held.
    void drag (float fromY, float toY)
    {
        tile.mouseDown (m::event (tile, { 48, fromY }, m::left, 1, { 48, fromY }));
        tile.mouseDrag (m::event (tile, { 48, toY }, m::left, 1, { 48, fromY }));
        tile.mouseUp (m::event (tile, { 48, toY }, {}, 1, { 48, fromY }));
    }

    void wheel (float deltaY)
    {
        juce::MouseWheelDetails details {};
        details.deltaY = deltaY;
        tile.mouseWheelMove (m::event (tile, { 48, 48 }), details);
    }

    // Declared before the tile, which holds a bare pointer to one of its parameters, so the tile
    // is destroyed first.
    std::unique_ptr<QuarnelleAudioProcessor> processor = std::make_unique<QuarnelleAudioProcessor>();
    HoloIconButton tile;
};
} // namespace

TEST_F (GlowTileTest, TwoHundredPixelsUpCoverTheRange)
{
    // From 60 to -140 is 200 px up, the full range, so 0 becomes 1.
    drag (60, -140); // the pointer may leave the tile, and the screen
    EXPECT_NEAR (tile.parameter->getValue(), 1.0f, 1.0e-4f);
    EXPECT_FALSE (tile.dragging);

    // 50 px down is 50 / 200 = 0.25, taken from the 1 reached above.
    drag (60, 110);
    EXPECT_NEAR (tile.parameter->getValue(), 0.75f, 1.0e-3f);

    // Unrounded, 0.4 px would move the value by 0.002, more than the tolerance of 0.001.
    drag (60, 60.4f); // positions are rounded to whole pixels
    EXPECT_NEAR (tile.parameter->getValue(), 0.75f, 1.0e-3f);
}

TEST_F (GlowTileTest, WheelAndDoubleClick)
{
    // A wheel turn counts 0.15 per unit: 0.2 gives 0.03, and -1 would then go below zero but stops
    // there.
    wheel (0.2f);
    EXPECT_NEAR (tile.parameter->getValue(), 0.03f, 1.0e-3f);
    wheel (-1.0f);
    EXPECT_EQ (tile.parameter->getValue(), 0.0f);

    tile.mouseDoubleClick (m::event (tile, { 48, 48 }, m::left, 2));
    EXPECT_NEAR (tile.parameter->getValue(), tile.parameter->getDefaultValue(), 1.0e-6f);
}

TEST_F (GlowTileTest, WithoutParameterItIsInertAndPaints)
{
    tile.parameter = nullptr;
    tile.mouseDown (m::event (tile, { 48, 60 }, m::left));
    EXPECT_FALSE (tile.dragging);
    tile.mouseDrag (m::event (tile, { 48, 0 }, m::left, 1, { 48, 60 }));
    wheel (1.0f);
    tile.mouseDoubleClick (m::event (tile, { 48, 48 }, m::left, 2));
    // Read through the processor, as the tile has let go of its pointer.
    EXPECT_EQ (processor->apvts.getParameter (ParamID::feedback)->getValue(), 0.0f);

    // The pictures are discarded; this just requires that painting these kinds copes without a
    // parameter.
    for (int kind = 0; kind < 5; ++kind)
    {
        tile.iconKind = kind;
        tile.createComponentSnapshot (tile.getLocalBounds());
    }
}
