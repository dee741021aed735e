/*
 * Fills the slots from WAV data, taking the user's file where one is usable and the copy built
 * into the binary otherwise. loadAll describes each slot's present source, compares it with the
 * one recorded at the last load, and calls load when they differ. Both ways of loading end in
 * parseInto, which alone marks a slot as loaded.
 */
#include "dsp/harmonic/TextureLibrary.h"

#include "dsp/harmonic/TextureWavReader.h"

#include <BinaryData.h>

namespace
{
constexpr const char* loopFileNames[TextureLibrary::numSlots] = {
    "Solar_Wind.wav", "Dead_Signal.wav", "Cavern.wav", "Broken_Signal.wav",
    "Fallout.wav", "Rain.wav", "Thunder.wav", "Artifact.wav"
};

// Larger files are not read at all: no loop needs that much, and reading one would stall the host.
constexpr juce::int64 maxUserFileBytes = 256 * 1024 * 1024;

bool parseInto (const void* data, size_t size, TextureSlot& slot)
{
    // A failed parse leaves the slot's old buffer in place, so it is the loaded flag, not the
    // buffer, that tells whether the slot may play.
    if (! TextureWavReader::parse (data, size, slot.buffer, slot.sampleRate))
        return false;
    slot.loaded = slot.buffer.getNumSamples() > 1;
    return slot.loaded;
}
} // namespace

const char* TextureLibrary::fileName (int slot) noexcept
{
    return slot >= 0 && slot < numSlots ? loopFileNames[slot] : "";
}

juce::File TextureLibrary::folderUnder (const juce::File& documentsFolder)
{
    if (documentsFolder == juce::File())
        return {};
    return documentsFolder.getChildFile ("Quarnelle").getChildFile ("Textures");
}

void TextureLibrary::loadAll (const juce::File& userFolder)
{
    const bool haveFolder = userFolder != juce::File();
    if (haveFolder && ! userFolder.isDirectory())
        userFolder.createDirectory();

    for (int i = 0; i < numSlots; ++i)
    {
        const auto source = haveFolder ? currentSource (userFolder.getChildFile (fileName (i))) : Source {};
        // everLoaded is needed for the first pass: without a user file the source equals the
        // default entry in loadedFrom, and the stored copy would never be read.
        if (! everLoaded[(size_t) i] || ! (source == loadedFrom[(size_t) i]))
            load (i, source);
        textureSlots[(size_t) i].playPosition = 0.0;
    }
}

TextureLibrary::Source TextureLibrary::currentSource (const juce::File& userFile)
{
    if (! userFile.existsAsFile())
        return {};
    return { userFile.getFullPathName(), userFile.getSize(), userFile.getLastModificationTime().toMilliseconds() };
}

void TextureLibrary::load (int index, const Source& source)
{
    auto& s = textureSlots[(size_t) index];
    // Cleared first, so that a user file that fails leads on to the stored copy, and the slot
    // stays unloaded if both fail.
    s.loaded = false;
    if (source.userPath.isNotEmpty())
        loadUserFile (juce::File (source.userPath), s);
    if (! s.loaded)
        loadStoredCopy (index, s);

    // Recorded even when the user file was refused, so a broken file is not read again until its
    // path, size or modification time changes.
    loadedFrom[(size_t) index] = source;
    everLoaded[(size_t) index] = true;
    ++loadCount;
}

bool TextureLibrary::loadUserFile (const juce::File& file, TextureSlot& slot)
{
    // Taken before the read, so a file that changes length meanwhile fails the comparison below.
    const auto size = file.getSize();
    if (size <= 0 || size > maxUserFileBytes)
        return false;

    juce::FileInputStream in (file);
    if (! in.openedOk())
        return false;
    juce::MemoryBlock bytes;
    // A file still being written, or cut short, is not worth guessing at.
    if ((juce::int64) in.readIntoMemoryBlock (bytes) != size)
        return false;
    return parseInto (bytes.getData(), bytes.getSize(), slot);
}

bool TextureLibrary::loadStoredCopy (int index, TextureSlot& slot)
{
    const auto resourceName = juce::String (fileName (index)).replaceCharacter ('.', '_');
    int size = 0;
    const char* data = BinaryData::getNamedResource (resourceName.toRawUTF8(), size);
    return data != nullptr && size > 0 && parseInto (data, (size_t) size, slot);
}
