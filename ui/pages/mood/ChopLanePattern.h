#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// What the chop lane shows, as numbers: the slot pattern the slicer plays (its own hash and shuffle,
// with the lane's rules on top), the cells' places, the slice samples it draws and the playhead.
namespace chop_lane
{
inline constexpr int maxCells = 16, numSteps = 32;

struct Inputs
{
    int grid = 1;
    float size = 100, shuffle = 0, flip = 0, repeat = 0, density = 100, grain = 0, depth = 100, gate = 0;
    int userSeed = 0;
    std::array<int, numSteps> sweeps {}, grains {};
    int currentSlice = 0;
    float progress = 0;
};

struct Pattern
{
    int cells = 8;
    int seed = 1; // (user seed & 15) + 1
    std::array<int, maxCells> order {}, sweeps {}, grains {};
    std::array<bool, maxCells> chopped {}, grain {}, grainUp {}, flip {}, repeat {}, active {};
    float gateKeep = 1, depth = 1;
    int current = 0;
    float progress = 0;
};

Pattern patternFor (const Inputs&);
int cellsForGrid (int grid);
juce::String patternCaption (int userSeed);

struct Geometry
{
    float left = 0, laneWidth = 0, cellW = 0, padTop = 0, rowTop = 0, laneTop = 0, laneH = 0;
};
Geometry geometryFor (float width, float height, int cells);
// The cell under a point (the lane with 4 px more above and below), or -1.
int cellAt (const Geometry&, int cells, int x, int y);
juce::Rectangle<int> cellBounds (const Geometry&, int cell);

// Where in the captured bar slice m at fraction u reads: within the captured length and the ring.
int sampleIndex (int slice, float u, int cells, int capturedLength, int ringSize);
// The wave drawn without a captured bar.
float placeholderWave (int slice, float u, int cells);
// The playhead's fraction across the current cell: twice over for a repeat, mirrored for a flip.
float playheadFraction (float progress, bool repeat, bool flip);
} // namespace chop_lane
