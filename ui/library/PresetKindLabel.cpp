#include "ui/library/PresetKindLabel.h"

#include <utility>

juce::String presetKindLabel (const juce::String& rootTag)
{
    static const std::pair<const char*, const char*> labels[] = {
        { "PARAMETERS", "a full plug-in preset" },
        { "DelayPreset", "DELAY" },
        // A diffusion preset is one of ours too; telling the user otherwise would send them looking
        // for a file problem that is not there.
        { "DiffusionPreset", "DIFFUSION" },
        { "TexturePreset", "TEXTURE" },
        { "HarmonicPreset", "HARMONIC" },
        { "MoodPreset", "MOOD" },
        { "ChopPreset", "CHOP" },
    };
    for (const auto& [tag, label] : labels)
        if (rootTag == tag)
            return label;
    return "not an Quarnelle preset";
}
