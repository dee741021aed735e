/*
 * Converts a diffusion user slot to and from the XML of a preset file, and works out that file's
 * name and folder. Writing and reading walk the same DiffusionSlots::floatFields table, so a field
 * added there is handled in both directions.
 */
#include "presets/DiffusionPresetFile.h"

#include "presets/EnginePresetStore.h"
#include "presets/PresetFileFormat.h"
#include "presets/PresetLocation.h"
#include "processor/PresetPaths.h"

#include <cmath>
#include <limits>

namespace DiffusionPresetFile
{
namespace
{
constexpr const char* nameAttribute = "presetName";
constexpr const char* modeAttribute = "mode";
} // namespace

juce::File fileFor (const juce::File& folder, const juce::String& name)
{
    // A name with nothing left after cleaning gives an empty File, which callers must check for.
    const auto clean = PresetPaths::sanitiseName (name);
    if (clean.isEmpty())
        return {};
    return PresetLocation::presetFileIn (folder, clean + " [" + fileTag + "]");
}

// The name comes from the argument, not from slot.name. The filled flag is not written, because
// fromXml sets it.
std::unique_ptr<juce::XmlElement> toXml (const DiffusionUserSlot& slot, const juce::String& name)
{
    auto xml = std::make_unique<juce::XmlElement> (rootTag);
    xml->setAttribute (nameAttribute, name);
    for (const auto& f : DiffusionSlots::floatFields)
        xml->setAttribute (f.key, (double) (slot.*f.member));
    xml->setAttribute (modeAttribute, slot.mode);
    return xml;
}

bool fromXml (const juce::XmlElement& xml, const juce::String& fileStem, DiffusionUserSlot& slot)
{
    if (xml.getTagName() != rootTag)
        return false;

    // The stored name wins; the file's own name, less its tag, stands in when it is blank.
    auto name = xml.getStringAttribute (nameAttribute).trim();
    if (name.isEmpty())
        name = diffusionPresetNameFromFileName (fileStem);
    // Names become file names when the slot is saved again: keep only what can be one.
    name = PresetPaths::sanitiseName (name);
    if (name.isEmpty())
        return false;

    // Work on a copy, so that a failure part way leaves the caller's slot untouched.
    auto read = slot;
    for (const auto& f : DiffusionSlots::floatFields)
    {
        // A missing field keeps the slot's current value; one bad number rejects the whole preset.
        const auto value = xml.getDoubleAttribute (f.key, (double) (slot.*f.member));
        if (! std::isfinite (value) || std::abs (value) > DiffusionSlots::largestStoredValue)
            return false;
        read.*f.member = (float) value;
    }
    // Read as C reads an integer ("2.9" is 2, "x" is 0), held to int's range.
    const auto mode = PresetFile::readInt64 (xml.getStringAttribute (modeAttribute));
    // Clamped while still 64 bits wide, since narrowing first could wrap.
    read.mode = (int) juce::jlimit<juce::int64> (std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), mode);
    read.name = name;
    read.filled = true;
    slot = read;
    return true;
}
} // namespace DiffusionPresetFile

juce::File getDiffusionPresetFolder()
{
    const auto folder = PresetLocation::folderDirectory (PresetLocation::root(), DiffusionPresetFile::folderName);
    // An empty File means there is no location, so nothing is created.
    if (folder != juce::File() && ! folder.isDirectory())
        folder.createDirectory();
    return folder;
}

juce::String diffusionPresetNameFromFileName (const juce::String& stem)
{
    return stripEngineTag (stem).trim();
}
