#pragma once

#include "ui/pages/diffusion/FieldRoom.h"

#include <juce_core/juce_core.h>

#include <array>

// What the field display's waves follow each frame: the page's display values (0..1) and its input
// level envelope. Values outside 0..1 are held to it.
struct FieldFrameInputs
{
    float shape = 0.0f, size = 0.0f, decay = 0.0f, damp = 0.0f, mix = 0.0f, preDelay = 0.0f, hold = 0.0f,
          release = 0.0f;
    // The page's two fixed display values: how busy the emitter is and how much the wavefronts wobble.
    float density = 0.72f, drift = 0.18f;
    float envelope = 0.0f;
};

// One wavefront: where it started, how far along it is, and (set by each step for the waves the step
// reached) what it looks like this frame.
struct FieldWave
{
    static constexpr int numWalls = 6; // +x, -x, floor, ceiling, +z, -z

    float x = 0.0f, y = 0.0f, z = 0.0f;
    float age = 0.0f, lifetime = 0.0f, delay = 0.0f, hold = 0.0f, strength = 0.0f;
    int generation = 0; // 0 emitted, then one more per reflection or scatter
    std::array<bool, numWalls> wallHit {};
    bool active = false;

    float radius = 0.0f;   // room units; 0 until the wave has been stepped since its spawn
    float fade = 1.0f;
    float alpha = 0.0f;    // before the display's flicker, not yet limited to 1
    float wobble = 0.0f;   // how far the outline strays from a circle, as a share of the radius

    bool hasStarted() const noexcept { return age >= delay; }
    float timeSinceStart() const noexcept { return age - delay; }
};

// The wavefronts of the diffusion page's field display, stepped once per painted frame and kept apart
// from drawing: waves leave the centre at a rate set by the input level (in step with a pre-delay clock
// when PRE is up), grow and fade with SIZE, DECAY and DAMP, mirror off the walls and scatter with
// RELEASE. A fixed number of slots and no allocation: with every slot busy the oldest wave gives way.
class FieldWaveSimulation
{
public:
    static constexpr int numSlots = 24;
    static constexpr int randomSeed = 0x135277B;
    static constexpr float maxStep = 0.1f;

    FieldWaveSimulation() = default;

    // One frame at animation time t (seconds), dt seconds after the last. dt is held to 0..maxStep; a
    // frame with no time passing changes nothing but the room, so repeated paints of one instant (page
    // snapshots under a frozen clock) leave the field as it was.
    void step (const FieldFrameInputs&, double timeSeconds, float dt);

    // Starts a wave in the first free slot, or in place of the oldest (lowest slot among equals).
    // Strength is held to 0.1..1; lifetime and hold come from the last step's DECAY and HOLD.
    void spawnFieldWave (float strength, float x, float y, float z, float delay, int generation, float age);

    const std::array<FieldWave, numSlots>& getWaves() const noexcept { return waves; }
    const FieldRoom& getRoom() const noexcept { return room; }
    float getYaw() const noexcept { return yaw; }

private:
    void emit (double timeSeconds, float dt);
    void advanceWaves (float dt);
    void reflect (int slot);
    void scatter (const FieldWave& ended);
    int slotFor (int spawningSlot) const noexcept;

    std::array<FieldWave, numSlots> waves {};
    FieldFrameInputs in;
    FieldRoom room;
    float yaw = 0.0f;
    float emission = 0.0f;
    float follower = 0.0f;
    // The slot being stepped: its own reflections never take its place.
    int steppingSlot = -1;
    juce::Random random { randomSeed };
};
