/*
 * Compares KeptRadialFill with the same glow drawn by plain JUCE calls, byte for byte, on copies
 * of one random background. Each glow is an outline, an area and a radial gradient, which go
 * either to fillAsJuce or to KeptRadialFill::fill under the same clip and transform. Besides the
 * pixels, the tests read which way the last fill took and how often the tables were built, since a
 * fill that fell back to JUCE would match as well.
 */
#include "ui/render/KeptRadialFill.h"

#include "helpers/SamePixels.h"

#include <gtest/gtest.h>

namespace
{
// A glow round a rounded box: the area round it, less the box, lit from the box's centre.
struct Glow
{
    juce::Path outline;
    juce::Rectangle<float> area;
    juce::ColourGradient gradient;
};

// All sizes follow from the box: at 126 by 104 the gradient's radius is 0.8075 * 126 = 101.7, and
// the area reaches 50.9 beyond the box on every side. Strength scales the alphas alone, so fading
// a glow leaves its geometry as it was.
Glow glowRound (juce::Rectangle<float> box, juce::Colour colour, float strength = 1.0f)
{
    const float r = 0.8075f * juce::jmax (box.getWidth(), box.getHeight());
    Glow glow;
    glow.area = box.expanded (r * 0.5f);
    glow.outline.addRectangle (glow.area);
    glow.outline.addRoundedRectangle (box.reduced (0.003f * box.getWidth()), 0.045f * box.getHeight());
    // Even-odd winding makes the inner rounded box a hole whichever way the two subpaths run.
    glow.outline.setUsingNonZeroWinding (false);
    glow.gradient = juce::ColourGradient (colour.withAlpha (0.55f * strength), box.getCentre(), colour.withAlpha (0.0f),
                                          box.getCentre() + juce::Point<float> (r, 0.0f), true);
    glow.gradient.addColour (0.55, colour.withAlpha (0.16f * strength));
    return glow;
}

// The reference drawing: the outline becomes the clip and the gradient fills the area through it.
// The saved state gives the caller its own clip and fill back.
void fillAsJuce (juce::Graphics& g, const Glow& glow)
{
    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (glow.outline);
    g.setGradientFill (glow.gradient);
    g.fillRect (glow.area);
}

struct ClipCase
{
    const char* what;
    juce::Point<int> origin;
    juce::RectangleList<int> clip; // in the image's pixels; empty: the whole image
    float scale = 1.0f; // another interface size
};

std::vector<ClipCase> clipCases()
{
    juce::RectangleList<int> cornersAndBands;
    // Pieces whose edges cut the box's rounded corners and its straight sides at odd rows.
    cornersAndBands.add ({ 21, 13, 9, 7 });
    cornersAndBands.add ({ 150, 131, 23, 11 });
    cornersAndBands.add ({ 0, 60, 190, 3 });
    // This band crosses the one above; add() keeps a list's rectangles from overlapping, so the
    // crossing belongs to one piece only.
    cornersAndBands.add ({ 97, 0, 2, 150 });
    juce::RectangleList<int> holed ({ 0, 0, 190, 150 });
    // Taken from within the box at 31, 24 (126 by 104), this leaves a rim of the box 3 pixels wide
    // at the sides and 4 at the top and bottom.
    holed.subtract (juce::Rectangle<int> (34, 28, 120, 96));
    return {
        { "whole image", {}, {} },
        { "pieces cutting corners and sides", {}, cornersAndBands },
        { "all but the box's middle", {}, holed },
        { "origin moved", { 7, -5 }, cornersAndBands },
        { "scaled to 150 %", {}, cornersAndBands, 1.5f },
        { "scaled to 110 %, origin moved", { 3, 2 }, holed, 1.1f },
    };
}
} // namespace

TEST (KeptRadialFill, LaysTheSameBytesAsJuceThroughAnyClipOfRectangles)
{
    for (const auto format : { juce::Image::RGB, juce::Image::ARGB })
        for (const auto& c : clipCases())
        {
            SCOPED_TRACE (juce::String (c.what) + (format == juce::Image::RGB ? " RGB" : " ARGB"));
            const auto ground = randomPixelsImage (format, 190, 150, 3);
            auto viaJuce = ground.createCopy(), kept = ground.createCopy();
            // One object serves all three paints of a case, and the images are not reset between
            // them, so a wrong byte in one paint can carry into the next.
            KeptRadialFill fill;
            // Colours one after the other, as a drag moves the tint, then the glow fading.
            for (const auto& [colour, strength] : { std::pair { juce::Colour (0xff2f9fe8), 1.0f }, std::pair { juce::Colour (0xff8a70ff), 1.0f },
                                                    std::pair { juce::Colour (0xff8a70ff), 0.6f } })
            {
                const auto glow = glowRound ({ 31.0f, 24.0f, 126.0f, 104.0f }, colour, strength);
                for (auto* image : { &viaJuce, &kept })
                {
                    juce::Graphics g (*image);
                    // An empty list stands for no clip here; handed to reduceClipRegion it would
                    // clip everything away.
                    if (! c.clip.isEmpty())
                        g.reduceClipRegion (c.clip);
                    // The clip is set before the origin and scale so that it stays in image
                    // pixels. Scaling comes last but acts first on coordinates: with origin 3, 2
                    // and scale 1.1, the point 10, 10 lands at 14, 13.
                    g.setOrigin (c.origin);
                    g.addTransform (juce::AffineTransform::scale (c.scale));
                    if (image == &viaJuce)
                        fillAsJuce (g, glow);
                    else
                        fill.fill (g, glow.outline, glow.area, glow.gradient);
                }
                EXPECT_TRUE (fill.lastFillWasKept());
                EXPECT_TRUE (sameImageBytes (viaJuce, kept));
            }
            // Three paints in two colours and two strengths share one build, so the tables must
            // not depend on the gradient's colours. The first paint, which builds them, counts as
            // kept too.
            EXPECT_EQ (fill.getTableBuilds(), 1);
        }
}

TEST (KeptRadialFill, MakesItsTablesAgainOnlyForANewShapeOrPlace)
{
    auto image = randomPixelsImage (juce::Image::RGB, 120, 100, 5);
    KeptRadialFill fill;
    auto lay = [&] (juce::Rectangle<float> box, juce::Colour colour, juce::Point<int> origin)
    {
        juce::Graphics g (image);
        g.setOrigin (origin);
        const auto glow = glowRound (box, colour);
        fill.fill (g, glow.outline, glow.area, glow.gradient);
    };
    lay ({ 20.0f, 20.0f, 80.0f, 60.0f }, juce::Colours::red, {});
    lay ({ 20.0f, 20.0f, 80.0f, 60.0f }, juce::Colours::blue, {});
    EXPECT_EQ (fill.getTableBuilds(), 1);
    lay ({ 22.0f, 20.0f, 80.0f, 60.0f }, juce::Colours::blue, {});
    EXPECT_EQ (fill.getTableBuilds(), 2);
    // The box is unchanged and only the origin moves, yet a shift of one whole pixel still needs
    // new tables.
    lay ({ 22.0f, 20.0f, 80.0f, 60.0f }, juce::Colours::blue, { 1, 0 });
    EXPECT_EQ (fill.getTableBuilds(), 3);
}

TEST (KeptRadialFill, DrawsThroughJuceWhereItCannotReachThePixels)
{
    // Turned, and where the fill leaves part of the outline bare, the pixels are JUCE's own.
    const auto glow = glowRound ({ 30.0f, 24.0f, 100.0f, 80.0f }, juce::Colour (0xff00d4ff));
    // The outline keeps its full size while the filled area shrinks by 20 on each side, so a band
    // inside the outline must keep the background.
    auto bare = glow;
    bare.area = bare.area.reduced (20.0f);
    const auto turned = juce::AffineTransform::rotation (0.3f, 120.0f, 100.0f);
    for (const auto& [what, shape, transform] : { std::tuple { "turned", glow, turned }, std::tuple { "fill inside the outline", bare, juce::AffineTransform() } })
    {
        SCOPED_TRACE (what);
        const auto ground = randomPixelsImage (juce::Image::RGB, 240, 200, 9);
        auto viaJuce = ground.createCopy(), kept = ground.createCopy();
        KeptRadialFill fill;
        {
            juce::Graphics g (viaJuce);
            g.addTransform (transform);
            fillAsJuce (g, shape);
        }
        {
            juce::Graphics g (kept);
            g.addTransform (transform);
            fill.fill (g, shape.outline, shape.area, shape.gradient);
        }
        EXPECT_FALSE (fill.lastFillWasKept());
        EXPECT_TRUE (sameImageBytes (viaJuce, kept));
    }
}
