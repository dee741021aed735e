#include "tests/helpers/SamePixels.h"
#include "ui/pages/mood/ChopLanePicture.h"

#include <gtest/gtest.h>

using namespace chop_lane;

namespace
{
Scene sceneAt (int currentSlice, float t)
{
    Inputs in;
    in.grid = 1;
    in.sweeps.fill (-1);
    in.grains.fill (-1);
    in.sweeps[2] = 3;
    in.currentSlice = currentSlice;
    Scene s;
    s.lane = patternFor (in);
    s.geo = geometryFor (620.0f, 600.0f, s.lane.cells);
    s.accent = juce::Colour (0xffffbe5a);
    s.t = t;
    return s;
}
} // namespace

TEST (ChopLaneTexts, MadeAgainOnlyWhereWhatTheySayChanges)
{
    TextPictures texts;
    auto first = sceneAt (0, 1.0f);
    texts.update (first, 0, 620.0f);
    const int made = texts.getPicturesMade();
    // Eight cells with a number each (one a shape name too), "+" on seven, and the captions.
    EXPECT_EQ (made, 8 + 7 + 1);

    auto same = sceneAt (0, 1.0f);
    texts.update (same, 0, 620.0f);
    EXPECT_EQ (texts.getPicturesMade(), made);

    // The step moves on: only the two numbers whose colour changes are made again.
    auto next = sceneAt (1, 1.0f);
    texts.update (next, 0, 620.0f);
    EXPECT_EQ (texts.getPicturesMade(), made + 2);

    // Another pattern's caption.
    texts.update (next, 5, 620.0f);
    EXPECT_EQ (texts.getPicturesMade(), made + 3);
}

TEST (ChopLaneTexts, APictureHandedOutIsNeverDrawnIntoAgain)
{
    // A trail frame on the pad's worker may still be laying it.
    TextPictures texts;
    auto first = sceneAt (0, 1.0f);
    texts.update (first, 0, 620.0f);
    const auto handed = first.belowTexts[0].image;
    const auto before = handed.createCopy();
    auto next = sceneAt (1, 1.0f);
    texts.update (next, 0, 620.0f);
    EXPECT_FALSE (next.belowTexts[0].image == handed);
    EXPECT_TRUE (sameImagePixels (handed, before));
}

TEST (ChopLaneTexts, ADriftingCellMovesItsTextsByWholePixels)
{
    TextPictures texts;
    auto s = sceneAt (0, 0.0f);
    texts.update (s, 0, 620.0f);
    for (const float t : { 0.3f, 0.7f, 1.3f, 2.9f })
    {
        auto later = sceneAt (0, t);
        texts.update (later, 0, 620.0f);
        for (int i = 0; i < later.lane.cells; ++i)
            EXPECT_EQ (later.belowTexts[(size_t) i].at.x - s.belowTexts[(size_t) i].at.x,
                       (int) cellXAt (later.geo, i, t) - (int) cellXAt (s.geo, i, 0.0f)) << t << " " << i;
    }
}
