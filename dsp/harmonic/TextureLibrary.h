#pragma once

#include "dsp/harmonic/TextureSlot.h"

#include <juce_core/juce_core.h>

#include <array>

// The eight texture loops of the harmonic engine ("harmTexture" 1..8 = slot 0..7). A WAV of the
// loop's name in the user's texture folder replaces the stored copy; a file that cannot be read or
// parsed falls back to it. Loading allocates: call it while no audio is processed.
class TextureLibrary
{
public:
    static constexpr int numSlots = 8;

    // "Solar_Wind.wav" etc.; the stored copy's resource name is the same with "." as "_".
    static const char* fileName (int slot) noexcept;

    // "Quarnelle/Textures" under the given documents folder; an empty File when that is empty.
    static juce::File folderUnder (const juce::File& documentsFolder);

    // Brings every slot up to date and rewinds it. Hosts prepare often, so a slot whose source is
    // unchanged since it was loaded (same user file, size and modification time, or still the
    // stored copy) is kept as it is rather than read again.
    void loadAll (const juce::File& userFolder);

    TextureSlot& slot (int index) noexcept { return textureSlots[(size_t) index]; }
    const TextureSlot& slot (int index) const noexcept { return textureSlots[(size_t) index]; }

    // How many times a slot has been read from its source since construction.
    int getLoadCount() const noexcept { return loadCount; }

private:
    // What a slot was last loaded from; equal sources mean the slot need not be read again.
    struct Source
    {
        juce::String userPath; // empty: the stored copy
        juce::int64 size = -1;
        juce::int64 modified = 0;
        bool operator== (const Source& o) const noexcept
        {
            return userPath == o.userPath && size == o.size && modified == o.modified;
        }
    };

    static Source currentSource (const juce::File& userFile);
    void load (int index, const Source& source);
    static bool loadUserFile (const juce::File& file, TextureSlot& slot);
    static bool loadStoredCopy (int index, TextureSlot& slot);

    std::array<TextureSlot, numSlots> textureSlots;
    std::array<Source, numSlots> loadedFrom;
    std::array<bool, numSlots> everLoaded {};
    int loadCount = 0;
};
