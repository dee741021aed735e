#include "ui/render/ImageCoverage.h"
#include "helpers/SamePixels.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
juce::Image coverageTestPicture (int w, int h, const std::function<juce::uint8 (int, int)>& alpha)
{
    juce::Image image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelAt (x, y, juce::Colour ((juce::uint8) (x * 9), (juce::uint8) (y * 13), 200, alpha (x, y)));
    return image;
}

// A striped RGB background, as a window's frame under the picture.
juce::Image coverageTestBackground (int w, int h)
{
    juce::Image image (juce::Image::RGB, w, h, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    for (int x = 0; x < w; x += 3)
    {
        g.setColour (juce::Colour::fromHSV ((float) x / (float) w, 0.7f, 0.8f, 1.0f));
        g.fillRect (x, 0, 2, h);
    }
    return image;
}
} // namespace

// Each case: the picture's scale and size, its alpha per pixel, and the opaque area expected at (5, 3).
TEST (ImageCoverage, OpaqueAreaKeepsToWholePixelsThatCoverEverything)
{
    struct Case
    {
        const char* what;
        float scale;
        int w, h;
        std::function<juce::uint8 (int, int)> alpha;
        juce::Rectangle<int> expected;
    };
    const Case cases[] = {
        { "all opaque", 1.0f, 12, 8, [] (int, int) { return (juce::uint8) 255; }, { 5, 3, 12, 8 } },
        { "last column half covered", 1.0f, 12, 8, [] (int x, int) { return (juce::uint8) (x == 11 ? 128 : 255); }, { 5, 3, 11, 8 } },
        { "clear top row, half covered left column", 1.0f, 12, 8,
          [] (int x, int y) { return (juce::uint8) (y == 0 ? 0 : x == 0 ? 90 : 255); }, { 6, 4, 11, 7 } },
        { "a hole inside", 1.0f, 12, 8, [] (int x, int y) { return (juce::uint8) (x == 6 && y == 4 ? 254 : 255); }, {} },
        { "between device pixels", 1.5f, 18, 12, [] (int, int) { return (juce::uint8) 255; }, {} },
        { "twice as dense, last device column half covered", 2.0f, 24, 16,
          [] (int x, int) { return (juce::uint8) (x == 23 ? 128 : 255); }, { 5, 3, 11, 8 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (opaquePictureArea (coverageTestPicture (c.w, c.h, c.alpha), { 5, 3, 12, 8 }, c.scale), c.expected) << c.what;
}

// The page copies a picture's RGB twin inside its opaque area and blends the picture elsewhere; the bezel is
// blended piece by piece. Both must land the pixels one plain blend would.
TEST (ImageCoverage, CopyingTheOpaquePartAndBlendingTheVisiblePiecesAddUpToOneBlend)
{
    // Scaled down to a part of a pixel: the last column and row are partly covered, and the first column holds
    // translucent pixels.
    const auto source = coverageTestPicture (50, 40, [] (int x, int y) { return (juce::uint8) (x == 0 && y % 3 == 0 ? 120 : 255); });
    for (const auto scale : { 1.0f, 2.0f })
    {
        juce::Image picture (juce::Image::ARGB, juce::roundToInt (21.0f * scale), juce::roundToInt (15.0f * scale), true, juce::SoftwareImageType());
        {
            juce::Graphics g (picture);
            g.addTransform (juce::AffineTransform::scale (scale));
            g.drawImageTransformed (source, juce::AffineTransform::scale (20.6f / 50.0f, 14.7f / 40.0f));
        }
        const auto opaque = opaquePictureArea (picture, { 4, 2, 21, 15 }, scale);
        const auto place = juce::AffineTransform::scale (1.0f / scale).translated (4.0f, 2.0f);
        const auto frameW = juce::roundToInt (32.0f * scale), frameH = juce::roundToInt (24.0f * scale);

        auto whole = coverageTestBackground (frameW, frameH), split = whole.createCopy();
        {
            juce::Graphics g (whole);
            g.addTransform (juce::AffineTransform::scale (scale));
            g.drawImageTransformed (picture, place);
        }
        {
            juce::Graphics g (split);
            g.addTransform (juce::AffineTransform::scale (scale));
            {
                juce::Graphics::ScopedSaveState save (g);
                g.excludeClipRegion (opaque);
                g.drawImageTransformed (picture, place);
            }
            g.reduceClipRegion (opaque);
            g.drawImageTransformed (picture.convertedToFormat (juce::Image::RGB), place);
        }
        EXPECT_FALSE (opaque.isEmpty()) << scale;
        EXPECT_TRUE (sameImagePixels (whole, split)) << scale;
    }

    // A frame with a clear middle and a few specks in it.
    const auto frame = coverageTestPicture (160, 120, [] (int x, int y)
    {
        const bool rim = x < 6 || y < 4 || x >= 154 || y >= 114;
        return (juce::uint8) (rim ? 200 : (x == 73 && y == 50) || (x == 37 && y == 88) ? 9 : 0);
    });
    const auto pieces = visiblePieces (frame);
    auto whole = coverageTestBackground (160, 120), pieced = whole.createCopy();
    juce::Graphics (whole).drawImageAt (frame, 0, 0);
    {
        juce::Graphics g (pieced);
        for (const auto& piece : pieces)
            g.drawImageAt (frame.getClippedImage (piece), piece.getX(), piece.getY());
    }
    EXPECT_TRUE (sameImagePixels (whole, pieced));
    int area = 0;
    for (const auto& piece : pieces)
        area += piece.getWidth() * piece.getHeight();
    EXPECT_LT (area, 160 * 120 / 2); // the clear middle is left out
}

TEST (ImageCoverage, VisibleBoundsHoldEveryPixelThatIsNotClear)
{
    // Two faint pixels in a clear picture.
    const auto picture = coverageTestPicture (40, 30, [] (int x, int y) { return (juce::uint8) ((x == 5 && y == 7) || (x == 31 && y == 20) ? 1 : 0); });
    const struct
    {
        juce::Rectangle<int> area, expected;
    } cases[] {
        { { 0, 0, 40, 30 }, juce::Rectangle<int>::leftTopRightBottom (5, 7, 32, 21) },
        { { 0, 0, 20, 30 }, { 5, 7, 1, 1 } },
        { { 10, 0, 10, 30 }, {} },
        { { 30, 15, 100, 100 }, { 31, 20, 1, 1 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (visibleBounds (picture, c.area), c.expected) << c.area.toString();

    // Rows whose ink lies inside what earlier rows reached, or past it on one side only.
    const auto ragged = coverageTestPicture (30, 12, [] (int x, int y)
    {
        const bool ink = (y == 2 && x >= 10 && x <= 12) || (y == 4 && x == 3) || (y == 6 && (x == 8 || x == 20)) || (y == 8 && x == 11);
        return (juce::uint8) (ink ? 255 : 0);
    });
    EXPECT_EQ (visibleBounds (ragged, ragged.getBounds()), juce::Rectangle<int>::leftTopRightBottom (3, 2, 21, 9));
    EXPECT_EQ (visibleBounds (ragged, { 9, 0, 10, 12 }), juce::Rectangle<int>::leftTopRightBottom (10, 2, 13, 9));
}
