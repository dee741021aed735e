#pragma once

#include "ui/pages/harmonic/HarmonicBackdrop.h"
#include "ui/render/PicturesAhead.h"

#include <array>
#include <optional>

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
    // Message thread: the worker draws frame at once, unless busy (false), and the picture is shown once
    // finished (a page about to show has it ready for its first paint).
    bool prepare (const HarmonicBackdropFrame& frame);
    // Message thread: lends the still layers of the backdrop (as it last came home, while a job has it)
    // to a backdrop drawn here that lacks them.
    void lendLayers (HarmonicBackdrop& to);
    // A finished picture (an RGB image of the window's pixels as far as the page reaches, at a scale of
    // 1; at another, of the page's own device pixels) and the frame it shows.
    struct Shown
    {
        HarmonicBackdropFrame frame;
        juce::Image picture;
    };
    // The last finished picture placed as frame is (its size, origin, scale and fraction), of the last
    // two placements drawn; null when there is none.
    const Shown* shownAt (const HarmonicBackdropFrame& frame) const;
    // Until the worker has no job (tests).
    void waitUntilIdle() { worker.waitUntilIdle(); }

private:
    struct Job
    {
        HarmonicBackdropFrame frame;
        juce::Image picture;
        bool shows = true;
        // The still layers and sprites the drawing keeps go with each job and come back with it.
        HarmonicBackdrop backdrop;
    };
    static void draw (Job&);
    // Takes a finished job back: its picture, and the backdrop home.
    void collect();
    // Hands a job over with the backdrop, which is home whenever the worker has no job; false when it could not.
    bool handOver (const HarmonicBackdropFrame&, juce::Image picture, bool shows);

    // The backdrop while no job holds it.
    std::optional<HarmonicBackdrop> home { std::in_place };
    // What it held when last handed over: its layers are never drawn into again, so they can be lent meanwhile.
    HarmonicBackdrop lent;
    // The latest first: a window at another size is painted at its scale and at 1 (a snapshot) by turns.
    std::array<Shown, 2> shown;
    // The picture let go when a newer one was adopted, drawn into again by the next job.
    juce::Image spare;
    bool waitingForStart = false;
    LatestJobWorker<Job> worker { [] (Job& job) { draw (job); } };
};
