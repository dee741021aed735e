#pragma once

#include <array>

// The constant rows behind the engine pages' factory presets. Values are in the parameters' plain
// units (percent 0..100, milliseconds, choice and integer indices).
namespace EngineFactory
{
inline constexpr int numPresets = 20;

// One engine's table: a row per preset, a column per parameter, applied in column order.
struct ColumnTable
{
    const char* const* columnIds;
    int numColumns;
    const float* values;

    float value (int row, int column) const noexcept { return values[row * numColumns + column]; }
};

extern const ColumnTable chopTable, moodTable, harmonicTable, textureTable;

// The chop rows' seed, stored into the processor's chopUserSeed rather than a parameter.
int chopSeed (int row) noexcept;

struct EqBandValues
{
    float frequency, gainDb, q, type, slope, spare, enabled;
};

using EqBandSet = std::array<EqBandValues, 6>;
using ChainOrder = std::array<int, 6>;

struct DelayFactoryRow
{
    int delayMode;
    bool sync; // true switches syncMode on; false leaves it as it is
    int noteDivision;
    float delayTime, feedback, mix, saturation, ducking;
    bool pingPong;
    int driftMode;
    float driftRange, driftRate, driftGravity, driftStep1, driftPilot;
    const EqBandSet* eqBands;      // null: the flat set
    const ChainOrder* chainOrder;  // null: the default order
};

const DelayFactoryRow& delayRow (int row) noexcept;
const EqBandSet& flatEqBandSet() noexcept;
const ChainOrder& defaultChainOrder() noexcept;
} // namespace EngineFactory
