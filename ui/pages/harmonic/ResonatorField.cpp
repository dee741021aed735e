/*
 * Sets up and moves the cubes and orbs, and holds the maths that turns their records into screen
 * positions and colours. initVisualRecords fills the scene once from a random generator, and
 * stepCubeMotion then advances only angles and phases. Positions are not stored for the cubes: the
 * painting code derives them from the angles with the rotate functions and projectPoint.
 */
#include "ui/pages/harmonic/ResonatorField.h"

#include <cmath>

namespace resonator_field
{
namespace
{
float draw (juce::Random& random)
{
    return juce::jmin (random.nextFloat(), 0.9999999f);
}
} // namespace

// The generator is shared, so the order and number of draws matter: each voice cube takes seven,
// each halo cube eight and each orb three. Adding or moving one changes the values that follow for
// the same seed.
void initVisualRecords (Scene& scene, juce::Random& random)
{
    constexpr float twoPi = juce::MathConstants<float>::twoPi;
    for (int i = 0; i < numVoiceCubes; ++i)
    {
        auto& c = scene.cubes[(size_t) i];
        c.orbitAngle = (float) i * 0.125f * twoPi;
        c.halfSize = 18.0f + 10.0f * draw (random);
        c.orbitRadius = 115.0f + 15.0f * draw (random);
        c.depth = 10.0f * (float) i - 35.0f;
        c.verticalRadius = 75.0f + 10.0f * draw (random);
        c.spinX = 6.28f * draw (random);
        c.spinY = 6.28f * draw (random);
        // One draw serves both rates, so a voice cube's Y and X spin rates keep a 4 to 3 ratio.
        const float q = draw (random);
        c.spinRateY = (0.4f * q + 0.8f) * 0.004f;
        c.spinRateX = (0.4f * q + 0.8f) * 0.003f;
        c.pitchClass = i;
        c.brightness = 0.9f;
        c.halo = false;
        c.activity = 0.0f;
        c.orbitRate = 0.055f + 0.015f * draw (random);
    }
    for (int i = 0; i < numHaloCubes; ++i)
    {
        auto& c = scene.cubes[(size_t) (numVoiceCubes + i)];
        c.orbitAngle = (float) i / 3.0f * 6.28f + 0.5f;
        c.halfSize = 10.0f + 6.0f * draw (random);
        c.orbitRadius = 155.0f + 20.0f * draw (random);
        c.depth = 15.0f * (float) i - 80.0f;
        c.verticalRadius = 95.0f + 15.0f * draw (random);
        c.spinX = 6.28f * draw (random);
        c.spinY = 6.28f * draw (random);
        c.spinRateX = 0.004f + 0.003f * draw (random);
        c.spinRateY = 0.005f + 0.003f * draw (random);
        c.brightness = 0.3f;
        // Halo cubes have no pitch class; -1 has to be tested for before it is used as an index.
        c.pitchClass = -1;
        c.halo = true;
        c.activity = 0.0f;
        c.orbitRate = 0.035f + 0.01f * draw (random);
    }
    static const juce::uint32 orbColours[] { 0xffff4646, 0xff46ff82, 0xff4678ff, 0xffff46e6, 0xff46ffff, 0xffffd246, 0xffc878ff };
    static const int orbPitches[] { 0, 3, 5, 7, 8, 10, 2 };
    for (int k = 0; k < numOrbs; ++k)
    {
        auto& o = scene.orbs[(size_t) k];
        // The radius cycles through 35, 60 and 85, so neighbouring orbs sit at different distances
        // from the centre.
        const float a = (float) k / 7.0f * 6.28f + 0.3f, R = (float) (k % 3) * 25.0f + 35.0f;
        o.x = std::cos (a) * R;
        o.y = 0.65f * std::sin (a) * R;
        o.z = 8.0f * (float) k - 20.0f;
        o.colour = orbColours[k];
        o.size = 8.0f + 4.0f * draw (random);
        o.phase = 6.28f * draw (random);
        o.speed = 0.3f + 0.3f * draw (random);
        o.pitchClass = orbPitches[k];
    }
}

void stepCubeMotion (Scene& scene, float movement, float decay)
{
    // The painter repeats the formula for m to place its motion ghosts, so change both together.
    // Movement 0 still gives m = 2.5 and s = 0.5, so the scene never stops. All cubes advance,
    // including those the density hides.
    const float m = movement * 14.0f + 2.5f, s = movement * 6.0f + 0.5f, d = decay * 0.25f;
    scene.ringPhase += m * 0.033f;
    for (auto& c : scene.cubes)
    {
        c.spinX += (juce::jmax (d, c.activity) + 1.0f) * s * c.spinRateX;
        c.spinY += c.spinRateY * 0.15f;
        c.orbitAngle += m * c.orbitRate * 0.033f;
    }
    for (auto& o : scene.orbs)
        o.phase += o.speed * 1.6f * m * 0.033f;
}

Vec3 rotateAroundX (Vec3 p, float a) noexcept
{
    const float c = std::cos (a), s = std::sin (a);
    return { p.x, p.y * c - p.z * s, p.y * s + p.z * c };
}

Vec3 rotateAroundY (Vec3 p, float a) noexcept
{
    const float c = std::cos (a), s = std::sin (a);
    return { p.z * s + p.x * c, p.y, p.z * c - p.x * s };
}

Vec3 projectPoint (Vec3 p, juce::Point<float> centre) noexcept
{
    // Depth 0 keeps its size and negative depth comes closer: z = -80 gives 600 / 520, about 1.15.
    // The floor of 1 prevents a zero or negative divisor.
    const float s = 600.0f / juce::jmax (1.0f, p.z + 600.0f);
    return { s * p.x + centre.x, s * p.y + centre.y, p.z };
}

int visibleVoiceCubes (float density) noexcept
{
    // Density 0 still shows four cubes, and 0.5 already shows all eight; the clamp absorbs the
    // rest.
    return juce::jlimit (0, numVoiceCubes, 4 + (int) (8.0f * density));
}

int visibleHaloCubes (float density) noexcept
{
    return juce::jlimit (0, numHaloCubes, (int) (6.0f * density));
}

float distanceScale (float distance) noexcept
{
    return juce::jlimit (0.0f, 1.0f, distance) * 0.45f + 0.55f;
}

juce::Colour cubeColour (const Cube& c, bool inScale, float amount) noexcept
{
    if (c.halo)
        return juce::Colour (30, 25, 70);
    // Expects an amount of 0..1, as the sums are narrowed to 8 bits without a clamp; at 1 they
    // give 180 and 190.
    if (inScale)
        return juce::Colour ((juce::uint8) (int) (120.0f + 60.0f * amount), (juce::uint8) (int) (110.0f + 80.0f * amount), (juce::uint8) 240);
    return juce::Colour (85, 78, 200);
}

juce::Point<float> sceneCentre (juce::Rectangle<float> V) noexcept
{
    // Cube orbits add 30 to x again, so at depth 0 they centre 4 left of the middle, while the
    // orbs keep the full 34.
    return { V.getCentreX() - 34.0f, V.getCentreY() };
}
} // namespace resonator_field
