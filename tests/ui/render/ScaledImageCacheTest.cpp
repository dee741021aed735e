/*
 * Draws small images through the shared cache of scaled copies and checks both the pixels that
 * land and the entries left behind. A draw rounds its size to whole pixels, looks for a copy of
 * that source at that size, and makes one or takes one made ahead when there is none. Entries hold
 * a reference to their source, and the cache lasts as long as some holder of it does.
 */
#include "helpers/SamePixels.h"
#include "ui/render/PixelsAhead.h"
#include "ui/render/ScaledImageCache.h"

#include <gtest/gtest.h>

namespace
{
juce::Image solid (juce::Colour colour, int w = 16, int h = 16)
{
    juce::Image image (juce::Image::ARGB, w, h, true);
    image.clear (image.getBounds(), colour);
    return image;
}

// The target starts clear, so a pixel with no alpha was not drawn on. Tests that only care about
// the cache ignore the returned image.
juce::Image drawThroughCache (const juce::Image& source, float x, float y, float w, float h)
{
    juce::Image target (juce::Image::ARGB, 40, 40, true);
    juce::Graphics g (target);
    drawImageScaledCached (g, source, x, y, w, h);
    return target;
}

// Every editor holds the cache; the fixture stands for an open editor.
class ScaledImageCacheTest : public ::testing::Test
{
protected:
    // Holders share one cache, so it is emptied before and after each test to keep the entry
    // counts below exact.
    ScaledImageCacheTest() { cache->clear(); }
    ~ScaledImageCacheTest() override { cache->clear(); }

    ScaledImageCache::Holder cache;
};
} // namespace

TEST_F (ScaledImageCacheTest, SizesRoundAndTinySizesDrawNothing)
{
    const auto red = solid (juce::Colours::red);

    // 0.6 rounds to 1, so column 5 is filled, column 6 stays clear, and the entry is found as 1 x
    // 10.
    const auto onePixel = drawThroughCache (red, 5.0f, 5.0f, 0.6f, 10.0f);
    EXPECT_GT (onePixel.getPixelAt (5, 5).getRed(), 240);
    EXPECT_GT (onePixel.getPixelAt (5, 5).getAlpha(), 240);
    EXPECT_EQ (onePixel.getPixelAt (6, 5).getAlpha(), 0);
    EXPECT_EQ (cache->size(), 1u);
    EXPECT_NE (cache->find (red, 1, 10), nullptr);

    // 0.5 rounds to 0: no pixels and no new entry.
    const auto nothing = drawThroughCache (red, 5.0f, 5.0f, 0.5f, 10.0f);
    EXPECT_EQ (nothing.getPixelAt (5, 5).getAlpha(), 0);
    EXPECT_EQ (cache->size(), 1u);

    drawThroughCache (juce::Image(), 0.0f, 0.0f, 10.0f, 10.0f);
    EXPECT_EQ (cache->size(), 1u);

    // 2.5 rounds to even: the same entry as 2.
    drawThroughCache (red, 0.0f, 0.0f, 2.0f, 2.0f);
    drawThroughCache (red, 0.0f, 0.0f, 2.5f, 2.5f);
    EXPECT_EQ (cache->size(), 2u);
}

TEST_F (ScaledImageCacheTest, HoldsAtMostTwentyFiveEntries)
{
    const auto red = solid (juce::Colours::red);

    for (int size = 1; size <= 25; ++size)
        drawThroughCache (red, 0.0f, 0.0f, (float) size, (float) size);
    EXPECT_EQ (cache->size(), 25u);

    // The 26th size empties the full cache instead of dropping one entry, leaving just the 26 x 26
    // copy. Size 3 went with the rest, so the next draw makes it anew and brings the count to 2.
    drawThroughCache (red, 0.0f, 0.0f, 26.0f, 26.0f);
    EXPECT_EQ (cache->size(), 1u);

    drawThroughCache (red, 0.0f, 0.0f, 3.0f, 3.0f);
    EXPECT_EQ (cache->size(), 2u);
}

TEST_F (ScaledImageCacheTest, ServesTheCopyUntilTheImageIsRemoved)
{
    auto image = solid (juce::Colours::red);
    drawThroughCache (image, 0.0f, 0.0f, 8.0f, 8.0f);

    // Changed in place: the cache still has the old picture until the caller removes it.
    image.clear (image.getBounds(), juce::Colours::blue);
    EXPECT_EQ (drawThroughCache (image, 0.0f, 0.0f, 8.0f, 8.0f).getPixelAt (4, 4), juce::Colours::red);

    removeFromScaledImageCache (image);
    EXPECT_EQ (cache->size(), 0u);
    EXPECT_EQ (drawThroughCache (image, 0.0f, 0.0f, 8.0f, 8.0f).getPixelAt (4, 4), juce::Colours::blue);

    // A null image matches no entry, so the blue copy just made stays.
    removeFromScaledImageCache (juce::Image());
    EXPECT_EQ (cache->size(), 1u);
}

TEST_F (ScaledImageCacheTest, FreedImageNeverServesItsPictureToAnother)
{
    // Images of one size, freed and made again, tend to land on the same pixel block.
    for (int round = 0; round < 20; ++round)
    {
        // Alternating colours make a stale copy from the round before show up as the wrong colour.
        const auto colour = round % 2 == 0 ? juce::Colours::red : juce::Colours::blue;
        {
            const auto image = solid (colour);
            EXPECT_EQ (drawThroughCache (image, 0.0f, 0.0f, 8.0f, 8.0f).getPixelAt (4, 4), colour) << "round " << round;
        }
    }
}

TEST_F (ScaledImageCacheTest, EntriesKeepTheirSourceAlive)
{
    const auto image = solid (juce::Colours::green);
    EXPECT_EQ (image.getReferenceCount(), 1);

    drawThroughCache (image, 0.0f, 0.0f, 8.0f, 8.0f);
    // The second reference is the entry's. While it lasts, the source's pixel block cannot be
    // freed and reused for another image.
    EXPECT_EQ (image.getReferenceCount(), 2);

    clearScaledImageCache();
    EXPECT_EQ (image.getReferenceCount(), 1);
}

TEST_F (ScaledImageCacheTest, RescalesAsImageRescaledAndTakesWhatWasMadeAhead)
{
    // A picture with soft edges and clear parts, shrunk and grown.
    juce::Image source (juce::Image::ARGB, 45, 31, true);
    {
        juce::Graphics g (source);
        g.setGradientFill ({ juce::Colours::cyan, 3, 3, juce::Colour (0x40ff2000), 40, 28, true });
        g.fillEllipse (2.5f, 1.5f, 38.0f, 27.0f);
    }
    for (const auto size : { juce::Point<int> (17, 12), juce::Point<int> (70, 52) })
    {
        const auto ours = rescaledImage (source, size.x, size.y);
        ASSERT_EQ (ours.getBounds(), juce::Rectangle<int> (size.x, size.y));
        EXPECT_TRUE (sameImagePixels (ours, source.rescaled (size.x, size.y, juce::Graphics::highResamplingQuality)));
    }

    PixelsAhead::Holder ahead;
    ahead->addScale (source, 20, 20);
    ahead->waitForAll();
    const auto made = ahead->scaled (source, 20, 20);
    ASSERT_TRUE (made);
    drawThroughCache (source, 0.0f, 0.0f, 20.0f, 20.0f);
    ASSERT_NE (cache->find (source, 20, 20), nullptr);
    // Comparing the pixel blocks, not the colours, shows that the draw took the picture made ahead
    // rather than making an equal one.
    EXPECT_EQ (cache->find (source, 20, 20)->getPixelData(), made->getPixelData());
    ahead->clear();
}

// Not on the fixture, whose own holder would keep the cache alive past the inner scope.
TEST (ScaledImageCacheLifetime, ReleasedWithTheLastHolder)
{
    const auto image = solid (juce::Colours::green);

    {
        ScaledImageCache::Holder firstEditor;
        {
            ScaledImageCache::Holder secondEditor;
            drawThroughCache (image, 0.0f, 0.0f, 8.0f, 8.0f);
        }
        // One editor still open: the cache stays.
        EXPECT_EQ (firstEditor->size(), 1u);
        EXPECT_EQ (image.getReferenceCount(), 2);
    }

    EXPECT_EQ (image.getReferenceCount(), 1);
    ScaledImageCache::Holder nextEditor;
    EXPECT_EQ (nextEditor->size(), 0u);
}
