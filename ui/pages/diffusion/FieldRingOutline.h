#pragma once

#include "ui/pages/diffusion/FieldRoom.h"

#include <array>

// One wavefront's outline in room units: a noisy circle of 31 points around the wave's origin, cut
// where it leaves the room into runs of at least two points. Filled in place, so a frame allocates
// nothing; the page projects each run and draws it as a neon line.
struct FieldRingOutline
{
    static constexpr int numPoints = 31;
    // Runs of two or more, each followed by at least one point outside, fit 11 times into 31 points.
    static constexpr int maxRuns = 11;

    struct Point
    {
        float x = 0.0f, y = 0.0f, z = 0.0f;
    };

    // The kept points, the runs back to back.
    std::array<Point, numPoints> points {};
    std::array<int, maxRuns> runStart {}, runLength {};
    int numRuns = 0;
};

// Vertical rings stand in the x-y plane, horizontal ones lie in x-z. wobble is how far the radius
// strays, as a share of it; seed picks the ring's own noise and t (seconds) moves it.
void buildFieldRingOutline (FieldRingOutline&, const FieldRoom&, float x, float y, float z, float radius,
                            bool vertical, float seed, float wobble, double t) noexcept;
