#pragma once

#include <juce_core/juce_core.h>

// How a deleted preset file left its folder.
struct PresetRemoval
{
    enum class Way
    {
        kept,    // still there, or never was
        trashed, // in the desktop's trash, to be had back
        erased   // no trash could be had: gone for good
    };
    Way way = Way::kept;

    explicit operator bool() const noexcept { return way != Way::kept; }
    bool erasedForGood() const noexcept { return way == Way::erased; }
};

// A user's one-click delete of a preset file: into the desktop's trash, so that a slip can be undone
// there; where no trash can be had, erased as it always was. Only a file is removed, never a folder.
PresetRemoval removePresetFile (const juce::File&);
