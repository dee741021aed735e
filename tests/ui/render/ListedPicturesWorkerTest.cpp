/*
 * Runs the worker through short scripts of one-letter steps, each on a fresh worker and gate. The
 * steps list jobs, hold or release the worker at the gate and claim pictures, while the test
 * records the needs and handles listed so far to check against. A script passes when its claims
 * give the right sums or nothing, and the gate saw the expected jobs in order.
 */
#include "ui/render/PicturesAhead.h"

#include "helpers/GatedWork.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Worker = ListedPicturesWorker<int, int>;

// Steps, space-separated: lN lists job N, lN<M lists job N needing job M's picture; kN / hN / mN claim
// job N's picture kept, handed over, or handed over if made (k-N, h-N, m-N: nothing must come back);
// g / G close and open the gate, eK waits until the worker has entered its K-th job, o opens the gate
// from another thread while the next step waits, w waits until all that can be made is, x stops the
// worker (the gate opened from another thread) and lists anew.
struct ListedCase
{
    const char* name;
    const char* steps;
    // Jobs the gate must have seen by the end, in order; one struck off or dropped by a stop is
    // absent.
    std::vector<int> worked;
};

// Where the gate is closed, e1 makes sure the worker is held in job 1 before the claims. Without
// it, k1 in the third case could strike job 1 off unstarted and get nothing.
const ListedCase listedCases[] {
    { "a made picture is kept for every keep, and handed over once", "l1 w k1 k1 h1 h-1 k-1", { 1 } },
    { "one not started is struck off and never made", "g l1 l2 e1 k-2 G w k1 m-2", { 1 } },
    { "the one being made is waited for", "g l1 e1 o k1", { 1 } },
    { "if-made neither waits nor strikes off", "g l1 e1 m-1 l2 m-2 G w m1 m-1 k2", { 1, 2 } },
    { "a picture needed comes first and is handed to the work", "l2 l3<2 w k3 k2", { 2, 3 } },
    { "a listing whose need was struck off is struck off too", "g l1 l2 l3<2 e1 k-2 G w k-3 k1", { 1 } },
    { "the same job with the same needs is listed once", "l1 l1 l2<1 l2<1 w", { 1, 2 } },
    { "a stop lets the one being made finish and lets all go", "g l1 l2 e1 x k-1 l3 w k3", { 1, 3 } },
};

// The delay gives the caller's next step time to block first. The opener must not be joinable
// here, as assigning over such a std::thread ends the program: a case can't use o twice, or o
// before x.
void openGateLater (GatedWork& gate, std::thread& opener)
{
    opener = std::thread ([&gate] {
        std::this_thread::sleep_for (std::chrono::milliseconds (20));
        gate.setOpen (true);
    });
}
} // namespace

TEST (ListedPicturesWorker, ListsClaimsStrikesOffAndJoinsAsEachCaseSays)
{
    for (const auto& c : listedCases)
    {
        SCOPED_TRACE (c.name);
        // Declared before the worker, whose work refers to it, so the worker is destroyed first.
        GatedWork gate;
        Worker worker ([&gate] (const int& job, const std::vector<int>& needed) {
            auto picture = gate (job);
            for (auto n : needed)
                picture += n;
            return picture;
        });
        std::map<int, std::vector<int>> needs;
        std::map<int, Worker::Listed> listed;
        std::thread opener;
        // Mirrors the work above, with ten times the job number from the gate: job 3 needing job 2
        // gives 30 + 20 = 50.
        const auto expected = [&needs] (int n) {
            auto picture = n * 10;
            for (auto m : needs[n])
                picture += m * 10;
            return picture;
        };

        std::istringstream steps (c.steps);
        for (std::string step; steps >> step;)
        {
            const auto op = step[0];
            const bool nothing = step.size() > 1 && step[1] == '-';
            // std::stoi stops at the first non-digit, so l3<2 gives 3 here and its need is read
            // below; k-2 skips the dash and gives 2.
            const auto n = step.size() > 1 ? std::stoi (step.substr (nothing ? 2 : 1)) : 0;
            const auto claim = [&] (Worker::Claim how) {
                const auto picture = worker.claim ([n] (const Worker::Entry& e) { return e.job == n; }, [how] (const Worker::Entry&) { return how; });
                if (nothing)
                {
                    EXPECT_FALSE (picture.has_value()) << step;
                }
                else
                {
                    ASSERT_TRUE (picture.has_value()) << step;
                    EXPECT_EQ (*picture, expected (n)) << step;
                }
            };
            switch (op)
            {
                case 'l':
                {
                    std::vector<Worker::Listed> need;
                    if (const auto at = step.find ('<'); at != std::string::npos)
                    {
                        const auto m = std::stoi (step.substr (at + 1));
                        needs[n] = { m };
                        need.push_back (listed[m]);
                    }
                    const auto entry = worker.list (n, need, [] (int a, int b) { return a == b; }, 100);
                    // Listing a job again must return the entry it already has, not a second one.
                    if (listed.count (n) > 0 && listed[n] != nullptr)
                    {
                        EXPECT_EQ (entry, listed[n]) << step;
                    }
                    listed[n] = entry;
                    break;
                }
                case 'k': claim (Worker::Claim::keep); break;
                case 'h': claim (Worker::Claim::handOver); break;
                case 'm': claim (Worker::Claim::handOverIfMade); break;
                case 'g': gate.setOpen (false); break;
                case 'G': gate.setOpen (true); break;
                case 'e': gate.waitUntilEntered (n); break;
                case 'o': openGateLater (gate, opener); break;
                case 'w': worker.waitForAll(); break;
                case 'x':
                    // Started before the stop, which waits for the job held at the gate and would
                    // otherwise never return.
                    openGateLater (gate, opener);
                    worker.stop();
                    opener.join();
                    listed.clear();
                    break;
                default: FAIL() << "unknown step " << step;
            }
        }
        // Stopped before the gate's record is read, so no job is still adding to it.
        worker.stop();
        if (opener.joinable())
            opener.join();
        EXPECT_EQ (gate.worked, c.worked);
    }
}
