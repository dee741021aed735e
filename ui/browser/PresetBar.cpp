#include "ui/browser/PresetBar.h"

#include "processor/QuarnelleAudioProcessor.h"

PresetBar::PresetBar (QuarnelleAudioProcessor* p) : StandInPanel ("PRESET", juce::Colour (0xff9ee4ff)), processor (p) {}

std::uint64_t PresetBar::computeParameterHash() const
{
    if (processor == nullptr)
        return 0;

    // FNV-1a over the bits of every normalised value.
    std::uint64_t hash = 14695981039346656037ull;
    for (auto* parameter : processor->getParameters())
    {
        const auto value = parameter->getValue();
        std::uint32_t bits;
        std::memcpy (&bits, &value, sizeof (bits));
        for (int i = 0; i < 4; ++i)
        {
            hash ^= (bits >> (8 * i)) & 0xffu;
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

void PresetBar::resetChangeTracking()
{
    cleanFingerprint = computeParameterHash();
    modified = false;
}
