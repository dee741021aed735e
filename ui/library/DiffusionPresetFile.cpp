/*
 * Converts one user slot to and from the XML of its preset file and works out the file's name and
 * folder. Writing and reading go through the same field table, so the float attributes cannot
 * drift apart between the two. Reading checks the name and the numbers before it touches the slot,
 * so a rejected file leaves the slot as it was.
 */
#include "ui/library/DiffusionPresetFile.h"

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
// The float fields in file order ("mode" is written last, as an integer).
struct Field
{
    const char* attribute;
    // Names a member of the slot rather than an address, so one static table serves whichever slot
    // is passed in. A new float field needs a row here to be both written and read.
    float DiffusionUserSlot::*member;
};

const Field fields[] = {
    { "shape", &DiffusionUserSlot::shape },     { "size", &DiffusionUserSlot::size },
    { "pre", &DiffusionUserSlot::pre },         { "decay", &DiffusionUserSlot::decay },
    { "damp", &DiffusionUserSlot::damp },       { "mix", &DiffusionUserSlot::mix },
    { "density", &DiffusionUserSlot::density }, { "drift", &DiffusionUserSlot::drift },
    { "hold", &DiffusionUserSlot::hold },       { "release", &DiffusionUserSlot::release },
    { "drive", &DiffusionUserSlot::drive },     { "surge", &DiffusionUserSlot::surge },
    { "sense", &DiffusionUserSlot::sense },     { "dark", &DiffusionUserSlot::dark },
    { "field", &DiffusionUserSlot::field },     { "rain", &DiffusionUserSlot::rain },
    { "lofi", &DiffusionUserSlot::lofi },
};

constexpr const char* nameAttribute = "presetName";
constexpr const char* modeAttribute = "mode";
constexpr double largestValue = 1.0e6;
} // namespace

juce::File fileFor (const juce::File& folder, const juce::String& name)
{
    // The stem is cleaned before the tag is added, so the brackets of the tag do not pass through
    // the cleaning. A name with nothing left gives an empty File.
    const auto clean = PresetPaths::sanitiseName (name);
    if (clean.isEmpty())
        return {};
    return PresetLocation::presetFileIn (folder, clean + " [" + fileTag + "]");
}

std::unique_ptr<juce::XmlElement> toXml (const DiffusionUserSlot& slot, const juce::String& name)
{
    auto xml = std::make_unique<juce::XmlElement> (rootTag);
    xml->setAttribute (nameAttribute, name);
    for (const auto& f : fields)
        xml->setAttribute (f.attribute, (double) (slot.*f.member));
    xml->setAttribute (modeAttribute, slot.mode);
    return xml;
}

bool fromXml (const juce::XmlElement& xml, const juce::String& fileStem, DiffusionUserSlot& slot)
{
    if (xml.getTagName() != rootTag)
        return false;

    auto name = xml.getStringAttribute (nameAttribute).trim();
    if (name.isEmpty())
        name = diffusionPresetNameFromFileName (fileStem);
    // Names become file names when the slot is saved again: keep only what can be one.
    name = PresetPaths::sanitiseName (name);
    if (name.isEmpty())
        return false;

    // The values are gathered here first and copied over after the loop. Writing them straight
    // into the slot would leave it half changed when a later attribute fails.
    float values[std::size (fields)];
    for (size_t i = 0; i < std::size (fields); ++i)
    {
        // A missing attribute falls back to what the slot already holds, so the caller's starting
        // slot supplies the defaults.
        const auto value = xml.getDoubleAttribute (fields[i].attribute, (double) (slot.*fields[i].member));
        // Refuses the whole file for one bad number. The bound also keeps the conversion to float
        // within range; 1.0e6 itself still passes, as the values are held to 0..1 only when
        // loaded.
        if (! std::isfinite (value) || std::abs (value) > largestValue)
            return false;
        values[i] = (float) value;
    }

    for (size_t i = 0; i < std::size (fields); ++i)
        slot.*fields[i].member = values[i];
    // Read as C reads an integer ("2.9" is 2, "x" is 0), held to int's range.
    const auto mode = PresetFile::readInt64 (xml.getStringAttribute (modeAttribute));
    slot.mode = (int) juce::jlimit<juce::int64> (std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), mode);
    slot.name = name;
    slot.filled = true;
    return true;
}
} // namespace DiffusionPresetFile

juce::File getDiffusionPresetFolder()
{
    const auto folder = PresetLocation::folderDirectory (PresetLocation::root(), DiffusionPresetFile::folderName);
    // An empty File means that no folder could be named, so there is nothing to create and it is
    // returned as it is.
    if (folder != juce::File() && ! folder.isDirectory())
        folder.createDirectory();
    return folder;
}

juce::String diffusionPresetNameFromFileName (const juce::String& stem)
{
    return stripEngineTag (stem).trim();
}
