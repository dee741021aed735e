#include "helpers/GatedWork.h"
#include "helpers/SamePixels.h"
#include "ui/render/ImageDecodeAhead.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
// A small picture as base64 PNG text, as the built-in assets are kept.
std::string decodeAheadPngText (juce::Colour colour, int width, int height)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    {
        juce::Graphics g (image);
        g.setColour (colour);
        g.fillEllipse (image.getBounds().toFloat().reduced (1.0f));
    }
    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream (image, png);
    return juce::Base64::toBase64 (png.getData(), png.getDataSize()).toStdString();
}
} // namespace

// What the worker decodes lands in the cache with the pixels an inline decoding gives; a text the
// cache held already is left alone, and one that is no image is not kept.
TEST (ImageDecodeAhead, TheCacheGetsWhatAnInlineDecodingGives)
{
    DecodedImageCache::Holder cache;
    cache->images.clear();
    const auto red = decodeAheadPngText (juce::Colours::red, 40, 30), blue = decodeAheadPngText (juce::Colours::blue.withAlpha (0.5f), 7, 90);
    const auto held = decodeAheadPngText (juce::Colours::green, 5, 5);
    const char* noImage = "aGVsbG8=";
    juce::Image heldImage (juce::Image::ARGB, 2, 2, true);
    cache->images[held.c_str()] = heldImage;

    {
        ImageDecodeAhead ahead;
        ahead.tick ({ red.c_str(), held.c_str(), blue.c_str(), noImage }, 1);
        EXPECT_TRUE (ahead.isStarted());
        ahead.finish();

        for (const auto* text : { red.c_str(), blue.c_str() })
        {
            ASSERT_EQ (cache->images.count (text), 1u);
            const auto inlineDecoded = decodeBase64Image (text);
            ASSERT_EQ (cache->images[text].getBounds(), inlineDecoded.getBounds());
            EXPECT_TRUE (sameImagePixels (cache->images[text], inlineDecoded));
        }
        EXPECT_EQ (cache->images[held.c_str()].getPixelData(), heldImage.getPixelData());
        EXPECT_EQ (cache->images.count (noImage), 0u);
    }
    cache->images.clear();
}

// Before its start nothing is decoded; an owner going while the worker runs stops and joins it.
TEST (ImageDecodeAhead, StartsAfterItsTicksAndStopsWithItsOwner)
{
    DecodedImageCache::Holder cache;
    cache->images.clear();
    const auto text = decodeAheadPngText (juce::Colours::white, 300, 300);
    {
        ImageDecodeAhead ahead;
        ahead.tick ({ text.c_str() }, 3);
        ahead.tick ({ text.c_str() }, 3);
        EXPECT_FALSE (ahead.isStarted());
        ahead.finish();
        EXPECT_EQ (cache->images.count (text.c_str()), 0u);
        ahead.tick ({ text.c_str() }, 3);
        EXPECT_TRUE (ahead.isStarted());
    }
    cache->images.clear();
}

// Started at once, the decoding is the worker's: the ticks hand over only what it has finished, and
// until they have handed over all of it the owner is told it is still decoding.
TEST (ImageDecodeAhead, AStartLeavesTheDecodingToTheWorkerUntilTheTicksHandItOver)
{
    DecodedImageCache::Holder cache;
    cache->images.clear();
    const auto text = decodeAheadPngText (juce::Colours::orange, 20, 20);
    GatedWork gate;
    gate.setOpen (false);
    {
        ImageDecodeAhead ahead ([&gate] (const char* t) { gate (0); return decodeBase64Image (t); });
        ahead.start ({ text.c_str() });
        EXPECT_TRUE (ahead.isStarted());
        gate.waitUntilEntered (1);
        ahead.tick ({ text.c_str() }, 100);
        EXPECT_TRUE (ahead.isDecoding());
        EXPECT_EQ (cache->images.count (text.c_str()), 0u);

        gate.setOpen (true);
        for (int waits = 0; ahead.isDecoding() && waits < 10000; ++waits)
        {
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
            ahead.tick ({ text.c_str() }, 100);
        }
        EXPECT_FALSE (ahead.isDecoding());
        ASSERT_EQ (cache->images.count (text.c_str()), 1u);
        EXPECT_TRUE (sameImagePixels (cache->images[text.c_str()], decodeBase64Image (text.c_str())));
    }
    cache->images.clear();
}
