#include "ui/render/PicturesAhead.h"

#include "helpers/GatedWork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Steps, separated by spaces: hNM.. hands over jobs N, M, .. in one batch (each keyed and made as its
// digit), r releases, c cancels, g / G close and open the gate, e waits until the worker is in its next
// job's work, i waits until it is idle, fN finds key N's picture, mN finds none for key N, x stops and
// starts the thread again.
struct KeyedCase
{
    const char* name;
    const char* steps;
    std::vector<int> worked;
};

const KeyedCase keyedCases[] {
    { "pictures handed over are found by key once made", "h12 r i f1 f2 m3", { 1, 2 } },
    { "nothing is made until released", "h1 i m1 r i f1", { 1 } },
    { "a hand-over replaces the jobs not made and the pictures found", "g h12 r e h3 G i m1 m2 r i f3", { 1, 3 } },
    { "a picture made for an earlier hand-over is not kept", "g h1 r e h2 G i m1 r i f2 m1", { 1, 2 } },
    { "a cancel drops the pictures found", "h12 r i c m1 m2", { 1, 2 } },
    { "a cancel drops the job in work and those after it", "g h12 r e c G i m1 m2 h3 r i f3", { 1, 3 } },
    { "a stop lets the job in work finish, keeps nothing and joins", "g h12 r e x G m1 m2 h3 r i f3", { 1, 3 } },
};
} // namespace

TEST (KeyedPicturesWorker, HandsOverCancelsAndJoinsAsEachCaseSays)
{
    for (const auto& c : keyedCases)
    {
        SCOPED_TRACE (c.name);
        GatedWork gate;
        using Worker = KeyedPicturesWorker<int, int, int>;
        Worker worker ([&gate] (int& job, std::monostate&, std::uint64_t) { return gate (job); });
        worker.start();
        int entries = 0;

        const std::string steps (c.steps);
        size_t i = 0;
        while (i < steps.size())
        {
            const auto end = std::min (steps.find (' ', i), steps.size());
            const auto step = steps.substr (i, end - i);
            i = end + 1;
            const auto number = step.size() > 1 ? step[1] - '0' : 0;
            switch (step[0])
            {
                case 'h':
                {
                    std::vector<Worker::Keyed> batch;
                    for (size_t d = 1; d < step.size(); ++d)
                        batch.push_back ({ step[d] - '0', step[d] - '0' });
                    worker.handOver (std::move (batch));
                    break;
                }
                case 'r': worker.release(); break;
                case 'c': worker.cancel(); break;
                case 'g': gate.setOpen (false); break;
                case 'G': gate.setOpen (true); break;
                case 'e': gate.waitUntilEntered (++entries); break;
                case 'i': worker.waitUntilIdle(); break;
                case 'f':
                {
                    const auto found = worker.find (number);
                    ASSERT_TRUE (found.has_value()) << step;
                    EXPECT_EQ (*found, number * 10);
                    break;
                }
                case 'm': EXPECT_FALSE (worker.find (number).has_value()) << step; break;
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
                    EXPECT_FALSE (worker.find (1).has_value());
                    worker.start();
                    break;
                }
                default: break;
            }
        }
        worker.stop();
        EXPECT_EQ (gate.worked, c.worked);
    }
}
