#pragma once

#include "ui/pages/harmonic/HarmonicBackdrop.h"
#include "ui/render/PicturesAhead.h"

// Draws the harmonic page's backdrop picture on a worker thread of its own: a paint hands over its
// frame and lays the last finished picture, so the backdrop costs the message thread one copy. The
// worker starts on a frame handed over only when told to (once the paint is over), as it would
// otherwise take turns with the paint on its core.
class HarmonicBackdropAhead
{
public:
    void setThreaded (bool);
    bool isThreaded() const noexcept { return worker.isRunning(); }
    // Message thread: adopts a newly finished picture, and hands frame over unless the worker is busy.
    void submit (const HarmonicBackdropFrame& frame);
    // Message thread: the worker draws the frame handed over, if any.
    void start();
    // Message thread: the worker draws frame at once only to make its still layers; the picture is not
    // shown (by the time the page paints, it is of another moment).
    void warm (const HarmonicBackdropFrame& frame);
    // Message thread: lends the worker's still layers to a backdrop drawn here that lacks them, while
    // the worker is not drawing.
    void lendLayers (HarmonicBackdrop& to) const;
    // The last finished picture (an RGB image of the window's pixels as far as the page reaches, at a
    // scale of 1), and the frame it shows; invalid until one is finished.
    const juce::Image& shownPicture() const noexcept { return shown.picture; }
    const HarmonicBackdropFrame& shownFrame() const noexcept { return shown.frame; }

private:
    struct Job
    {
        HarmonicBackdropFrame frame;
        juce::Image picture;
        bool shows = true;
    };
    void draw (Job&);

    // The worker's alone while threaded.
    HarmonicBackdrop backdrop;
    Job shown;
    // The picture let go when a newer one was adopted, drawn into again by the next job.
    juce::Image spare;
    bool waitingForStart = false;
    LatestJobWorker<Job> worker { [this] (Job& job) { draw (job); } };
};
