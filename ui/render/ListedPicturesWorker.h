#pragma once

#include "ui/render/WorkerThread.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

// A thread of its own that makes pictures listed one by one, in their order, ahead of their first use.
// Where the message thread needs one it claims it: a finished picture is handed over, the one being made
// is waited for, and one not started yet is struck off and left to the caller to make as before, so what
// is drawn never depends on the worker's timing. A listing may need the pictures of listings before it (a
// rescale of a tint): it is made once they are, and struck off with any of them. The work sees its job,
// fixed at listing, and copies of the pictures it needs; nothing else is shared with the message thread.
template <typename Job, typename Picture>
class ListedPicturesWorker
{
    static_assert (! std::is_pointer_v<Job> || std::is_const_v<std::remove_pointer_t<Job>>, "a job only reads what it points at");
    static_assert (! std::is_pointer_v<Picture> && ! std::is_reference_v<Picture>, "a picture is handed over whole");

public:
    enum class State { waiting, making, made, struckOff, handedOver };

    class Entry
    {
    public:
        Entry (Job j, std::vector<std::shared_ptr<Entry>> n) : job (std::move (j)), needs (std::move (n)) {}

        // Fixed at listing: both threads read them, neither changes them.
        const Job job;
        const std::vector<std::shared_ptr<Entry>> needs;

        // Only under the worker's lock, i.e. inside a match passed to find(), claim() or count().
        State state() const noexcept { return current; }
        const Picture& madePicture() const noexcept { return picture; }

    private:
        friend class ListedPicturesWorker;
        State current = State::waiting;
        Picture picture {};
    };
    using Listed = std::shared_ptr<Entry>;

    // Worker thread: the job's picture, from copies of the pictures of the listings it needs, in their order.
    using Work = std::function<Picture (const Job&, const std::vector<Picture>& needed)>;

    explicit ListedPicturesWorker (Work workToDo) : work (std::move (workToDo)) {}
    ~ListedPicturesWorker() { stop(); }

    ListedPicturesWorker (const ListedPicturesWorker&) = delete;
    ListedPicturesWorker& operator= (const ListedPicturesWorker&) = delete;

    // Message thread: lists job after the others (the thread starts with the first), or gives the listing
    // with the same needs whose job same() takes for it. Beyond keep listings, the oldest that are done
    // with are let go; one a later listing needs lives on in it.
    template <typename Same>
    Listed list (Job job, std::vector<Listed> needs, Same&& same, size_t keep)
    {
        Listed entry;
        {
            const std::lock_guard<std::mutex> guard (worker.lock);
            for (const auto& listed : listings)
                if (listed->needs == needs && same (listed->job, job))
                    return listed;
            for (auto it = listings.begin(); listings.size() >= keep && it != listings.end();)
                it = (*it)->current == State::making || (*it)->current == State::waiting ? std::next (it) : listings.erase (it);
            entry = std::make_shared<Entry> (std::move (job), std::move (needs));
            listings.push_back (entry);
        }
        if (worker.isRunning())
            worker.wake.notify_all();
        else
            worker.start ([this] { run(); });
        return entry;
    }

    // What claim() does with the listing it found.
    enum class Claim
    {
        keep,           // a copy of its picture; the listing keeps it for the next claim
        handOver,       // its picture, given once; the listing stays, done with, so that it is not listed again
        handOverIfMade, // as handOver, but only if it is made already: no waiting, no striking off
        keepIfMade,     // as keep, but only if it is made already
        strikeOff       // nothing; not made if it was not started
    };

    // Message thread: the first listing match(const Entry&) takes, claimed as decide(const Entry&) says. A
    // picture being made is waited for; one not started is struck off (nothing comes back).
    template <typename Match, typename Decide>
    std::optional<Picture> claim (Match&& match, Decide&& decide)
    {
        std::unique_lock<std::mutex> guard (worker.lock);
        const auto found = std::find_if (listings.begin(), listings.end(), [&] (const Listed& l) { return match (*l); });
        if (found == listings.end())
            return std::nullopt;
        const auto entry = *found;
        const Claim how = decide (*entry);
        if ((how == Claim::handOverIfMade || how == Claim::keepIfMade) && entry->current != State::made)
            return std::nullopt;
        if (entry->current == State::waiting)
            entry->current = State::struckOff;
        if (how == Claim::strikeOff)
            return std::nullopt;
        made.wait (guard, [&entry] { return entry->current != State::making; });
        if (entry->current != State::made)
            return std::nullopt;
        if (how == Claim::keep || how == Claim::keepIfMade)
            return entry->picture;
        entry->current = State::handedOver;
        return std::exchange (entry->picture, Picture {});
    }

    // Message thread: the first listing match(const Entry&) takes, or nothing.
    template <typename Match>
    Listed find (Match&& match) const
    {
        const std::lock_guard<std::mutex> guard (worker.lock);
        const auto found = std::find_if (listings.begin(), listings.end(), [&] (const Listed& l) { return match (*l); });
        return found == listings.end() ? nullptr : *found;
    }

    // Message thread: the listings match(const Entry&) takes.
    template <typename Match>
    size_t count (Match&& match) const
    {
        const std::lock_guard<std::mutex> guard (worker.lock);
        return (size_t) std::count_if (listings.begin(), listings.end(), [&] (const Listed& l) { return match (*l); });
    }

    // Message thread: lets the listing in work finish, joins the thread and lets every listing go.
    void stop()
    {
        stopping = true;
        worker.stop();
        listings.clear();
        stopping = false;
    }

    // Worker thread: whether a stop waits for the work, which may then end early (what it made is let go).
    bool isStopping() const noexcept { return stopping.load(); }

    // Until the worker has made all it can of what is listed (tests and tools).
    void waitForAll()
    {
        std::unique_lock<std::mutex> guard (worker.lock);
        made.wait (guard, [this] {
            return std::none_of (listings.begin(), listings.end(), [] (const Listed& l)
                                 { return l->current == State::making || (l->current == State::waiting && readiness (*l) == Readiness::now); });
        });
    }

private:
    enum class Readiness { now, later, never };

    // Under the lock.
    static Readiness readiness (const Entry& entry)
    {
        const auto& needs = entry.needs;
        if (std::any_of (needs.begin(), needs.end(), [] (const Listed& n) { return n->current == State::struckOff || n->current == State::handedOver; }))
            return Readiness::never;
        return std::all_of (needs.begin(), needs.end(), [] (const Listed& n) { return n->current == State::made; }) ? Readiness::now
                                                                                                                     : Readiness::later;
    }

    void run()
    {
        std::unique_lock<std::mutex> guard (worker.lock);
        for (;;)
        {
            if (worker.quit)
                return;

            Listed next;
            for (auto& entry : listings)
            {
                if (entry->current != State::waiting)
                    continue;
                // What is made from a picture that was struck off has nothing to be made from.
                const auto ready = readiness (*entry);
                if (ready == Readiness::never)
                    entry->current = State::struckOff;
                if (ready == Readiness::now)
                {
                    next = entry;
                    break;
                }
            }
            if (next == nullptr)
            {
                made.notify_all();
                worker.wake.wait (guard);
                continue;
            }

            // While it is made no one else changes the listing: a claim only waits for it.
            next->current = State::making;
            std::vector<Picture> needed;
            for (const auto& n : next->needs)
                needed.push_back (n->picture);
            guard.unlock();
            auto picture = work (next->job, needed);
            needed.clear();
            guard.lock();
            next->picture = std::move (picture);
            next->current = State::made;
            made.notify_all();
        }
    }

    Work work;
    std::atomic<bool> stopping { false };
    // Under worker.lock.
    std::vector<Listed> listings;
    std::condition_variable made;
    mutable WorkerThread worker;
};
