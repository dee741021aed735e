/*
 * Checks the picture of a chop pattern that the mood pad draws as a lane of cells. Inputs goes
 * through patternFor to a lane of per-slot arrays, which is compared with the ChopPattern the
 * audio engine builds from the same settings, while geometryFor and cellAt turn sizes and mouse
 * positions into cells. The other tests cover the small functions behind the drawing, for the
 * playhead, the sample lookup and the wave shown without a capture.
 */
#include "dsp/mood/ChopPattern.h"
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/pages/mood/ChopLanePattern.h"
#include "ui/pages/mood/MoodXYVisualizer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace chop_lane;

namespace
{
Inputs inputs (int grid = 1)
{
    Inputs in;
    in.grid = grid;
    // -1 means the user set nothing for the step. Zero would already be a choice, since a grain of
    // 0 is OFF.
    in.sweeps.fill (-1);
    in.grains.fill (-1);
    return in;
}
} // namespace

TEST (ChopLane, UnchoppedSlotsPlayTheirOwnSliceForwardsOnce)
{
    auto in = inputs (3);
    // At size 0 the four chances of 100 must change nothing, so slot j still plays slice j.
    in.size = 0.0f;
    in.shuffle = in.flip = in.repeat = in.grain = 100.0f;
    in.grains[5] = 1;
    const auto lane = patternFor (in);
    ASSERT_EQ (lane.cells, 16);
    for (int j = 0; j < lane.cells; ++j)
    {
        const auto i = (size_t) j;
        EXPECT_EQ (lane.order[i], j);
        EXPECT_FALSE (lane.flip[i] || lane.repeat[i]) << j;
        // Only the user's grain shows, framed, with its arrow up.
        EXPECT_EQ (lane.grain[i], j == 5) << j;
    }
    EXPECT_TRUE (lane.grainUp[5]);
    EXPECT_EQ (lane.grains[5], 1);
}

TEST (ChopLane, ShowsTheSlicersOwnPattern)
{
    // 16 and 21 lie past the sixteen numbered patterns, so the lane has to treat large seeds as
    // the engine does.
    for (const int seed : { 0, 3, 16, 21 })
    {
        // Generic because Inputs and ChopBlockParameters are separate types that share these field
        // names; both sides get the same chances.
        const auto chances = [] (auto& target)
        {
            target.shuffle = 100.0f;
            target.flip = 60.0f;
            target.repeat = 40.0f;
            target.grain = 30.0f;
            target.density = 70.0f;
        };
        auto in = inputs (3);
        in.userSeed = seed;
        chances (in);
        in.grains[2] = 0;
        const auto lane = patternFor (in);

        ChopBlockParameters p;
        p.grid = 3;
        p.seed = seed;
        chances (p);
        p.grains = in.grains;
        ChopPattern engine;
        engine.build (p);
        for (size_t i = 0; i < 16; ++i)
        {
            EXPECT_EQ (lane.order[i], engine.map[i]) << seed << " slot " << i;
            EXPECT_EQ (lane.active[i], engine.play[i]);
            EXPECT_EQ (lane.grain[i], engine.grain[i]);
            // The engine may mark a slot as both flip and grain, but the lane then shows the grain
            // alone.
            EXPECT_EQ (lane.flip[i], engine.flip[i] && ! engine.grain[i]);
        }
        EXPECT_FALSE (lane.grain[2]) << "OFF is never a grain";
    }
    // Captions count from one and wrap after sixteen, so seed 15 is 16/16 and seed 16 is 1/16
    // again.
    EXPECT_EQ (patternCaption (0), "PATTERN 1/16");
    EXPECT_EQ (patternCaption (16), "PATTERN 1/16");
    EXPECT_EQ (patternCaption (15), "PATTERN 16/16");
}

TEST (ChopLane, GateRepeatAndPlayhead)
{
    auto in = inputs();
    EXPECT_FLOAT_EQ (patternFor (in).gateKeep, 1.0f);
    in.gate = 100.0f;
    EXPECT_NEAR (patternFor (in).gateKeep, 0.15f, 1e-6f);

    // A repeat crosses the cell twice per slice; a flip runs it backwards.
    const struct
    {
        // With repeat, 0.75 doubles to 1.5 and wraps to 0.5, while 0.5 ends the first pass at 1.0
        // instead of jumping to 0.
        float progress;
        bool repeat, flip;
        float x;
    } cases[] { { 0.25f, false, false, 0.25f }, { 0.25f, true, false, 0.5f }, { 0.5f, true, false, 1.0f },
                { 0.75f, true, false, 0.5f },   { 0.25f, false, true, 0.75f }, { 0.75f, true, true, 0.5f } };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (playheadFraction (c.progress, c.repeat, c.flip), c.x) << c.progress << c.repeat << c.flip;

    // With eight cells slice 40 is clamped to the last one, 7; wrapping would give 0.
    in.currentSlice = 40;
    in.progress = 3.0f;
    EXPECT_EQ (patternFor (in).current, 7);
    EXPECT_FLOAT_EQ (patternFor (in).progress, 1.0f);
}

TEST (ChopLane, CellsAndTheirHitArea)
{
    const auto g = geometryFor (600.0f, 600.0f, 16);
    // 24 pixels stay free on either side, so a cell is 34.5 wide and the x below is 110, the
    // middle of cell 2.
    EXPECT_FLOAT_EQ (g.cellW, 552.0f / 16.0f);
    const int x = (int) (g.left + 2.5f * g.cellW);
    const struct
    {
        // Four pixels above and below the lane still hit it. The right edge, 576, is already
        // outside.
        int x, y, cell;
    } cases[] { { x, (int) g.laneTop - 4, 2 },
                { x, (int) g.laneTop - 5, -1 },
                { x, (int) std::ceil (g.laneTop + g.laneH + 4.0f) - 1, 2 },
                { x, (int) std::ceil (g.laneTop + g.laneH + 4.0f), -1 },
                { 23, 200, -1 },
                { 24, 200, 0 },
                { 575, 200, 15 },
                { 576, 200, -1 } };
    for (const auto& c : cases)
        EXPECT_EQ (cellAt (g, 16, c.x, c.y), c.cell) << c.x << ", " << c.y;
    EXPECT_EQ (cellsForGrid (9), 16);
    EXPECT_EQ (cellsForGrid (-2), 4);
}

// A torn or over-long length must not read past the published ring.
TEST (ChopLane, SampleIndexStaysInTheCaptureAndTheRing)
{
    constexpr int ring = EditorFields::moodCaptureRingSize;
    EXPECT_EQ (sampleIndex (0, 0.0f, 8, 96000, ring), 0);
    EXPECT_EQ (sampleIndex (7, 1.0f, 8, 96000, ring), 95999);
    EXPECT_EQ (sampleIndex (15, 1.0f, 16, 1 << 30, ring), ring - 1);
    // (3 + 0.5) / 4 of 3 samples is 2.625, cut to 2. An empty capture gives index 0, not -1.
    EXPECT_EQ (sampleIndex (3, 0.5f, 4, 3, ring), 2);
    EXPECT_EQ (sampleIndex (2, 0.5f, 4, 0, ring), 0);

    // Painted over a published length far past the ring: no read outside it (the sanitizer build checks).
    QuarnelleAudioProcessor p;
    p.apvts.getParameter (ParamID::moodMode)->setValueNotifyingHost (1.0f);
    p.chopCapturedLength = 1 << 30;
    p.moodCaptureRing[0][ring - 1] = 0.5f;
    MoodXYVisualizer pad (p);
    pad.setBounds (0, 0, 600, 600);
    const auto image = pad.createComponentSnapshot (pad.getLocalBounds(), false);
    EXPECT_TRUE (image.isValid());
}

TEST (ChopLane, PlaceholderWaveWithoutACapture)
{
    // At x = 0 the sines without the offset of 1 vanish. The wave spans 640 units, so half way
    // into cell 1 of 8 is x = 120.
    EXPECT_NEAR (placeholderWave (0, 0.0f, 8), 0.32f * std::sin (1.0f), 1e-6f);
    const float x = 1.5f * 640.0f / 8.0f;
    EXPECT_NEAR (placeholderWave (1, 0.5f, 8), 0.32f * std::sin (0.031f * x + 1.0f) + 0.5f * std::sin (0.07f * x) + 0.18f * std::sin (0.19f * x) * std::sin (0.01f * x), 1e-5f);
}
