#pragma once

#include "ui/render/WorkerThread.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

// A thread of its own that makes pictures ahead, each under a key, from jobs the message thread hands
// over in one batch: a hand-over replaces the jobs not yet made and the pictures of the batch before
// (a paint has had its use of them), the worker starts on them only when released (once a paint is
// over), and the message thread finds a finished picture by its key without waiting. The work sees only
// the job it is on and Own, the worker's private state across jobs (say a pool of images it draws
// into); nothing else is shared with the message thread.
template <typename Key, typename Job, typename Picture, typename Own = std::monostate>
class KeyedPicturesWorker
{
    static_assert (! std::is_pointer_v<Job> && ! std::is_reference_v<Job>, "a job owns what the worker touches");
    static_assert (! std::is_pointer_v<Picture> && ! std::is_reference_v<Picture>, "a picture is handed over whole");

public:
    struct Keyed
    {
        Key key;
        Job job;
    };
    // Worker thread: makes job's picture; batch counts the hand-overs, for Own to age what it keeps.
    using Work = std::function<Picture (Job&, Own&, std::uint64_t batch)>;

    explicit KeyedPicturesWorker (Work workToDo) : work (std::move (workToDo)) {}
    ~KeyedPicturesWorker() { stop(); }

    KeyedPicturesWorker (const KeyedPicturesWorker&) = delete;
    KeyedPicturesWorker& operator= (const KeyedPicturesWorker&) = delete;

    // Message thread: starts the thread (again after stop()).
    void start()
    {
        stop();
        worker.start ([this] { run(); });
    }

    bool isRunning() const noexcept { return worker.isRunning(); }

    // Message thread: drops every job and picture, lets the one being made finish, and joins the thread.
    void stop()
    {
        // Joined first: a picture the worker finishes meanwhile is not kept past the stop.
        worker.stop();
        {
            const std::lock_guard<std::mutex> guard (worker.lock);
            pending.clear();
            finished.clear();
            released = making = false;
        }
        idle.notify_all();
    }

    // Message thread: the jobs replace those not yet made and every picture found so far; nothing
    // while the thread is not running.
    void handOver (std::vector<Keyed> jobs)
    {
        if (! isRunning())
            return;
        std::vector<Finished> old;
        {
            const std::lock_guard<std::mutex> guard (worker.lock);
            pending = std::move (jobs);
            old.swap (finished);
            released = false;
            ++batch;
        }
        // The old pictures go here, outside the lock.
    }

    // Message thread: drops the jobs not yet made, the pictures, and the one being made.
    void cancel() { handOver ({}); }

    // Message thread: the worker makes what was handed over.
    void release()
    {
        {
            const std::lock_guard<std::mutex> guard (worker.lock);
            if (! isRunning() || pending.empty() || released)
                return;
            released = true;
        }
        worker.wake.notify_one();
    }

    // Message thread: the finished picture made for key.
    std::optional<Picture> find (const Key& key) const
    {
        const std::lock_guard<std::mutex> guard (worker.lock);
        for (const auto& f : finished)
            if (f.key == key)
                return f.picture;
        return std::nullopt;
    }

    // Until every job released is made or dropped (tests).
    void waitUntilIdle()
    {
        std::unique_lock<std::mutex> guard (worker.lock);
        idle.wait (guard, [this] { return worker.quit || ! isRunning() || (! making && (pending.empty() || ! released)); });
    }

    // Pictures kept since the thread started.
    int madeCount() const
    {
        const std::lock_guard<std::mutex> guard (worker.lock);
        return made;
    }

private:
    struct Finished
    {
        Key key;
        Picture picture;
    };

    void run()
    {
        std::unique_lock<std::mutex> guard (worker.lock);
        for (;;)
        {
            worker.wake.wait (guard, [this] { return worker.quit || (released && ! pending.empty()); });
            if (worker.quit)
                return;
            auto next = std::move (pending.front());
            pending.erase (pending.begin());
            const auto madeFor = batch;
            making = true;
            guard.unlock();

            // The job, and what its work captured, goes on the worker, where it was used.
            auto picture = [&] { auto job = std::move (next.job); return work (job, own, madeFor); }();

            guard.lock();
            making = false;
            if (madeFor == batch && ! worker.quit)
            {
                finished.push_back ({ std::move (next.key), std::move (picture) });
                ++made;
            }
            idle.notify_all();
        }
    }

    Work work;
    // The worker's alone.
    Own own;
    // Under worker.lock.
    mutable WorkerThread worker;
    std::condition_variable idle;
    std::vector<Keyed> pending;
    std::vector<Finished> finished;
    bool released = false, making = false;
    // Bumped by every hand-over: a picture made for an earlier one is not kept.
    std::uint64_t batch = 0;
    int made = 0;
};
