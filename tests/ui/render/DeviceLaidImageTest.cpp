#include "ui/render/DeviceLaidImage.h"
#include "ui/render/DeviceView.h"

#include "helpers/SamePixels.h"

#include <gtest/gtest.h>

namespace
{
// A child component's graphics on a window at an interface scale: the window's origin on a whole
// device pixel, the child at a design position that may land between pixels, the clip the rectangles
// a frame repaints (in window pixels).
void childAt (juce::Graphics& g, float scale, juce::Point<int> windowOrigin, juce::Point<int> child, const juce::RectangleList<int>& repainted)
{
    g.reduceClipRegion (repainted);
    g.setOrigin (windowOrigin);
    g.addTransform (juce::AffineTransform::scale (scale));
    g.setOrigin (child);
}

juce::RectangleList<int> repaintedAreas (const char* which, int w, int h)
{
    juce::RectangleList<int> list;
    if (juce::String (which) == "whole")
        list.add ({ 0, 0, w, h });
    else
        for (int y = 1; y < h; y += 13)
            for (int x = (y / 13) % 3; x < w; x += 17)
                list.add ({ x, y, 11, 9 });
    return list;
}
} // namespace

// A design-unit picture laid from its resampled copy shows what the renderer's resampling each paint
// shows, for children at origins between device pixels, at every interface size, through any clip:
// a level apart at most, where the renderer starts a span at a clip edge of its own.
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
                    auto expected = randomPixelsImage (juce::Image::RGB, w, h, 9), actual = expected.createCopy();
                    {
                        juce::Graphics g (expected);
                        childAt (g, scale, { 2, 1 }, child, repainted);
                        g.drawImageAt (picture, at.x, at.y);
                    }
                    DeviceLaidImage laid;
                    for (int paint = 0; paint < 2; ++paint)
                    {
                        juce::Graphics g (actual);
                        childAt (g, scale, { 2, 1 }, child, repainted);
                        EXPECT_TRUE (laid.lay (g, picture, at)) << label;
                    }
                    const auto apart = levelsApart (expected, actual, 1);
                    EXPECT_LE (apart.maxLevels, 1) << label;
                    if (juce::String (clip) == "whole")
                        EXPECT_EQ (apart.over, 0) << label;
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
    const auto paintShape = [] (juce::Graphics& g)
    {
        g.setColour (juce::Colour (0xc0ff8040));
        g.fillEllipse (13.3f, 7.6f, 21.0f, 13.0f);
        g.setColour (juce::Colour (0xff2060f0));
        g.fillRect (11.0f, 25.0f, 31.0f, 4.5f);
    };
    const juce::Rectangle<int> area (9, 5, 37, 28);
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
                childAt (g, scale, {}, child, repainted);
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
            EXPECT_TRUE (sameImagePixels (direct, laid)) << label;
        }
}
