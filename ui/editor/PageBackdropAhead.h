#pragma once

#include "ui/editor/NightSky.h"
#include "ui/render/KeptImages.h"
#include "ui/render/PicturesAhead.h"
#include "ui/render/WindowLayers.h"

#include <functional>
#include <optional>

// An opening page's backdrop, finished on a worker of its own: the quarter-size picture of the main page
// and the logo's picture are made on the message thread (they read the editor); the blur, the enlargement
// to the window (tens of milliseconds on a busy machine) and the logo laid over it are done here, so that
// the card flies at once.
class PageBackdropAhead
{
public:
    struct Job
    {
        juce::Image small;
        int width = 0, height = 0;
        page_backdrop::Key key;
        // The logo's picture at scale 1 and where it goes, laid as paintHeaderLogo lays it.
        juce::Image logo;
        juce::Point<int> logoAt;
        int ticket = 0;
        juce::Image full;
    };

    // gate runs on the worker before each job (tests hold it there).
    explicit PageBackdropAhead (std::function<void()> gate = {}) : beforeWork (std::move (gate)) {}

    // Message thread: the job goes to the worker at once, replacing one not started yet.
    void submit (Job job)
    {
        if (! worker.isRunning())
            worker.start();
        job.ticket = ++asked;
        worker.queue (std::move (job));
        worker.release();
        coming = true;
    }

    // Message thread: the backdrop asked for last, once it is finished; nothing for one asked for before.
    std::optional<Job> take()
    {
        auto job = worker.take();
        if (! coming || ! job || job->ticket != asked)
            return std::nullopt;
        coming = false;
        return job;
    }

    // Whether a backdrop asked for is still on the worker.
    bool isComing() const noexcept { return coming; }

    // Message thread: what the worker is on or finished is dropped (a backdrop made here instead).
    void forget()
    {
        worker.cancel();
        coming = false;
    }

private:
    bool coming = false;
    int asked = 0;
    const std::function<void()> beforeWork;
    LatestJobWorker<Job> worker { [this] (Job& job)
                                  {
                                      if (beforeWork)
                                          beforeWork();
                                      job.full = page_backdrop::enlargeDimmed (night_sky::blurFiveByFive (job.small), job.width, job.height, 0x99);
                                      juce::Graphics g (job.full);
                                      g.drawImageAt (job.logo, job.logoAt.x, job.logoAt.y);
                                  } };
};
