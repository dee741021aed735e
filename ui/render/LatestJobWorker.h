#pragma once

#include "ui/render/WorkerThread.h"

#include <functional>
#include <optional>
#include <type_traits>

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
        released = dropRunning = false;
    }

    // Message thread: hands job over, replacing one handed over before it and not yet released. False,
    // keeping nothing, while the worker is on a job.
    bool submit (Job job)
    {
        const std::lock_guard<std::mutex> guard (worker.lock);
        if (released)
            return false;
        pending = std::move (job);
        return true;
    }

    // Message thread: the worker starts on the job handed over, if there is one.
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
        if (released)
            return std::nullopt;
        auto job = std::move (finished);
        finished.reset();
        return job;
    }

    // Message thread: drops the job handed over and whatever the worker is on or finished.
    void cancel()
    {
        const std::lock_guard<std::mutex> guard (worker.lock);
        // Released but not yet picked up: the worker never sees it.
        if (released && pending)
            released = false;
        else
            dropRunning = released;
        pending.reset();
        finished.reset();
    }

    // Whether the worker is on a job (released and not yet finished).
    bool isBusy() const
    {
        const std::lock_guard<std::mutex> guard (worker.lock);
        return released;
    }

private:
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
            guard.unlock();
            work (job);
            guard.lock();
            if (dropRunning)
                dropRunning = false;
            else
                finished = std::move (job);
            released = false;
        }
    }

    Work work;
    // Under worker.lock.
    std::optional<Job> pending, finished;
    bool released = false, dropRunning = false;
    mutable WorkerThread worker;
};
