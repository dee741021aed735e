#include "dsp/frame/FrameSmoothers.h"

namespace
{
// The mood smoothers' start values are fractions like their targets: started on the 0..100 scale
// they would ramp the mood engine down from 35x wet gain after every prepare.
constexpr std::array<FrameSmoothers::Setting, Smooth::count> table { {
    // delay
    { 0.08f, 350.0f }, { 0.02f, 0.4f }, { 0.02f, 0.5f }, { 0.02f, 0.0f }, { 0.02f, 0.0f },
    // diffusion
    { 0.05f, 0.0f },
    // texture
    { 0.2f, 0.3f }, { 0.2f, 0.15f }, { 0.2f, 0.3f }, { 0.2f, 0.25f }, { 0.2f, 0.2f }, { 0.2f, 0.42f },
    { 0.2f, 0.24f }, { 0.2f, 0.33f }, { 0.2f, 0.2f }, { 0.2f, 0.0f }, { 0.2f, 0.5f },
    { 0.2f, 1.0f }, { 0.2f, 0.5f }, { 0.2f, 0.35f }, { 0.2f, 1.0f },
    { 0.2f, 1.0f },
    // mood
    { 0.03f, 1.0f }, { 0.03f, 0.3f }, { 0.03f, 0.5f }, { 0.03f, 0.35f }, { 0.03f, 0.5f }, { 0.03f, 0.2f },
    { 0.03f, 0.75f }, { 0.03f, 1.0f },
    // the whole plug-in's mix and output gain
    { 0.02f, 1.0f }, { 0.02f, 1.0f },
    // spares
    { 0.03f, 30.0f }, { 0.03f, 20.0f }, { 0.03f, 15.0f },
    // harmonic
    { 0.03f, 0.5f }, { 0.03f, 1.0f }, { 0.03f, 1.0f }, { 0.03f, 0.4f }, { 0.03f, 0.5f }, { 0.03f, 0.5f },
    { 0.03f, 0.6f }, { 0.03f, 0.0f }, { 0.03f, 0.0f }, { 0.03f, 0.0f }, { 0.03f, 0.3f },
} };
} // namespace

const FrameSmoothers::Setting& FrameSmoothers::setting (int index) noexcept
{
    return table[(size_t) index];
}

void FrameSmoothers::reset (double sampleRate) noexcept
{
    // A rate of 0 or below leaves no ramp at all: the values jump to their targets.
    const double rate = sampleRate > 0.0 ? sampleRate : 1.0;
    for (size_t i = 0; i < smoothers.size(); ++i)
    {
        auto& s = smoothers[i];
        s.reset (rate, sampleRate > 0.0 ? (double) table[i].rampSeconds : 0.0);
        s.setCurrentAndTargetValue (table[i].startValue);
        if (i < run.size())
            run[i].fill (table[i].startValue);
    }
    rampingCount = settledCount = 0;
}

void FrameSmoothers::beginBlock() noexcept
{
    rampingCount = settledCount = 0;
    for (int i = 0; i < Smooth::firstHarmonic; ++i)
    {
        const auto& s = smoothers[(size_t) i];
        if (s.isSmoothing())
            ramping[(size_t) rampingCount++] = i;
        else
            run[(size_t) i].fill (s.getTargetValue());
    }
}
