#include "ui/pages/mood/ChopLanePattern.h"

#include "dsp/mood/ChopPattern.h"

#include <algorithm>
#include <cmath>

namespace chop_lane
{
int cellsForGrid (int grid) { return ChopPattern::stepsForGrid (grid); }

// The mask wraps the seed into 1 to 16: 0 gives 1, 15 gives 16, and 16 gives 1 again.
juce::String patternCaption (int userSeed) { return "PATTERN " + juce::String ((userSeed & 15) + 1) + "/16"; }

Pattern patternFor (const Inputs& in)
{
    // The slicer's own pattern, so the lane shows what plays.
    ChopBlockParameters p;
    p.grid = in.grid;
    p.seed = in.userSeed;
    p.size = in.size;
    p.density = in.density;
    p.shuffle = in.shuffle;
    p.repeat = in.repeat;
    p.flip = in.flip;
    p.grain = in.grain;
    p.grains = in.grains;
    ChopPattern engine;
    engine.build (p);

    Pattern lane;
    lane.cells = engine.steps;
    lane.seed = engine.hashSeed;
    // The lane's arrays hold maxCells entries, so engine.steps must stay within 16.
    for (int j = 0; j < lane.cells; ++j)
    {
        const auto i = (size_t) j;
        lane.chopped[i] = engine.rearrange[i];
        lane.grain[i] = engine.grain[i];
        lane.grainUp[i] = engine.grainUp[i];
        // An unchopped slot plays its own slice, forwards and once.
        lane.flip[i] = lane.chopped[i] && ! lane.grain[i] && engine.flip[i];
        lane.repeat[i] = lane.chopped[i] && ! lane.grain[i] && engine.repeat[i];
        lane.active[i] = engine.play[i];
        lane.order[i] = lane.chopped[i] ? engine.map[i] : j;
        lane.sweeps[i] = in.sweeps[i];
        lane.grains[i] = in.grains[i];
    }
    // A full gate still keeps 15 % of the cell: gate 0 gives 1, 50 gives 0.575, 100 gives 0.15.
    lane.gateKeep = 1.0f - in.gate / 100.0f * 0.85f;
    lane.depth = in.depth / 100.0f;
    lane.current = juce::jlimit (0, lane.cells - 1, in.currentSlice);
    lane.progress = juce::jlimit (0.0f, 1.0f, in.progress);
    return lane;
}

Geometry geometryFor (float width, float height, int cells)
{
    Geometry g;
    g.padTop = 0.075f * height;
    g.left = 0.04f * width;
    g.laneWidth = 0.92f * width;
    g.cellW = g.laneWidth / (float) juce::jmax (cells, 1);
    g.rowTop = g.padTop + 24.0f;
    g.laneTop = g.padTop + 66.0f;
    // Equals 0.373 * height - 92, so a height of 400 leaves 57.2 px, and below about 247 px it
    // goes negative. cellAt copes by clamping its hit height at zero.
    g.laneH = 0.448f * height - 26.0f - g.laneTop;
    return g;
}

int cellAt (const Geometry& g, int cells, int x, int y)
{
    const float fx = (float) x, fy = (float) y;
    if (fx < g.left || fx >= g.left + g.laneWidth || fy < g.laneTop - 4.0f || fy >= g.laneTop - 4.0f + juce::jmax (g.laneH + 8.0f, 0.0f))
        return -1;
    // With width 1000 and 8 cells, left is 40 and cellW 115, so x = 300 gives 260 / 115 = 2.26,
    // cell 2. The clamp catches rounding at the right edge.
    return juce::jlimit (0, cells - 1, (int) ((fx - g.left) / g.cellW));
}

juce::Rectangle<int> cellBounds (const Geometry& g, int cell)
{
    return { (int) (g.left + (float) cell * g.cellW), (int) g.laneTop, (int) g.cellW, (int) g.laneH };
}

int sampleIndex (int slice, float u, int cells, int capturedLength, int ringSize)
{
    const int per = juce::jmax (capturedLength / juce::jmax (cells, 1), 1);
    // Scaling by per - 1 makes u = 1 land on the slice's own last sample. For 48000 samples in 8
    // cells, per is 6000, and slice 2 at u = 0.5 reads 2999.5 + 12000, index 14999.
    const int index = (int) ((float) (per - 1) * u + (float) (slice * per));
    // A torn or over-long length must still read inside the ring.
    return juce::jlimit (0, juce::jmax (0, juce::jmin (capturedLength, ringSize) - 1), index);
}

float placeholderWave (int slice, float u, int cells)
{
    // All cells together span 640 units whatever their count, so neighbouring slices join without
    // a step. The three amplitudes below add up to 1, which keeps the wave within -1 to 1.
    const float x = ((float) slice + u) * 640.0f / (float) juce::jmax (cells, 1);
    return 0.32f * std::sin (0.031f * x + 1.0f) + 0.5f * std::sin (0.07f * x) + 0.18f * std::sin (0.19f * x) * std::sin (0.01f * x);
}

float playheadFraction (float progress, bool repeat, bool flip)
{
    float f = progress;
    // A repeat plays the whole slice in each half of the slot.
    if (repeat)
        f = f > 0.5f ? (f - 0.5f) * 2.0f : f * 2.0f;
    // Mirroring comes after the repeat, so a flipped repeat runs backwards twice: progress 0.25
    // and 0.75 both give 0.5.
    return flip ? 1.0f - f : f;
}
} // namespace chop_lane
