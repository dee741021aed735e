#include "ui/render/LineQuads.h"
#include "helpers/SamePixels.h"

#include <gtest/gtest.h>

namespace
{
juce::Image lineQuadsBase (juce::Image::PixelFormat format)
{
    juce::Image image (format, 64, 48, true);
    juce::Graphics g (image);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff203040), 0, 0, juce::Colour (0xff806040), 64, 48, false));
    g.fillAll();
    return image;
}

// The sum of a channel over an image: what a line adds to it, whatever its edges' rounding.
juce::int64 lineQuadsInk (const juce::Image& image)
{
    juce::int64 sum = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            sum += image.getPixelAt (x, y).getGreen();
    return sum;
}
} // namespace

// Lines at any slope, width and fractional place, through a clip of rectangles at an offset, come out
// as the renderer draws them but for a level or two at their edges, and with as much ink.
TEST (LineQuads, DrawsLinesAsTheRendererDoes)
{
    struct Case
    {
        juce::Line<float> line;
        float width;
        float alpha;
    };
    const Case cases[] {
        { { 5.0f, 10.0f, 50.0f, 10.0f }, 2.0f, 0.75f },     // level, on whole rows
        { { 10.3f, 4.6f, 10.3f, 40.2f }, 6.0f, 0.2f },      // upright, fractional
        { { 3.2f, 5.7f, 41.9f, 37.1f }, 14.0f, 0.06f },     // diagonal, wide and faint
        { { 12.4f, 30.1f, 55.8f, 27.3f }, 2.0f, 1.0f },     // shallow, opaque
        { { 30.5f, 20.5f, 33.2f, 26.9f }, 14.0f, 0.45f },   // shorter than wide
        { { 20.0f, 20.0f, 20.0f, 20.0f }, 6.0f, 0.75f },    // no length: nothing
        { { -8.0f, 12.0f, 70.0f, 44.0f }, 6.0f, 0.5f },     // overhanging the image
    };
    juce::RectangleList<int> clip;
    clip.add ({ 0, 0, 64, 20 });
    clip.add ({ 8, 24, 40, 20 });
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.line.getStart().toString() + " " + c.line.getEnd().toString());
        const auto colour = juce::Colours::white.withAlpha (c.alpha);
        auto expected = lineQuadsBase (juce::Image::RGB), actual = expected.createCopy();
        for (auto* target : { &expected, &actual })
        {
            juce::Graphics g (*target);
            g.setOrigin ({ 2, -1 });
            g.reduceClipRegion (clip);
            if (target == &expected)
            {
                g.setColour (colour);
                g.drawLine (c.line, c.width);
            }
            else
                ASSERT_TRUE (line_quads::drawLine (g, c.line, c.width, colour));
        }
        const auto apart = levelsApart (expected, actual, 2);
        const auto touched = levelsApart (lineQuadsBase (juce::Image::RGB), expected, 0).over;
        EXPECT_LE (apart.maxLevels, 4);
        EXPECT_LE (apart.over, touched / 10);
        const auto base = lineQuadsInk (lineQuadsBase (juce::Image::RGB));
        const auto added = lineQuadsInk (expected) - base;
        EXPECT_NEAR ((double) (lineQuadsInk (actual) - base), (double) added, 0.01 * (double) added + 4.0);
    }
}

// Where the target is not a window's bytes under a clip of rectangles, it leaves the drawing to the caller.
TEST (LineQuads, LeavesOtherTargetsAlone)
{
    const juce::Line<float> line (5.0f, 5.0f, 40.0f, 30.0f);
    auto argb = lineQuadsBase (juce::Image::ARGB), argbBefore = argb.createCopy();
    auto rgb = lineQuadsBase (juce::Image::RGB), rgbBefore = rgb.createCopy();
    {
        juce::Graphics g (argb);
        EXPECT_FALSE (line_quads::drawLine (g, line, 6.0f, juce::Colours::white));
    }
    {
        juce::Graphics g (rgb);
        juce::Path round;
        round.addEllipse (4.0f, 4.0f, 40.0f, 30.0f);
        g.reduceClipRegion (round);
        EXPECT_FALSE (line_quads::drawLine (g, line, 6.0f, juce::Colours::white));
    }
    {
        juce::Graphics g (rgb);
        g.addTransform (juce::AffineTransform::scale (1.5f));
        EXPECT_FALSE (line_quads::drawLine (g, line, 6.0f, juce::Colours::white));
    }
    EXPECT_TRUE (sameImagePixels (argb, argbBefore));
    EXPECT_TRUE (sameImagePixels (rgb, rgbBefore));
}
