#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// Preset files (master and engine): JUCE's XML text format, written through a temporary file that replaces the
// target, read back tolerantly (LF or CR LF, any attribute order).
namespace PresetFile
{
// Larger files are not presets (ours are a few kilobytes); refusing them keeps a stray file cheap.
inline constexpr juce::int64 maxFileBytes = 4 * 1024 * 1024;

// The parsed document, or null when the file is missing, not a regular file, too large or not safe XML.
std::unique_ptr<juce::XmlElement> read (const juce::File& file);

// True when the element is a whole-plug-in state, the only kind a master preset load applies.
bool hasStateRoot (const juce::XmlElement& root);

// Writes the document; false when any step failed, in which case the target is unchanged.
bool write (const juce::XmlElement& root, const juce::File& file);

// True when both name one file or folder, also when their paths differ only in letter case on a
// file system that ignores case, or when one is a link to the other.
bool isSameFile (const juce::File& a, const juce::File& b);

// Writes the document to newFile when newFile is oldFile under a name that differs only in letter
// case. Nothing is deleted before the new file is in place; false leaves oldFile as it was.
bool replaceUnderNewCase (const juce::XmlElement& root, const juce::File& oldFile, const juce::File& newFile);

// The document text as written to a file; the factory set uses LF line breaks.
juce::String toText (const juce::XmlElement& root, bool lfLineBreaks);

// A decimal 64-bit integer: leading blanks, an optional sign, digits up to the first other
// character (0 when there are none); saturates instead of overflowing.
juce::int64 readInt64 (const juce::String& text);
} // namespace PresetFile
