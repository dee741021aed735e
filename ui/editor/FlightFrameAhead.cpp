#include "ui/editor/FlightFrameAhead.h"

#include "ui/editor/CardScreenPictures.h"
#include "ui/editor/PageFrame.h"

#include <cstring>

FlightFrameAhead::~FlightFrameAhead()
{
    cancelPendingUpdate();
    worker.stop();
}

void FlightFrameAhead::setThreaded (bool shouldBe)
{
    if (shouldBe == isThreaded())
        return;
    if (shouldBe)
    {
        worker.start ([this] { run(); });
        return;
    }
    cancelPendingUpdate();
    worker.stop();
    planned = {};
    pending = {};
    finished = {};
    finishedImage = -1;
}

bool FlightFrameAhead::drawsAhead (const flight_frame::Moment& m)
{
    const auto parts = page_frame::flightParts (m.page);
    const int engine = m.page.pageEngine;
    return ! parts.sideBand || (engine != 2 && card_screens::drawsAhead (engine, parts.sideBandFaceWidth));
}

void FlightFrameAhead::plan (const flight_frame::Still& still, const flight_frame::Moment& moment)
{
    if (! isThreaded() || ! drawsAhead (moment) || ! flight_frame::composes (still, moment))
        return;
    planned = { still, moment, true };
    triggerAsyncUpdate();
}

void FlightFrameAhead::handOver()
{
    if (! planned.valid || ! isThreaded())
        return;
    {
        const std::lock_guard<std::mutex> guard (worker.lock);
        pending = std::move (planned);
    }
    planned = {};
    worker.wake.notify_all();
}

bool FlightFrameAhead::take (const flight_frame::Still& still, const flight_frame::Moment& moment, juce::Image& scene)
{
    if (! isThreaded())
        return false;
    // Under the lock: the worker draws only into the other image meanwhile.
    const std::lock_guard<std::mutex> guard (worker.lock);
    if (! finished.valid || finishedImage < 0 || ! (finished.moment == moment) || ! (finished.still == still))
        return false;
    const auto& frame = frames[(size_t) finishedImage];
    if (frame.getBounds() != scene.getBounds() || scene.getFormat() != juce::Image::RGB)
        return false;
    const juce::Image::BitmapData from (frame, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData to (scene, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < from.height; ++y)
        std::memcpy (to.getLinePointer (y), from.getLinePointer (y), (size_t) (from.width * from.pixelStride));
    finished = {};
    finishedImage = -1;
    ++taken;
    return true;
}

void FlightFrameAhead::forget()
{
    planned = {};
    const std::lock_guard<std::mutex> guard (worker.lock);
    pending = {};
    finished = {};
    finishedImage = -1;
}

void FlightFrameAhead::waitUntilIdle()
{
    std::unique_lock<std::mutex> guard (worker.lock);
    idle.wait (guard, [this] { return ! drawing && ! pending.valid; });
}

void FlightFrameAhead::paintFace (juce::Graphics& g, const flight_frame::Moment& m, juce::Rectangle<int> area, juce::Colour accent)
{
    card_screens::paintPicture (g, { m.page.pageEngine, area, accent, m.animClock, m.ambient }, screenScratch);
}

void FlightFrameAhead::run()
{
    std::unique_lock<std::mutex> guard (worker.lock);
    for (;;)
    {
        worker.wake.wait (guard, [this] { return worker.quit || pending.valid; });
        if (worker.quit)
            return;
        auto job = std::move (pending);
        pending = {};
        const int target = finishedImage == 0 ? 1 : 0;
        drawing = true;
        guard.unlock();

        auto& frame = frames[(size_t) target];
        const auto size = job.still.backdrop->area;
        if (frame.getWidth() != size.getWidth() || frame.getHeight() != size.getHeight())
            frame = juce::Image (juce::Image::RGB, size.getWidth(), size.getHeight(), false);
        flight_frame::compose (frame, job.still, job.moment,
                               [this, &job] (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour c) { paintFace (g, job.moment, area, c); },
                               scratch);

        guard.lock();
        drawing = false;
        finished = std::move (job);
        finishedImage = target;
        idle.notify_all();
    }
}
