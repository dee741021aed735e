/*
 * Holds a fixed table of diffusion settings and hands it out by row and column. The parameter IDs,
 * the space names and the value rows are parallel arrays: a space index picks a name and a row,
 * and a column index picks an ID and the value that belongs to it. The preset builder walks the
 * columns to copy one space into a preset.
 */
#include "DiffusionSpaces.h"

#include "processor/ParameterIds.h"

namespace DiffusionSpaces
{
namespace
{
using namespace ParamID;

// The order must match the value rows below. Swapping two IDs here would still compile but write
// each value to the other's parameter.
constexpr const char* columns[numColumns] {
    diffShape, diffSize, diffDecay, diffDamp, diffMix, diffPreDelay, diffMode, diffHold, diffRelease,
    diffDrive, diffSurge, diffSense, diffDark, diffFreeze, diffFreezeLen, diffFieldMix, diffRain, diffLofi
};

constexpr const char* names[numSpaces] { "Room",     "Plate",      "Hall",         "Cathedral",
                                         "Cloud",    "Storm",      "Shatter",      "Dark Chamber",
                                         "Lo-Fi Tank", "Rain Field", "Spring",     "Infinite" };

// shape size decay damp mix pre mode hold release drive surge sense dark freeze len field rain lofi
constexpr std::array<float, numColumns> spaces[numSpaces] {
    { 40, 25,  30, 35, 25,  5, 0, 20.5, 20,  0,  0, 50, 20, 0, 0, 100,  0,  0 },
    { 55, 45,  50, 20, 30, 10, 0, 20.5, 20,  0,  0, 50, 10, 0, 0, 100,  0,  0 },
    { 50, 70,  68, 30, 35, 15, 0, 20.5, 25,  0,  0, 50, 25, 0, 0, 100,  0,  0 },
    { 60, 92,  88, 40, 45, 20, 0, 20.5, 30,  0,  0, 50, 35, 0, 0, 100,  0,  0 },
    { 70, 85,  95, 50, 55,  8, 0, 20.5, 35,  0,  0, 50, 40, 0, 0, 100, 10,  0 },
    { 65, 75,  80, 30, 40,  5, 1, 20.5, 20, 25, 40, 60, 30, 0, 0, 100,  0,  0 },
    { 45, 55,  60, 20, 35,  0, 2, 30,   35,  0, 20, 55, 15, 0, 0, 100,  0,  0 },
    { 40, 55,  62, 70, 30, 12, 0, 20.5, 25,  0,  0, 50, 70, 0, 0, 100,  0, 15 },
    { 50, 40,  55, 55, 30,  5, 0, 20.5, 20,  0,  0, 50, 45, 0, 0, 100, 20, 55 },
    { 60, 80,  85, 45, 45, 10, 0, 20.5, 30,  0,  0, 50, 30, 0, 0, 100, 55,  0 },
    { 35, 20,  22, 15, 20,  0, 0, 20.5, 15, 10,  0, 50,  5, 0, 0, 100,  0,  0 },
    { 75, 100, 100, 45, 60, 25, 0, 20.5, 40,  0,  0, 50, 40, 0, 0, 100,  0,  0 },
};
} // namespace

// The accessors do no range check; FactoryPresetBuilder::build tests the space index before it
// calls them.
const char* const* columnIds() { return columns; }
const char* name (int space) { return names[space]; }
const std::array<float, numColumns>& values (int space) { return spaces[space]; }
} // namespace DiffusionSpaces
