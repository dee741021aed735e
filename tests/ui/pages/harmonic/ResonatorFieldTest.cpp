/*
 * Checks the numbers behind the resonator field without painting it: how a scene is seeded, how
 * many cubes show, their colours, and how points turn, project and move. initVisualRecords fills
 * the scene from the random generator it is handed, so a seed fixes the outcome. stepCubeMotion
 * then changes those records in place, using the rates drawn at seeding, so seeding comes first.
 */
#include "ui/pages/harmonic/ResonatorField.h"

#include <gtest/gtest.h>

using namespace resonator_field;

TEST (ResonatorField, RecordsStartWhereTheyBelong)
{
    Scene a, b;
    juce::Random ra (42), rb (42);
    initVisualRecords (a, ra);
    initVisualRecords (b, rb);
    for (int i = 0; i < numVoiceCubes; ++i)
    {
        const auto& c = a.cubes[(size_t) i];
        EXPECT_EQ (c.pitchClass, i);
        EXPECT_FALSE (c.halo);
        // Voice cubes start an eighth of a turn apart, so cube 2 sits at a quarter turn. Depth
        // climbs by 10 from -35, which puts cube 3 at -5.
        EXPECT_NEAR (c.orbitAngle, (float) i * 0.125f * juce::MathConstants<float>::twoPi, 1e-5f);
        EXPECT_EQ (c.depth, 10.0f * (float) i - 35.0f);
        EXPECT_GE (c.halfSize, 18.0f);
        EXPECT_LT (c.halfSize, 28.0f);
        EXPECT_NEAR (c.spinRateY / c.spinRateX, 4.0f / 3.0f, 1e-4f); // one draw for both rates
    }
    // Halo cubes follow the voice cubes in the same array and carry no pitch, hence -1.
    for (int i = numVoiceCubes; i < numCubes; ++i)
    {
        EXPECT_TRUE (a.cubes[(size_t) i].halo);
        EXPECT_EQ (a.cubes[(size_t) i].pitchClass, -1);
    }
    EXPECT_EQ (a.orbs[6].pitchClass, 2);
    EXPECT_EQ (a.orbs[0].colour, 0xffff4646u);
    // The same seed, the same field.
    EXPECT_EQ (a.cubes[3].orbitRadius, b.cubes[3].orbitRadius);
    EXPECT_EQ (a.orbs[5].phase, b.orbs[5].phase);
}

TEST (ResonatorField, DensityDistanceAndScaleColours)
{
    EXPECT_EQ (visibleVoiceCubes (0.0f), 4);
    EXPECT_EQ (visibleHaloCubes (0.0f), 0);
    EXPECT_EQ (visibleVoiceCubes (1.0f), 8);
    EXPECT_EQ (visibleHaloCubes (1.0f), 3);
    // The counts do not grow in a straight line with density: 4 + 4 x 0.49 would round to 6, not
    // 7. A square root fits: 4 + 4 x 0.7 = 6.8 gives 7, and 3 x 0.7 = 2.1 gives 2.
    EXPECT_EQ (visibleVoiceCubes (0.49f), 7);
    EXPECT_EQ (visibleHaloCubes (0.49f), 2);

    EXPECT_FLOAT_EQ (distanceScale (0.0f), 0.55f);
    EXPECT_FLOAT_EQ (distanceScale (1.0f), 1.0f);
    EXPECT_FLOAT_EQ (distanceScale (3.0f), 1.0f);

    Cube voice, halo;
    halo.halo = true;
    // With the flag on, the last argument moves a voice cube between two colours; a halo cube
    // stays dark even at 1.
    EXPECT_EQ (cubeColour (voice, false, 0.7f), juce::Colour (85, 78, 200));
    EXPECT_EQ (cubeColour (voice, true, 0.0f), juce::Colour (120, 110, 240));
    EXPECT_EQ (cubeColour (voice, true, 1.0f), juce::Colour (180, 190, 240));
    EXPECT_EQ (cubeColour (halo, true, 1.0f), juce::Colour (30, 25, 70));
}

TEST (ResonatorField, RotationsAndProjection)
{
    const float q = juce::MathConstants<float>::halfPi;
    // These fix the direction of turning: a quarter turn takes +y to +z around X, and +x to -z
    // around Y.
    const auto x = rotateAroundX ({ 0, 1, 0 }, q);
    EXPECT_NEAR (x.y, 0.0f, 1e-6f);
    EXPECT_NEAR (x.z, 1.0f, 1e-6f);
    const auto y = rotateAroundY ({ 1, 0, 0 }, q);
    EXPECT_NEAR (y.x, 0.0f, 1e-6f);
    EXPECT_NEAR (y.z, -1.0f, 1e-6f);

    const juce::Point<float> centre (100, 50);
    const auto near = projectPoint ({ 10, 10, 0 }, centre);
    EXPECT_FLOAT_EQ (near.x, 110.0f);
    EXPECT_FLOAT_EQ (near.y, 60.0f);
    // Offsets from the centre shrink as 600 / (600 + z): at depth 600 the 10 is halved, giving
    // 105.
    const auto far = projectPoint ({ 10, 10, 600 }, centre);
    EXPECT_FLOAT_EQ (far.x, 105.0f);
    // Behind the eye the scale stops at 600.
    const auto behind = projectPoint ({ 1, 0, -1000 }, centre);
    EXPECT_FLOAT_EQ (behind.x, 700.0f);

    Scene s;
    juce::Random r (1);
    initVisualRecords (s, r);
    // A copy, since the step overwrites the cube.
    const auto before = s.cubes[0];
    stepCubeMotion (s, 1.0f, 0.0f);
    EXPECT_NEAR (s.ringPhase, 16.5f * 0.033f, 1e-6f);
    EXPECT_NEAR (s.cubes[0].orbitAngle - before.orbitAngle, 16.5f * before.orbitRate * 0.033f, 1e-6f);
    // Spin advances by 6.5 times its rate, without the 0.033 that scales the ring and the orbit.
    EXPECT_NEAR (s.cubes[0].spinX - before.spinX, 6.5f * before.spinRateX, 1e-6f);
}
