#include "ui/render/DeviceLaidImage.h"
#include "ui/render/DeviceView.h"
#include "ui/render/ShadeOverlay.h"
#include "ui/render/TintedLayerCache.h"

#include "helpers/SamePixels.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A window's graphics at an interface scale, its origin on a whole device pixel, its clip the
// rectangles a frame repaints.
void windowAt (juce::Graphics& g, float scale, juce::Point<int> origin, const juce::RectangleList<int>& repainted)
{
    g.reduceClipRegion (repainted);
    g.setOrigin (origin);
    g.addTransform (juce::AffineTransform::scale (scale));
}

juce::RectangleList<int> repaintedAreas (const char* which, int w, int h)
{
    juce::RectangleList<int> list;
    if (juce::String (which) == "whole")
        list.add ({ 0, 0, w, h });
    else
        for (int y = 1; y < h; y += 9)
            for (int x = (y / 9) % 3; x < w; x += 11)
                list.add ({ x, y, 6, 5 });
    return list;
}

// What the kept-layer tests draw: an edge between pixels and a line.
void paintShape (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xc0ff8040));
    g.fillEllipse (23.3f, 17.6f, 21.0f, 13.0f);
    g.setColour (juce::Colour (0xff2060f0));
    g.drawLine (21.0f, 35.0f, 52.0f, 21.0f, 1.5f);
}
} // namespace

// In device pixels a picture made at the window's scale lands where the plain transformed draw puts
// it, to the byte, whatever the clip, and the fast paths of scale 1 serve there.
TEST (DevicePixels, LaysAPictureWhereTheTransformedDrawPutsIt)
{
    const int w = 90, h = 80;
    const auto picture = randomPixelsImage (juce::Image::ARGB, 31, 23, 3);
    for (const float scale : { 0.75f, 1.0f, 1.1f, 1.25f, 1.5f })
        for (const char* clip : { "whole", "pieces" })
            for (const auto origin : { juce::Point<int>(), juce::Point<int> (3, 2) })
            {
                const auto label = juce::String (scale) + " " + clip + " " + origin.toString();
                const auto repainted = repaintedAreas (clip, w, h);
                // A design point that lands on a whole device pixel at every scale here.
                const juce::Point<float> at (20.0f, 40.0f);
                auto expected = randomPixelsImage (juce::Image::RGB, w, h, 9), actual = expected.createCopy();
                {
                    juce::Graphics g (expected);
                    windowAt (g, scale, origin, repainted);
                    g.drawImageTransformed (picture, juce::AffineTransform::scale (1.0f / scale).translated (at));
                }
                {
                    juce::Graphics g (actual);
                    windowAt (g, scale, origin, repainted);
                    DevicePixels device (g);
                    ASSERT_TRUE (device.isAt (scale)) << label;
                    const auto p = device.toDevice (at).roundToInt();
                    EXPECT_TRUE (ShadeOverlay::blendImage (g, picture, picture.getBounds(), p)) << label;
                }
                EXPECT_TRUE (sameImageBytes (expected, actual)) << label;
            }
}

// Where the window's origin lies between device pixels, or it is turned, nothing is changed.
TEST (DevicePixels, DeclinesAnOriginBetweenPixelsAndATurn)
{
    juce::Image image (juce::Image::RGB, 40, 40, true);
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (1.5f));
        g.setOrigin ({ 1, 0 });
        const auto before = g.getClipBounds();
        {
            DevicePixels device (g);
            EXPECT_FALSE (device.active());
        }
        EXPECT_EQ (g.getClipBounds(), before);
    }
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::rotation (0.3f));
    EXPECT_FALSE (DevicePixels (g).active());
}

// A layer kept for a design area at a scale, drawn through designToLayer and laid on whole device
// pixels from layerPixelsOf, shows what the window's own drawing there shows: its corner may fall
// between device pixels, and is baked into the layer rather than resampled.
TEST (DevicePixels, AKeptLayerLandsOnTheWindowsOwnPixels)
{
    const int w = 120, h = 100;
    const juce::Rectangle<int> area (19, 15, 37, 24);
    for (const float scale : { 0.75f, 1.0f, 1.1f, 1.25f, 1.5f })
    {
        const auto repainted = repaintedAreas ("whole", w, h);
        auto direct = randomPixelsImage (juce::Image::RGB, w, h, 4), laid = direct.createCopy();
        {
            juce::Graphics g (direct);
            windowAt (g, scale, {}, repainted);
            juce::Image layer (juce::Image::ARGB, w, h, true);
            {
                // The same drawing through a layer the window's size, laid at its origin.
                juce::Graphics lg (layer);
                lg.addTransform (juce::AffineTransform::scale (scale));
                paintShape (lg);
            }
            DevicePixels device (g);
            ShadeOverlay::blendImage (g, layer, layer.getBounds(), {});
        }
        const auto box = layerPixelsOf (area, scale);
        juce::Image layer (juce::Image::ARGB, box.getWidth(), box.getHeight(), true);
        {
            juce::Graphics lg (layer);
            lg.addTransform (designToLayer (area, scale));
            paintShape (lg);
        }
        {
            juce::Graphics g (laid);
            windowAt (g, scale, {}, repainted);
            DevicePixels device (g);
            ASSERT_TRUE (device.isAt (scale));
            EXPECT_TRUE (ShadeOverlay::blendImage (g, layer, layer.getBounds(), box.getPosition()));
        }
        EXPECT_TRUE (sameImageBytes (direct, laid)) << scale;
        // And the layer's pixels stand for the design area they were drawn from.
        EXPECT_TRUE (box.withZeroOrigin().toFloat().transformedBy (layerToDesign (area, scale)).contains (area.toFloat())) << scale;
    }
}

// A design-unit picture laid from its resampled copy shows what the renderer's resampling each paint
// shows, for children at origins between device pixels, at every interface size, through any clip:
// two levels apart at most, where the renderer starts a span at a clip edge of its own or rounds the
// coverage of the picture's own edge once more.
TEST (DeviceLaidImage, LaysWhatTheRenderersResamplingShows)
{
    const int w = 120, h = 96;
    for (const auto format : { juce::Image::RGB, juce::Image::ARGB })
    {
        const auto picture = randomPixelsImage (format, 37, 29, 5);
        for (const float scale : { 0.75f, 1.1f, 1.25f, 1.5f })
            for (const char* clip : { "whole", "pieces" })
                for (const auto child : { juce::Point<int> (7, 5), juce::Point<int> (115 % 40, 3), juce::Point<int> (10, 10) })
                {
                    const auto label = juce::String (scale) + " " + clip + " " + child.toString() + (format == juce::Image::RGB ? " rgb" : " argb");
                    const auto repainted = repaintedAreas (clip, w, h);
                    const juce::Point<int> at (3, 4);
                    const auto ground = randomPixelsImage (juce::Image::RGB, w, h, 9);
                    auto expected = ground.createCopy(), actual = ground;
                    {
                        juce::Graphics g (expected);
                        windowAt (g, scale, { 2, 1 }, repainted);
                        g.setOrigin (child);
                        g.drawImageAt (picture, at.x, at.y);
                    }
                    DeviceLaidImage laid;
                    // The second paint lays what the first made, on the window's ground as each paint has it.
                    for (int paint = 0; paint < 2; ++paint)
                    {
                        actual = ground.createCopy();
                        juce::Graphics g (actual);
                        windowAt (g, scale, { 2, 1 }, repainted);
                        g.setOrigin (child);
                        EXPECT_TRUE (laid.lay (g, picture, at)) << label;
                    }
                    EXPECT_LE (levelsApart (expected, actual, 2).maxLevels, 2) << label;
                }
    }
}

// At scale 1, under a turn, or off the software renderer's even scales it draws nothing and says so.
TEST (DeviceLaidImage, LeavesScaleOneAndTurnsToTheCaller)
{
    const auto picture = randomPixelsImage (juce::Image::ARGB, 20, 20, 2);
    juce::Image image (juce::Image::RGB, 40, 40, true);
    DeviceLaidImage laid;
    {
        juce::Graphics g (image);
        g.setOrigin ({ 3, 2 });
        EXPECT_FALSE (laid.lay (g, picture));
    }
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::rotation (0.3f).scaled (1.5f));
    EXPECT_FALSE (laid.lay (g, picture));
    EXPECT_TRUE (sameImagePixels (image, juce::Image (juce::Image::RGB, 40, 40, true)));
}

// A kept layer baked with a child's fraction of a pixel (DevicePixels accepting it) lands where the
// child's own drawing would, to the byte: its pixels are drawn on the grid the window shows them on.
TEST (DeviceLaidImage, AChildsKeptLayerBakesItsFractionOfAPixel)
{
    const int w = 120, h = 100;
    const juce::Rectangle<int> area (19, 15, 37, 24);
    for (const float scale : { 0.75f, 1.1f, 1.25f, 1.5f })
        for (const auto child : { juce::Point<int> (7, 5), juce::Point<int> (13, 9) })
        {
            const auto label = juce::String (scale) + " " + child.toString();
            const auto repainted = repaintedAreas ("whole", w, h);
            auto direct = randomPixelsImage (juce::Image::RGB, w, h, 4), laid = direct.createCopy();
            {
                // The child's drawing straight into a layer the window's size, laid at its corner.
                juce::Image layer (juce::Image::ARGB, w, h, true);
                {
                    juce::Graphics lg (layer);
                    lg.addTransform (juce::AffineTransform::scale (scale));
                    lg.setOrigin (child);
                    paintShape (lg);
                }
                juce::Graphics g (direct);
                g.drawImageAt (layer, 0, 0);
            }
            {
                juce::Graphics g (laid);
                windowAt (g, scale, {}, repainted);
                g.setOrigin (child);
                DevicePixels device (g, true);
                ASSERT_TRUE (device.active()) << label;
                const auto box = layerPixelsOf (area, device.scale(), device.fraction());
                juce::Image layer (juce::Image::ARGB, box.getWidth(), box.getHeight(), true);
                {
                    juce::Graphics lg (layer);
                    lg.addTransform (designToLayer (area, device.scale(), device.fraction()));
                    paintShape (lg);
                }
                g.drawImageAt (layer, box.getX(), box.getY());
                EXPECT_EQ (device.pixelsOf (area.toFloat()).getPosition(), box.getPosition()) << label;
            }
            // At 1.1 the fraction is kept in 256ths of a pixel, as partial repaints see it: two levels at most.
            EXPECT_LE (levelsApart (direct, laid, 0).maxLevels, scale == 1.1f ? 2 : 0) << label;
        }
}

// Parts of a picture laid from its resampled copy at an opacity show what the renderer's resampling
// of the whole picture at that opacity shows, where the parts tile the picture: every pixel on a seam
// between two parts is laid once, and none is left out, at every size and child origin, through any clip.
TEST (DeviceLaidImage, PartsTilingAPictureLayItOnceAtAnOpacity)
{
    const int w = 120, h = 96;
    const auto picture = randomPixelsImage (juce::Image::ARGB, 41, 31, 6);
    // A frame's four bands and the middle they leave.
    const juce::Rectangle<int> parts[] { { 0, 0, 41, 7 }, { 0, 24, 41, 7 }, { 0, 7, 7, 17 }, { 34, 7, 7, 17 }, { 7, 7, 27, 17 } };
    for (const float scale : { 0.75f, 1.1f, 1.25f, 1.5f })
        for (const char* clip : { "whole", "pieces" })
            for (const auto child : { juce::Point<int> (7, 5), juce::Point<int> (13, 9), juce::Point<int> (10, 10) })
            {
                const auto label = juce::String (scale) + " " + clip + " " + child.toString();
                const auto repainted = repaintedAreas (clip, w, h);
                const juce::Point<int> at (3, 4);
                const auto ground = randomPixelsImage (juce::Image::RGB, w, h, 9);
                auto expected = ground.createCopy(), actual = ground.createCopy();
                const auto opacity = juce::Colours::black.withAlpha (0.6f);
                {
                    juce::Graphics g (expected);
                    windowAt (g, scale, { 2, 1 }, repainted);
                    g.setOrigin (child);
                    g.setColour (opacity);
                    g.drawImageAt (picture, at.x, at.y);
                }
                juce::Graphics g (actual);
                windowAt (g, scale, { 2, 1 }, repainted);
                g.setOrigin (child);
                const auto place = device_laid::placeOf (g);
                juce::Image laid;
                device_laid::resampleInto (laid, picture, at, place);
                std::vector<juce::Rectangle<int>> placed;
                for (const auto& p : parts)
                    placed.push_back (p + at);
                g.setColour (opacity);
                EXPECT_TRUE (device_laid::layParts (g, laid, picture.getBounds() + at, place, placed.data(), placed.size())) << label;
                // Two levels from the resampling, one more from the opacity's rounding.
                EXPECT_LE (levelsApart (expected, actual, 3).maxLevels, 3) << label;
            }
}

// A tinted layer baked with its component's fraction of a pixel is laid where its placement's
// transform puts it, pixel for pixel: at 1.1 that transform lands a rounding short of a whole pixel
// and the renderer would resample it (two levels at most apart), wherever the component sits.
TEST (TintedLayerCache, LaysABakedLayerWhereItsPlacementPutsIt)
{
    const int w = 160, h = 120;
    const juce::Rectangle<int> area (0, 0, 60, 40);
    const auto painter = [] (juce::Graphics& g, juce::Colour accent, bool text)
    {
        if (text)
            return;
        paintShape (g);
        g.setColour (accent.withAlpha (0.5f));
        g.drawRoundedRectangle (1.5f, 1.5f, 55.0f, 36.0f, 4.0f, 1.0f);
    };
    for (const float scale : { 0.75f, 1.1f, 1.25f, 1.5f })
        for (const char* clip : { "whole", "pieces" })
            for (const auto child : { juce::Point<int> (7, 5), juce::Point<int> (115, 3), juce::Point<int> (13, 9), juce::Point<int> (10, 10) })
            {
                const auto label = juce::String (scale) + " " + clip + " " + child.toString();
                const auto repainted = repaintedAreas (clip, w, h);
                const auto ground = randomPixelsImage (juce::Image::RGB, w, h, 3);
                auto expected = ground.createCopy(), actual = ground.createCopy();
                TintedLayerCache cache;
                juce::Image layer;
                juce::Point<float> fraction;
                {
                    juce::Graphics g (expected);
                    windowAt (g, scale, {}, repainted);
                    g.setOrigin (child);
                    fraction = TintedLayerCache::fractionOf (g);
                    layer = cache.get (area, scale, juce::Colours::orange, painter, juce::Image::ARGB, nullptr, fraction);
                    g.drawImageTransformed (layer, TintedLayerCache::placement (area, scale, fraction));
                }
                juce::Graphics g (actual);
                windowAt (g, scale, {}, repainted);
                g.setOrigin (child);
                TintedLayerCache::lay (g, layer, area, scale, fraction);
                EXPECT_LE (levelsApart (expected, actual, 2).maxLevels, 2) << label;
            }
}
