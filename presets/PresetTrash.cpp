#include "presets/PresetTrash.h"

#include "presets/HomeTrash.h"

namespace
{
bool moveToDesktopTrash (const juce::File& file)
{
#if JUCE_LINUX
    // JUCE moves the file without the entry a desktop restores it by, and not at all into a trash
    // that has not been made yet.
    return moveToHomeTrash (file);
#else
    // JUCE reports success for a file it did not move; only its absence proves the move.
    return file.moveToTrash() && ! file.exists();
#endif
}
} // namespace

PresetRemoval removePresetFile (const juce::File& file)
{
    if (! file.existsAsFile())
        return {};
    if (moveToDesktopTrash (file))
        return { PresetRemoval::Way::trashed };
    if (file.deleteFile())
        return { PresetRemoval::Way::erased };
    return {};
}
