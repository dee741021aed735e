/*
 * Advances a fixed pool of expanding wavefronts by one frame. step holds the inputs to range and
 * rebuilds the room, then emit adds waves driven by the envelope, and advanceWaves ages the active
 * ones, sets their look and lets them reflect or, once ended, scatter. Reflecting and scattering
 * spawn into the same pool, so slots can change while advanceWaves is walking them. The random
 * generator starts from a fixed seed, so the same sequence of steps gives the same field.
 */
#include "ui/pages/diffusion/FieldWaveSimulation.h"
#include "dsp/common/MathConstants.h"

#include <cmath>

namespace
{
float unitValue (float v) noexcept
{
    return v >= 0.0f ? std::min (v, 1.0f) : 0.0f; // NaN lands on 0
}

FieldFrameInputs heldToUnit (FieldFrameInputs v) noexcept
{
    for (auto* f : { &v.shape, &v.size, &v.decay, &v.damp, &v.mix, &v.preDelay, &v.hold, &v.release, &v.density,
                     &v.drift, &v.envelope })
        *f = unitValue (*f);
    return v;
}

using maths::twoPi;

struct RoomPoint
{
    float x, y, z;
};
} // namespace

void FieldWaveSimulation::step (const FieldFrameInputs& frameInputs, double timeSeconds, float dt)
{
    in = heldToUnit (frameInputs);
    room = FieldRoom::fromShapeAndSize (in.shape, in.size);

    dt = dt > 0.0f ? std::min (dt, maxStep) : 0.0f;
    if (dt <= 0.0f || ! std::isfinite (timeSeconds))
        return;

    yaw += dt * 0.16f;
    if (yaw > twoPi)
        yaw -= twoPi;

    emit (timeSeconds, dt);
    advanceWaves (dt);
}

void FieldWaveSimulation::emit (double t, float dt)
{
    const auto env = in.envelope;
    // Waves per second. With density at 0.72 the first factor is 2.222, giving about 1.22 in
    // silence and 3.89 at full envelope.
    const auto rate = (in.density * 2.6f + 0.35f) * (env * 1.2f + 0.55f);

    // With PRE up, waves wait for the next tick of a clock whose period follows the pre-delay.
    auto wait = 0.0f;
    if (in.preDelay > 0.03f)
    {
        // The wait is what remains of the current period. With preDelay 0.5 the period is 0.745 s,
        // so at t = 2.0 the clock is 0.51 s into a tick and the wave waits 0.235 s.
        const auto period = (double) in.preDelay * 1.05 + 0.22;
        wait = (float) (period - (t - std::floor (t / period) * period));
    }

    emission += rate * dt;
    for (int n = 0; n < 2 && emission >= 1.0f; ++n)
    {
        emission -= 1.0f;
        spawnFieldWave (env * 0.55f + 0.45f, 0.0f, 0.0f, 0.0f, wait, 0, 0.0f);
    }
    emission = std::min (emission, 2.0f);

    const auto before = follower;
    // Rises by half the gap but falls by 6% of it, so a rise above 0.05 means the envelope stood
    // more than 0.1 over the follower. A jump from 0 to 0.4 lifts it to 0.2 and counts as an
    // onset.
    follower += (env - follower) * (env > follower ? 0.5f : 0.06f);
    if (env > 0.06f && follower - before > 0.05f)
    {
        spawnFieldWave (env * 0.3f + 0.7f, 0.0f, 0.0f, 0.0f, wait, 0, 0.0f);
        if (in.density > 0.6f)
            spawnFieldWave (0.5f, 0.0f, 0.0f, 0.0f, wait, 0, 0.0f);
    }
}

void FieldWaveSimulation::advanceWaves (float dt)
{
    const auto speed = 3.4f / (in.size + 0.6f);
    const auto loss = in.damp * 0.62f + 0.3f;
    // Stays within 0.7 to 1.6, so the division by it below is sound.
    const auto growth = 1.6f - in.decay * 0.9f;
    const auto maxRadius = room.maxRadius();

    for (int i = 0; i < numSlots; ++i)
    {
        auto& w = waves[(size_t) i];
        if (! w.active)
            continue;

        w.age += dt;
        const auto te = w.timeSinceStart();
        if (te < 0.0f)
            continue;

        // Fast at first, then slowing down.
        const auto r = std::log (te * growth + 1.0f) * speed / growth;
        const auto over = te - w.hold;
        // By 1.6 lifetimes past the hold the fade is down to exp (-4.16), about 0.016, so the wave
        // vanishes without a visible jump.
        if (over >= w.lifetime * 1.6f || r > maxRadius)
        {
            w.active = false;
            // Copied because the slot is already free and scatter may spawn straight into it.
            auto ended = w;
            ended.radius = r;
            scatter (ended);
            continue;
        }

        w.radius = r;
        w.fade = over <= 0.0f ? 1.0f : std::exp (-2.6f * over / w.lifetime);
        w.alpha = std::pow (1.0f - loss, (float) w.generation) * w.strength * w.fade * (in.mix * 0.85f + 0.15f);
        w.wobble = (1.0f - w.fade) * 0.24f + in.drift * 0.3f;

        // reflect keeps reading this wave by reference while it spawns. Without the mark, a full
        // pool could overwrite it between two walls if it were the oldest.
        steppingSlot = i;
        reflect (i);
        steppingSlot = -1;
    }
}

void FieldWaveSimulation::reflect (int slot)
{
    auto& w = waves[(size_t) slot];
    const auto second = w.generation == 1;
    if (! ((w.generation == 0 && in.decay > 0.08f) || (second && in.decay > 0.45f)))
        return;

    const auto hx = room.halfWidth, hz = room.halfDepth, ht = room.ceiling;
    const std::array<float, FieldWave::numWalls> distance { hx - w.x, w.x + hx, 1.0f - w.y,
                                                            w.y + ht, hz - w.z, w.z + hz };
    // The source's position mirrored in each wall, in the order of distance. With hx = 2, a wave
    // at x = 0 mirrors to x = 4, and both fronts meet the wall at radius 2.
    const std::array<RoomPoint, FieldWave::numWalls> mirror { {
        { 2.0f * hx - w.x, w.y, w.z },
        { -2.0f * hx - w.x, w.y, w.z },
        { w.x, 2.0f - w.y, w.z },
        { w.x, -2.0f * ht - w.y, w.z },
        { w.x, w.y, 2.0f * hz - w.z },
        { w.x, w.y, -2.0f * hz - w.z },
    } };

    for (size_t k = 0; k < distance.size(); ++k)
    {
        // A mirrored source lies beyond its own wall, where the distance is negative, so it does
        // not reflect there again.
        if (w.wallHit[k] || distance[k] <= 0.05f || w.radius < distance[k])
            continue;
        // Marked before the draw, so a second reflection gets one chance per wall rather than one
        // per frame. At decay 0.65 that chance is 0.3.
        w.wallHit[k] = true;
        if (second && random.nextFloat() >= (in.decay - 0.45f) * 1.5f)
            continue;
        // Aged like its source, so the mirrored front stays in phase with it.
        spawnFieldWave (w.strength * (second ? 0.8f : 0.9f), mirror[k].x, mirror[k].y, mirror[k].z, 0.0f,
                        w.generation + 1, w.timeSinceStart());
    }
}

void FieldWaveSimulation::scatter (const FieldWave& ended)
{
    if (ended.generation > 2 || ended.strength <= 0.18f)
        return;
    // The strict comparison means a release of 0 never scatters, even when the draw is 0.
    if (! (in.release * 0.55f > random.nextFloat()))
        return;

    const auto phi = random.nextFloat() * twoPi;
    const auto reach = ended.radius * 0.35f;
    spawnFieldWave (ended.strength * 0.55f,
                    juce::jlimit (-room.halfWidth, room.halfWidth, ended.x + std::cos (phi) * reach),
                    juce::jlimit (-room.ceiling, 1.0f, ended.y),
                    juce::jlimit (-room.halfDepth, room.halfDepth, ended.z + std::sin (phi) * reach),
                    0.0f, ended.generation + 1, 0.0f);
}

int FieldWaveSimulation::slotFor (int spawningSlot) const noexcept
{
    int oldest = -1;
    for (int i = 0; i < numSlots; ++i)
    {
        const auto& w = waves[(size_t) i];
        if (! w.active)
            return i;
        if (i != spawningSlot && (oldest < 0 || w.age > waves[(size_t) oldest].age))
            oldest = i;
    }
    return oldest;
}

void FieldWaveSimulation::spawnFieldWave (float strength, float x, float y, float z, float delay, int generation,
                                          float age)
{
    const auto slot = slotFor (steppingSlot);
    if (slot < 0)
        return;

    auto& w = waves[(size_t) slot];
    // Also clears the wall hits and the look left by the slot's previous wave.
    w = {};
    w.x = x;
    w.y = y;
    w.z = z;
    w.age = age;
    w.delay = delay;
    w.generation = generation;
    w.lifetime = in.decay * 3.2f + 0.6f;
    w.hold = in.hold * 2.0f;
    w.strength = juce::jlimit (0.1f, 1.0f, strength);
    w.active = true;
}
