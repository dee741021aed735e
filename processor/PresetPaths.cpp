#include "processor/PresetPaths.h"

#include <algorithm>
#include <cstring>

namespace PresetPaths
{
namespace
{
constexpr int maxNameLength = 128;
// A file name holds 255 bytes. Beside the name go the longest tail a store adds,
// " [DIFFUSION].qnpreset" (21), and what a write's temporary twin adds to that: a leading "."
// and "_temp" with up to eight hex digits (14).
constexpr int maxNameBytes = 255 - 21 - 14;
constexpr int maxFolderDepth = 8;

bool isRefusedCharacter (juce::juce_wchar c)
{
    return c < 32 || c == 127 || juce::String ("<>:\"/\\|?*").containsChar (c);
}

// Malformed UTF-8 cannot be walked safely (nor be a sensible file name): such text counts as empty.
bool isWellFormed (const juce::String& text)
{
    const auto* bytes = text.toRawUTF8();
    return juce::CharPointer_UTF8::isValidString (bytes, (int) std::min (std::strlen (bytes), (size_t) 1 << 30));
}

// The longest start of the text within both caps; a character's bytes are never parted.
juce::String fitted (const juce::String& text, int maxLength, int maxBytes)
{
    auto end = text.getCharPointer();
    int bytes = 0;
    for (int length = 0; ! end.isEmpty() && length < maxLength; ++length, ++end)
    {
        bytes += (int) juce::CharPointer_UTF8::getBytesRequiredFor (*end);
        if (bytes > maxBytes)
            break;
    }
    return juce::String (text.getCharPointer(), end);
}

bool isDeviceName (const juce::String& name)
{
    const auto stem = name.upToFirstOccurrenceOf (".", false, false).trimEnd().toUpperCase();
    for (const char* device : { "CON", "PRN", "AUX", "NUL" })
        if (stem == device)
            return true;
    return stem.length() == 4 && (stem.startsWith ("COM") || stem.startsWith ("LPT"))
           && stem.getLastCharacter() >= '1' && stem.getLastCharacter() <= '9';
}

// One name as a file or folder name, its UTF-8 bytes held to maxBytes.
juce::String cleanComponent (const juce::String& name, int maxBytes)
{
    if (! isWellFormed (name))
        return {};

    juce::String kept;
    kept.preallocateBytes ((size_t) juce::jmin (name.getNumBytesAsUTF8(), (size_t) 4 * maxNameLength));
    int length = 0;
    for (auto p = name.getCharPointer(); ! p.isEmpty() && length < maxNameLength * 2; ++p)
    {
        const auto c = *p;
        if (! isRefusedCharacter (c))
        {
            kept += c;
            ++length;
        }
    }

    // A leading "~" would make juce::File read the name as a home-relative absolute path.
    kept = fitted (kept.trimCharactersAtStart ("~ \t"), maxNameLength, maxBytes).trimCharactersAtEnd (". ");
    if (kept.isEmpty() || kept == "." || kept == "..")
        return {};
    return isDeviceName (kept) ? fitted ("_" + kept, maxNameLength + 1, maxBytes).trimCharactersAtEnd (". ") : kept;
}
} // namespace

juce::String sanitiseName (const juce::String& name)
{
    return cleanComponent (name, maxNameBytes);
}

juce::String withSuffix (const juce::String& name, const juce::String& suffix)
{
    return fitted (name, juce::jmax (0, maxNameLength - suffix.length()),
                   juce::jmax (0, maxNameBytes - (int) suffix.getNumBytesAsUTF8()))
           + suffix;
}

juce::String sanitiseFolder (const juce::String& folder)
{
    if (! isWellFormed (folder))
        return {};

    juce::StringArray parts;
    parts.addTokens (folder.substring (0, maxNameLength * maxFolderDepth * 2).replaceCharacter ('\\', '/'), "/", "");

    juce::StringArray kept;
    for (const auto& part : parts)
    {
        const auto trimmed = part.trim();
        if (trimmed == "..")
            return {};
        if (trimmed.isEmpty() || trimmed == ".")
            continue;
        // A folder is only ever made, never written through a twin beside it: it may fill a whole
        // file name.
        const auto clean = cleanComponent (trimmed, 255);
        if (clean.isNotEmpty() && kept.size() < maxFolderDepth)
            kept.add (clean);
    }
    return kept.joinIntoString ("/");
}
} // namespace PresetPaths
