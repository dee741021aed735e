#include "ui/editor/FlightFrameAhead.h"

#include "ui/editor/CardScreenPictures.h"
#include "ui/editor/PageFrame.h"

#include <cstring>

FlightFrameAhead::FlightFrameAhead()
{
    masks.setDrawsText (false);
}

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
    return ! parts.sideBand || card_screens::drawsAhead (m.page.pageEngine, parts.sideBandFaceWidth);
}

void FlightFrameAhead::plan (const flight_frame::Still& still, const flight_frame::Moment& moment, const engine_card::TextMasks& source)
{
    if (! isThreaded() || ! flight_frame::laysStills (still, moment))
        return;
    const bool whole = drawsAhead (moment) && flight_frame::composes (still, moment);
    planned = { whole ? still : withoutCards (still), moment, whole, true };
    masksSource = &source;
    triggerAsyncUpdate();
}

void FlightFrameAhead::handOver()
{
    if (! planned.valid || ! isThreaded())
        return;
    {
        const std::lock_guard<std::mutex> guard (worker.lock);
        pending = std::move (planned);
        if (! drawing && masksSource != nullptr)
            masks.copyMissedFrom (*masksSource);
    }
    planned = {};
    worker.wake.notify_all();
}

flight_frame::Still FlightFrameAhead::withoutCards (flight_frame::Still still)
{
    still.cards = {};
    return still;
}

FlightFrameAhead::Taken FlightFrameAhead::take (const flight_frame::Still& still, const flight_frame::Moment& moment, juce::Image& scene)
{
    if (! isThreaded())
        return Taken::none;
    // Under the lock: the worker draws only into the other image meanwhile.
    const std::lock_guard<std::mutex> guard (worker.lock);
    if (! finished.valid || finishedImage < 0 || ! (finished.moment == moment)
        || ! (finished.still == (finished.whole ? still : withoutCards (still))))
        return Taken::none;
    const auto& frame = frames[(size_t) finishedImage];
    if (frame.getBounds() != scene.getBounds() || scene.getFormat() != juce::Image::RGB)
        return Taken::none;
    const juce::Image::BitmapData from (frame, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData to (scene, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < from.height; ++y)
        std::memcpy (to.getLinePointer (y), from.getLinePointer (y), (size_t) (from.width * from.pixelStride));
    const auto taken = finished.whole ? Taken::whole : Taken::under;
    finished = {};
    finishedImage = -1;
    ++framesTaken;
    return taken;
}

void FlightFrameAhead::forget()
{
    // Called by every paint with no flight under way: mostly there is nothing to let go.
    if (planned.valid)
        planned = {};
    if (! isThreaded())
        return;
    const std::lock_guard<std::mutex> guard (worker.lock);
    if (pending.valid)
        pending = {};
    if (finished.valid)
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
    const card_screens::ScreenSnapshot snapshot { m.page.pageEngine, area, accent, m.animClock, m.ambient };
    card_screens::paintPicture (g, snapshot, screenScratch);
    card_screens::ScreenInputs text;
    text.animClock = m.animClock;
    text.ambient = &m.ambient;
    text.masks = &masks;
    text.scratch = &screenScratch;
    card_screens::paintOverPicture (g, snapshot, text);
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
        flight_frame::composeUnder (frame, job.still, job.moment, scratch);
        if (job.whole)
            flight_frame::composeOver (frame, job.still, job.moment,
                                       [this, &job] (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour c) { paintFace (g, job.moment, area, c); },
                                       scratch);

        guard.lock();
        drawing = false;
        if (! masks.missedAny())
        {
            finished = std::move (job);
            finishedImage = target;
        }
        idle.notify_all();
    }
}
