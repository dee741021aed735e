#pragma once

#include "presets/DocumentsFolder.h"
#include "presets/PresetStoreNames.h"

#include <BinaryData.h>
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
        r.getChildFile (PresetStoreNames::versionMarker).replaceWithText ("3");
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

// The factory container the plug-in carries, unpacked.
inline juce::MemoryBlock storedFactoryContainer()
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource (PresetStoreNames::factoryResource, size);
    juce::MemoryInputStream compressed (data, (size_t) juce::jmax (0, size), false);
    juce::GZIPDecompressorInputStream in (&compressed, false, juce::GZIPDecompressorInputStream::gzipFormat);
    juce::MemoryOutputStream out;
    out.writeFromInputStream (in, -1);
    return out.getMemoryBlock();
}
} // namespace PresetFolders
