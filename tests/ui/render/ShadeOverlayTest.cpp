#include "ui/render/ShadeOverlay.h"
#include "helpers/SamePixels.h"
#include "ui/render/ImageCoverage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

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

        // An opaque image copied into the clip; a path's clip is left to the caller.
        {
            const auto opaque = shadeTestBase (juce::Image::RGB).rescaled (35, 28);
            auto expectedCopy = shadeTestLayer().convertedToFormat (juce::Image::RGB), actualCopy = expectedCopy.createCopy();
            for (auto* target : { &expectedCopy, &actualCopy })
            {
                juce::Graphics g (*target);
                g.setOrigin (c.origin);
                c.clip (g);
                bool copied = false;
                if (target == &actualCopy)
                {
                    copied = ShadeOverlay::copyOpaque (g, opaque, c.at);
                    EXPECT_EQ (copied, std::string (c.name) != "path");
                }
                if (! copied)
                    g.drawImageAt (opaque, c.at.x, c.at.y);
            }
            EXPECT_TRUE (sameImagePixels (expectedCopy, actualCopy));
        }

        // A colour filled over the clip, translucent, opaque or clear; a path's clip is left to the caller.
        for (const auto colour : { juce::Colour (0x8f40a0e0), juce::Colour (0xff204060), juce::Colour (0x00ffffff), juce::Colour (0x03ff8020) })
        {
            auto expectedFill = shadeTestBase (juce::Image::RGB), actualFill = expectedFill.createCopy();
            {
                juce::Graphics g (expectedFill);
                g.setOrigin (c.origin);
                c.clip (g);
                g.fillAll (colour);
            }
            {
                juce::Graphics g (actualFill);
                g.setOrigin (c.origin);
                c.clip (g);
                const bool filled = ShadeOverlay::fillColour (g, colour);
                if (std::string (c.name) != "path")
                {
                    EXPECT_TRUE (filled);
                }
                if (! filled)
                    g.fillAll (colour);
            }
            EXPECT_TRUE (sameImagePixels (expectedFill, actualFill)) << colour.toString();
        }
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


// A kept layer laid frame after frame (its table made as the clip first reaches each pixel) gives
// drawImageAt's pixels on every use: under a clip reaching pixels not made yet on either side, from
// another part, and after being drawn again in the same image; its table made whole ahead (for
// the part laid, or for another) does the same.
TEST (ShadeOverlay, LaysAKeptLayerAsDrawingItsPartWould)
{
    auto layer = shadeTestLayer().createCopy();
    ShadeOverlay overlay;
    struct Step
    {
        const char* what;
        juce::Rectangle<int> part;
        juce::Point<int> at;
        juce::Rectangle<int> clipA, clipB;
        bool redraw;
        // The table made whole ahead for this part of the layer first.
        juce::Rectangle<int> madeAhead;
    };
    const juce::Rectangle<int> middle (20, 10, 12, 14), wide (0, 0, 61, 47), left (0, 5, 22, 9), right (28, 8, 33, 30);
    const Step steps[] {
        { "first use", { 2, 3, 33, 24 }, { 10, 8 }, middle, {}, false, {} },
        { "again, from the table", { 2, 3, 33, 24 }, { 10, 8 }, middle, {}, false, {} },
        { "reaching further on both sides", { 2, 3, 33, 24 }, { 10, 8 }, left, right, false, {} },
        { "moved along, all of it", { 2, 3, 33, 24 }, { 14, 5 }, wide, {}, false, {} },
        { "another part", { 0, 0, 40, 30 }, { 3, 2 }, left, right, false, {} },
        { "another part again", { 0, 0, 40, 30 }, { 3, 2 }, wide, {}, false, {} },
        { "drawn again", { 0, 0, 40, 30 }, { 3, 2 }, wide, {}, true, {} },
        { "made ahead", { 0, 0, 40, 30 }, { 3, 2 }, left, right, false, { 0, 0, 40, 30 } },
        { "made ahead, then drawn again", { 0, 0, 40, 30 }, { 3, 2 }, wide, {}, true, { 0, 0, 40, 30 } },
        { "made ahead for another part", { 2, 3, 33, 24 }, { 14, 5 }, wide, {}, false, { 0, 0, 40, 30 } },
    };
    for (const auto& step : steps)
    {
        if (! step.madeAhead.isEmpty())
            overlay.keepAhead (layer, step.madeAhead);
        if (step.redraw)
        {
            layer.clear ({ 5, 5, 20, 12 }, juce::Colour (0xc0204080 + (step.madeAhead.isEmpty() ? 0u : 0x10u)));
            overlay.forget();
        }
        auto expected = shadeTestBase (juce::Image::RGB), actual = expected.createCopy();
        for (auto* target : { &expected, &actual })
        {
            juce::Graphics g (*target);
            juce::RectangleList<int> clip (step.clipA);
            clip.add (step.clipB);
            g.reduceClipRegion (clip);
            if (target == &expected)
                g.drawImageAt (layer.getClippedImage (step.part), step.at.x, step.at.y);
            else
                EXPECT_TRUE (overlay.drawKeptOver (g, layer, step.part, step.at));
        }
        EXPECT_TRUE (sameImagePixels (expected, actual)) << step.what;
    }
}

// A window of ARGB pixels (a host's, on Linux) takes the layers and images laid, at full opacity or
// another, with drawImageAt's very pixels, under the same clips.
TEST (ShadeOverlay, OverAnArgbWindowGivesTheSamePixelsAsDrawingTheImage)
{
    const auto layer = shadeTestLayer();
    const auto opaque = shadeTestBase (juce::Image::RGB).rescaled (35, 28);
    const juce::Rectangle<int> part (2, 3, 33, 24);
    using Clip = std::function<void (juce::Graphics&)>;
    const std::pair<const char*, Clip> clips[] {
        { "whole", [] (juce::Graphics&) {} },
        { "rectangles", [] (juce::Graphics& g)
          {
              juce::RectangleList<int> parts;
              parts.add ({ 0, 0, 20, 10 });
              parts.add ({ 25, 12, 30, 30 });
              g.reduceClipRegion (parts);
          } },
        { "path", [] (juce::Graphics& g)
          {
              juce::Path p;
              p.addEllipse (6.3f, 5.7f, 33.1f, 27.4f);
              g.reduceClipRegion (p);
          } },
        { "origin and overhang", [] (juce::Graphics& g)
          {
              g.setOrigin ({ 7, -3 });
              g.excludeClipRegion ({ 10, 10, 5, 5 });
          } },
    };
    for (const auto& [name, clip] : clips)
        for (const char* call : { "drawOver", "blendImage", "drawKeptOver", "copyOpaque" })
        {
            const auto label = std::string (name) + " " + call;
            const bool copy = std::string (call) == "copyOpaque";
            ShadeOverlay overlay;
            auto expected = shadeTestBase (juce::Image::ARGB), actual = expected.createCopy();
            for (auto* target : { &expected, &actual })
            {
                juce::Graphics g (*target);
                clip (g);
                const juce::Point<int> at (10, 8);
                if (target == &expected)
                {
                    if (copy)
                        g.drawImageAt (opaque, at.x, at.y);
                    else
                        g.drawImageAt (std::string (call) == "drawOver" ? layer : layer.getClippedImage (part), at.x, at.y);
                    continue;
                }
                bool laid = false;
                if (std::string (call) == "drawOver")
                    laid = overlay.drawOver (g, layer, at);
                else if (std::string (call) == "blendImage")
                    laid = ShadeOverlay::blendImage (g, layer, part, at);
                else if (std::string (call) == "drawKeptOver")
                    laid = overlay.drawKeptOver (g, layer, part, at);
                else
                {
                    laid = ShadeOverlay::copyOpaque (g, opaque, at);
                    if (! laid)
                        g.drawImageAt (opaque, at.x, at.y);
                }
                EXPECT_TRUE (laid || (copy && std::string (name) == "path")) << label;
            }
            EXPECT_TRUE (sameImageBytes (expected, actual)) << label;
        }

    // At an opacity, from the faintest to where the renderer lays whole runs again: the border glow's case.
    for (const auto& [name, clip] : clips)
        for (const auto opacity : { 0.05f, 0.3f, 0.62f, 0.995f })
        {
            auto expected = shadeTestBase (juce::Image::ARGB), actual = expected.createCopy();
            for (auto* target : { &expected, &actual })
            {
                juce::Graphics g (*target);
                clip (g);
                g.setOpacity (opacity);
                if (target == &expected)
                    g.drawImageAt (layer.getClippedImage (part), 10, 8);
                else
                    EXPECT_TRUE (ShadeOverlay::blendImageAtOpacity (g, layer, part, { 10, 8 })) << name;
            }
            EXPECT_TRUE (sameImageBytes (expected, actual)) << name << " " << opacity;
        }
}

// A whole image laid where it falls, an opaque one copied and a translucent one blended, into an RGB or
// an ARGB window through a moved origin and a clip of rectangles: drawImageAt's very pixels.
TEST (ShadeOverlay, LaysAWholeImageAsDrawingItWould)
{
    const std::pair<const char*, juce::Image> layers[] { { "opaque", shadeTestBase (juce::Image::RGB).rescaled (35, 28) },
                                                         { "translucent", shadeTestLayer() } };
    for (const auto format : { juce::Image::RGB, juce::Image::ARGB })
        for (const auto& [kind, layer] : layers)
        {
            const auto label = std::string (kind) + (format == juce::Image::RGB ? " into RGB" : " into ARGB");
            auto expected = shadeTestBase (format), actual = expected.createCopy();
            for (auto* target : { &expected, &actual })
            {
                juce::Graphics g (*target);
                g.setOrigin ({ 7, -3 });
                juce::RectangleList<int> parts;
                parts.add ({ 0, 0, 20, 10 });
                parts.add ({ 25, 12, 30, 30 });
                g.reduceClipRegion (parts);
                if (target == &expected)
                    g.drawImageAt (layer, 10, 8);
                else
                    EXPECT_TRUE (ShadeOverlay::layImage (g, layer, { 10, 8 })) << label;
            }
            EXPECT_TRUE (sameImageBytes (expected, actual)) << label;
        }
}

TEST (ShadeOverlay, LeavesScaledTargetsToTheCaller)
{
    const auto layer = shadeTestLayer();
    ShadeOverlay overlay;
    auto argb = shadeTestBase (juce::Image::ARGB), argbBefore = argb.createCopy();
    {
        juce::Graphics g (argb);
        g.addTransform (juce::AffineTransform::scale (1.5f));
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
        EXPECT_FALSE (ShadeOverlay::layImage (g, layer, {}));
        EXPECT_FALSE (ShadeOverlay::layImage (g, shadeTestBase (juce::Image::RGB), {}));
        EXPECT_FALSE (ShadeOverlay::fillColour (g, juce::Colour (0x80ff0000)));
    }
    EXPECT_TRUE (sameImagePixels (argb, argbBefore));
    EXPECT_TRUE (sameImagePixels (rgb, rgbBefore));
}

// Black rows laid on the target's bytes come out as filling them with black would, to the byte: at
// fractional and whole edges, a pixel wide, overhanging the clip and the target, opaque or faint.
TEST (ShadeOverlay, DarkensAsFillingWithBlackWould)
{
    const juce::Rectangle<float> rects[] { { 3.3f, 4.6f, 40.2f, 1.0f }, { 2.0f, 7.0f, 30.0f, 3.0f }, { 10.7f, 20.2f, 0.6f, 5.5f },
                                           { 50.4f, 30.9f, 20.0f, 2.2f }, { -4.5f, 40.25f, 80.0f, 1.5f }, { 5.5f, 12.0f, 12.0f, 1.0f } };
    using Clip = std::function<void (juce::Graphics&)>;
    const Clip clips[] { [] (juce::Graphics&) {},
                         [] (juce::Graphics& g)
                         {
                             juce::RectangleList<int> parts;
                             parts.add ({ 0, 0, 20, 12 });
                             parts.add ({ 25, 5, 30, 40 });
                             g.reduceClipRegion (parts);
                         } };
    for (const float alpha : { 0.05f, 0.45f, 1.0f })
        for (size_t c = 0; c < std::size (clips); ++c)
        {
            SCOPED_TRACE (juce::String (alpha) + " clip " + juce::String ((int) c));
            auto expected = shadeTestBase (juce::Image::RGB), actual = expected.createCopy();
            {
                juce::Graphics g (expected);
                g.setOrigin ({ 2, 1 });
                clips[c] (g);
                g.setColour (juce::Colours::black.withAlpha (alpha));
                for (const auto& r : rects)
                    g.fillRect (r);
            }
            {
                juce::Graphics g (actual);
                g.setOrigin ({ 2, 1 });
                clips[c] (g);
                for (const auto& r : rects)
                    ASSERT_TRUE (ShadeOverlay::darkenRect (g, r, alpha));
            }
            EXPECT_TRUE (sameImagePixels (expected, actual));
        }

    // Elsewhere the caller fills: a layer's pixels, a scaled target, a clip with curved edges.
    auto argb = shadeTestBase (juce::Image::ARGB), rgb = shadeTestBase (juce::Image::RGB);
    const auto argbBefore = argb.createCopy(), rgbBefore = rgb.createCopy();
    {
        juce::Graphics g (argb);
        EXPECT_FALSE (ShadeOverlay::darkenRect (g, rects[0], 0.5f));
    }
    {
        juce::Graphics g (rgb);
        g.addTransform (juce::AffineTransform::scale (1.5f));
        EXPECT_FALSE (ShadeOverlay::darkenRect (g, rects[0], 0.5f));
    }
    {
        juce::Graphics g (rgb);
        juce::Path round;
        round.addEllipse (3.5f, 2.5f, 40.0f, 30.0f);
        g.reduceClipRegion (round);
        EXPECT_FALSE (ShadeOverlay::darkenRect (g, rects[0], 0.5f));
    }
    EXPECT_TRUE (sameImagePixels (argb, argbBefore));
    EXPECT_TRUE (sameImagePixels (rgb, rgbBefore));
}

// An image mixed in through a mask: each byte moves from the target's toward the image's by the
// mask's share, only within the target's clip, on RGB and ARGB targets; a mask that does not cover
// the image, or an image of another format, is left to the caller.
TEST (ShadeOverlay, MixesAnImageThroughAMask)
{
    for (const auto format : { juce::Image::RGB, juce::Image::ARGB })
    {
        SCOPED_TRACE (format == juce::Image::RGB ? "RGB" : "ARGB");
        auto image = shadeTestBase (format).rescaled (30, 20, juce::Graphics::lowResamplingQuality);
        image.clear ({ 4, 4, 6, 6 }, juce::Colour (0xffc08040));
        juce::Image mask (juce::Image::SingleChannel, 36, 26, true);
        {
            juce::Graphics g (mask);
            g.setColour (juce::Colours::white);
            g.fillEllipse (2.3f, 1.6f, 31.0f, 22.4f);
            g.setColour (juce::Colours::white.withAlpha (0.4f));
            g.fillRect (0, 0, 36, 3);
        }
        const juce::Point<int> imageAt (12, 9), maskAt (9, 7);
        const juce::Rectangle<int> clip (0, 0, 35, 47);

        auto target = shadeTestBase (format);
        const auto before = target.createCopy();
        {
            juce::Graphics g (target);
            g.reduceClipRegion (clip);
            ASSERT_TRUE (ShadeOverlay::mixThroughMask (g, image, imageAt, mask, maskAt));
        }
        int checked = 0;
        for (int y = 0; y < target.getHeight(); ++y)
            for (int x = 0; x < target.getWidth(); ++x)
            {
                const auto old = before.getPixelAt (x, y), now = target.getPixelAt (x, y);
                const juce::Point<int> at (x, y);
                if (! clip.contains (at) || ! image.getBounds().contains (at - imageAt))
                {
                    EXPECT_EQ (old, now);
                    continue;
                }
                const int m = mask.getPixelAt (x - maskAt.x, y - maskAt.y).getAlpha();
                const auto src = image.getPixelAt (x - imageAt.x, y - imageAt.y);
                auto mixed = [m] (juce::uint8 s, juce::uint8 d) { return (int) (((int) s * m + (int) d * (255 - m) + 127) / 255); };
                // Read back unpremultiplied, so a level of rounding either way.
                EXPECT_NEAR (now.getRed(), mixed (src.getRed(), old.getRed()), 2);
                EXPECT_NEAR (now.getGreen(), mixed (src.getGreen(), old.getGreen()), 2);
                EXPECT_NEAR (now.getBlue(), mixed (src.getBlue(), old.getBlue()), 2);
                ++checked;
            }
        EXPECT_GT (checked, 300);

        juce::Graphics g (target);
        EXPECT_FALSE (ShadeOverlay::mixThroughMask (g, image, imageAt, mask, maskAt + juce::Point<int> (4, 0)));
        EXPECT_FALSE (ShadeOverlay::mixThroughMask (g, image.convertedToFormat (format == juce::Image::RGB ? juce::Image::ARGB : juce::Image::RGB),
                                                    imageAt, mask, maskAt));
    }
}

// A group drawn over a copy of what lies under it, that copy mixed back at a level, lays the group as
// a clear layer laid down at that opacity does, within the few levels the two roundings part by, under
// a plain, a many-rectangle and an anti-aliased clip; nothing beyond the clip changes.
TEST (ShadeOverlay, MixingAnUnderlayBackLaysAGroupAtAnOpacity)
{
    const juce::Point<int> at (11, 8);
    struct Case
    {
        const char* what;
        float opacity;
        int clip;
    };
    const Case cases[] {
        { "plain", 0.88f, 0 },
        { "rectangles", 0.75f, 1 },
        { "anti-aliased", 0.5f, 2 },
        { "faint", 0.1f, 1 },
    };
    for (const auto format : { juce::Image::RGB, juce::Image::ARGB })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (std::string (c.what) + (format == juce::Image::RGB ? " RGB" : " ARGB"));
            const auto group = shadeTestLayer();
            auto clipTo = [&c] (juce::Graphics& g)
            {
                if (c.clip == 1)
                {
                    juce::RectangleList<int> pieces ({ 0, 0, 30, 47 });
                    pieces.add ({ 36, 10, 25, 13 });
                    g.reduceClipRegion (pieces);
                }
                else if (c.clip == 2)
                {
                    juce::Path round;
                    round.addEllipse (6.3f, 4.6f, 44.0f, 33.5f);
                    g.reduceClipRegion (round);
                }
            };

            auto laid = shadeTestBase (format), mixed = shadeTestBase (format);
            const auto before = mixed.createCopy();
            {
                juce::Graphics g (laid);
                clipTo (g);
                g.setOpacity (c.opacity);
                g.drawImageAt (group, at.x, at.y);
            }
            auto underlay = mixed.getClippedImage (group.getBounds() + at).createCopy();
            {
                juce::Graphics ug (underlay);
                ug.drawImageAt (group, 0, 0);
            }
            {
                juce::Graphics g (mixed);
                clipTo (g);
                ASSERT_TRUE (ShadeOverlay::mixAtLevel (g, underlay, at, juce::Colours::black.withAlpha (c.opacity).getAlpha()));
            }
            int worst = 0, changed = 0;
            for (int y = 0; y < mixed.getHeight(); ++y)
                for (int x = 0; x < mixed.getWidth(); ++x)
                {
                    const auto a = laid.getPixelAt (x, y), b = mixed.getPixelAt (x, y);
                    worst = juce::jmax (worst, std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                                        std::abs (a.getBlue() - b.getBlue()));
                    changed += b != before.getPixelAt (x, y) ? 1 : 0;
                    if (! (group.getBounds() + at).contains (x, y))
                    {
                        EXPECT_EQ (b, before.getPixelAt (x, y)) << x << "," << y;
                        continue;
                    }
                    // Where the clip covers a pixel whole, each byte is mixed exactly.
                    const bool whole = c.clip == 0 || (c.clip == 1 && (juce::Rectangle<int> (0, 0, 30, 47).contains (x, y)
                                                                       || juce::Rectangle<int> (36, 10, 25, 13).contains (x, y)));
                    if (whole && format == juce::Image::RGB)
                    {
                        const int level = juce::Colours::black.withAlpha (c.opacity).getAlpha();
                        const auto u = underlay.getPixelAt (x - at.x, y - at.y), o = before.getPixelAt (x, y);
                        auto mix = [level] (int s, int d) { return (s * level + d * (255 - level) + 127) / 255; };
                        EXPECT_EQ (b, juce::Colour ((juce::uint8) mix (u.getRed(), o.getRed()), (juce::uint8) mix (u.getGreen(), o.getGreen()),
                                                    (juce::uint8) mix (u.getBlue(), o.getBlue())))
                            << x << "," << y;
                    }
                }
            EXPECT_LE (worst, 4);
            EXPECT_GT (changed, 200);
        }
}

// A kept image carried through a slight shear and stretch lands as drawImageTransformed lays it at low
// resampling quality, on RGB and ARGB targets, away from its outline's partly covered pixels: the
// same pixels but for the odd one where a row's walk starts elsewhere and lands on a neighbour. A
// transform that hardly distorts, or a scaled target, is left to the caller.
TEST (ShadeOverlay, CarriesAnImageAsDrawingItTransformedWould)
{
    auto layer = shadeTestLayer();
    const auto carry = juce::AffineTransform (1.06f, 0.03f, 6.4f, -0.02f, 0.95f, 5.7f);
    for (const auto format : { juce::Image::RGB, juce::Image::ARGB })
    {
        SCOPED_TRACE (format == juce::Image::RGB ? "RGB" : "ARGB");
        auto expected = shadeTestBase (format), actual = expected.createCopy();
        {
            juce::Graphics g (expected);
            g.reduceClipRegion (2, 1, 50, 40);
            g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
            g.drawImageTransformed (layer, carry);
        }
        {
            juce::Graphics g (actual);
            g.reduceClipRegion (2, 1, 50, 40);
            ASSERT_TRUE (ShadeOverlay::blendTransformed (g, layer, carry));
        }
        const auto inside = layer.getBounds().toFloat().reduced (2.0f);
        int compared = 0, differing = 0;
        for (int y = 0; y < expected.getHeight(); ++y)
            for (int x = 0; x < expected.getWidth(); ++x)
            {
                const auto back = juce::Point<float> ((float) x + 0.5f, (float) y + 0.5f).transformedBy (carry.inverted());
                const bool onOutline = ! inside.contains (back) && layer.getBounds().toFloat().expanded (2.0f).contains (back);
                if (onOutline)
                    continue;
                differing += expected.getPixelAt (x, y) != actual.getPixelAt (x, y) ? 1 : 0;
                ++compared;
            }
        EXPECT_GT (compared, 2000);
        EXPECT_LE (differing, compared / 200);
    }

    auto rgb = shadeTestBase (juce::Image::RGB);
    const auto before = rgb.createCopy();
    juce::Graphics g (rgb);
    EXPECT_FALSE (ShadeOverlay::blendTransformed (g, layer, juce::AffineTransform::translation (3.3f, 2.0f)));
    g.addTransform (juce::AffineTransform::scale (1.5f));
    EXPECT_FALSE (ShadeOverlay::blendTransformed (g, layer, carry));
    EXPECT_TRUE (sameImagePixels (rgb, before));
}

// A table made whole ahead knows where its layer is not clear, as a scan of the layer would find it; for a part
// it was not made for, or once forgotten, it does not say.
TEST (ShadeOverlay, ATableMadeAheadKnowsWhereItsLayerIsInked)
{
    juce::Image layer (juce::Image::ARGB, 60, 40, true);
    {
        juce::Graphics g (layer);
        g.setColour (juce::Colour (0x80ff8000));
        g.fillEllipse (12.3f, 7.6f, 20.0f, 15.0f);
        g.setColour (juce::Colours::white.withAlpha (0.5f));
        g.fillRect (40, 30, 3, 2);
    }
    ShadeOverlay overlay;
    juce::Rectangle<int> bounds;
    EXPECT_FALSE (overlay.keptInkBounds (layer, layer.getBounds(), bounds));

    for (const auto part : { layer.getBounds(), juce::Rectangle<int> (5, 5, 30, 20), juce::Rectangle<int> (45, 0, 15, 40) })
    {
        overlay.keepAhead (layer, part);
        ASSERT_TRUE (overlay.keptInkBounds (layer, part, bounds)) << part.toString();
        EXPECT_EQ (bounds, visibleBounds (layer, part)) << part.toString();
    }
    EXPECT_FALSE (overlay.keptInkBounds (layer, { 0, 0, 30, 30 }, bounds));
    overlay.forget();
    EXPECT_FALSE (overlay.keptInkBounds (layer, { 45, 0, 15, 40 }, bounds));
}
