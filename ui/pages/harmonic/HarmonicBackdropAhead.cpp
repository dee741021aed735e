#include "ui/pages/harmonic/HarmonicBackdropAhead.h"

#include "ui/render/ClipAndDevice.h"

#include <utility>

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
            spare = std::move (shown.picture);
            shown = { finished->frame, std::move (finished->picture) };
        }
        else
            spare = std::move (finished->picture);
    }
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

void HarmonicBackdropAhead::handOver (const HarmonicBackdropFrame& frame, juce::Image picture, bool shows)
{
    // Away with a job, the backdrop comes back with the job once it is finished and taken.
    if (! home || worker.isBusy())
    {
        if (picture.isValid())
            spare = std::move (picture);
        return;
    }
    waitingForStart = worker.submit ({ frame, std::move (picture), shows, std::move (*home) });
    home.reset();
    // Refused, the job went with its backdrop: its layers are made again.
    if (! waitingForStart)
        home.emplace();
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
    if (home)
        to.adoptMissingLayers (*home);
}
