/*
 * Checks the guard that watches each engine's stereo output for invalid values and sudden jumps.
 * An engine's history lives in a Track; it is loaded into a slot of Lanes, the output goes in as
 * raw and what is passed on as kept, a pass compares them with the history, and the verdict is
 * read before the history is stored again. The tests first pin down the rules with one engine at a
 * time, then use that single check, or a pass per sample, as the reference for the faster ways of
 * checking many slots and whole runs. Those comparisons are made on float bits, so rounding
 * differences count as failures.
 */
#include "dsp/frame/EngineGuard.h"

#include "helpers/FloatBits.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include <juce_core/juce_core.h>

namespace
{
// One engine's check on its own, as the frame makes it: the engine's history in a slot's lanes, its
// output replaced by the input when invalid, then one pass. portable picks the plain C++ pass.
EngineGuard::Verdict checkEngine (EngineGuard& guard, int engine, float inL, float inR, float& left, float& right,
                                  bool portable = false)
{
    // Slot 0 serves for any engine, since the history comes from guard.track (engine) and goes
    // back there. Raw has to be filled before left and right are overwritten, or the pass would no
    // longer see the invalid output. Kept is filled after it, so it holds what the caller gets
    // back in left and right.
    EngineGuard::Lanes lanes;
    lanes.load (0, guard.track (engine));
    lanes.raw[0] = left;
    lanes.raw[1] = right;
    if (EngineGuard::Lanes::invalid (left, right))
    {
        left = inL;
        right = inR;
    }
    lanes.kept[0] = left;
    lanes.kept[1] = right;
    if (portable)
        lanes.passPortable();
    else
        lanes.pass();
    lanes.store (0, guard.track (engine));
    return lanes.verdict (0);
}
} // namespace

TEST (EngineGuard, ReplacesInvalidOutputByTheEngineInput)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The range includes its limits: 8.0 passes and 8.01 does not. One bad channel is enough to
    // replace both, so { 8.01, 0 } comes back as 0.25 and -0.125, not as 0.25 and 0. This keeps
    // left and right from the same source.
    const struct { float l, r; bool invalid; } cases[] = {
        { 0.5f, -0.5f, false }, { 8.0f, -8.0f, false }, { 8.01f, 0.0f, true }, { 0.0f, -9.0f, true },
        { nan, 0.0f, true },   { 0.0f, inf, true },     { -inf, nan, true },
    };
    for (const auto& c : cases)
    {
        EngineGuard guard;
        float l = c.l, r = c.r;
        const auto v = checkEngine (guard, 2, 0.25f, -0.125f, l, r);
        EXPECT_EQ (v.invalid, c.invalid) << c.l << " " << c.r;
        // Reads as "invalid implies event". A valid output may still raise an event by jumping, so
        // nothing is asked of the valid cases here.
        EXPECT_EQ (v.event || ! c.invalid, true);
        if (c.invalid)
        {
            EXPECT_EQ (l, 0.25f);
            EXPECT_EQ (r, -0.125f);
        }
        else
        {
            EXPECT_EQ (l, c.l);
            EXPECT_EQ (r, c.r);
        }
    }
}

TEST (EngineGuard, ReportsJumpsAgainstTheEnginesOwnRunningAverage)
{
    EngineGuard guard;
    float l = 0.05f, r = 0.0f;
    // Below the 0.08 floor: no event.
    EXPECT_FALSE (checkEngine (guard, 0, 0.0f, 0.0f, l, r).event);

    // 0.5 from 0.05 is above 0.08 and above 4 x the starting average 0.1.
    l = 0.5f;
    // The step is 0.5 - 0.05 = 0.45, just over the 0.4 that four times the starting average
    // allows.
    auto v = checkEngine (guard, 0, 0.0f, 0.0f, l, r);
    EXPECT_TRUE (v.event);
    EXPECT_FALSE (v.invalid);
    EXPECT_NEAR (v.jumpL, 0.45f, 1e-6);
    EXPECT_EQ (l, 0.5f); // a jump is reported, not replaced

    // A square wave of 0.3 steps: once the average has learnt the steps they stop counting.
    bool lastCounted = true;
    for (int n = 0; n < 20000; ++n)
    {
        l = (n & 1) ? 0.3f : 0.0f;
        r = 0.0f;
        // Overwritten on each turn, so the check after the loop sees the verdict of the last
        // sample alone.
        lastCounted = checkEngine (guard, 1, 0.0f, 0.0f, l, r).event;
    }
    EXPECT_FALSE (lastCounted);

    // Each engine keeps its own history: engine 3 still starts from 0 with its average at 0.1.
    l = 0.5f;
    r = 0.0f;
    EXPECT_TRUE (checkEngine (guard, 3, 0.0f, 0.0f, l, r).event);
}

TEST (EngineGuard, NonFiniteOutputDoesNotPoisonTheAverages)
{
    EngineGuard guard;
    float l = std::numeric_limits<float>::quiet_NaN(), r = 0.0f;
    // The NaN is replaced by the input of 0 before the pass. Had it reached the average, each
    // later comparison with that average would be false and the step to 0.5 below would go
    // unreported. The second 0.5 is no step at all, which shows that the previous output is
    // followed as well.
    checkEngine (guard, 4, 0.0f, 0.0f, l, r);
    for (int n = 0; n < 10; ++n)
    {
        l = r = 0.0f;
        checkEngine (guard, 4, 0.0f, 0.0f, l, r);
    }
    l = 0.5f;
    EXPECT_TRUE (checkEngine (guard, 4, 0.0f, 0.0f, l, r).event);
    l = 0.5f;
    EXPECT_FALSE (checkEngine (guard, 4, 0.0f, 0.0f, l, r).event);
}

// The frame checks all slots of a sample in one pass; it must agree with each engine checked on its
// own by the plain C++ pass on every verdict, replacement and history, whatever the engines put out.
class EngineGuardLanes : public testing::TestWithParam<bool>
{
};

TEST_P (EngineGuardLanes, CheckingEverySlotInOnePassMatchesTheSingleCheck)
{
    // The parameter chooses the pass for the many-slot check only; the single check it is compared
    // with always takes the plain C++ pass.
    const bool portable = GetParam();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Half of these are invalid (NaN, both infinities, 9) and half are valid edge values.
    // Comparing bits is what makes them useful: NaN never equals itself under ==, and 0 and -0 do.
    const float specials[] = { nan, inf, -inf, 9.0f, -8.0f, 8.0f, 0.0f, -0.0f };

    EngineGuard single;
    EngineGuard::Lanes lanes;
    // Both sides must start from the same histories, as these are carried through all 20000
    // samples and compared at the end.
    for (int slot = 0; slot < EngineGuard::numEngines; ++slot)
        lanes.load (slot, single.track (slot));

    juce::Random random (7);
    for (int n = 0; n < 20000; ++n)
    {
        float L = random.nextFloat() - 0.5f, R = random.nextFloat() - 0.5f;
        std::array<EngineGuard::Verdict, EngineGuard::numEngines> expected;
        for (int slot = 0; slot < EngineGuard::numEngines; ++slot)
        {
            const float inL = L, inR = R;
            // Quiet stretches, loud steps and now and then a non-finite or out-of-range output.
            const int pick = random.nextInt (40);
            float outL = pick < 10 ? inL : (pick < 30 ? inL * 0.3f + 0.01f * (float) slot : random.nextFloat() * 4.0f - 2.0f);
            float outR = pick < 10 ? inR : outL * 0.5f;
            if (random.nextInt (50) == 0)
                (random.nextBool() ? outL : outR) = specials[random.nextInt (8)];

            // Raw and kept are filled before checkEngine, which writes the replacement into outL
            // and outR. The two asserts after it confirm that both sides replaced the same
            // outputs.
            lanes.raw[2 * slot] = outL;
            lanes.raw[2 * slot + 1] = outR;
            float keptL = outL, keptR = outR;
            if (EngineGuard::Lanes::invalid (outL, outR))
            {
                keptL = inL;
                keptR = inR;
            }
            lanes.kept[2 * slot] = keptL;
            lanes.kept[2 * slot + 1] = keptR;

            expected[(size_t) slot] = checkEngine (single, slot, inL, inR, outL, outR, true);
            ASSERT_EQ (floatBits (outL), floatBits (keptL));
            ASSERT_EQ (floatBits (outR), floatBits (keptR));
            // The slots form a chain: what one passes on is the next one's input. Since it is the
            // replaced value that goes on, a NaN from one slot does not spread to those after it.
            L = outL;
            R = outR;
        }

        const bool any = portable ? lanes.passPortable() : lanes.pass();
        bool anyExpected = false;
        for (int slot = 0; slot < EngineGuard::numEngines; ++slot)
        {
            const auto& e = expected[(size_t) slot];
            const auto v = lanes.verdict (slot);
            anyExpected = anyExpected || e.event;
            ASSERT_EQ (v.event, e.event) << n << " " << slot;
            ASSERT_EQ (v.invalid, e.invalid);
            ASSERT_EQ (floatBits (v.outputL), floatBits (e.outputL));
            ASSERT_EQ (floatBits (v.outputR), floatBits (e.outputR));
            ASSERT_EQ (floatBits (v.jumpL), floatBits (e.jumpL));
            ASSERT_EQ (floatBits (v.jumpR), floatBits (e.jumpR));
        }
        ASSERT_EQ (any, anyExpected);
    }

    // The histories are compared byte for byte, so a difference too small to have changed a
    // verdict yet is still found.
    for (int slot = 0; slot < EngineGuard::numEngines; ++slot)
    {
        EngineGuard::Track t;
        lanes.store (slot, t);
        const auto& s = single.track (slot);
        EXPECT_EQ (std::memcmp (&t, &s, sizeof (t)), 0) << slot;
    }
}

INSTANTIATE_TEST_SUITE_P (BothBuilds, EngineGuardLanes, testing::Values (false, true));

// The frame lays a whole run out as rows and checks those: the same events and verdicts, sample by
// sample, and the same histories as filling the lanes for each sample, for full and partial runs,
// fewer slots, runs all in range (checked in registers) and runs with outputs to replace.
TEST (EngineGuardRuns, CheckingARunFromRowsMatchesCheckingSampleBySample)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float specials[] = { nan, std::numeric_limits<float>::infinity(), 9.0f, -8.0f, 8.5f, -0.0f };
    const struct { int slots, n; } runs[] = { { 5, 64 }, { 5, 7 }, { 3, 13 }, { 5, 1 }, { 4, 64 } };
    // The sample's index in the run, and the verdict of every slot in use at that sample.
    constexpr int maxRun = 64, count = EngineGuard::Lanes::count;
    using Event = std::pair<int, std::vector<EngineGuard::Verdict>>;

    juce::Random random (11);
    for (const auto& run : runs)
    {
        // Both live through all 60 blocks, so a history left wrong at the end of one run shows up
        // in the runs that follow.
        EngineGuard::Lanes bySample, byRows;
        std::array<std::array<float, maxRun>, EngineGuard::numEngines> rawL {}, rawR {}, keptL {}, keptR {};
        const float* rawLeft[EngineGuard::numEngines] {};
        const float* rawRight[EngineGuard::numEngines] {};
        const float* keptLeft[EngineGuard::numEngines] {};
        const float* keptRight[EngineGuard::numEngines] {};
        alignas (16) float rawRows[maxRun][count], keptRows[maxRun][count];
        for (int block = 0; block < 60; ++block)
        {
            // Some runs hold outputs out of range, replaced by the input; loud runs make jumps.
            const bool special = block % 3 == 0;
            // Loud noise reaches 3 at most and quiet noise 0.25, both within the limit of 8, so
            // only the specials can be out of range. Of the 60 blocks 20 may hold specials and 15
            // are loud; block 9 is the first to be both.
            const float loudness = block % 4 == 1 ? 6.0f : 0.5f;
            for (int slot = 0; slot < run.slots; ++slot)
            {
                for (int k = 0; k < run.n; ++k)
                {
                    float l = (random.nextFloat() - 0.5f) * loudness;
                    float r = random.nextInt (3) == 0 ? l : (random.nextFloat() - 0.5f) * loudness;
                    if (special && random.nextInt (20) == 0)
                        (random.nextBool() ? l : r) = specials[random.nextInt (6)];
                    rawL[(size_t) slot][(size_t) k] = l;
                    rawR[(size_t) slot][(size_t) k] = r;
                    const bool invalid = EngineGuard::Lanes::invalid (l, r);
                    // Fixed values stand in for the engine's input. They differ in sign, so
                    // swapped channels would be noticed.
                    keptL[(size_t) slot][(size_t) k] = invalid ? 0.25f : l;
                    keptR[(size_t) slot][(size_t) k] = invalid ? -0.25f : r;
                }
                rawLeft[slot] = rawL[(size_t) slot].data();
                rawRight[slot] = rawR[(size_t) slot].data();
                keptLeft[slot] = keptL[(size_t) slot].data();
                keptRight[slot] = keptR[(size_t) slot].data();
            }
            std::vector<Event> expected, actual;
            const auto verdicts = [&] (const EngineGuard::Lanes& lanes)
            {
                std::vector<EngineGuard::Verdict> v;
                for (int slot = 0; slot < run.slots; ++slot)
                    v.push_back (lanes.verdict (slot));
                return v;
            };
            for (int k = 0; k < run.n; ++k)
            {
                for (int slot = 0; slot < run.slots; ++slot)
                {
                    bySample.raw[2 * slot] = rawL[(size_t) slot][(size_t) k];
                    bySample.raw[2 * slot + 1] = rawR[(size_t) slot][(size_t) k];
                    bySample.kept[2 * slot] = keptL[(size_t) slot][(size_t) k];
                    bySample.kept[2 * slot + 1] = keptR[(size_t) slot][(size_t) k];
                }
                // A sample without an event leaves no entry, so the two lists also have to agree
                // on which samples are silent.
                if (bySample.pass())
                    expected.emplace_back (k, verdicts (bySample));
            }
            EngineGuard::Lanes::toRows (rawLeft, rawRight, run.slots, run.n, rawRows);
            EngineGuard::Lanes::toRows (keptLeft, keptRight, run.slots, run.n, keptRows);
            // The callback reads byRows while passRun is still going, so the lanes must hold the
            // verdicts of sample k at the moment of the call. Without specials kept equals raw
            // throughout, and the raw rows are handed over for both.
            byRows.passRun (rawRows, special ? keptRows : rawRows, run.n,
                            [&] (int k) { actual.emplace_back (k, verdicts (byRows)); });

            ASSERT_EQ (actual.size(), expected.size()) << run.slots << " " << run.n << " " << block;
            for (size_t e = 0; e < expected.size(); ++e)
            {
                ASSERT_EQ (actual[e].first, expected[e].first);
                for (int slot = 0; slot < run.slots; ++slot)
                {
                    const auto& a = expected[e].second[(size_t) slot];
                    const auto& b = actual[e].second[(size_t) slot];
                    ASSERT_EQ (a.event, b.event);
                    ASSERT_EQ (a.invalid, b.invalid);
                    ASSERT_EQ (floatBits (a.outputL), floatBits (b.outputL));
                    ASSERT_EQ (floatBits (a.outputR), floatBits (b.outputR));
                    ASSERT_EQ (floatBits (a.jumpL), floatBits (b.jumpL));
                    ASSERT_EQ (floatBits (a.jumpR), floatBits (b.jumpR));
                }
            }
        }
        // Goes over all slots, not just run.slots: with 3 or 4 in use, the histories of the idle
        // ones must agree too.
        for (int slot = 0; slot < EngineGuard::numEngines; ++slot)
        {
            EngineGuard::Track a, b;
            bySample.store (slot, a);
            byRows.store (slot, b);
            EXPECT_EQ (std::memcmp (&a, &b, sizeof (a)), 0) << run.slots << " " << run.n << " " << slot;
        }
    }
}
