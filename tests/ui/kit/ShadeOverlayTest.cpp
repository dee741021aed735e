#include "ui/kit/ShadeOverlay.h"
#include "helpers/SamePixels.h"

#include <gtest/gtest.h>

namespace
{
juce::Image shadeTestBase (juce::Image::PixelFormat format)
{
    juce::Image image (format, 61, 47, true);
    juce::Random random (17);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            image.setPixelAt (x, y, juce::Colour ((juce::uint32) random.nextInt() | 0xff000000u));
    return image;
}

// Translucent, with fully clear and nearly opaque pixels, premultiplied as the renderer keeps it.
juce::Image shadeTestLayer()
{
    juce::Image layer (juce::Image::ARGB, 40, 30, true);
    juce::Graphics g (layer);
    g.setGradientFill (juce::ColourGradient (juce::Colours::transparentBlack, 20, 15, juce::Colour (0xf0102030), 0, 0, true));
    g.fillAll();
    g.setColour (juce::Colour (0x80ffe0c0));
    g.fillEllipse (4, 3, 12, 9);
    return layer;
}
} // namespace

// Laid over the target's bytes, a kept layer or a part of a changing image gives the very pixels drawImageAt gives, under a plain, a
// many-rectangle and an anti-aliased clip, through an offset origin, and where it overhangs the target.
TEST (ShadeOverlay, GivesTheSamePixelsAsDrawingTheImage)
{
    const auto layer = shadeTestLayer();
    using Clip = std::function<void (juce::Graphics&)>;
    struct Case
    {
        const char* name;
        Clip clip;
        juce::Point<int> origin, at;
    };
    const Case cases[] {
        { "whole", [] (juce::Graphics&) {}, {}, { 5, 4 } },
        { "rectangles", [] (juce::Graphics& g)
          {
              juce::RectangleList<int> parts;
              parts.add ({ 0, 0, 20, 10 });
              parts.add ({ 25, 12, 30, 30 });
              parts.add ({ 3, 30, 9, 2 });
              g.reduceClipRegion (parts);
          }, {}, { 10, 8 } },
        { "path", [] (juce::Graphics& g)
          {
              juce::Path p;
              p.addEllipse (6.3f, 5.7f, 33.1f, 27.4f);
              g.reduceClipRegion (p);
          }, {}, { 2, 3 } },
        { "origin and overhang", [] (juce::Graphics& g) { g.excludeClipRegion ({ 10, 10, 5, 5 }); }, { 7, -3 }, { 30, 25 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto expected = shadeTestBase (juce::Image::RGB), actual = expected.createCopy();
        {
            juce::Graphics g (expected);
            g.setOrigin (c.origin);
            c.clip (g);
            g.drawImageAt (layer, c.at.x, c.at.y);
        }
        ShadeOverlay overlay;
        {
            juce::Graphics g (actual);
            g.setOrigin (c.origin);
            c.clip (g);
            ASSERT_TRUE (overlay.drawOver (g, layer, c.at));
        }
        EXPECT_TRUE (sameImagePixels (expected, actual));

        // A changing image blended from a part of it, with clear, opaque and translucent pixels.
        auto partLayer = layer.createCopy();
        partLayer.clear ({ 0, 0, 40, 6 });
        partLayer.clear ({ 20, 10, 8, 8 }, juce::Colour (0xff3366cc));
        const juce::Rectangle<int> part (2, 3, 33, 24);
        auto expectedPart = shadeTestBase (juce::Image::RGB), actualPart = expectedPart.createCopy();
        {
            juce::Graphics g (expectedPart);
            g.setOrigin (c.origin);
            c.clip (g);
            g.drawImageAt (partLayer.getClippedImage (part), c.at.x, c.at.y);
        }
        {
            juce::Graphics g (actualPart);
            g.setOrigin (c.origin);
            c.clip (g);
            ASSERT_TRUE (ShadeOverlay::blendImage (g, partLayer, part, c.at));
        }
        EXPECT_TRUE (sameImagePixels (expectedPart, actualPart));

        // The same at the opacity set, down to the alphas where the renderer copies whole runs again.
        for (const auto opacity : { 0.3f, 0.62f, 0.995f, 1.0f })
        {
            auto expectedFaded = shadeTestBase (juce::Image::RGB), actualFaded = expectedFaded.createCopy();
            for (auto* target : { &expectedFaded, &actualFaded })
            {
                juce::Graphics g (*target);
                g.setOrigin (c.origin);
                c.clip (g);
                g.setOpacity (opacity);
                if (target == &expectedFaded)
                    g.drawImageAt (partLayer.getClippedImage (part), c.at.x, c.at.y);
                else
                    ASSERT_TRUE (ShadeOverlay::blendImageAtOpacity (g, partLayer, part, c.at));
            }
            EXPECT_TRUE (sameImagePixels (expectedFaded, actualFaded)) << opacity;
        }
    }
}

// Where it cannot work on the bytes as drawImageAt would, it leaves the target alone for the caller.
TEST (ShadeOverlay, LeavesScaledOrTranslucentTargetsToTheCaller)
{
    const auto layer = shadeTestLayer();
    ShadeOverlay overlay;
    auto argb = shadeTestBase (juce::Image::ARGB), argbBefore = argb.createCopy();
    {
        juce::Graphics g (argb);
        EXPECT_FALSE (overlay.drawOver (g, layer));
        EXPECT_FALSE (ShadeOverlay::blendImage (g, layer, layer.getBounds(), {}));
    }
    auto rgb = shadeTestBase (juce::Image::RGB), rgbBefore = rgb.createCopy();
    {
        juce::Graphics g (rgb);
        EXPECT_FALSE (overlay.drawOver (g, shadeTestBase (juce::Image::RGB)));
        g.addTransform (juce::AffineTransform::scale (1.5f));
        EXPECT_FALSE (overlay.drawOver (g, layer));
        EXPECT_FALSE (ShadeOverlay::blendImage (g, layer, layer.getBounds(), {}));
    }
    EXPECT_TRUE (sameImagePixels (argb, argbBefore));
    EXPECT_TRUE (sameImagePixels (rgb, rgbBefore));
}
