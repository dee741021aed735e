#include "ui/render/ArgbBlend.h"
#include "helpers/SamePixels.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// A translucent layer with clear, faint and opaque pixels, as a card's layer holds when drawn into.
juce::Image argbBlendTarget (juce::Image::PixelFormat format)
{
    juce::Image image (format, 61, 47, true);
    juce::Graphics g (image);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0x20405060), 0, 0, juce::Colour (0xf0d0a080), 61, 47, false));
    g.fillRect (5, 0, 56, 47);
    g.setColour (juce::Colour (0xff102030));
    g.fillEllipse (30, 20, 14, 10);
    return image;
}

// Premultiplied, with fully clear, translucent and opaque pixels, in runs longer and shorter than four.
juce::Image argbBlendLayer()
{
    juce::Image layer (juce::Image::ARGB, 40, 30, true);
    juce::Graphics g (layer);
    g.setGradientFill (juce::ColourGradient (juce::Colours::transparentBlack, 20, 15, juce::Colour (0xf0102030), 0, 0, true));
    g.fillAll();
    g.setColour (juce::Colour (0x80ffe0c0));
    g.fillEllipse (4, 3, 12, 9);
    g.setColour (juce::Colours::white);
    g.fillRect (22, 4, 7, 3);
    layer.clear ({ 0, 24, 40, 6 });
    return layer;
}
} // namespace

// Laid over an ARGB layer's or an RGB window's pixels, a part of an image gives the very pixels
// drawImageAt gives at the graphics' opacity, under a plain, a many-rectangle and an anti-aliased
// clip, through an offset origin, and where it overhangs.
TEST (ArgbBlend, GivesTheSamePixelsAsDrawingTheImage)
{
    const auto layer = argbBlendLayer();
    struct Case
    {
        const char* name;
        std::function<void (juce::Graphics&)> clip;
        juce::Point<int> origin, at;
        juce::Rectangle<int> part;
    };
    const Case cases[] {
        { "whole", [] (juce::Graphics&) {}, {}, { 5, 4 }, { 0, 0, 40, 30 } },
        { "a part", [] (juce::Graphics&) {}, {}, { 9, 2 }, { 3, 5, 33, 21 } },
        { "rectangles", [] (juce::Graphics& g)
          {
              juce::RectangleList<int> parts;
              parts.add ({ 0, 0, 20, 10 });
              parts.add ({ 25, 12, 30, 30 });
              parts.add ({ 3, 30, 9, 2 });
              g.reduceClipRegion (parts);
          }, {}, { 10, 8 }, { 0, 0, 40, 30 } },
        { "path", [] (juce::Graphics& g)
          {
              juce::Path p;
              p.addEllipse (6.3f, 5.7f, 33.1f, 27.4f);
              g.reduceClipRegion (p);
          }, {}, { 2, 3 }, { 2, 1, 37, 28 } },
        { "origin and overhang", [] (juce::Graphics& g) { g.excludeClipRegion ({ 10, 10, 5, 5 }); }, { 7, -3 }, { 30, 25 }, { 0, 0, 40, 30 } },
    };

    using Blend = bool (*) (juce::Graphics&, const juce::Image&, juce::Rectangle<int>, juce::Point<int>);
    struct Target
    {
        juce::Image::PixelFormat format;
        float opacity;
        Blend blend;
    };
    // Into a card's layer at full opacity; onto a window at full opacity and at a card's fading ones;
    // onto a host's ARGB window at a dimmed frame's.
    const Target targets[] { { juce::Image::ARGB, 1.0f, blendOverArgb },          { juce::Image::RGB, 1.0f, blendOverRgb },
                             { juce::Image::RGB, 0.88f, blendOverRgb },           { juce::Image::RGB, 0.5f, blendOverRgb },
                             { juce::Image::ARGB, 0.88f, blendOverArgbAtOpacity }, { juce::Image::ARGB, 1.0f, blendOverArgbAtOpacity } };
    for (const auto& target : targets)
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.name) + (target.format == juce::Image::ARGB ? " into ARGB at " : " onto RGB at ") + juce::String (target.opacity));
            auto expected = argbBlendTarget (target.format), actual = expected.createCopy();
            {
                juce::Graphics g (expected);
                g.setOrigin (c.origin);
                c.clip (g);
                g.setOpacity (target.opacity);
                g.drawImageAt (layer.getClippedImage (c.part), c.at.x, c.at.y);
            }
            {
                juce::Graphics g (actual);
                g.setOrigin (c.origin);
                c.clip (g);
                g.setOpacity (target.opacity);
                ASSERT_TRUE (target.blend (g, layer, c.part, c.at));
            }
            EXPECT_TRUE (sameImagePixels (expected, actual));
        }
}

// Where it cannot lay the image as drawImageAt would (the other kind of target, a scale, an ARGB
// target at an opacity), it leaves the target alone for the caller.
TEST (ArgbBlend, LeavesOtherTargetsToTheCaller)
{
    const auto layer = argbBlendLayer();
    using Blend = bool (*) (juce::Graphics&, const juce::Image&, juce::Rectangle<int>, juce::Point<int>);
    struct Case
    {
        const char* name;
        juce::Image::PixelFormat format;
        std::function<void (juce::Graphics&)> setup;
        Blend blend;
    };
    const Case cases[] {
        { "ARGB blend onto a window", juce::Image::RGB, [] (juce::Graphics&) {}, blendOverArgb },
        { "window blend into a layer", juce::Image::ARGB, [] (juce::Graphics&) {}, blendOverRgb },
        { "scaled layer", juce::Image::ARGB, [] (juce::Graphics& g) { g.addTransform (juce::AffineTransform::scale (1.5f)); }, blendOverArgb },
        { "scaled window", juce::Image::RGB, [] (juce::Graphics& g) { g.addTransform (juce::AffineTransform::scale (1.5f)); }, blendOverRgb },
        { "layer at an opacity", juce::Image::ARGB, [] (juce::Graphics& g) { g.setOpacity (0.5f); }, blendOverArgb },
    };
    for (const auto& c : cases)
    {
        juce::Image target (c.format, 50, 40, true);
        target.clear (target.getBounds(), juce::Colour (0xff336699));
        const auto before = target.createCopy();
        {
            juce::Graphics g (target);
            c.setup (g);
            EXPECT_FALSE (c.blend (g, layer, layer.getBounds(), {})) << c.name;
        }
        EXPECT_TRUE (sameImagePixels (target, before)) << c.name;
    }
}

TEST (ArgbBlend, OverBlackIsTheImageConvertedToRgb)
{
    for (const auto& image : { argbBlendLayer(), argbBlendTarget (juce::Image::ARGB) })
    {
        const auto rgb = overBlack (image);
        ASSERT_EQ (rgb.getFormat(), juce::Image::RGB);
        ASSERT_EQ (rgb.getBounds(), image.getBounds());
        EXPECT_TRUE (sameImagePixels (rgb, image.convertedToFormat (juce::Image::RGB)));
    }
}
