#include "helpers/SamePixels.h"
#include "ui/render/KeptShape.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
juce::Path keptShapeRounded (juce::Rectangle<float> r, float corner)
{
    juce::Path p;
    p.addRoundedRectangle (r, corner);
    return p;
}

// A paint's clip as a window gives it: a region of rectangles, reduced (a rounded outline as rows), at an offset.
struct KeptShapeClip
{
    const char* what;
    juce::Point<int> origin;
    juce::RectangleList<int> clip;
};

juce::RectangleList<int> keptShapeRows (int w, int h)
{
    juce::RectangleList<int> rows;
    for (int y = 0; y < 6; ++y)
    {
        rows.addWithoutMerging ({ 6 - y, y, w - 2 * (6 - y), 1 });
        rows.addWithoutMerging ({ 6 - y, h - 1 - y, w - 2 * (6 - y), 1 });
    }
    rows.addWithoutMerging ({ 0, 6, w, h - 12 });
    return rows;
}
} // namespace

// Every paint of a kept shape gives the pixels the Graphics call gives, the first paint and those
// laid from the kept table, through each kind of clip, in colours that change between paints.
TEST (KeptShape, LaysThePixelsTheGraphicsCallsGiveInEveryPaint)
{
    const KeptShapeClip clips[] {
        { "whole image", { 0, 0 }, juce::RectangleList<int> ({ 0, 0, 90, 70 }) },
        { "rounded rows at an offset", { 7, 5 }, keptShapeRows (80, 60) },
        { "two pieces", { 3, 2 }, [] { juce::RectangleList<int> r ({ 0, 0, 30, 60 }); r.add ({ 45, 10, 40, 30 }); return r; }() },
    };
    struct Drawing
    {
        const char* what;
        std::function<void (juce::Graphics&)> viaJuce;
        std::function<void (juce::Graphics&, KeptShape&)> kept;
    };
    const auto outline = keptShapeRounded ({ 3.0f, 3.0f, 70.5f, 50.0f }, 8.0f);
    juce::Path triangle;
    triangle.addTriangle (10.3f, 12.0f, 60.0f, 20.5f, 30.0f, 55.2f);
    const Drawing drawings[] {
        { "thin outline", [outline] (juce::Graphics& g) { g.strokePath (outline, juce::PathStrokeType (1.2f)); },
          [outline] (juce::Graphics& g, KeptShape& k) { k.stroke (g, outline, juce::PathStrokeType (1.2f)); } },
        { "wide outline", [] (juce::Graphics& g) { g.drawRoundedRectangle ({ 6.0f, 9.5f, 66.0f, 40.0f }, 8.0f, 3.0f); },
          [] (juce::Graphics& g, KeptShape& k) { k.stroke (g, keptShapeRounded ({ 6.0f, 9.5f, 66.0f, 40.0f }, 8.0f), juce::PathStrokeType (3.0f)); } },
        { "filled", [triangle] (juce::Graphics& g) { g.fillPath (triangle); }, [triangle] (juce::Graphics& g, KeptShape& k) { k.fill (g, triangle); } },
        { "outside the clip", [] (juce::Graphics& g) { g.fillRect (200.0f, 200.0f, 5.0f, 5.0f); },
          [] (juce::Graphics& g, KeptShape& k) { k.fill (g, keptShapeRounded ({ 200.0f, 200.0f, 5.0f, 5.0f }, 1.0f)); } },
    };
    const juce::Colour colours[] { juce::Colour (0x40aef0ff), juce::Colour (0x9dffffff), juce::Colour (0x00000000), juce::Colour (0xff1e5adc) };

    for (const auto& c : clips)
        for (const auto& d : drawings)
        {
            SCOPED_TRACE (juce::String (c.what) + ", " + d.what);
            auto viaJuce = randomPixelsImage (juce::Image::RGB, 90, 70, 29), viaKept = viaJuce.createCopy();
            KeptShape kept;
            for (size_t paint = 0; paint < std::size (colours); ++paint)
            {
                for (auto* image : { &viaJuce, &viaKept })
                {
                    juce::Graphics g (*image);
                    g.setOrigin (c.origin);
                    g.reduceClipRegion (c.clip);
                    g.setColour (colours[paint]);
                    if (image == &viaJuce)
                        d.viaJuce (g);
                    else
                        d.kept (g, kept);
                }
                EXPECT_TRUE (sameImageBytes (viaJuce, viaKept)) << "paint " << paint;
                EXPECT_EQ (kept.laidKept(), paint > 0) << "paint " << paint;
            }
        }
}

// A table is kept for one clip and one shape: a paint under another clip, another shape or a gradient
// lays what JUCE lays there, and the next paint as it stands keeps the new table.
TEST (KeptShape, MakesItsTableAgainWhenTheClipShapeOrFillChanges)
{
    auto viaJuce = randomPixelsImage (juce::Image::RGB, 90, 70, 29), viaKept = viaJuce.createCopy();
    KeptShape kept;
    struct Paint
    {
        juce::Rectangle<int> clip;
        float corner;
        bool gradient, expectKept;
    };
    const Paint paints[] {
        { { 0, 0, 90, 70 }, 8.0f, false, false }, { { 0, 0, 90, 70 }, 8.0f, false, true }, { { 0, 20, 90, 50 }, 8.0f, false, false },
        { { 0, 20, 90, 50 }, 8.0f, false, true }, { { 0, 20, 90, 50 }, 5.0f, false, false }, { { 0, 20, 90, 50 }, 5.0f, true, false },
        { { 0, 20, 90, 50 }, 5.0f, false, true },
    };
    int index = 0;
    for (const auto& p : paints)
    {
        SCOPED_TRACE (index++);
        const auto outline = keptShapeRounded ({ 4.5f, 4.5f, 80.0f, 55.0f }, p.corner);
        for (auto* image : { &viaJuce, &viaKept })
        {
            juce::Graphics g (*image);
            g.reduceClipRegion (p.clip);
            if (p.gradient)
                g.setGradientFill ({ juce::Colours::red, 0.0f, 0.0f, juce::Colours::blue.withAlpha (0.3f), 90.0f, 0.0f, false });
            else
                g.setColour (juce::Colour (0x80eaf6ff).withMultipliedAlpha ((float) index / 8.0f));
            if (image == &viaJuce)
                g.strokePath (outline, juce::PathStrokeType (2.0f));
            else
                kept.stroke (g, outline, juce::PathStrokeType (2.0f));
        }
        EXPECT_TRUE (sameImageBytes (viaJuce, viaKept));
        viaKept = viaJuce.createCopy(); // each paint compared on its own, not on the last one's rounding
        EXPECT_EQ (kept.laidKept(), p.expectKept);
    }
}

// A window cuts its repaint area into rectangles afresh at every paint: the same pixels cut otherwise
// keep the table, a clip of other pixels (even of the same bounds and area) makes it again.
TEST (KeptShape, KeepsItsTableForTheClipsPixelsHoweverTheyAreCut)
{
    const auto rows = keptShapeRows (80, 60);
    juce::RectangleList<int> cutOtherwise;
    for (const auto& r : rows)
        for (const auto& piece : { r.withWidth (r.getWidth() / 3), r.withTrimmedLeft (r.getWidth() / 3) })
            cutOtherwise.addWithoutMerging (piece);
    // Eight pixels of the middle moved across: the same bounds, the same area, other pixels.
    auto otherPixels = rows;
    otherPixels.subtract (juce::Rectangle<int> (20, 20, 4, 2));
    otherPixels.addWithoutMerging ({ 0, 0, 4, 2 });
    struct Paint
    {
        const char* what;
        juce::RectangleList<int> clip;
        bool expectKept;
    };
    const Paint paints[] { { "rows", rows, false }, { "the rows cut otherwise", cutOtherwise, true }, { "other pixels", otherPixels, false },
                           { "the rows again", rows, false }, { "the rows", rows, true } };
    const auto shape = keptShapeRounded ({ 0.5f, 0.5f, 70.5f, 50.0f }, 3.0f);
    auto viaJuce = randomPixelsImage (juce::Image::RGB, 90, 70, 29), viaKept = viaJuce.createCopy();
    KeptShape kept;
    int index = 0;
    for (const auto& p : paints)
    {
        SCOPED_TRACE (p.what);
        const auto colour = juce::Colour (0x80eaf6ff).withMultipliedAlpha ((float) ++index / 6.0f);
        for (auto* image : { &viaJuce, &viaKept })
        {
            juce::Graphics g (*image);
            g.reduceClipRegion (p.clip);
            g.setColour (colour);
            if (image == &viaJuce)
                g.fillPath (shape);
            else
                kept.fill (g, shape);
        }
        EXPECT_EQ (kept.laidKept(), p.expectKept);
        EXPECT_TRUE (sameImageBytes (viaJuce, viaKept));
    }
}

// A window paints into an image of its repaint area, so the same place on screen comes at another
// offset as that area changes: a table moved by whole pixels, with its clip, is laid again as it
// stands, and gives the Graphics call's pixels but for a level at a pixel or two (where the offset's
// float sums round the other way); a move by part of a pixel makes it again, to the byte.
TEST (KeptShape, KeepsItsTableWhereTheWindowsRepaintAreaMovesByWholePixels)
{
    struct Paint
    {
        juce::Point<float> origin;
        bool expectKept;
    };
    const Paint paints[] { { { 7.0f, 5.0f }, false }, { { 31.0f, 22.0f }, true }, { { 7.0f, 5.0f }, true },
                           { { 7.5f, 5.0f }, false }, { { 7.0f, 5.0f }, false }, { { 0.0f, 0.0f }, true } };
    const auto outline = keptShapeRounded ({ 3.0f, 3.0f, 70.5f, 50.0f }, 8.0f);
    const auto base = randomPixelsImage (juce::Image::RGB, 120, 100, 29);
    KeptShape kept;
    int index = 0;
    for (const auto& p : paints)
    {
        SCOPED_TRACE (index++);
        auto viaJuce = base.createCopy(), viaKept = base.createCopy();
        for (auto* image : { &viaJuce, &viaKept })
        {
            juce::Graphics g (*image);
            g.addTransform (juce::AffineTransform::translation (p.origin));
            g.reduceClipRegion (keptShapeRows (80, 60));
            g.setColour (juce::Colour (0x80eaf6ff).withMultipliedAlpha ((float) index / 8.0f));
            if (image == &viaJuce)
                g.strokePath (outline, juce::PathStrokeType (1.2f));
            else
                kept.stroke (g, outline, juce::PathStrokeType (1.2f));
        }
        EXPECT_EQ (kept.laidKept(), p.expectKept);
        const auto apart = levelsApart (viaJuce, viaKept, 0);
        EXPECT_LE (apart.maxLevels, p.expectKept ? 1 : 0);
        EXPECT_LE (apart.over, 4);
    }
}
