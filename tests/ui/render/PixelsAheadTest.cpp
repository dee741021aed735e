#include "helpers/SamePixels.h"
#include "ui/render/KeptImages.h"
#include "ui/render/PicturesAhead.h"
#include "ui/render/PixelsAhead.h"
#include "ui/render/ScaledImageCache.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace
{
// Coloured, grey and clear pixels, so a tint both changes and keeps some.
juce::Image aheadTestPicture()
{
    juce::Image picture (juce::Image::ARGB, 37, 23, true);
    juce::Graphics g (picture);
    g.setGradientFill ({ juce::Colour (0xffff7a1a), 0, 0, juce::Colour (0x803a8cff), 37, 23, false });
    g.fillEllipse (2.0f, 1.0f, 30.0f, 20.0f);
    g.setColour (juce::Colour (0xff808080));
    g.fillRect (20, 5, 9, 9);
    return picture;
}

void drawAheadTestShapes (juce::Graphics& g)
{
    g.addTransform (juce::AffineTransform::scale (1.5f));
    g.reduceClipRegion (juce::Rectangle<int> (3, 2, 30, 20));
    g.setGradientFill ({ juce::Colours::orange, 0, 0, juce::Colours::transparentBlack, 20, 14, true });
    g.fillRoundedRectangle (1.5f, 2.5f, 25.0f, 17.0f, 4.0f);
}

juce::Image drawnAheadTestPicture()
{
    juce::Image picture (juce::Image::ARGB, 50, 36, true);
    juce::Graphics g (picture);
    drawAheadTestShapes (g);
    return picture;
}

const char aheadTestName = 0;
} // namespace

TEST (PixelsAhead, MakesEachPictureAsTheCallerWouldAndOnlyForItsOwnInputs)
{
    const auto source = aheadTestPicture();
    const float hue = 0.6f;
    PixelsAhead ahead;
    ahead.addTint (source, hue);
    ahead.addScale (source, 61, 17);
    ahead.addScaleOfTint (source, hue, 12, 40);
    ahead.addDrawing (&aheadTestName, 50, 36, { 1.0f, 2.0f, 3.0f }, drawAheadTestShapes);
    ahead.waitForAll();

    // Other inputs find nothing: another hue, size, source with the same pixels, or detail.
    EXPECT_FALSE (ahead.tinted (source, 0.61f));
    EXPECT_FALSE (ahead.tinted (source.createCopy(), hue));
    EXPECT_FALSE (ahead.scaled (source, 61, 18));
    EXPECT_FALSE (ahead.scaled (source, 12, 40));
    EXPECT_FALSE (ahead.takeDrawing (&aheadTestName, 50, 36, { 1.0f, 2.0f, 4.0f }));
    EXPECT_FALSE (ahead.takeDrawing (&aheadTestName, 51, 36, { 1.0f, 2.0f, 3.0f }));

    const auto tinted = ahead.tinted (source, hue);
    ASSERT_TRUE (tinted);
    EXPECT_TRUE (sameImagePixels (*tinted, tintToHue (source, hue)));
    const auto scaled = ahead.scaled (source, 61, 17);
    ASSERT_TRUE (scaled);
    EXPECT_TRUE (sameImagePixels (*scaled, rescaledImage (source, 61, 17)));
    // The rescale of a tint is of the tint handed over, not of a tint made anew.
    EXPECT_FALSE (ahead.scaled (tintToHue (source, hue), 12, 40));
    const auto scaledTint = ahead.scaled (*tinted, 12, 40);
    ASSERT_TRUE (scaledTint);
    EXPECT_TRUE (sameImagePixels (*scaledTint, rescaledImage (tintToHue (source, hue), 12, 40)));

    EXPECT_EQ (ahead.drawingsWaiting(), 1u);
    const auto drawn = ahead.takeDrawing (&aheadTestName, 50, 36, { 1.0f, 2.0f, 3.0f });
    ASSERT_TRUE (drawn);
    EXPECT_TRUE (sameImagePixels (*drawn, drawnAheadTestPicture()));
    // Handed over once: its taker draws on in it, and listing it again does not make it again.
    EXPECT_EQ (ahead.drawingsWaiting(), 0u);
    ahead.addDrawing (&aheadTestName, 50, 36, { 1.0f, 2.0f, 3.0f }, drawAheadTestShapes);
    ahead.waitForAll();
    EXPECT_FALSE (ahead.takeDrawing (&aheadTestName, 50, 36, { 1.0f, 2.0f, 3.0f }));
}

TEST (PixelsAhead, WhatTheWorkerHasNotStartedIsLeftToTheCaller)
{
    // The worker is held in a first drawing while the rest are asked for.
    std::mutex lock;
    std::condition_variable changed;
    bool drawing = false, release = false;
    const auto source = aheadTestPicture();
    PixelsAhead ahead;
    ahead.addDrawing (&aheadTestName, 8, 8, {}, [&] (juce::Graphics&)
                      {
                          std::unique_lock<std::mutex> held (lock);
                          drawing = true;
                          changed.notify_all();
                          changed.wait (held, [&] { return release; });
                      });
    ahead.addTint (source, 0.3f);
    ahead.addScaleOfTint (source, 0.3f, 20, 20);
    ahead.addScale (source, 9, 9);
    {
        std::unique_lock<std::mutex> held (lock);
        changed.wait (held, [&] { return drawing; });
    }

    // Struck off: the caller makes them, and the worker never does, nor the rescale of a tint it did not make.
    EXPECT_FALSE (ahead.tinted (source, 0.3f));
    EXPECT_FALSE (ahead.scaled (source, 9, 9));
    {
        const std::lock_guard<std::mutex> held (lock);
        release = true;
    }
    changed.notify_all();
    // The one being made is waited for.
    EXPECT_TRUE (ahead.takeDrawing (&aheadTestName, 8, 8, {}));
    ahead.waitForAll();
    EXPECT_FALSE (ahead.tinted (source, 0.3f));
    EXPECT_FALSE (ahead.scaled (source, 9, 9));
    EXPECT_EQ (ahead.drawingsWaiting(), 0u);
}

TEST (PixelsAhead, KeepsTheNewestPicturesWithinItsBound)
{
    const auto source = aheadTestPicture();
    PixelsAhead ahead;
    // Each made before the next is listed: only finished ones are let go.
    for (int w = 1; w <= (int) PixelsAhead::maxPictures + 5; ++w)
    {
        ahead.addScale (source, w, 3);
        ahead.waitForAll();
    }
    EXPECT_FALSE (ahead.scaled (source, 1, 3));
    const auto newest = ahead.scaled (source, (int) PixelsAhead::maxPictures + 5, 3);
    ASSERT_TRUE (newest);
    EXPECT_EQ (newest->getWidth(), (int) PixelsAhead::maxPictures + 5);
}
