#include "presets/FactoryPresetInstaller.h"

#include "presets/DocumentsFolder.h"
#include "presets/FactoryContainer.h"
#include "presets/FactoryFileUpgrade.h"
#include "presets/FactoryRenames.h"
#include "presets/PresetStoreNames.h"
#include "processor/PresetPaths.h"
#include "processor/StateText.h"

#include <BinaryData.h>

namespace
{
// The factory set a version marker of at least this value stands for.
constexpr int factorySetVersion = 3;
// The first set to leave a marker: a marker from it on means a set was installed whole, and what
// of it is missing now the user deleted.
constexpr int firstMarkedSetVersion = 2;

// A container never unpacks beyond this (ours is about 2 MB).
constexpr juce::int64 maxContainerBytes = 64 * 1024 * 1024;

// Files and folders of the older factory set, removed once when its marker is found.
constexpr const char* legacyFactoryPresetFiles[] {
    "Bass/Cave Bass", "Bass/Collapse", "Bass/Dub Echo", "Bass/Growl Drive", "Bass/Octave Weight",
    "Bass/Sub Warmth", "Bass/Tight Low", "Bass/Wide Low",
    "Doubler/Air Twin", "Doubler/Detuned Twin", "Doubler/Ghost Twin", "Doubler/Slap Twin",
    "Doubler/Tight Double", "Doubler/Triple Stack", "Doubler/Warm Twin", "Doubler/Wide Double",
    "Drums/Chop Stutter", "Drums/Crushed Slap", "Drums/Ducked Verb", "Drums/Eighth Bounce",
    "Drums/Machine Fault", "Drums/Room Glue", "Drums/Snare Plate", "Drums/Trap Throw",
    "Echo/Cavern Return", "Echo/Dotted Drift", "Echo/Half Note Haze", "Echo/Runaway Ladder",
    "Echo/Slapback 60", "Echo/Sunset Echo", "Echo/Triplet Roll", "Echo/Wide Bounce",
    "Guitar/Ambient Swell", "Guitar/Broken Pedal", "Guitar/Clean Ambience", "Guitar/Edge Slap",
    "Guitar/Octave Lead", "Guitar/Post Rock Wash", "Guitar/Shoegaze Blur", "Guitar/Tape Rhythm",
    "Harmonic Delay/Choir Tail", "Harmonic Delay/Deep Organ", "Harmonic Delay/Detuned Swarm",
    "Harmonic Delay/Fifth Stack", "Harmonic Delay/Glass Bells", "Harmonic Delay/Rain Harmony",
    "Harmonic Delay/Shimmer Harmony", "Harmonic Delay/Thunder Tail",
    "Keys/Broken Player", "Keys/Cinematic Keys", "Keys/Felt Room", "Keys/Grand Hall", "Keys/Music Box",
    "Keys/Old Upright", "Keys/Rhodes Chorus", "Keys/Wurli Slap",
    "Phaser/Jet Lift", "Phaser/Pulse Phase", "Phaser/Resonant Storm", "Phaser/Slow Sweep",
    "Phaser/Static Notch", "Phaser/Sweep Phaser", "Phaser/Swirl Tail", "Phaser/Underwater",
    "Phaser/Wide Chorus",
    "Pitch Bend/Broken Vari", "Pitch Bend/Fifth Climb", "Pitch Bend/Octave Drop", "Pitch Bend/Octave Fall",
    "Pitch Bend/Shimmer Rise", "Pitch Bend/Tape Sag", "Pitch Bend/Warped Reel", "Pitch Bend/Whammy Dive",
    "Pitch Bend/Wobble Bend",
    "Reverb/Air Bloom", "Reverb/Cathedral", "Reverb/Dark Plate", "Reverb/Ducked Space",
    "Reverb/Frozen Field", "Reverb/Slow Swell", "Reverb/Small Room", "Reverb/Warm Chamber",
    "Saturation/Broken Amp", "Saturation/Crunch Slap", "Saturation/Dirty Bounce", "Saturation/Grit Wash",
    "Saturation/Meltdown", "Saturation/Sludge", "Saturation/Tube Push", "Saturation/Warm Drive",
    "Synths/Acid Grit", "Synths/Analog Space", "Synths/Arp Bounce", "Synths/Circuit Bend",
    "Synths/Pad Bloom", "Synths/Shimmer Pad", "Synths/Sub Slap", "Synths/Sweep Motion",
    "Tape Echo/Cassette Loop", "Tape Echo/Dusty Reel", "Tape Echo/Echoplex Drift", "Tape Echo/Melting Tape",
    "Tape Echo/Slow Machine", "Tape Echo/Sun Baked", "Tape Echo/Tape Slap", "Tape Echo/Vintage Tape",
    "Vocals/Air Halo", "Vocals/Choir Wash", "Vocals/Ghost Double", "Vocals/Haunted Take",
    "Vocals/Intimate Room", "Vocals/Throw Delay", "Vocals/Vocal Plate", "Vocals/Vocal Slap",
};

constexpr const char* legacyFactoryFolders[] { "Doubler", "Phaser", "Pitch Bend", "Saturation", "Harmonic Delay" };

void removeLegacyFactorySet (const juce::File& root, const juce::File& factoryBase)
{
    const auto marker = root.getChildFile (PresetStoreNames::legacyMarker);
    if (! marker.existsAsFile())
        return;

    for (const auto* path : legacyFactoryPresetFiles)
    {
        const auto file = factoryBase.getChildFile (juce::String (path) + PresetStoreNames::extension);
        if (file.existsAsFile())
            file.deleteFile();
    }

    for (const auto* name : legacyFactoryFolders)
    {
        const auto folder = factoryBase.getChildFile (name);
        if (folder.isDirectory() && folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*") == 0)
            folder.deleteFile();
    }

    marker.deleteFile();
}

int installedSetVersion (const juce::File& versionMarker)
{
    return versionMarker.existsAsFile() ? StateText::readInt (versionMarker.loadFileAsString().trim()) : 0;
}

juce::MemoryBlock decompress (const void* gzipData, size_t gzipSize)
{
    juce::MemoryInputStream compressed (gzipData, gzipSize, false);
    juce::GZIPDecompressorInputStream in (&compressed, false, juce::GZIPDecompressorInputStream::gzipFormat);
    juce::MemoryOutputStream out;
    char buffer[32768];
    while (! in.isExhausted() && (juce::int64) out.getDataSize() < maxContainerBytes)
    {
        const auto got = in.read (buffer, (int) sizeof (buffer));
        if (got <= 0)
            break;
        out.write (buffer, (size_t) got);
    }
    return out.getMemoryBlock();
}

// A container path names a file below the factory base and nothing else.
bool isSafeRelativePath (const juce::String& path, const juce::File& factoryBase, const juce::File& target)
{
    return path.isNotEmpty() && PresetPaths::sanitiseFolder (path) == path && target.isAChildOf (factoryBase);
}
} // namespace

int installFactoryPresetsFrom (const juce::File& documentsFolder, const void* gzipData, size_t gzipSize)
{
    // An unnamed documents folder would put the set at the file system's root.
    if (documentsFolder == juce::File())
        return 0;

    const auto root = documentsFolder.getChildFile (PresetStoreNames::rootFolder);
    const auto factoryBase = root.getChildFile (PresetStoreNames::factoryFolder);
    const auto versionMarker = root.getChildFile (PresetStoreNames::versionMarker);

    removeLegacyFactorySet (root, factoryBase);

    const auto installed = installedSetVersion (versionMarker);
    if (installed >= factorySetVersion || gzipData == nullptr || gzipSize < 1)
        return 0;

    const auto container = decompress (gzipData, gzipSize);
    const auto contents = FactoryContainer::parse (container.getData(), container.getSize());
    if (! contents.validHeader)
        return 0;

    int written = 0;
    bool allPresent = contents.complete;
    for (const auto& entry : contents.entries)
    {
        const auto target = factoryBase.getChildFile (entry.path);
        if (! isSafeRelativePath (entry.path, factoryBase, target))
        {
            allPresent = false;
            continue;
        }
        // What an older set left is brought up to this one, renamed presets included; a preset the
        // user deleted from a whole set stays deleted.
        const auto former = FactoryRenames::formerFile (factoryBase, entry.path);
        if (target.existsAsFile() || former.existsAsFile())
        {
            if (! FactoryFileUpgrade::bringUpToDate (entry, target, former))
                allPresent = false;
            continue;
        }
        if (installed >= firstMarkedSetVersion)
            continue;

        if (target.getParentDirectory().createDirectory() && target.replaceWithData (entry.data, entry.size))
            ++written;
        else
            allPresent = false;
    }

    // Only a complete set earns the marker: a short or damaged container, or a file that could not
    // be written, leaves the rest to be installed by the next construction.
    if (allPresent && root.createDirectory())
        versionMarker.replaceWithText (juce::String (factorySetVersion), false, false, "\n");

    return written;
}

int installFactoryPresets()
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource (PresetStoreNames::factoryResource, size);
    return installFactoryPresetsFrom (getUserDocumentsFolder(), data, (size_t) juce::jmax (0, size));
}
