#include "presets/PresetTrash.h"

PresetRemoval removePresetFile (const juce::File& file)
{
    if (! file.existsAsFile())
        return {};
    // JUCE reports success for a file it did not move; only its absence proves the move.
    if (file.moveToTrash() && ! file.exists())
        return { PresetRemoval::Way::trashed };
    if (file.deleteFile())
        return { PresetRemoval::Way::erased };
    return {};
}
