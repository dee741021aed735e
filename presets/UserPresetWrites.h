#pragma once

#include <juce_core/juce_core.h>

class PresetManager;

// The writes the preset bar and the browser make to the user's own presets. Each takes a name as the
// user typed it, cleans it the way the preset manager stores it, and says what became of it under
// that cleaned name, so the caller never asks, tests or reports under a name that is not on disk.
namespace user_preset_writes
{
enum class Outcome
{
    written,       // on disk under the cleaned name
    emptyName,     // nothing usable was left of the typed name; nothing done
    unchanged,     // a rename to the name it already has; nothing done
    nameTaken,     // a rename onto another preset; both are kept as they were
    missing,       // the preset to rename is gone, or the current preset is not a user preset
    failed         // the write failed; what was on disk is as it was
};

struct Result
{
    Outcome outcome = Outcome::failed;
    juce::String name; // the cleaned name
};

// The name a typed text is stored under; empty when nothing usable is left.
juce::String cleanName (const juce::String& typed);

// Whether a user preset of this (cleaned) name is on disk.
bool exists (const PresetManager&, const juce::String& cleanedName);

// The current state written as a user preset, replacing one of that name; it becomes the current preset.
Result saveAs (PresetManager&, const juce::String& typedName);

// The current preset written again with the current state; only when it is a user preset.
Result overwriteCurrent (PresetManager&);

// A user preset under a new name, keeping its author and description. A change of letter case only
// renames the same preset.
Result rename (PresetManager&, const juce::String& oldName, const juce::String& typedNewName);
} // namespace user_preset_writes
