/*
 * Turns folder and preset names into paths below a given root, or into an empty File. Names are
 * checked part by part first, and the resulting path is checked again, so callers need to test
 * only for the empty File.
 */
#include "presets/PresetLocation.h"

#include "presets/DocumentsFolder.h"
#include "presets/PresetStoreNames.h"

namespace PresetLocation
{
namespace
{
bool isSafeComponent (const juce::String& part)
{
    if (part.isEmpty() || part == "." || part == "..")
        return false;
    // Both separators are refused on every platform.
    for (auto p = part.getCharPointer(); ! p.isEmpty(); ++p)
        if (*p < 32 || *p == 127 || *p == '/' || *p == '\\')
            return false;
    return true;
}

bool isSafeFolder (const juce::String& folder)
{
    juce::StringArray parts;
    // Empty tokens are kept, so "a//b", "/a" and "a/" fail on their empty part, while "a/b"
    // passes.
    parts.addTokens (folder, "/", "");
    if (parts.isEmpty())
        return false;
    for (const auto& part : parts)
        if (! isSafeComponent (part))
            return false;
    return true;
}
} // namespace

juce::File root()
{
    const auto documents = getUserDocumentsFolder();
    if (documents == juce::File())
        return {};
    return documents.getChildFile (PresetStoreNames::rootFolder);
}

juce::File folderDirectory (const juce::File& presetRoot, const juce::String& folder)
{
    if (presetRoot == juce::File() || ! isSafeFolder (folder))
        return {};
    const auto directory = presetRoot.getChildFile (folder);
    // getChildFile ignores its parent when JUCE takes the text for an absolute path, so the result
    // is checked too.
    return directory.isAChildOf (presetRoot) ? directory : juce::File();
}

juce::File presetFileIn (const juce::File& directory, const juce::String& name)
{
    if (directory == juce::File() || ! isSafeComponent (name))
        return {};
    const auto file = directory.getChildFile (name + PresetStoreNames::extension);
    // The file must lie directly in the directory, not merely somewhere below it.
    return file.getParentDirectory() == directory ? file : juce::File();
}

juce::File presetFile (const juce::File& presetRoot, const juce::String& folder, const juce::String& name)
{
    return presetFileIn (folderDirectory (presetRoot, folder), name);
}
} // namespace PresetLocation
