#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// The resonator field's scene: eleven wireframe cubes orbiting a centre (eight voice cubes, one per
// pitch class C..G, then three dim halo cubes) and seven orbs. Records, their start values and the
// maths that places them; drawing is ResonatorFieldPainting.
namespace resonator_field
{
struct Cube
{
    float orbitRadius = 0, verticalRadius = 0, depth = 0, halfSize = 0;
    float spinX = 0, spinY = 0, spinRateX = 0, spinRateY = 0;
    float orbitAngle = 0, orbitRate = 0, brightness = 0;
    int pitchClass = -1;
    bool halo = false;
    float activity = 0;
};

struct Orb
{
    float x = 0, y = 0, z = 0;
    juce::uint32 colour = 0;
    float size = 0, phase = 0, speed = 0;
    int pitchClass = 0;
};

constexpr int numVoiceCubes = 8, numHaloCubes = 3, numCubes = numVoiceCubes + numHaloCubes, numOrbs = 7;

struct Scene
{
    std::array<Cube, numCubes> cubes {}; // voice cubes first
    std::array<Orb, numOrbs> orbs {};
    float ringPhase = 0.0f;
};

// Start values, drawing from the page's generator in a fixed order.
void initVisualRecords (Scene&, juce::Random&);

// One 33 ms tick of cube and orb motion for the eased movement and decay (0..1 each).
void stepCubeMotion (Scene&, float movement, float decay);

struct Vec3
{
    float x = 0, y = 0, z = 0;
};
Vec3 rotateAroundX (Vec3, float angle) noexcept;
Vec3 rotateAroundY (Vec3, float angle) noexcept;
// Perspective 600 about the scene centre; z of the result is the point's depth.
Vec3 projectPoint (Vec3, juce::Point<float> centre) noexcept;

// How many voice and halo cubes a density 0..1 shows.
int visibleVoiceCubes (float density) noexcept;
int visibleHaloCubes (float density) noexcept;
// The scene's scale about the visualiser's centre for DISTANCE 0..1 (0.55 .. 1).
float distanceScale (float distance) noexcept;
// A voice cube's face colour: bright with the amount when its pitch class is in the scale.
juce::Colour cubeColour (const Cube&, bool inScale, float amount) noexcept;
// The scene's centre for visualiser V.
juce::Point<float> sceneCentre (juce::Rectangle<float> V) noexcept;
} // namespace resonator_field
