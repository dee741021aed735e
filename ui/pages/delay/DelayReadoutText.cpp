/*
 * Turns raw delay values into the numbers and words the page shows, replacing non-finite bend,
 * gain and span values before they reach a label or a division.
 */
#include "ui/pages/delay/DelayReadoutText.h"

#include "ui/library/EnginePresetList.h"

#include <algorithm>
#include <cmath>

namespace delay_readouts
{
juce::String bendLabel (float bendPosition)
{
    if (! std::isfinite (bendPosition))
        bendPosition = 0.0f;
    // Clamped first, because converting a float outside int's range is undefined.
    const auto whole = (int) std::clamp (bendPosition, -1.0e6f, 1.0e6f);
    return (bendPosition >= 0.0f ? "+" : "") + juce::String (whole) + "ms";
}

float gainReduction (float duckGain) noexcept
{
    return std::isfinite (duckGain) ? std::clamp (1.0f - duckGain, 0.0f, 1.0f) : 0.0f;
}

juce::String gainReductionLabel (float duckGain, float duckPercent)
{
    const float gr = gainReduction (duckGain);
    if (! (gr > 0.02f && duckPercent > 0.5f))
        return {};
    // The small offset stops a product such as 36.99999 from being cut to 36.
    return "-" + juce::String ((int) (100.0f * gr + 1.0e-4f)) + "% GR";
}

int timingButton (float timing) noexcept
{
    return timing < 0.33f ? 0 : (timing < 0.66f ? 1 : 2);
}

float bendSpan (float delayMs, float range) noexcept
{
    const float span = delayMs * range * 0.8f;
    // 500 ms at range 0.5 gives 200; the fallback keeps the bend screen from dividing by zero or
    // NaN.
    return std::isfinite (span) && span >= 1.0f ? span : 100.0f;
}

juce::String rangeText (float range)
{
    return range < 0.33f ? "4TH" : (range < 0.66f ? "5TH" : "OCT");
}

int duckingPointCount (int writes) noexcept
{
    return std::clamp (writes, 0, 120);
}

juce::String presetName (const std::function<juce::String()>& getCurrentPresetName)
{
    return getCurrentPresetName ? EnginePresetList::shownName (getCurrentPresetName()) : juce::String ("Default");
}
} // namespace delay_readouts
