#include "processor/PresetPaths.h"

#include <algorithm>
#include <cstring>

namespace PresetPaths
{
namespace
{
constexpr int maxNameLength = 128;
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

bool isDeviceName (const juce::String& name)
{
    const auto stem = name.upToFirstOccurrenceOf (".", false, false).trimEnd().toUpperCase();
    for (const char* device : { "CON", "PRN", "AUX", "NUL" })
        if (stem == device)
            return true;
    return stem.length() == 4 && (stem.startsWith ("COM") || stem.startsWith ("LPT"))
           && stem.getLastCharacter() >= '1' && stem.getLastCharacter() <= '9';
}
} // namespace

juce::String sanitiseName (const juce::String& name)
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
    kept = kept.trimCharactersAtStart ("~ \t").substring (0, maxNameLength).trimCharactersAtEnd (". ");
    if (kept.isEmpty() || kept == "." || kept == "..")
        return {};
    return isDeviceName (kept) ? "_" + kept : kept;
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
        const auto clean = sanitiseName (trimmed);
        if (clean.isNotEmpty() && kept.size() < maxFolderDepth)
            kept.add (clean);
    }
    return kept.joinIntoString ("/");
}
} // namespace PresetPaths
