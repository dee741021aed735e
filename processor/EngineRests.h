#pragma once

#include "dsp/common/TailRest.h"

#include <array>

// Each engine's rest. Unheard (switched off, turned fully dry where that leaves nothing of it, or
// behind the plug-in's or the host's bypass), an engine runs on silence until its tail has rung
// out, and then stops: heard again, it carries on from what it would hold had it run on all along.
struct EngineRests
{
    std::array<TailRest, 5> engines;

    // Each engine's hold, the longest it keeps a sound for; every engine starts at rest.
    void prepare (double sampleRate) noexcept;

    bool allAsleep() const noexcept
    {
        for (const auto& e : engines)
            if (! e.isAsleep())
                return false;
        return true;
    }
};
