#pragma once

#include "presets/DiffusionUserSlot.h"

#include <juce_core/juce_core.h>

// The diffusion slots mirrored as files in their folder. The page remembers the files it loaded or
// wrote: a save removes only those of them it no longer writes, so files it never listed (beyond
// the 64 slots, unreadable, another engine's) stay on disk.
struct DiffusionFolderFiles
{
    juce::Array<juce::File> known;
};

struct DiffusionReadResult
{
    int loaded = 0;
    int notListed = 0; // readable presets left out because every slot was taken
};

// Clears filled and name of every slot, then fills slots from 0 with the folder's presets in path
// order ignoring case. A name already taken (ignoring case) gives way to the file's own stem, and
// to a numbered variant of it when that is taken too, so no two slots share a file.
DiffusionReadResult readDiffusionPresets (const juce::File& folder, DiffusionUserSlots&, DiffusionFolderFiles&);

struct DiffusionWriteResult
{
    juce::StringArray failed; // names whose file could not be written
    juce::StringArray erased; // deleted presets that found no trash and are gone for good
    bool ok() const noexcept { return failed.isEmpty(); }
};

// What becomes of a known preset no longer written: a renamed one's old file is erased, a deleted
// slot's goes to the desktop's trash (erased where there is none).
enum class DiffusionDropped
{
    erase,
    trash
};

// Writes every filled slot under its display name (each file replaced only once the new one is
// complete), then removes the known presets no longer written. After a failed write nothing is
// removed, so the slot's previous file survives.
DiffusionWriteResult writeDiffusionPresets (const juce::File& folder, const DiffusionUserSlots&, DiffusionFolderFiles&,
                                            DiffusionDropped = DiffusionDropped::erase);
