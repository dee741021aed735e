#pragma once

#include "presets/DocumentsFolder.h"
#include "presets/PresetStoreNames.h"

#include <juce_core/juce_core.h>

#include <map>
#include <string>

// The test run's preset root (HOME is a fresh temporary folder) and helpers to inspect it.
namespace PresetFolders
{
inline juce::File root()
{
    return getUserDocumentsFolder().getChildFile (PresetStoreNames::rootFolder);
}

// Empties the preset root; with markInstalled the factory installer then finds its marker and
// leaves the root alone when a processor is constructed.
inline juce::File resetRoot (bool markInstalled = true)
{
    const auto r = root();
    r.deleteRecursively();
    r.createDirectory();
    if (markInstalled)
        r.getChildFile (PresetStoreNames::versionMarker).replaceWithText ("2");
    return r;
}

// Every file below a folder (relative path -> content), to prove that nothing else changed.
inline std::map<juce::String, std::string> snapshot (const juce::File& folder)
{
    std::map<juce::String, std::string> files;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFiles))
    {
        juce::MemoryBlock data;
        entry.getFile().loadFileAsData (data);
        files[entry.getFile().getRelativePathFrom (folder)] =
            data.isEmpty() ? std::string() : std::string (static_cast<const char*> (data.getData()), data.getSize());
    }
    return files;
}

inline juce::MemoryBlock gzip (const juce::MemoryBlock& data)
{
    juce::MemoryOutputStream compressed;
    {
        juce::GZIPCompressorOutputStream out (compressed, 9, 31);
        out.write (data.getData(), data.getSize());
    }
    return compressed.getMemoryBlock();
}
} // namespace PresetFolders
