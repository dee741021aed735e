#pragma once

#include <juce_core/juce_core.h>

// Preset names and folders arrive from host sessions and preset files. Before any of them reaches a
// file operation it passes through these, so that no text can name a file outside the preset folder.
namespace PresetPaths
{
// One path component: separators, control characters and the characters Windows refuses in file
// names are removed, surrounding spaces, leading "~" and trailing dots trimmed, "." and ".." refused, device
// names (CON, NUL, COM1, ...) prefixed with "_", cut to 128 characters and to as many UTF-8 bytes as
// leave room for a store's tag, the extension and a write's temporary twin within a 255-byte file
// name. May return an empty string.
juce::String sanitiseName (const juce::String& name);

// A cleaned name with a suffix such as " (2)", the name cut short so that the whole stays within
// the caps above and a later sanitiseName keeps the suffix.
juce::String withSuffix (const juce::String& name, const juce::String& suffix);

// A "/"-separated folder relative to the preset root: "\" counts as "/", empty and "." parts are
// dropped, every part is cleaned as a name but may fill a whole 255-byte file name; a folder that
// climbs with ".." gives "".
juce::String sanitiseFolder (const juce::String& folder);
} // namespace PresetPaths
