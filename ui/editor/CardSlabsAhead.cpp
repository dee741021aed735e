#include "ui/editor/CardSlabsAhead.h"

CardSlabsAhead::CardSlabsAhead()
{
    textMasks.setDrawsText (false);
}

CardSlabsAhead::~CardSlabsAhead()
{
    stopWorker();
}

void CardSlabsAhead::setThreaded (bool shouldUseThread)
{
    if (shouldUseThread == threaded)
        return;
    stopWorker();
    threaded = shouldUseThread;
    if (threaded)
        worker.start ([this] { run(); });
}

void CardSlabsAhead::stopWorker()
{
    worker.stop();
    busy = started = false;
    threaded = false;
}

bool CardSlabsAhead::submit (const std::vector<engine_card::SlabOrder>& orders)
{
    const std::lock_guard<std::mutex> guard (worker.lock);
    // Orders handed over and never started are replaced.
    if (busy && started)
        return false;
    // Each job keeps its image from the last round, so that drawing into it seldom allocates.
    std::vector<Job> next;
    for (const auto& order : orders)
    {
        if (! juce::isPositiveAndBelow (order.slot, (int) faces.size()))
            continue;
        Job job;
        job.order = order;
        for (auto& old : jobs)
            if (old.image.isValid() && old.order.slot == order.slot && old.order.labels == order.labels)
            {
                std::swap (job.image, old.image);
                std::swap (job.shade, old.shade);
            }
        next.push_back (std::move (job));
    }
    jobs = std::move (next);
    busy = ! jobs.empty();
    started = false;
    return true;
}

void CardSlabsAhead::start()
{
    {
        const std::lock_guard<std::mutex> guard (worker.lock);
        if (! threaded || ! busy || started)
            return;
        started = true;
    }
    worker.wake.notify_one();
}

void CardSlabsAhead::drawOrders()
{
    for (auto& job : jobs)
    {
        job.usable = engine_card::drawOrdered (job.order, job.image, job.area, faces[(size_t) job.order.slot], textMasks);
        if (job.usable)
            engine_card::keepAhead (job.order, job.image, job.area, job.shade);
        job.drawn = true;
    }
}

void CardSlabsAhead::collect (std::array<CardBodyCache, 5>& bodies, const engine_card::TextMasks& masks)
{
    const std::lock_guard<std::mutex> guard (worker.lock);
    if (busy)
        return;
    textMasks.copyMissedFrom (masks);
    for (auto& job : jobs)
    {
        if (! job.drawn || ! job.usable)
            continue;
        job.drawn = false;
        engine_card::giveAhead (bodies[(size_t) job.order.slot], job.order, job.image, job.area, &job.shade);
        job.shade.forget();
        // The image coming back must be the worker's alone to draw into again.
        if (job.image.isValid() && job.image.getReferenceCount() > 1)
            job.image = {};
    }
}

void CardSlabsAhead::run()
{
    std::unique_lock<std::mutex> guard (worker.lock);
    for (;;)
    {
        worker.wake.wait (guard, [this] { return worker.quit || (busy && started); });
        if (worker.quit)
            return;
        guard.unlock();
        // The jobs are the worker's alone while busy: the message thread only looks at them once it is not.
        drawOrders();
        guard.lock();
        busy = false;
        started = false;
    }
}
