/*
 * Walks once around a noisy circle, packs the points inside the room into one array and records
 * where each unbroken run starts.
 */
#include "ui/pages/diffusion/FieldRingOutline.h"

#include "ui/pages/diffusion/FieldNoise.h"

#include <juce_core/juce_core.h>

#include <cmath>

void buildFieldRingOutline (FieldRingOutline& out, const FieldRoom& room, float x, float y, float z, float radius,
                            bool vertical, float seed, float wobble, double t) noexcept
{
    out.numRuns = 0;
    int used = 0, runBegin = 0;

    // Ends the current run at used. Dropping a lone point by moving used back keeps the runs
    // packed and within maxRuns.
    const auto closeRun = [&] {
        if (used - runBegin > 1)
        {
            out.runStart[(size_t) out.numRuns] = runBegin;
            out.runLength[(size_t) out.numRuns] = used - runBegin;
            ++out.numRuns;
        }
        else
        {
            used = runBegin; // a lone point draws nothing
        }
        runBegin = used;
    };

    for (int i = 0; i < FieldRingOutline::numPoints; ++i)
    {
        const auto b = (float) i / (float) (FieldRingOutline::numPoints - 1) * juce::MathConstants<float>::twoPi;
        const auto noise = (float) valueNoise1D (0.7 * i + (double) seed + 1.3 * t);
        // Noise of 0..1 moves the radius by half of wobble either way: 0.2 gives 0.9 to 1.1 times
        // radius.
        const auto r = ((noise - 0.5f) * wobble + 1.0f) * radius;

        FieldRingOutline::Point p { x + std::cos (b) * r, y, z };
        (vertical ? p.y : p.z) += std::sin (b) * r;

        if (room.contains (p.x, p.y, p.z))
            out.points[(size_t) used++] = p;
        else
            closeRun();
    }
    // The last run has no outside point after it to close it.
    closeRun();
}
