/*
 * Compares GradientStack::fill with the same gradients laid one by one through setGradientFill and
 * fillRect. Both start from identical noise and go through the same clip or transform setup, and
 * the results must match exactly. One stack is built up front and filled again for each pairing of
 * setup and image format, so filling must leave it fit for reuse.
 */
#include "ui/render/GradientStack.h"
#include "helpers/SamePixels.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// The OR sets a floor under the random alpha: for ARGB, 0x12345678 becomes 0x72345678, so alpha is
// never below 0x60, while for RGB it is forced to 0xff.
juce::Image gradientStackBase (juce::Image::PixelFormat format)
{
    juce::Image image (format, 83, 71, true);
    juce::Random random (23);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            image.setPixelAt (x, y, juce::Colour ((juce::uint32) random.nextInt() | (format == juce::Image::ARGB ? 0x60000000u : 0xff000000u)));
    return image;
}

struct GradientStackFill
{
    juce::ColourGradient gradient;
    juce::Rectangle<int> area;
};

// Linear (diagonal, vertical, horizontal, several stops) and radial fills, overlapping, partly off
// the image and one empty: the kinds and areas a card face lays.
std::vector<GradientStackFill> gradientStackFills()
{
    juce::ColourGradient base (juce::Colour (0xc0203040), 3.5f, 2.0f, juce::Colour (0xf0a08060), 70.0f, 66.0f, false);
    base.addColour (0.5, juce::Colour (0xd9406080));
    // Every colour stop is translucent, so each fill depends on what lies beneath and the order of
    // laying matters. The area starting at (50, -4) runs past the top, right and bottom of the 83
    // by 71 image. The last area has zero width and must add nothing.
    return {
        { base, { 0, 0, 83, 71 } },
        { { juce::Colours::transparentBlack, 40.0f, 35.0f, juce::Colour (0x1f000000), 80.0f, 35.0f, true }, { 0, 0, 83, 71 } },
        { { juce::Colour (0x40ffeedd), 20.0f, 60.0f, juce::Colour (0x00ffeedd), 20.0f, 30.0f, false }, { 5, 10, 70, 55 } },
        { { juce::Colour (0x33ffffff), 75.0f, 20.0f, juce::Colour (0x00ffffff), 55.0f, 20.0f, false }, { 50, -4, 40, 90 } },
        { { juce::Colour (0x50ffffff), 30.0f, 40.0f, juce::Colour (0x00ffffff), 44.0f, 40.0f, true }, { 16, 26, 28, 28 } },
        { { juce::Colour (0x80ff0000), 0.0f, 0.0f, juce::Colour (0x800000ff), 9.0f, 9.0f, false }, { 30, 30, 0, 10 } },
    };
}
} // namespace

// Laid in one pass, the fills give the very pixels of setGradientFill and fillRect one after the
// other: into ARGB and RGB images, under a rounded (anti-aliased) clip, many rectangles or none,
// through an offset origin, and under scales (uneven, mirrored, as a flying card's) with and without
// a clip.
TEST (GradientStack, GivesThePixelsOfTheFillsLaidOneByOne)
{
    using Setup = std::function<void (juce::Graphics&)>;
    struct Case
    {
        const char* name;
        // Runs on both contexts before any fill, so the clip and transform are the same for each
        // side.
        Setup setup;
    };
    const Case cases[] {
        { "whole", [] (juce::Graphics&) {} },
        { "rounded face", [] (juce::Graphics& g)
          {
              // The fractional edges give partly covered pixels along the straight sides as well
              // as at the corners.
              juce::Path face;
              face.addRoundedRectangle (6.3f, 4.7f, 61.2f, 55.9f, 5.0f);
              g.reduceClipRegion (face);
          } },
        { "rectangles", [] (juce::Graphics& g)
          {
              // The parts do not touch, which leaves whole rows unclipped between them, and the
              // last is only two rows high.
              juce::RectangleList<int> parts;
              parts.add ({ 0, 0, 20, 10 });
              parts.add ({ 25, 12, 40, 30 });
              parts.add ({ 3, 50, 70, 2 });
              g.reduceClipRegion (parts);
          } },
        { "offset origin", [] (juce::Graphics& g)
          {
              // The origin moves before the clip is set, so the ellipse shifts with the fills: its
              // left edge at 2.2 lands on 9.2 and its top at 8.6 on 3.6.
              g.setOrigin ({ 7, -5 });
              juce::Path p;
              p.addEllipse (2.2f, 8.6f, 60.0f, 50.0f);
              g.reduceClipRegion (p);
          } },
        { "scaled", [] (juce::Graphics& g) { g.addTransform (juce::AffineTransform::scale (0.75f)); } },
        { "scaled unevenly, rounded face", [] (juce::Graphics& g)
          {
              // Under this transform the face spans x from about 6.0 to 89.9, so the clip itself
              // runs past the right edge of the 83-pixel image.
              g.addTransform (juce::AffineTransform::scale (1.37f, 0.83f).translated (-2.6f, 4.3f));
              juce::Path face;
              face.addRoundedRectangle (6.3f, 4.7f, 61.2f, 55.9f, 5.0f);
              g.reduceClipRegion (face);
          } },
        { "mirrored", [] (juce::Graphics& g) { g.addTransform (juce::AffineTransform::scale (-0.61f, 1.12f).translated (70.4f, -3.2f)); } },
    };

    const auto fills = gradientStackFills();
    // Fills are added in the order the reference loop draws them. As they overlap, a different
    // order would give different pixels.
    GradientStack stack;
    for (const auto& f : fills)
        stack.add (f.gradient, f.area);

    for (const auto format : { juce::Image::ARGB, juce::Image::RGB })
        for (const auto& c : cases)
        {
            // Names the setup and format in a failure, which the shared assertion below could not
            // tell apart.
            SCOPED_TRACE (juce::String (c.name) + (format == juce::Image::ARGB ? " ARGB" : " RGB"));
            // The copy is taken before either side is drawn on, so both begin with the same pixels
            // but separate storage.
            auto expected = gradientStackBase (format), actual = expected.createCopy();
            {
                juce::Graphics g (expected);
                c.setup (g);
                for (const auto& f : fills)
                {
                    g.setGradientFill (f.gradient);
                    g.fillRect (f.area);
                }
            }
            {
                juce::Graphics g (actual);
                c.setup (g);
                stack.fill (g);
            }
            // No tolerance is given here: a rounding difference of a single level counts as a
            // failure.
            EXPECT_TRUE (sameImagePixels (expected, actual));
        }
}
