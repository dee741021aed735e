#include "ui/editor/UpdateCheck.h"

#include <atomic>
#include <thread>
#include <vector>

namespace
{
std::atomic<int> runningUpdateJobs { 0 };
} // namespace

struct UpdateCheck::Job
{
    std::unique_ptr<UpdateFetcher> fetcher;
    std::thread thread;
    std::atomic<bool> done { false };
};

// Owns every job thread of the process. A job whose check is gone keeps running until its cancelled
// request returns; it is joined when a later check starts or when the last check goes.
struct UpdateCheck::Threads
{
    std::vector<std::shared_ptr<Job>> jobs;

    void add (std::shared_ptr<Job> job)
    {
        joinFinished();
        jobs.push_back (std::move (job));
    }

    void joinFinished()
    {
        for (auto it = jobs.begin(); it != jobs.end();)
        {
            if ((*it)->done)
            {
                (*it)->thread.join();
                it = jobs.erase (it);
            }
            else
                ++it;
        }
    }

    ~Threads()
    {
        for (auto& job : jobs)
            job->fetcher->cancel();
        for (auto& job : jobs)
            job->thread.join();
    }
};

UpdateCheck::UpdateCheck (std::function<void (const UpdateReply&)> replyHandler, Options checkOptions)
    : onReply (std::move (replyHandler)), options (std::move (checkOptions))
{
}

UpdateCheck::~UpdateCheck()
{
    stopTimer();
    // The thread is left to its owner: a request stuck in a name look-up must not hold up the
    // editor's closing.
    if (job != nullptr && ! finished)
        job->fetcher->cancel();
}

bool UpdateCheck::start()
{
    if (job != nullptr)
        return false;

    job = std::make_shared<Job>();
    job->fetcher = options.makeFetcher ? options.makeFetcher() : std::make_unique<HttpUpdateFetcher>();
    if (job->fetcher == nullptr)
    {
        finished = true;
        return true;
    }

    const auto address = options.baseAddress.trimCharactersAtEnd ("/") + "/version";
    const auto limits = options.limits;
    const juce::WeakReference<UpdateCheck> receiver (this);
    // Jobs are owned by `threads`; the thread itself holds a plain pointer so that it never ends up
    // destroying its own std::thread.
    auto* running = job.get();

    ++runningUpdateJobs;
    running->thread = std::thread ([running, address, limits, receiver] {
        const auto result = running->fetcher->get (address, limits);
        const auto reply = result.ok ? parseUpdateReply (result.body) : UpdateReply {};
        juce::MessageManager::callAsync ([receiver, reply] {
            if (auto* check = receiver.get())
                check->deliver (reply);
        });
        --runningUpdateJobs;
        running->done = true;
    });
    threads->add (job);

    // The HTTP client bounds its reads but not a connect or a name look-up: past the time-out the
    // request is cancelled from here, and the job posts an empty reply.
    startTimer (juce::jmax (1, limits.timeoutMs));
    return true;
}

int UpdateCheck::runningJobCount() noexcept
{
    return runningUpdateJobs;
}

void UpdateCheck::timerCallback()
{
    stopTimer();
    if (job != nullptr && ! finished)
        job->fetcher->cancel();
}

void UpdateCheck::deliver (const UpdateReply& reply)
{
    stopTimer();
    finished = true;
    if (onReply)
        onReply (reply);
}
