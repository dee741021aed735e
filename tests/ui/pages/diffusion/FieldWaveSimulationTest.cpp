#include "ui/pages/diffusion/FieldWaveSimulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr float fieldSimDt = 1.0f / 60.0f;

// A mid-sized room with a quiet input: no pre-delay, no reflections, no scatter.
FieldFrameInputs fieldSimQuiet()
{
    FieldFrameInputs in;
    in.shape = in.size = in.damp = in.mix = 0.5f;
    return in;
}

// Steps the field at 60 frames per second and hands every frame to the visitor.
template <typename Visit>
void runFieldSim (FieldWaveSimulation& sim, const FieldFrameInputs& in, double seconds, Visit&& visit)
{
    double t = 1.0;
    for (int frame = 0; frame < (int) (seconds * 60.0); ++frame)
    {
        t += fieldSimDt;
        sim.step (in, t, fieldSimDt);
        visit (sim, t);
    }
}

// A wave spawned in this frame has been aged by exactly one step.
bool fieldSimIsNew (const FieldWave& w)
{
    return w.active && w.generation == 0 && w.age <= fieldSimDt * 1.5f;
}

int fieldSimMaxGeneration (const FieldFrameInputs& in, double seconds, bool& spreadOutsideRoom)
{
    FieldWaveSimulation sim;
    int highest = 0;
    spreadOutsideRoom = false;
    runFieldSim (sim, in, seconds, [&] (const FieldWaveSimulation& s, double) {
        for (const auto& w : s.getWaves())
            if (w.active)
            {
                highest = std::max (highest, w.generation);
                spreadOutsideRoom |= w.generation > 0 && ! s.getRoom().contains (w.x, w.y, w.z);
            }
    });
    return highest;
}
} // namespace

TEST (FieldWaveSimulation, SilenceEmitsAboutOnePointTwoTwoWavesPerSecond)
{
    FieldWaveSimulation sim;
    int emitted = 0;
    runFieldSim (sim, fieldSimQuiet(), 60.0, [&] (const FieldWaveSimulation& s, double) {
        for (const auto& w : s.getWaves())
            if (fieldSimIsNew (w))
            {
                ++emitted;
                EXPECT_FLOAT_EQ (w.strength, 0.45f);
                EXPECT_EQ (w.delay, 0.0f);
            }
    });
    // (0.72 x 2.6 + 0.35) x 0.55 per second.
    EXPECT_NEAR (emitted, 1.2221 * 60.0, 1.0);
}

TEST (FieldWaveSimulation, PreDelayHoldsWavesToThePeriodBoundary)
{
    for (const auto pre : { 0.0f, 0.03f, 0.031f, 0.5f, 1.0f })
    {
        SCOPED_TRACE (pre);
        auto in = fieldSimQuiet();
        in.preDelay = pre;
        const auto period = pre * 1.05 + 0.22;

        FieldWaveSimulation sim;
        int emitted = 0;
        runFieldSim (sim, in, 20.0, [&] (const FieldWaveSimulation& s, double t) {
            for (const auto& w : s.getWaves())
            {
                if (w.active && ! w.hasStarted())
                {
                    EXPECT_EQ (w.radius, 0.0f);
                }
                if (! fieldSimIsNew (w))
                    continue;
                ++emitted;
                if (pre <= 0.03f)
                {
                    EXPECT_EQ (w.delay, 0.0f);
                    continue;
                }
                EXPECT_GT (w.delay, 0.0f);
                EXPECT_LE (w.delay, period + 1.0e-4);
                // Its wait ends on a boundary of the pre-delay clock counted from this frame's time.
                const auto start = (t + w.delay) / period;
                EXPECT_NEAR (start, std::round (start), 1.0e-4);
            }
        });
        EXPECT_GT (emitted, 20);
    }
}

TEST (FieldWaveSimulation, ReflectionsFollowDecayAndScatterFollowsRelease)
{
    struct Case
    {
        const char* what;
        float decay, release, envelope;
        int maxGeneration;
        bool spreadOutsideRoom; // reflections start at mirror images beyond the walls, scatter inside
    };
    for (const auto& c : {
             Case { "no decay, no release: only emitted waves", 0.08f, 0.0f, 0.0f, 0, false },
             Case { "first reflections only", 0.3f, 0.0f, 0.0f, 1, true },
             Case { "still first reflections only", 0.45f, 0.0f, 0.0f, 1, true },
             Case { "second reflections", 0.9f, 0.0f, 0.0f, 2, true },
             Case { "scatter of quiet waves dies out weak", 0.05f, 1.0f, 0.0f, 2, false },
             Case { "scatter of loud waves goes three deep", 0.05f, 1.0f, 1.0f, 3, false },
         })
    {
        SCOPED_TRACE (c.what);
        auto in = fieldSimQuiet();
        in.decay = c.decay;
        in.release = c.release;
        in.envelope = c.envelope;
        bool outside = false;
        EXPECT_EQ (fieldSimMaxGeneration (in, 30.0, outside), c.maxGeneration);
        EXPECT_EQ (outside, c.spreadOutsideRoom);
    }
}

TEST (FieldWaveSimulation, ScatterStopsAtTheThirdGeneration)
{
    // One strong wave at a time, each run until it has ended; quiet emitted waves scatter at most to
    // generation 2 meanwhile (above), so a wave one generation past the source is the source's own.
    auto in = fieldSimQuiet();
    in.decay = 0.05f;
    in.release = 1.0f;
    in.density = 0.0f;
    for (const auto& [source, scatters] : { std::pair { 2, true }, std::pair { 3, false } })
    {
        FieldWaveSimulation sim;
        sim.step (in, 1.0, 0.0f);
        int children = 0;
        for (int trial = 0; trial < 20; ++trial)
        {
            sim.spawnFieldWave (1.0f, 0.2f, 0.3f, -0.1f, 0.0f, source, 0.0f);
            runFieldSim (sim, in, 1.5, [&] (const FieldWaveSimulation& s, double) {
                for (const auto& w : s.getWaves())
                    children += w.active && w.generation == source + 1 && w.age <= fieldSimDt * 1.5f ? 1 : 0;
            });
        }
        EXPECT_EQ (children > 0, scatters) << source;
    }
}

TEST (FieldWaveSimulation, BusySlotsGiveWayToTheOldestLowestFirst)
{
    FieldWaveSimulation sim;
    const float ages[FieldWaveSimulation::numSlots] = { 1, 5, 3, 5, 2, 4, 0, 1, 2, 3, 4, 0,
                                                        1, 2, 3, 4, 0, 1, 2, 3, 4, 4.5f, 1, 2 };
    for (const auto age : ages)
        sim.spawnFieldWave (0.5f, 0, 0, 0, 100.0f, 0, age);

    // Strength is held to 0.1..1.
    for (const auto& [strength, slot, kept] : { std::tuple { 0.05f, 1, 0.1f }, std::tuple { 3.0f, 3, 1.0f },
                                                std::tuple { 0.5f, 21, 0.5f }, std::tuple { 0.5f, 5, 0.5f } })
    {
        sim.spawnFieldWave (strength, 0.25f, 0, 0, 0, 1, 0.0f);
        const auto& w = sim.getWaves()[(size_t) slot];
        EXPECT_EQ (w.x, 0.25f) << slot;
        EXPECT_EQ (w.age, 0.0f) << slot;
        EXPECT_EQ (w.strength, kept) << slot;
    }
}

TEST (FieldWaveSimulation, AWaveIsNeverReplacedByItsOwnReflection)
{
    // Every slot busy, and the oldest wave reaches a wall in the next step: its reflections must take
    // other slots, not its own, or the rest of its step would run on the reflection.
    auto in = fieldSimQuiet();
    in.decay = 0.5f;
    FieldWaveSimulation sim;
    sim.step (in, 1.0, 0.0f);
    const auto wallX = sim.getRoom().halfWidth - 0.1f;
    sim.spawnFieldWave (1.0f, wallX, 0, 0, 0.0f, 0, 0.5f);
    for (int i = 1; i < FieldWaveSimulation::numSlots; ++i)
        sim.spawnFieldWave (0.5f, 0, 0, 0, 100.0f, 0, 0.1f);

    sim.step (in, 1.016, 0.016f);

    const auto& source = sim.getWaves()[0];
    EXPECT_TRUE (source.active);
    EXPECT_EQ (source.generation, 0);
    EXPECT_EQ (source.x, wallX);
    EXPECT_TRUE (source.wallHit[0]);
    int reflections = 0;
    for (const auto& w : sim.getWaves())
        reflections += w.active && w.generation == 1 ? 1 : 0;
    EXPECT_GE (reflections, 1);
}

TEST (FieldWaveSimulation, StepIsHeldToATenthOfASecondAndNoTimeChangesNothing)
{
    struct Case
    {
        float dt, advance;
    };
    for (const auto& c : { Case { 5.0f, 0.1f }, Case { 0.05f, 0.05f }, Case { 0.0f, 0.0f }, Case { -1.0f, 0.0f },
                           Case { std::numeric_limits<float>::quiet_NaN(), 0.0f } })
    {
        FieldWaveSimulation sim;
        sim.spawnFieldWave (0.5f, 0, 0, 0, 100.0f, 0, 0.0f);
        auto in = fieldSimQuiet();
        in.envelope = 1.0f; // an attack, which spawns whenever time moves

        sim.step (in, 10.0, c.dt);

        EXPECT_FLOAT_EQ (sim.getWaves()[0].age, c.advance) << c.dt;
        EXPECT_FLOAT_EQ (sim.getYaw(), c.advance * 0.16f) << c.dt;
        EXPECT_EQ (sim.getWaves()[1].active, c.advance > 0.0f) << c.dt;
    }
}

TEST (FieldWaveSimulation, SameInputsGiveTheSameField)
{
    // Everything random comes from one generator with a fixed seed: two fields fed alike agree exactly.
    FieldWaveSimulation a, b;
    auto in = fieldSimQuiet();
    in.decay = 0.8f;
    in.release = 0.7f;
    int later = 0;
    for (int frame = 0; frame < 1200; ++frame)
    {
        in.envelope = 0.5f + 0.5f * std::sin ((float) frame * 0.05f);
        const auto t = 1.0 + frame * (double) fieldSimDt;
        a.step (in, t, fieldSimDt);
        b.step (in, t, fieldSimDt);
        for (size_t i = 0; i < FieldWaveSimulation::numSlots; ++i)
        {
            const auto &wa = a.getWaves()[i], &wb = b.getWaves()[i];
            ASSERT_EQ (wa.active, wb.active);
            ASSERT_EQ (wa.generation, wb.generation);
            ASSERT_EQ (wa.x, wb.x);
            ASSERT_EQ (wa.y, wb.y);
            ASSERT_EQ (wa.z, wb.z);
            ASSERT_EQ (wa.age, wb.age);
            ASSERT_EQ (wa.strength, wb.strength);
            ASSERT_EQ (wa.alpha, wb.alpha);
            later += wa.active && wa.generation >= 2 ? 1 : 0;
        }
    }
    EXPECT_GT (later, 0); // the run drew on the generator
}
