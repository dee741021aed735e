#include "ui/render/AheadPictures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace
{
AheadPictures::Job aheadKitFill (const std::string& key, juce::Rectangle<int> area, juce::Colour colour, std::atomic<int>* count = nullptr)
{
    return { key, area, [colour, count] (juce::Graphics& g)
             {
                 g.fillAll (colour);
                 if (count != nullptr)
                     ++*count;
             } };
}
} // namespace

// A picture is found by its key once drawn, only after the worker was told to start, and only until the next
// hand-over; not threaded, nothing is drawn or found.
TEST (AheadPictures, FindsOnlyTheLastHandOversFinishedPictures)
{
    AheadPictures pictures;
    AheadPictures::Picture found;
    pictures.handOver ({ aheadKitFill ("a", { 0, 0, 4, 4 }, juce::Colours::red) });
    pictures.start();
    EXPECT_FALSE (pictures.find ("a", found));

    pictures.setThreaded (true);
    pictures.handOver ({ aheadKitFill ("a", { 10, 20, 4, 3 }, juce::Colours::red), aheadKitFill ("b", { 0, 0, 5, 5 }, juce::Colours::lime),
                         { "clear", { 0, 0, 40, 40 }, [] (juce::Graphics&) {} } });
    pictures.waitUntilIdle();
    EXPECT_FALSE (pictures.find ("a", found)); // not started yet

    pictures.start();
    pictures.waitUntilIdle();
    ASSERT_TRUE (pictures.find ("a", found));
    EXPECT_EQ (found.origin, juce::Point<int> (10, 20));
    EXPECT_EQ (found.image.getBounds(), juce::Rectangle<int> (4, 3));
    EXPECT_EQ (found.image.getPixelAt (3, 2), juce::Colours::red);
    EXPECT_EQ (found.pieces, std::vector<juce::Rectangle<int>> { found.image.getBounds() });
    ASSERT_TRUE (pictures.find ("b", found));
    EXPECT_EQ (found.image.getPixelAt (0, 0), juce::Colours::lime);
    ASSERT_TRUE (pictures.find ("clear", found));
    EXPECT_TRUE (found.pieces.empty()); // laying it changes nothing
    EXPECT_FALSE (pictures.find ("c", found));

    // The next hand-over takes the worker's images again: a picture still held keeps its pixels.
    AheadPictures::Picture held;
    ASSERT_TRUE (pictures.find ("b", held));
    pictures.handOver ({ aheadKitFill ("c", { 0, 0, 5, 5 }, juce::Colours::blue) });
    EXPECT_FALSE (pictures.find ("a", found));
    pictures.start();
    pictures.waitUntilIdle();
    ASSERT_TRUE (pictures.find ("c", found));
    EXPECT_EQ (found.image.getPixelAt (2, 2), juce::Colours::blue);
    EXPECT_EQ (held.image.getPixelAt (2, 2), juce::Colours::lime);
    EXPECT_EQ (pictures.drawnCount(), 4);
}

// Destroyed while a job is being drawn and more are handed over, the worker finishes the one it is on and is joined; the
// others are never drawn, and a picture a paint still holds stays whole.
TEST (AheadPictures, StopsCleanlyWithPicturesPending)
{
    auto pictures = std::make_unique<AheadPictures>();
    pictures->setThreaded (true);
    pictures->handOver ({ aheadKitFill ("kept", { 0, 0, 8, 8 }, juce::Colours::orange) });
    pictures->start();
    pictures->waitUntilIdle();
    AheadPictures::Picture held;
    ASSERT_TRUE (pictures->find ("kept", held));

    std::mutex m;
    std::condition_variable cv;
    bool running = false, release = false;
    pictures->handOver ({ { "slow", { 0, 0, 8, 8 }, [&] (juce::Graphics& g)
                            {
                                std::unique_lock<std::mutex> guard (m);
                                running = true;
                                cv.notify_all();
                                cv.wait (guard, [&] { return release; });
                                g.fillAll (juce::Colours::white);
                            } } });
    pictures->start();
    {
        std::unique_lock<std::mutex> guard (m);
        cv.wait (guard, [&] { return running; });
    }
    // Handed over while the worker is busy, as the next paint would, and not yet started.
    std::atomic<int> drawn { 0 };
    std::vector<AheadPictures::Job> jobs;
    for (int i = 0; i < 20; ++i)
        jobs.push_back (aheadKitFill ("more" + std::to_string (i), { 0, 0, 64, 64 }, juce::Colours::grey, &drawn));
    pictures->handOver (std::move (jobs));

    std::thread stopper ([&] { pictures.reset(); });
    {
        const std::lock_guard<std::mutex> guard (m);
        release = true;
    }
    cv.notify_all();
    stopper.join();

    EXPECT_TRUE (pictures == nullptr);
    EXPECT_EQ (drawn.load(), 0);
    EXPECT_EQ (held.image.getPixelAt (4, 4), juce::Colours::orange);
}

// A finished picture's byte table lays, over a window's bytes through a clip of several rectangles, the very
// pixels blending the picture gives, translucent, opaque and clear parts alike.
TEST (AheadPictures, APicturesByteTableLaysWhatBlendingItGives)
{
    AheadPictures pictures;
    pictures.setThreaded (true);
    pictures.handOver ({ { "glow", { 7, 5, 40, 30 }, [] (juce::Graphics& g)
                           {
                               g.setGradientFill (juce::ColourGradient (juce::Colour (0xc0ff8040), 10.0f, 8.0f, juce::Colour (0x1020a0ff), 40.0f, 30.0f, true));
                               g.fillEllipse (9.0f, 6.0f, 30.0f, 24.0f);
                               g.setColour (juce::Colours::white);
                               g.fillRect (20, 12, 6, 5);
                           } } });
    pictures.start();
    pictures.waitUntilIdle();
    AheadPictures::Picture found;
    ASSERT_TRUE (pictures.find ("glow", found));
    ASSERT_NE (found.bytes, nullptr);

    auto window = [] (const std::function<void (juce::Graphics&)>& lay)
    {
        juce::Image image (juce::Image::RGB, 60, 50, false);
        juce::Graphics g (image);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff102030), 0.0f, 0.0f, juce::Colour (0xffe0d0c0), 60.0f, 50.0f, false));
        g.fillAll();
        juce::RectangleList<int> clip ({ 8, 6, 20, 10 });
        clip.add ({ 30, 20, 15, 12 });
        g.reduceClipRegion (clip);
        lay (g);
        return image;
    };
    bool laid = false;
    const auto fromTable = window ([&] (juce::Graphics& g) { laid = found.bytes->drawKeptOver (g, found.image, found.image.getBounds(), found.origin); });
    const auto blended = window ([&] (juce::Graphics& g) { g.drawImageAt (found.image, found.origin.x, found.origin.y); });
    ASSERT_TRUE (laid);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_EQ (fromTable.getPixelAt (x, y), blended.getPixelAt (x, y)) << x << "," << y;
}
