#include "ui/editor/CardSlabsAhead.h"

CardSlabsAhead::CardSlabsAhead() = default;

CardSlabsAhead::~CardSlabsAhead() = default;

void CardSlabsAhead::setThreaded (bool shouldUseThread)
{
    if (shouldUseThread == isThreaded())
        return;
    worker.stop();
    // A round the stop dropped took the faces' masks with it: they are made again.
    if (out)
        round = Round();
    out = handed = false;
    if (shouldUseThread)
        worker.start();
}

void CardSlabsAhead::takeBack()
{
    if (! out || worker.isBusy())
        return;
    if (auto back = worker.take())
        round = std::move (*back);
    else
        round = Round();
    out = false;
}

bool CardSlabsAhead::submit (const std::vector<engine_card::SlabOrder>& orders)
{
    takeBack();
    if (out)
        return false;
    // Orders handed over and never started are replaced. Each job keeps its image from the last round,
    // so that drawing into it seldom allocates.
    std::vector<Job> next;
    for (const auto& order : orders)
    {
        if (! juce::isPositiveAndBelow (order.slot, (int) round.faces.size()))
            continue;
        Job job;
        job.order = order;
        for (auto& old : round.jobs)
            if (old.image.isValid() && old.order.slot == order.slot && old.order.labels == order.labels)
            {
                std::swap (job.image, old.image);
                std::swap (job.shade, old.shade);
            }
        next.push_back (std::move (job));
    }
    round.jobs = std::move (next);
    handed = ! round.jobs.empty();
    return true;
}

void CardSlabsAhead::start()
{
    if (! isThreaded() || ! handed || out)
        return;
    worker.submit (std::move (round));
    worker.release();
    handed = false;
    out = true;
}

void CardSlabsAhead::drawOrders (Round& r)
{
    for (auto& job : r.jobs)
    {
        job.usable = engine_card::drawOrdered (job.order, job.image, job.area, r.faces[(size_t) job.order.slot], r.textMasks);
        if (job.usable)
            engine_card::keepAhead (job.order, job.image, job.area, job.shade);
        job.drawn = true;
    }
}

void CardSlabsAhead::collect (std::array<CardBodyCache, 5>& bodies, const engine_card::TextMasks& masks)
{
    takeBack();
    if (out || handed)
        return;
    round.textMasks.copyMissedFrom (masks);
    for (auto& job : round.jobs)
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
