#include "dsp/common/NoteDivisionTable.h"

#include <cmath>

namespace
{
// Hosts without a usable tempo (none, below 20 bpm, or garbage such as NaN) count as 120 bpm, so a
// synced time can never become NaN and reach a delay read position.
float usableBpm (double bpm) noexcept
{
    const auto b = static_cast<float> (bpm);
    return (bpm >= 20.0 && std::isfinite (b)) ? b : 120.0f;
}
} // namespace

int noteDivisionCount() noexcept
{
    return NoteDivisionTable::count;
}

const char* noteDivisionName (int index) noexcept
{
    return NoteDivisionTable::row (index).name;
}

float noteDivisionToMs (int index, double bpm) noexcept
{
    const float ms = 60000.0f / usableBpm (bpm) * NoteDivisionTable::row (index).beats;

    if (ms < 1.0f)
        return 1.0f;
    if (ms > 2000.0f)
        return 2000.0f;
    return ms;
}

float noteDivisionToHz (int index, double bpm) noexcept
{
    const float period = 60.0f / usableBpm (bpm) * NoteDivisionTable::row (index).beats;
    return period < 0.01f ? 100.0f : 1.0f / period;
}
