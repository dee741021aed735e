#pragma once

#include <juce_core/juce_core.h>

// Preset names and folders arrive from host sessions and preset files. Before any of them reaches a
// file operation it passes through these, so that no text can name a file outside the preset folder.
namespace PresetPaths
{
// One path component: separators, control characters and the characters Windows refuses in file
// names are removed, surrounding spaces, leading "~" and trailing dots trimmed, "." and ".." refused, device
// names (CON, NUL, COM1, ...) prefixed with "_", length capped. May return an empty string.
juce::String sanitiseName (const juce::String& name);

// A "/"-separated folder relative to the preset root: "\" counts as "/", empty and "." parts are
// dropped, every part is sanitised as a name; a folder that climbs with ".." gives "".
juce::String sanitiseFolder (const juce::String& folder);
} // namespace PresetPaths
