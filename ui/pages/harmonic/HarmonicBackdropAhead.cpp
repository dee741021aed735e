#include "ui/pages/harmonic/HarmonicBackdropAhead.h"

void HarmonicBackdropAhead::setThreaded (bool shouldUseThread)
{
    if (shouldUseThread == isThreaded())
        return;
    worker.stop();
    waitingForStart = false;
    shown = {};
    spare = {};
    if (shouldUseThread)
        worker.start();
}

void HarmonicBackdropAhead::draw (Job& job)
{
    const auto& f = job.frame;
    const int width = juce::jmax (1, f.origin.x + f.w), height = juce::jmax (1, f.origin.y + f.h);
    if (! job.picture.isValid() || job.picture.getWidth() != width || job.picture.getHeight() != height)
        job.picture = juce::Image (juce::Image::RGB, width, height, false, juce::SoftwareImageType());
    juce::Graphics g (job.picture);
    backdrop.paintPicture (g, f);
}

void HarmonicBackdropAhead::submit (const HarmonicBackdropFrame& frame)
{
    if (! isThreaded())
        return;
    if (auto finished = worker.take())
    {
        if (finished->shows)
        {
            spare = std::move (shown.picture);
            shown = std::move (*finished);
        }
        else
            spare = std::move (finished->picture);
    }
    if (waitingForStart)
        start();
    else if (! worker.isBusy())
    {
        waitingForStart = worker.submit ({ frame, spare, true });
        if (waitingForStart)
            spare = {};
    }
}

void HarmonicBackdropAhead::warm (const HarmonicBackdropFrame& frame)
{
    setThreaded (true);
    if (waitingForStart || worker.isBusy())
        return;
    waitingForStart = worker.submit ({ frame, {}, false });
    start();
}

void HarmonicBackdropAhead::start()
{
    if (! waitingForStart)
        return;
    waitingForStart = false;
    worker.release();
}

void HarmonicBackdropAhead::lendLayers (HarmonicBackdrop& to) const
{
    // Idle, the worker starts nothing until released from this thread.
    if (isThreaded() && ! worker.isBusy())
        to.adoptMissingLayers (backdrop);
}
