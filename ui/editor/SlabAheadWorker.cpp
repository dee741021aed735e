/*
 * Passes one slab at a time between the message thread and the worker, with the flags guarded by
 * worker.lock. submit sets busy, start sets started and wakes run, and run swaps busy for finished
 * once drawn; collect then clears finished, which lets submit accept again.
 */
#include "ui/editor/SlabAheadWorker.h"

void SlabAheadWorker::setThreaded (bool shouldUseThread)
{
    if (shouldUseThread == worker.isRunning())
        return;
    // The thread is stopped before the flags are reset without the lock. Any job or drawing not
    // yet collected is forgotten.
    worker.stop();
    busy = started = finished = false;
    if (shouldUseThread)
        worker.start ([this] { run(); });
}

bool SlabAheadWorker::submit (int forSlot, const engine_card::SlabJob& planned)
{
    const std::lock_guard<std::mutex> guard (worker.lock);
    if (! worker.isRunning() || busy || finished)
        return false;
    slot = forSlot;
    job = planned;
    busy = true;
    started = false;
    return true;
}

void SlabAheadWorker::start()
{
    {
        const std::lock_guard<std::mutex> guard (worker.lock);
        if (! worker.isRunning() || ! busy || started)
            return;
        started = true;
    }
    worker.wake.notify_one();
}

bool SlabAheadWorker::collect (int& forSlot, engine_card::SlabJob& drawn, juce::Image& into, juce::Rectangle<int>& drawnArea)
{
    const std::lock_guard<std::mutex> guard (worker.lock);
    if (! finished)
        return false;
    finished = false;
    forSlot = slot;
    drawn = job;
    drawnArea = area;
    into = std::move (image);
    image = {};
    return true;
}

void SlabAheadWorker::recycle (juce::Image&& spare)
{
    const std::lock_guard<std::mutex> guard (worker.lock);
    // A valid image may be a finished drawing awaiting collect, so it is not replaced; a refused
    // spare stays with the caller.
    if (! busy && ! image.isValid())
        image = std::move (spare);
}

void SlabAheadWorker::run()
{
    std::unique_lock<std::mutex> guard (worker.lock);
    for (;;)
    {
        worker.wake.wait (guard, [this] { return worker.quit || (busy && started); });
        if (worker.quit)
            return;
        const auto planned = job;
        // An image the message thread may still hold (a slab it has shown) is never drawn into.
        if (image.isValid() && image.getReferenceCount() > 1)
            image = {};
        // Drawing runs unlocked on locals. busy stays true meanwhile, so submit and recycle leave
        // job and image alone.
        auto target = std::move (image);
        guard.unlock();
        juce::Rectangle<int> drawnArea;
        engine_card::drawPlannedSlab (planned, target, drawnArea, face);
        guard.lock();
        image = std::move (target);
        area = drawnArea;
        finished = true;
        busy = false;
    }
}
