/*
 * Draws a flight's coming frame on a worker and gives it to the paint that asks for exactly that
 * frame. plan stores a job during a paint, the async update runs handOver, draw fills the image on
 * the worker, and a later take compares the inputs and copies the pixels. Each job carries its own
 * Tools, which return to spareTools through reuse, so that the worker and the message thread do
 * not draw with the same set. When take answers none, the caller has the frame to draw itself.
 */
#include "ui/editor/FlightFrameAhead.h"

#include "ui/editor/CardScreenPictures.h"
#include "ui/editor/PageFrame.h"

#include <cstring>

FlightFrameAhead::FlightFrameAhead() = default;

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
        worker.start();
        return;
    }
    // The pending hand-over goes first, then the worker, and only then the jobs. The held job's
    // tools are freed with it rather than put among the spares.
    cancelPendingUpdate();
    worker.stop();
    planned.reset();
    held.reset();
}

bool FlightFrameAhead::drawsAhead (const flight_frame::Moment& m)
{
    const auto parts = page_frame::flightParts (m.page);
    // With no side band the frame needs no engine screen; otherwise the engine and the width of
    // the band's face decide.
    return ! parts.sideBand || card_screens::drawsAhead (m.page.pageEngine, parts.sideBandFaceWidth);
}

void FlightFrameAhead::plan (const flight_frame::Still& still, const flight_frame::Moment& moment, const engine_card::TextMasks& source)
{
    if (! isThreaded() || ! flight_frame::laysStills (still, moment))
        return;
    const bool whole = drawsAhead (moment) && flight_frame::composes (still, moment);
    // An under-only job drops the card pictures, so that it neither keeps them shared nor fails
    // take's comparison when they change. Planning again before the async update replaces the job,
    // and one hand-over follows.
    planned = Job { whole ? still : withoutCards (still), moment, whole, nullptr, false };
    masksSource = &source;
    triggerAsyncUpdate();
}

void FlightFrameAhead::handOver()
{
    if (! planned || ! isThreaded())
        return;
    auto job = std::move (*planned);
    // Moving the job out leaves the optional still engaged, so it has to be emptied by hand.
    planned.reset();
    if (spareTools.empty())
    {
        job.tools = std::make_unique<Tools>();
    }
    else
    {
        job.tools = std::move (spareTools.back());
        spareTools.pop_back();
    }
    // The masks are copied before the job is queued, while these tools are still in the message
    // thread's hands.
    if (masksSource != nullptr)
        job.tools->masks.copyMissedFrom (*masksSource);
    // The worker may still be on the frame before: this one follows it.
    reuse (worker.queue (std::move (job)));
    worker.release();
}

void FlightFrameAhead::reuse (std::optional<Job> job)
{
    // Only the tools are kept: the job's references to the still pictures end here, which lets
    // their owner paint into those images again.
    if (job && job->tools != nullptr)
        spareTools.push_back (std::move (job->tools));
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
    if (auto done = worker.take())
    {
        reuse (std::move (held));
        held = std::move (done);
    }
    // A held frame that does not match stays held and may still serve a later paint, until a newer
    // one replaces it.
    if (! held || ! held->kept || ! (held->moment == moment) || ! (held->still == (held->whole ? still : withoutCards (still))))
        return Taken::none;
    const auto& frame = held->tools->frame;
    if (frame.getBounds() != scene.getBounds() || scene.getFormat() != juce::Image::RGB)
        return Taken::none;
    // Copied row by row, since the two images may pad their rows differently.
    const juce::Image::BitmapData from (frame, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData to (scene, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < from.height; ++y)
        std::memcpy (to.getLinePointer (y), from.getLinePointer (y), (size_t) (from.width * from.pixelStride));
    const auto taken = held->whole ? Taken::whole : Taken::under;
    // The tools own the frame's pixels, so they go back only after the copy. The frame is spent by
    // this.
    reuse (std::exchange (held, std::nullopt));
    ++framesTaken;
    return taken;
}

void FlightFrameAhead::forget()
{
    // Called by every paint with no flight under way: mostly there is nothing to let go.
    planned.reset();
    // A hand-over still pending needs no cancelling: it finds nothing planned and returns.
    reuse (std::exchange (held, std::nullopt));
    if (! isThreaded())
        return;
    reuse (worker.take());
    worker.cancel();
}

void FlightFrameAhead::waitUntilIdle()
{
    worker.waitUntilIdle();
}

void FlightFrameAhead::paintFace (juce::Graphics& g, Job& job, juce::Rectangle<int> area, juce::Colour accent)
{
    // Runs on the worker, so it reads only the job and its tools. The text goes over the screen's
    // picture, from the copied masks.
    const auto& m = job.moment;
    auto& tools = *job.tools;
    const card_screens::ScreenSnapshot snapshot { m.page.pageEngine, area, accent, m.animClock, m.ambient };
    card_screens::paintPicture (g, snapshot, tools.screenScratch);
    card_screens::ScreenInputs text;
    text.animClock = m.animClock;
    text.ambient = &m.ambient;
    text.masks = &tools.masks;
    text.scratch = &tools.screenScratch;
    card_screens::paintOverPicture (g, snapshot, text);
}

void FlightFrameAhead::draw (Job& job)
{
    auto& frame = job.tools->frame;
    const auto size = job.still.backdrop->area;
    // The new image is not cleared, because composeUnder covers whatever it held. The backdrop is
    // there because plan asked laysStills first.
    if (frame.getWidth() != size.getWidth() || frame.getHeight() != size.getHeight())
        frame = juce::Image (juce::Image::RGB, size.getWidth(), size.getHeight(), false);
    flight_frame::composeUnder (frame, job.still, job.moment, job.tools->scratch);
    if (job.whole)
        flight_frame::composeOver (frame, job.still, job.moment,
                                   [&job] (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour c) { paintFace (g, job, area, c); },
                                   job.tools->scratch);
    // A frame that lacked a mask is incomplete, and take refuses it.
    job.kept = ! job.tools->masks.missedAny();
}
