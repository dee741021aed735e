/*
 * Draws the same passes twice onto copies of a seeded noise window, once with ordinary
 * juce::Graphics calls and once with the flight_compositing functions, then compares the raw
 * bytes. The first test allows a small difference inside the clip and none outside it. The second
 * feeds in placements the functions must refuse, and expects both a false result and an unchanged
 * window. The noise helpers supply the input, and levelsApart judges the result in both tests.
 */
#include "ui/render/FlightCompositing.h"

#include <gtest/gtest.h>

namespace
{
// The three-argument Colour is fully opaque, so even an ARGB window starts with alpha 255
// throughout. The image may be created uncleared because the loops write every pixel.
juce::Image windowNoise (juce::Image::PixelFormat format, int w, int h, int seed)
{
    juce::Image image (format, w, h, false);
    juce::Random random (seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelAt (x, y, juce::Colour ((juce::uint8) random.nextInt (256), (juce::uint8) random.nextInt (256), (juce::uint8) random.nextInt (256)));
    return image;
}

// Alpha is random too, so blending meets clear, translucent and opaque source pixels side by side.
juce::Image pictureNoise (int w, int h, int seed)
{
    juce::Image image (juce::Image::ARGB, w, h, true);
    juce::Random random (seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelAt (x, y, juce::Colour ((juce::uint8) random.nextInt (256), (juce::uint8) random.nextInt (256), (juce::uint8) random.nextInt (256),
                                                  (juce::uint8) random.nextInt (256)));
    return image;
}

// The largest difference of any channel, alpha included.
int levelsApart (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> where)
{
    // The stride of the first image drives the byte loop for both, so the two must share a pixel
    // format, and the rectangle must lie inside both. An empty rectangle gives 0.
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
    int worst = 0;
    for (int y = where.getY(); y < where.getBottom(); ++y)
        for (int x = where.getX(); x < where.getRight(); ++x)
            for (int k = 0; k < da.pixelStride; ++k)
                worst = juce::jmax (worst, std::abs ((int) da.getPixelPointer (x, y)[k] - (int) db.getPixelPointer (x, y)[k]));
    return worst;
}
} // namespace

// A flying frame's passes laid straight onto a window's pixels (RGB, or ARGB as a host's window on Linux
// is), at any interface size and through a clip of several rectangles, give what the renderer's own fills
// give to a few levels, and touch nothing outside the clip.
TEST (FlightCompositing, AWindowsPixelsTakeAFlightsPassesAsTheRendererLaysThem)
{
    const auto picture = pictureNoise (30, 24, 5);
    const flight_compositing::RadialGlow glow { { 40.0f, 26.0f }, 31.0f, 0.3f, juce::Colour (0xff8090e0) };
    const auto shade = juce::Colour (0xff000008).withAlpha (0.37f);
    const juce::Rectangle<int> area (0, 0, 80, 56);
    // The negative x scale mirrors the picture: its x range 0 to 30 lands on 61.3 down to 22.3,
    // and its y range 0 to 24 on 7.6 to 34, so three of its four edges fall between pixels at
    // scale 1.
    const auto placed = juce::AffineTransform::scale (-1.3f, 1.1f).translated (61.3f, 7.6f);

    struct Case
    {
        juce::Image::PixelFormat format;
        float scale;
    };
    // Each scale turns 80 by 56 into whole pixels (120 by 84, 80 by 56, 100 by 70), so the filled
    // area ends exactly on pixel edges.
    for (const auto c : { Case { juce::Image::ARGB, 1.5f }, Case { juce::Image::RGB, 1.5f }, Case { juce::Image::ARGB, 1.0f },
                          Case { juce::Image::RGB, 1.25f } })
    {
        const int w = juce::roundToInt (80 * c.scale), h = juce::roundToInt (56 * c.scale);
        const auto window = windowNoise (c.format, w, h, 1);
        // At 120 by 84 the clip is rows 0 to 27 in full, plus a 60 by 42 block starting at (30,
        // 42). The rows between and the strips beside the block must stay untouched.
        juce::RectangleList<int> clip ({ 0, 0, w, h / 3 });
        clip.add ({ w / 4, h / 2, w / 2, h / 2 });

        for (int pass = 0; pass < 3; ++pass)
        {
            auto expected = window.createCopy(), laid = window.createCopy();
            {
                juce::Graphics g (expected);
                // The clip is set before the scale is added, so it is in image pixels. Reversing
                // the two calls would scale it as well.
                g.reduceClipRegion (clip);
                g.addTransform (juce::AffineTransform::scale (c.scale));
                if (pass == 0)
                    g.drawImageTransformed (picture, placed);
                else if (pass == 1)
                {
                    // Both ends use one colour and only alpha falls, reaching zero at the radius,
                    // so the rest of the filled area gains nothing.
                    g.setGradientFill (juce::ColourGradient (glow.colour.withAlpha (glow.alpha), glow.centre, glow.colour.withAlpha (0.0f),
                                                             glow.centre + juce::Point<float> (glow.radius, 0.0f), true));
                    g.fillRect (area);
                }
                else
                {
                    g.setColour (shade);
                    g.fillRect (area);
                }
            }
            {
                juce::Graphics g (laid);
                g.reduceClipRegion (clip);
                g.addTransform (juce::AffineTransform::scale (c.scale));
                const bool drawn = pass == 0   ? flight_compositing::drawScaled (g, picture, placed)
                                   : pass == 1 ? flight_compositing::layGlow (g, glow)
                                               : flight_compositing::fillRect (g, area, shade);
                // A refused pass would leave the copy undrawn and make the comparisons below
                // pointless, so the test stops here.
                ASSERT_TRUE (drawn) << pass << " at " << c.scale;
            }
            EXPECT_LE (levelsApart (laid, expected, { 0, 0, w, h }), 4) << pass << " at " << c.scale << " format " << (int) c.format;

            juce::RectangleList<int> outside ({ 0, 0, w, h });
            outside.subtract (clip);
            // This compares with the untouched window and allows no difference, so a spill too
            // faint for the tolerance above still fails.
            for (const auto& r : outside)
                EXPECT_EQ (levelsApart (laid, window, r), 0) << pass << " at " << c.scale;
        }
    }
}

// What the window's pixels cannot take is left to the renderer: a turned transform, or a colour area
// that falls between pixels.
TEST (FlightCompositing, WhatFallsBetweenPixelsIsLeftToTheRenderer)
{
    auto window = windowNoise (juce::Image::ARGB, 60, 40, 2);
    const auto before = window.createCopy();
    juce::Graphics g (window);
    g.addTransform (juce::AffineTransform::scale (1.5f));
    EXPECT_FALSE (flight_compositing::drawScaled (g, pictureNoise (8, 8, 3), juce::AffineTransform::rotation (0.3f)));
    // At scale 1.5 the left and top edges land on 1.5 while the right and bottom land on 18, so
    // one pair of fractional edges is enough for a refusal.
    EXPECT_FALSE (flight_compositing::fillRect (g, { 1, 1, 11, 11 }, juce::Colours::black.withAlpha (0.5f)));
    // The rotation is added only after the fillRect check, which therefore fails on its fractional
    // edges alone.
    g.addTransform (juce::AffineTransform::rotation (0.2f));
    EXPECT_FALSE (flight_compositing::layGlow (g, { { 10.0f, 10.0f }, 8.0f, 0.2f, juce::Colours::white }));
    EXPECT_EQ (levelsApart (window, before, window.getBounds()), 0);
}
