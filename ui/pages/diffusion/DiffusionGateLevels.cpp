/*
 * Turns linear gate signals into display numbers; Levels eases both meters and judges the gate
 * from the distance between them.
 */
#include "ui/pages/diffusion/DiffusionGateLevels.h"

#include <juce_core/juce_core.h>

#include <cmath>

namespace DiffusionGate
{
int thresholdDb (float sense) noexcept
{
    // SENSE 0 gives 0.1815, shown as -15 dB; SENSE 1 leaves 0.0015, shown as -56 dB.
    const auto threshold = (1.0f - juce::jlimit (0.0f, 1.0f, sense)) * 0.18f + 0.0015f;
    return (int) std::round (20.0f * std::log10 (juce::jmax (0.0001f, threshold)));
}

float meterPosition (float level) noexcept
{
    if (! (level > 0.0001f)) // NaN reads as silence
        level = 0.0001f;
    return juce::jlimit (0.0f, 1.0f, (20.0f * std::log10 (level) + 60.0f) / 60.0f);
}

void Levels::step (float meterIn, float meterOut) noexcept
{
    // A rise covers half of in's distance per step, a fall only 18%.
    const auto mIn = meterPosition (meterIn), mOut = meterPosition (meterOut);
    in += (mIn - in) * (mIn > in ? 0.5f : 0.18f);
    out += (mOut - out) * (mOut > out ? 0.6f : 0.22f);
}

float Levels::reduction() const noexcept
{
    return juce::jmax (0.0f, in - floor());
}

bool Levels::isOpen() const noexcept
{
    return in > 0.06f && reduction() < 0.1f;
}
} // namespace DiffusionGate
