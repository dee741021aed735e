#include "ui/editor/SlabAheadWorker.h"
#include "helpers/SamePixels.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
struct SlabAheadFixture
{
    const juce::Rectangle<int> bounds { 202, 302, 185, 185 };
    const juce::Colour accent = main_page::engineAccent (1);
    engine_card::TextMasks masks;
    engine_card::CardLook look;

    // A card painted once at clock 0, so that its slab is kept.
    void paintOnce (CardBodyCache& body)
    {
        juce::Image image (juce::Image::RGB, 600, 750, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        engine_card::paintEngineCard (g, 1, bounds, 1, false, accent, look, {}, masks, &body);
    }
};

bool slabAheadWaitFor (SlabAheadWorker& worker, int& slot, engine_card::SlabJob& job, juce::Image& image, juce::Rectangle<int>& area)
{
    for (int i = 0; i < 500; ++i)
    {
        if (worker.collect (slot, job, image, area))
            return true;
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }
    return false;
}
} // namespace

// A slab the worker draws ahead is the very one drawn ahead on the message thread, and it is taken only
// while the card stands as planned and its tick is still to come.
TEST (SlabAheadWorker, DrawsTheSlabTheMessageThreadWouldAndIsTakenOnlyWhileItFits)
{
    SlabAheadFixture f;
    CardBodyCache inline_, threaded;
    f.paintOnce (inline_);
    f.paintOnce (threaded);
    ASSERT_TRUE (engine_card::drawSlabAhead (1, f.bounds, false, f.accent, f.look, inline_, MainPagePaintState::animClockStep, 10));
    const auto job = engine_card::planSlabAhead (1, f.bounds, false, f.accent, f.look, threaded, MainPagePaintState::animClockStep, 10);
    ASSERT_TRUE (job.has_value());

    SlabAheadWorker worker;
    EXPECT_FALSE (worker.submit (1, *job)); // not threaded: nothing is handed over
    worker.setThreaded (true);
    ASSERT_TRUE (worker.submit (1, *job));
    EXPECT_FALSE (worker.submit (2, *job)); // one at a time
    worker.start();

    int slot = -1;
    engine_card::SlabJob drawn;
    juce::Image image;
    juce::Rectangle<int> area;
    ASSERT_TRUE (slabAheadWaitFor (worker, slot, drawn, image, area));
    EXPECT_EQ (slot, 1);

    struct Case
    {
        const char* what;
        bool lookChanged;
        float clockNow;
        bool taken;
    };
    const Case cases[] {
        { "the engine turned off meanwhile", true, 0.0f, false },
        { "its tick already gone", false, drawn.clock, false },
        { "standing as planned", false, 0.0f, true },
    };
    for (const auto& c : cases)
    {
        CardBodyCache body = threaded;
        if (c.lookChanged)
            body.key = body.key + "|off";
        auto copy = image.createCopy();
        EXPECT_EQ (engine_card::takePlannedSlab (body, drawn, copy, area, c.clockNow), c.taken) << c.what;
        if (! c.taken)
            continue;
        ASSERT_TRUE (body.next.ready);
        EXPECT_EQ (body.next.animClock, inline_.next.animClock);
        EXPECT_EQ (body.next.key, inline_.next.key);
        EXPECT_EQ (body.next.corners, inline_.next.corners);
        ASSERT_EQ (body.next.area, inline_.next.area);
        const auto part = juce::Rectangle<int> (area.getWidth(), area.getHeight());
        EXPECT_TRUE (sameImagePixels (body.next.image.getClippedImage (part), inline_.next.image.getClippedImage (part)));
    }

    // Stopped with a slab handed over and never started: it joins and lets go.
    worker.recycle (std::move (image));
    ASSERT_TRUE (worker.submit (3, *job));
    worker.setThreaded (false);
    EXPECT_FALSE (worker.collect (slot, drawn, image, area));
}
