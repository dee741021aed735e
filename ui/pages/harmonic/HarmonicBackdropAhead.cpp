/*
 * Passes one backdrop object between the message thread and a worker, so that only one of them
 * paints with it at a time. submit or prepare moves it into a job with a frame and a used picture,
 * start releases the job, draw paints it on the worker, and collect brings backdrop and picture
 * back. draw works on its job alone and touches none of the members the other methods share.
 */
#include "ui/pages/harmonic/HarmonicBackdropAhead.h"

#include "ui/render/ClipAndDevice.h"

#include <utility>

namespace
{
bool samePlace (const HarmonicBackdropFrame& a, const HarmonicBackdropFrame& b)
{
    return a.w == b.w && a.h == b.h && a.origin == b.origin && a.scale == b.scale && a.fraction == b.fraction;
}
} // namespace

void HarmonicBackdropAhead::setThreaded (bool shouldUseThread)
{
    if (shouldUseThread == isThreaded())
        return;
    worker.stop();
    waitingForStart = false;
    shown = {};
    spare = {};
    // A job dropped by the stop took the backdrop with it: its layers are made again.
    if (! home)
        home.emplace();
    if (shouldUseThread)
        worker.start();
}

void HarmonicBackdropAhead::draw (Job& job)
{
    const auto& f = job.frame;
    const juce::Rectangle<int> page (f.w, f.h);
    const bool scaled = f.scale != 1.0f;
    // At scale 1 the image also spans the gap from the window's corner to the page: origin (30,
    // 20) with a 400 by 300 page gives 430 by 320. At another scale it holds the page alone, moved
    // to zero.
    const auto size = scaled ? layerPixelsOf (page, f.scale, f.fraction).withZeroOrigin() : juce::Rectangle<int> (f.origin.x + f.w, f.origin.y + f.h);
    const int width = juce::jmax (1, size.getWidth()), height = juce::jmax (1, size.getHeight());
    if (! job.picture.isValid() || job.picture.getWidth() != width || job.picture.getHeight() != height)
        job.picture = juce::Image (juce::Image::RGB, width, height, false, juce::SoftwareImageType());
    juce::Graphics g (job.picture);
    if (scaled)
        g.addTransform (designToLayer (page, f.scale, f.fraction));
    job.backdrop.paintPicture (g, f);
}

void HarmonicBackdropAhead::submit (const HarmonicBackdropFrame& frame)
{
    if (! isThreaded())
        return;
    collect();
    // A frame handed over earlier but not yet started is released now, and the new frame is not
    // handed over in this call.
    if (waitingForStart)
        start();
    else
        handOver (frame, std::exchange (spare, {}), true);
}

void HarmonicBackdropAhead::collect()
{
    if (auto finished = worker.take())
    {
        home = std::move (finished->backdrop);
        if (finished->shows)
        {
            // A picture placed as the latest takes its place; one placed otherwise pushes the older out.
            if (! samePlace (shown[0].frame, finished->frame))
                std::swap (shown[0], shown[1]);
            // Slot 0 holds the picture to give up, saved here before the slot is overwritten. With
            // placements A, B held, a finished B leaves B, A and a finished C leaves C, A.
            spare = std::move (shown[0].picture);
            shown[0] = { finished->frame, std::move (finished->picture) };
        }
        else
            spare = std::move (finished->picture);
    }
}

const HarmonicBackdropAhead::Shown* HarmonicBackdropAhead::shownAt (const HarmonicBackdropFrame& frame) const
{
    for (const auto& s : shown)
        if (s.picture.isValid() && samePlace (s.frame, frame))
            return &s;
    return nullptr;
}

void HarmonicBackdropAhead::warm (const HarmonicBackdropFrame& frame)
{
    setThreaded (true);
    if (! waitingForStart)
    {
        handOver (frame, {}, false);
        start();
    }
}

bool HarmonicBackdropAhead::prepare (const HarmonicBackdropFrame& frame)
{
    setThreaded (true);
    collect();
    if (waitingForStart || ! handOver (frame, std::exchange (spare, {}), true))
        return false;
    start();
    return true;
}

bool HarmonicBackdropAhead::handOver (const HarmonicBackdropFrame& frame, juce::Image picture, bool shows)
{
    // Away with a job, the backdrop comes back with the job once it is finished and taken.
    if (! home || worker.isBusy())
    {
        // Callers empty spare to pass its picture in, so a refusal puts it back for the next job.
        if (picture.isValid())
            spare = std::move (picture);
        return false;
    }
    // Copied before the move below takes the contents of home, so lendLayers has layers to offer
    // during the job.
    lent = *home;
    waitingForStart = worker.submit ({ frame, std::move (picture), shows, std::move (*home) });
    home.reset();
    // Refused, the job went with its backdrop: its layers are made again.
    if (! waitingForStart)
        home.emplace();
    return waitingForStart;
}

void HarmonicBackdropAhead::start()
{
    if (! waitingForStart)
        return;
    waitingForStart = false;
    worker.release();
}

void HarmonicBackdropAhead::lendLayers (HarmonicBackdrop& to)
{
    collect();
    to.adoptMissingLayers (home ? *home : lent);
}
