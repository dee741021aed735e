/*
 * Draws the same thing twice over copies of one picture, once by JUCE and once by CoveredFill, and
 * demands that no byte differs. A table pairs each fill with both ways of drawing; the first test
 * takes it through clips, formats, origins and scales, asking covers() first and going back to
 * JUCE where it says no. The second asks covers() about areas at the target's edges. The third
 * calls fillEllipse() without covers() and compares it with JUCE under a clip cut to the shape's
 * area. Where a clip, transform or fill is set, that comes before the CoveredFill is made.
 */
#include "ui/render/CoveredFill.h"

#include "helpers/SamePixels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace
{
int coveredFillWorst (const juce::Image& a, const juce::Image& b)
{
    // Both images are walked by the width, height and pixel stride of the first, so they must
    // share size and format. The result is the largest difference in any one channel byte, alpha
    // included, and 0 means identical pixels.
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
    int worst = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int i = 0; i < a.getWidth() * da.pixelStride; ++i)
            worst = juce::jmax (worst, std::abs ((int) da.getLinePointer (y)[i] - (int) db.getLinePointer (y)[i]));
    return worst;
}

// A drawing the movers of the sky make: how JUCE draws it, how CoveredFill does, and the area it lies in.
struct CoveredFillDraw
{
    const char* what;
    // Given in the coordinates that hold after the origin and scale are set, not in image pixels.
    juce::Rectangle<int> area;
    std::function<void (juce::Graphics&)> setFill;
    std::function<void (juce::Graphics&)> viaJuce;
    std::function<void (CoveredFill&)> direct;
};

std::vector<CoveredFillDraw> coveredFillDraws()
{
    // The drawing lambdas keep references to these images and are called after this function has
    // returned, so the images must be static.
    static const auto sprite = randomPixelsImage (juce::Image::ARGB, 6, 5, 11);
    static const auto column = randomPixelsImage (juce::Image::ARGB, 1, 4, 12);
    auto colour = [] (juce::uint32 c, float alpha) { return [c, alpha] (juce::Graphics& g) { g.setColour (juce::Colour (c).withAlpha (alpha)); }; };
    auto opacity = [] (float alpha) { return [alpha] (juce::Graphics& g) { g.setColour (juce::Colours::white); g.setOpacity (alpha); }; };
    // The area goes only to CoveredFill, and has to be the same one the table entry hands to
    // covers().
    auto ellipse = [] (juce::Rectangle<float> r, juce::Rectangle<int> area) -> std::pair<std::function<void (juce::Graphics&)>, std::function<void (CoveredFill&)>>
    { return { [r] (juce::Graphics& g) { g.fillEllipse (r); }, [r, area] (CoveredFill& f) { f.fillEllipse (r, area); } }; };
    auto dot = [] (juce::Rectangle<float> r) -> std::pair<std::function<void (juce::Graphics&)>, std::function<void (CoveredFill&)>>
    { return { [r] (juce::Graphics& g) { g.fillRect (r); }, [r] (CoveredFill& f) { f.fillRect (r); } }; };
    // A sprite's pixels are read from a BitmapData kept by the caller, or one made for the call.
    auto image = [] (const juce::Image& im, int x, int y) -> std::pair<std::function<void (juce::Graphics&)>, std::function<void (CoveredFill&)>>
    {
        return { [&im, x, y] (juce::Graphics& g) { g.drawImageAt (im, x, y); },
                 [&im, x, y] (CoveredFill& f)
                 {
                     // The width picks the form of the call: the one-pixel-wide column goes
                     // without a BitmapData, the wider sprite with one.
                     if (im.getWidth() == 1)
                         return f.drawImageAt (im, x, y);
                     const juce::Image::BitmapData kept (im, juce::Image::BitmapData::readOnly);
                     f.drawImageAt (im, x, y, &kept);
                 } };
    };
    auto radial = [] (float cx, float cy, float r, float alpha)
    {
        return [=] (juce::Graphics& g)
        {
            const juce::Colour c (0xff4466aa);
            // The colour fades from the given alpha at the centre to nothing at distance r. In the
            // table r is half the ellipse's width, so the fade ends at the rim: 60.4 - 33.3 =
            // 27.1, the left edge of "radial glow".
            g.setGradientFill (juce::ColourGradient (c.withAlpha (alpha), cx, cy, c.withAlpha (0.0f), cx + r, cy, true));
        };
    };

    std::vector<CoveredFillDraw> draws;
    auto add = [&draws] (const char* what, juce::Rectangle<int> area, std::function<void (juce::Graphics&)> set,
                         std::pair<std::function<void (juce::Graphics&)>, std::function<void (CoveredFill&)>> d)
    { draws.push_back ({ what, area, std::move (set), std::move (d.first), std::move (d.second) }); };

    add ("small ellipse off the grid", { 8, 10, 8, 8 }, colour (0xffccddff, 0.37f), ellipse ({ 10.3f, 12.7f, 3.4f, 3.4f }, { 8, 10, 8, 8 }));
    add ("pixel ellipse on the grid", { 18, 18, 5, 5 }, colour (0xffffccaa, 1.0f), ellipse ({ 20.0f, 20.0f, 1.0f, 1.0f }, { 18, 18, 5, 5 }));
    add ("faint halo", { 29, 14, 33, 33 }, colour (0xff6688bb, 0.02f), ellipse ({ 30.6f, 15.2f, 30.0f, 30.0f }, { 29, 14, 33, 33 }));
    add ("radial glow", { 25, 36, 72, 72 }, radial (60.4f, 71.7f, 33.3f, 0.025f), ellipse ({ 27.1f, 38.4f, 66.6f, 66.6f }, { 25, 36, 72, 72 }));
    add ("strong radial glow", { 70, 60, 30, 30 }, radial (85.0f, 75.5f, 12.0f, 0.9f), ellipse ({ 73.0f, 63.5f, 24.0f, 24.0f }, { 70, 60, 30, 30 }));
    // The dot spans 40.25 to 41.25 across and 41.75 to 42.75 down, so it touches four pixels:
    // columns 40 and 41 take 0.75 and 0.25 of it, rows 41 and 42 take 0.25 and 0.75.
    add ("dot between pixels", { 38, 39, 5, 5 }, colour (0xffaaddff, 0.5f), dot ({ 40.25f, 41.75f, 1.0f, 1.0f }));
    add ("dot on a pixel", { 48, 48, 4, 4 }, colour (0xffffddee, 0.9f), dot ({ 50.0f, 50.0f, 1.0f, 1.0f }));
    // Only the x lies between pixels, so the dot falls on two neighbours in one row, 0.1 on column
    // 60 and 0.9 on column 61.
    add ("dot across a row", { 58, 58, 5, 5 }, colour (0xffffffff, 0.12f), dot ({ 60.9f, 59.0f, 1.0f, 1.0f }));
    // Both ends of the opacity range and values just inside them, where rounding matters most:
    // 0.004 is about 1 level of 255, and 0.999 is about 254.7.
    for (const float alpha : { 0.0f, 0.004f, 0.3f, 0.999f, 1.0f })
        add ("sprite", { 70, 12, 6, 5 }, opacity (alpha), image (sprite, 70, 12));
    add ("one-pixel-wide sprite", { 80, 20, 1, 4 }, opacity (0.6f), image (column, 80, 20));
    return draws;
}
} // namespace

// Wherever CoveredFill takes a drawing (its area inside a clip of rectangles, at a whole-pixel
// origin or under a scale, the origin then landing between pixels too), it lays exactly JUCE's
// pixels: ellipses and dots at sub-pixel places, glows, sprites at any opacity, over RGB and ARGB,
// under one rectangle or many cutting through the area. Where the clip cuts into the area, or is
// cut to a shape, it declines.
TEST (CoveredFill, LaysJucesPixelsWhereverItTakesADrawing)
{
    const int w = 110, h = 120;
    juce::RectangleList<int> whole, grid, holed;
    whole.add ({ 0, 0, w, h });
    // The tiles meet without gaps and cover the whole image, yet the larger areas cross several of
    // them. Such an area must still count as covered, though no single rectangle holds it.
    for (int y = 0; y < h; y += 7)
        for (int x = 0; x < w; x += 9)
            grid.add ({ x, y, 9, 7 });
    holed = whole;
    holed.subtract (juce::Rectangle<int> (11, 13, 2, 2)); // inside the small ellipse's area
    holed.subtract (juce::Rectangle<int> (60, 70, 1, 1)); // inside the radial glow's
    holed.subtract (juce::Rectangle<int> (75, 16, 1, 1)); // inside the sprites'

    struct Clip
    {
        const char* what;
        const juce::RectangleList<int>* rects;
        bool shaped;
        float scale;
    };
    const Clip clips[] { { "whole", &whole, false, 1.0f }, { "grid", &grid, false, 1.0f }, { "holed", &holed, false, 1.0f },
                         { "shaped", &whole, true, 1.0f }, { "scaled", &whole, false, 1.5f }, { "scaled grid", &grid, false, 1.1f },
                         { "scaled holed", &holed, false, 0.75f } };

    // Where covers() declines, both images are drawn by JUCE and match whatever CoveredFill does.
    // These counts show that some drawings really went through it, at scale 1 and at other scales.
    int taken = 0, takenScaled = 0;
    for (const auto& clip : clips)
        for (const auto format : { juce::Image::RGB, juce::Image::ARGB })
            for (const auto origin : { juce::Point<int>(), juce::Point<int> (3, -2) })
                for (const auto& draw : coveredFillDraws())
                {
                    const auto label = juce::String (clip.what) + " " + (format == juce::Image::RGB ? "rgb " : "argb ") + origin.toString() + " " + draw.what;
                    // A juce::Image shares its pixels when copied, so createCopy() is needed to
                    // give the two drawings separate but equal grounds.
                    auto expected = randomPixelsImage (format, w, h, 5), actual = expected.createCopy();
                    auto prepare = [&] (juce::Graphics& g)
                    {
                        // The clip is set first and so stays in image pixels. The origin comes
                        // after the scale and is scaled with it: (3, -2) at 1.5 lands at (4.5,
                        // -3).
                        g.reduceClipRegion (*clip.rects);
                        if (clip.shaped)
                        {
                            juce::Path blob;
                            // The ellipse turns the clip into a shape. Even areas well inside it,
                            // such as the dot's at (48, 48), are then expected to be declined.
                            blob.addEllipse (0.0f, 0.0f, (float) w, (float) h);
                            g.reduceClipRegion (blob);
                        }
                        if (clip.scale != 1.0f)
                            g.addTransform (juce::AffineTransform::scale (clip.scale));
                        g.setOrigin (origin);
                        draw.setFill (g);
                    };
                    {
                        juce::Graphics g (expected);
                        prepare (g);
                        draw.viaJuce (g);
                    }
                    bool covered = false;
                    {
                        juce::Graphics g (actual);
                        prepare (g);
                        CoveredFill fill (g);
                        covered = fill.covers (draw.area);
                        if (covered)
                            draw.direct (fill);
                        else
                            draw.viaJuce (g);
                    }
                    // The holes are in image pixels and the areas are relative to the origin, so
                    // the origin is taken off each hole. At (3, -2) the hole at (75, 16) becomes
                    // (72, 18), below the sprites' rows 12 to 16, and they count as covered again.
                    const bool holedHere = clip.rects == &holed && (draw.area.contains (juce::Point<int> (11, 13) - origin)
                                                                    || draw.area.contains (juce::Point<int> (60, 70) - origin)
                                                                    || draw.area.contains (juce::Point<int> (75, 16) - origin));
                    // Under a scale only the pixels are checked, not which areas are taken.
                    if (clip.scale == 1.0f)
                    {
                        EXPECT_EQ (covered, ! clip.shaped && ! holedHere) << label;
                    }
                    EXPECT_EQ (coveredFillWorst (expected, actual), 0) << label;
                    (clip.scale == 1.0f ? taken : takenScaled) += covered ? 1 : 0;
                }
    EXPECT_GT (taken, 0);
    EXPECT_GT (takenScaled, 0);
}

// An area reaching past the target, or empty, is never taken: the caller draws it through JUCE.
TEST (CoveredFill, DeclinesAreasOutsideTheTarget)
{
    // The software image type is asked for by name, so that JUCE's own renderer draws on it
    // whatever the platform's default is.
    juce::Image image (juce::Image::RGB, 40, 30, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    CoveredFill fill (g);
    EXPECT_TRUE (fill.covers ({ 0, 0, 40, 30 }));
    EXPECT_FALSE (fill.covers ({ -1, 5, 4, 4 }));
    // Runs over on both sides: 38 + 4 is past 40, and 28 + 4 is past 30.
    EXPECT_FALSE (fill.covers ({ 38, 28, 4, 4 }));
    EXPECT_FALSE (fill.covers ({ 5, 5, 0, 3 }));
}

// A path whose area the clip only partly covers lands as JUCE lays it under the clip cut to that
// area: clips with holes, gaps and edges through the shape, solid and glowing fills, at an origin.
TEST (CoveredFill, APathPartlyInsideTheClipLandsAsUnderTheClipCutToItsArea)
{
    const int w = 120, h = 110;
    juce::RectangleList<int> gappy, strips;
    for (int y = 0; y < h; y += 10)
        for (int x = 0; x < w; x += 12)
            if ((x / 12 + y / 10) % 3 != 0)
                gappy.add ({ x, y, 12, 10 });
    // Strips 4 pixels wide with gaps of 3. At the plain origin the strip from 49 to 53 cuts off
    // the dot's last column, since the dot reaches 53.7.
    for (int x = 0; x < w; x += 7)
        strips.add ({ x, 0, 4, h });
    juce::RectangleList<int> cornered (juce::Rectangle<int> (0, 0, w, h));
    // Takes out the top right corner. At the plain origin the dot's area, 48 to 56 by 50 to 58,
    // lies wholly in the missing part, so nothing at all may be drawn there.
    cornered.subtract (juce::Rectangle<int> (48, 0, 80, 60));

    struct Shape
    {
        const char* what;
        juce::Rectangle<float> ellipse;
        juce::Rectangle<int> area;
        bool glow;
    };
    const Shape shapes[] { { "halo", { 30.6f, 15.2f, 30.0f, 30.0f }, { 29, 14, 33, 33 }, false },
                           { "glow", { 17.1f, 28.4f, 66.6f, 66.6f }, { 15, 26, 72, 72 }, true },
                           { "dot", { 50.3f, 52.7f, 3.4f, 3.4f }, { 48, 50, 8, 8 }, false } };

    for (const auto* clip : { &gappy, &strips, &cornered })
        for (const auto origin : { juce::Point<int>(), juce::Point<int> (-4, 5) })
            for (const auto& shape : shapes)
            {
                auto setFill = [&] (juce::Graphics& g)
                {
                    g.reduceClipRegion (*clip);
                    g.setOrigin (origin);
                    const juce::Colour c (0xff664488);
                    const auto centre = shape.ellipse.getCentre();
                    if (shape.glow)
                        g.setGradientFill (juce::ColourGradient (c.withAlpha (0.4f), centre, c.withAlpha (0.0f), centre.translated (33.3f, 0.0f), true));
                    else
                        g.setColour (c.withAlpha (0.55f));
                };
                auto expected = randomPixelsImage (juce::Image::RGB, w, h, 8), actual = expected.createCopy();
                {
                    juce::Graphics g (expected);
                    setFill (g);
                    juce::Graphics::ScopedSaveState saved (g);
                    // Returns false when nothing of the clip is left, and the expected image then
                    // keeps its ground untouched.
                    if (g.reduceClipRegion (shape.area))
                        g.fillEllipse (shape.ellipse);
                }
                {
                    juce::Graphics g (actual);
                    setFill (g);
                    CoveredFill fill (g);
                    // This takes no area, so it must hold even for a shape the clip leaves out
                    // entirely.
                    ASSERT_TRUE (fill.reaches());
                    // Called without asking covers(), since most of these areas are cut by the
                    // clip: fillEllipse() itself has to keep to the clip's rectangles.
                    fill.fillEllipse (shape.ellipse, shape.area);
                }
                EXPECT_EQ (coveredFillWorst (expected, actual), 0) << shape.what << " " << origin.toString() << " " << clip->getNumRectangles();
            }
}
