#include "ui/render/PicturesAhead.h"

#include "helpers/GatedWork.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace
{
struct NumberJob
{
    int number = 0;
    int result = 0;
};

void waitUntilIdle (const LatestJobWorker<NumberJob>& worker)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds (10);
    while (worker.isBusy() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    ASSERT_FALSE (worker.isBusy());
}

// Steps, one letter each: sN hands job N over (S when it must be refused), qN queues it even while the
// worker is busy (a job it replaces comes back), r releases, c cancels, g / G
// close and open the gate, e waits until the worker is in its next job's work, i waits until it is idle,
// tN takes job N back (t- when nothing must come back), x stops and starts the thread again, kN / uN
// stop and take back job N finished / not started (k- when nothing must come back) and start again.
struct Case
{
    const char* name;
    const char* steps;
    std::vector<int> worked;
    std::vector<int> cameBack {};
};

const Case cases[] {
    { "a released job comes back once", "s1 r i t1 t-", { 1 } },
    { "nothing starts until released", "s1 t- r i t1", { 1 } },
    { "the latest job handed over wins", "s1 s2 s3 r i t3", { 3 } },
    { "no hand-over while the worker is on a job", "g s1 r e S2 t- G i t1 s3 r i t3", { 1, 3 } },
    { "a cancel drops the job being worked on", "g s1 r e c G i t- s2 r i t2", { 1, 2 } },
    { "a cancel drops a job handed over and not released", "g s1 c r i t- s2 r e G i t2", { 2 } },
    { "a finished job is dropped by a cancel", "s1 r i c t-", { 1 } },
    { "a stop lets the job in work finish and drops it", "g s1 r e x G t- s2 r i t2", { 1, 2 } },
    { "a job queued while the worker is on one starts after it", "g s1 r e q2 r t- G i t2 t-", { 1, 2 } },
    { "a queued job waits for its release", "g s1 r e q2 G i t1 r i t2", { 1, 2 } },
    { "a later queued job replaces one not started, which comes back", "g s1 r e q2 q3 r G i t3", { 1, 3 }, { 2 } },
    { "a cancel drops the queued job and the one in work", "g s1 r e q2 r c G i t- s4 r i t4", { 1, 4 } },
    { "a stop drops a queued job", "g s1 r e q2 r x t- s3 r i t3", { 1, 3 } },
    { "taking back returns a finished job not taken", "s1 r i k1 t- s2 r i t2", { 1, 2 } },
    { "taking back waits for the job in work and returns it", "g s1 r e k1 t-", { 1 } },
    { "taking back returns a job handed over and not started", "s1 u1 r t- s2 r i t2", { 2 } },
    { "taking back with nothing handed over gives nothing", "k- s1 r i t1 k-", { 1 } },
    { "taking back after a cancel gives nothing", "s1 r e i c k- g s2 r e c k- G", { 1, 2 } },
    { "taking back prefers the finished job to one queued after it", "g s1 r e q2 k1 t-", { 1 } },
};
} // namespace

TEST (LatestJobWorker, HandsOverCancelsAndJoinsAsEachCaseSays)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        GatedWork gate;
        LatestJobWorker<NumberJob> worker ([&gate] (NumberJob& job) { job.result = gate (job.number); });
        worker.start();
        int entries = 0;
        std::vector<int> cameBack;

        const std::string steps (c.steps);
        for (size_t i = 0; i < steps.size(); ++i)
        {
            const auto step = steps[i];
            const auto arg = i + 1 < steps.size() ? steps[i + 1] : ' ';
            switch (step)
            {
                case 's': EXPECT_TRUE (worker.submit ({ arg - '0', 0 })); ++i; break;
                case 'S': EXPECT_FALSE (worker.submit ({ arg - '0', 0 })); ++i; break;
                case 'q':
                    if (const auto replaced = worker.queue ({ arg - '0', 0 }))
                        cameBack.push_back (replaced->number);
                    ++i;
                    break;
                case 'r': worker.release(); break;
                case 'c': worker.cancel(); break;
                case 'g': gate.setOpen (false); break;
                case 'G': gate.setOpen (true); break;
                case 'e': gate.waitUntilEntered (++entries); break;
                case 'i': waitUntilIdle (worker); break;
                case 't':
                {
                    const auto taken = worker.take();
                    if (arg == '-')
                    {
                        EXPECT_FALSE (taken.has_value());
                    }
                    else
                    {
                        ASSERT_TRUE (taken.has_value());
                        EXPECT_EQ (taken->number, arg - '0');
                        EXPECT_EQ (taken->result, (arg - '0') * 10);
                    }
                    ++i;
                    break;
                }
                case 'k':
                case 'u':
                {
                    // The gate opens from another thread while the worker is joined.
                    std::thread opener ([&gate] {
                        std::this_thread::sleep_for (std::chrono::milliseconds (20));
                        gate.setOpen (true);
                    });
                    const auto back = worker.stopAndTakeBack();
                    opener.join();
                    EXPECT_FALSE (worker.isRunning());
                    if (arg == '-')
                    {
                        EXPECT_FALSE (back.has_value());
                    }
                    else
                    {
                        ASSERT_TRUE (back.has_value());
                        EXPECT_EQ (back->number, arg - '0');
                        EXPECT_EQ (back->result, step == 'k' ? (arg - '0') * 10 : 0);
                    }
                    worker.start();
                    ++i;
                    break;
                }
                case 'x':
                {
                    // The gate opens from another thread while stop() waits for the job in work.
                    std::thread opener ([&gate] {
                        std::this_thread::sleep_for (std::chrono::milliseconds (20));
                        gate.setOpen (true);
                    });
                    worker.stop();
                    opener.join();
                    EXPECT_FALSE (worker.isRunning());
                    worker.start();
                    break;
                }
                default: break;
            }
        }
        worker.stop();
        EXPECT_EQ (gate.worked, c.worked);
        EXPECT_EQ (cameBack, c.cameBack);
    }
}
