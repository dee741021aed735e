#pragma once

#include "ui/render/WorkerThread.h"

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

// A thread of its own that works one job at a time, handed over by the message thread: a job handed over
// and not yet started is replaced by a later one (the latest wins), the worker starts on it only when
// released (once a paint is over), and the finished job is taken back whole. The job is the worker's
// alone from release to take: it holds copies of what the work reads and the images it draws into, so
// the work needs nothing shared with the message thread.
template <typename Job>
class LatestJobWorker
{
    static_assert (! std::is_pointer_v<Job> && ! std::is_reference_v<Job>, "a job owns what the worker touches");

public:
    using Work = std::function<void (Job&)>;

    explicit LatestJobWorker (Work workToDo) : work (std::move (workToDo)) {}
    ~LatestJobWorker() { stop(); }

    LatestJobWorker (const LatestJobWorker&) = delete;
    LatestJobWorker& operator= (const LatestJobWorker&) = delete;

    // Message thread: starts the thread (again after stop()).
    void start()
    {
        stop();
        worker.start ([this] { run(); });
    }

    bool isRunning() const noexcept { return worker.isRunning(); }

    // Message thread: drops every job, lets the one being worked on finish, and joins the thread.
    void stop()
    {
        worker.stop();
        pending.reset();
        finished.reset();
        released = working = dropRunning = false;
        idle.notify_all();
    }

    // Message thread: stop(), but the job finished and not taken comes back (the one in work finishes
    // first), else the one handed over and not started: for jobs that carry what their owner keeps.
    std::optional<Job> stopAndTakeBack()
    {
        worker.stop();
        std::optional<Job> job;
        {
            const std::lock_guard<std::mutex> guard (worker.lock);
            job = finished ? std::exchange (finished, std::nullopt) : std::exchange (pending, std::nullopt);
        }
        stop();
        return job;
    }

    // Message thread: hands job over, replacing one handed over before it and not yet released. False,
    // keeping nothing, while the worker is on a job.
    bool submit (Job job)
    {
        const std::lock_guard<std::mutex> guard (worker.lock);
        if (busy())
            return false;
        pending = std::move (job);
        return true;
    }

    // Message thread: hands job over even while the worker is on one, for it to start on next once
    // released. It replaces a job handed over and not started, which comes back (what it holds can be
    // used again).
    std::optional<Job> queue (Job job)
    {
        const std::lock_guard<std::mutex> guard (worker.lock);
        released = false;
        return std::exchange (pending, std::move (job));
    }

    // Message thread: the worker starts on the job handed over, if there is one (after the one it is on).
    void release()
    {
        {
            const std::lock_guard<std::mutex> guard (worker.lock);
            if (! pending || released || ! isRunning())
                return;
            released = true;
        }
        worker.wake.notify_one();
    }

    // Message thread: the job the worker finished last, once; nothing while it is on one.
    std::optional<Job> take()
    {
        const std::lock_guard<std::mutex> guard (worker.lock);
        if (busy())
            return std::nullopt;
        return std::exchange (finished, std::nullopt);
    }

    // Message thread: drops the job handed over and whatever the worker is on or finished.
    void cancel()
    {
        const std::lock_guard<std::mutex> guard (worker.lock);
        // Released but not yet picked up: the worker never sees it.
        released = false;
        dropRunning = working;
        pending.reset();
        finished.reset();
    }

    // Whether the worker is on a job, or has one released to start on.
    bool isBusy() const
    {
        const std::lock_guard<std::mutex> guard (worker.lock);
        return busy();
    }

    // Until the worker has no job released and none in work (tests).
    void waitUntilIdle()
    {
        std::unique_lock<std::mutex> guard (worker.lock);
        idle.wait (guard, [this] { return worker.quit || ! isRunning() || ! busy(); });
    }

private:
    // Under worker.lock.
    bool busy() const noexcept { return working || (released && pending); }

    void run()
    {
        std::unique_lock<std::mutex> guard (worker.lock);
        for (;;)
        {
            worker.wake.wait (guard, [this] { return worker.quit || (released && pending); });
            if (worker.quit)
                return;
            Job job = std::move (*pending);
            pending.reset();
            released = false;
            working = true;
            guard.unlock();
            work (job);
            guard.lock();
            // A finished job not taken is let go outside the lock.
            std::optional<Job> old;
            if (dropRunning)
                dropRunning = false;
            else
                old = std::exchange (finished, std::move (job));
            working = false;
            idle.notify_all();
            guard.unlock();
            old.reset();
            guard.lock();
        }
    }

    Work work;
    // Under worker.lock.
    std::optional<Job> pending, finished;
    // released: the pending job may start; working: the worker is on a job.
    bool released = false, working = false, dropRunning = false;
    std::condition_variable idle;
    mutable WorkerThread worker;
};
