/*
 * Allocates the large buffers and images of a first flight frame off the message thread. An order
 * goes in through start, make turns it into a finished set on the worker, and take polls for that
 * set without blocking. The first successful take stops the worker, so later calls return nothing
 * until another start.
 */
#include "ui/render/FlightStorageAhead.h"

namespace
{
std::unique_ptr<flight_compositing::Unpacked> roomFor (juce::Rectangle<int> area)
{
    // Written through once here, so that its pages are the worker's to fault in, not a frame's.
    auto room = std::make_unique<flight_compositing::Unpacked>();
    // Three bytes a pixel in each table, so 800 by 600 gives 1,440,000. Negative sides count as
    // zero, and widening before the product keeps it from overflowing int.
    const auto bytes = (size_t) juce::jmax (0, area.getWidth()) * (size_t) juce::jmax (0, area.getHeight()) * 3;
    room->bytes.keep.assign (bytes, 0);
    room->bytes.add.assign (bytes, 0);
    room->solid.reserve ((size_t) juce::jmax (0, area.getHeight()));
    return room;
}

// An empty area gives a null image, so check isValid before drawing into it.
juce::Image blank (juce::Image::PixelFormat format, juce::Rectangle<int> area)
{
    return area.isEmpty() ? juce::Image() : juce::Image (format, area.getWidth(), area.getHeight(), true);
}
} // namespace

FlightStorageAhead::~FlightStorageAhead()
{
    worker.stop();
}

void FlightStorageAhead::start (Order order)
{
    if (! worker.isRunning())
        worker.start();
    Job job;
    job.order = std::move (order);
    if (worker.submit (std::move (job)))
        worker.release();
}

std::optional<FlightStorageAhead::Made> FlightStorageAhead::take()
{
    if (! worker.isRunning())
        return std::nullopt;
    auto job = worker.take();
    if (! job)
        return std::nullopt;
    // Made once: the thread has nothing more to do.
    worker.stop();
    return std::move (job->made);
}

void FlightStorageAhead::waitUntilIdle()
{
    worker.waitUntilIdle();
}

void FlightStorageAhead::make (Job& job)
{
    const auto& order = job.order;
    auto& made = job.made;
    // Without a valid vignette in the order, made.vignette stays null.
    if (order.vignette.isValid())
        made.vignette = std::make_shared<const flight_compositing::Unpacked> (flight_compositing::unpack (order.vignette, {}));
    made.backdropRoom = roomFor (order.window);
    made.gridRoom = roomFor (order.gridArea);
    made.sky = blank (order.skyFormat, order.window);
    made.grid = blank (juce::Image::ARGB, order.gridArea);
    made.gridArea = order.gridArea;
}
