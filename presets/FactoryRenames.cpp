/*
 * Maps old factory names to new ones through two small tables, and back again for files.
 * masterName, textureName and factoryDescription look up by old name and return their input when
 * nothing matches. formerFile searches the master table by new name to find where an older set
 * kept an entry. Matching is exact, letter case included.
 */
#include "presets/FactoryRenames.h"

#include "presets/PresetStoreNames.h"

namespace FactoryRenames
{
const std::vector<Rename>& masterPresets()
{
    // Built once on first use, so the returned reference stays valid for later callers.
    static const std::vector<Rename> renames {
        { "Bass/Moog Room", "Bass/Padded Room" },
        { "Guitar/Shimmer Strat", "Guitar/Shimmer Strings" },
        { "Keys/Dream Rhodes", "Keys/Dream Tines" },
        { "Keys/Late Night Wurli", "Keys/Late Night Reeds" },
        { "Keys/Wurli Tremor", "Keys/Reed Tremor" },
        { "Pitch/Whammy Fall", "Pitch/Plummet" },
    };
    return renames;
}

const std::vector<Rename>& texturePresets()
{
    static const std::vector<Rename> renames { { "424 Clean", "Cassette Clean" } };
    return renames;
}

juce::String masterName (const juce::String& folder, const juce::String& name)
{
    const auto prefix = juce::String (PresetStoreNames::factoryFolder) + "/";
    if (! folder.startsWith (prefix))
        return name;

    // The table has no factory folder in its paths: category "Bass" with name "Moog Room" becomes
    // "Bass/Moog Room" and yields "Padded Room". A preset in any other folder has already been
    // returned unchanged.
    const auto path = folder.substring (prefix.length()) + "/" + name;
    for (const auto& r : masterPresets())
        if (path == r.oldName)
            return juce::String (r.newName).fromLastOccurrenceOf ("/", false, false);
    return name;
}

juce::String textureName (const juce::String& name)
{
    for (const auto& r : texturePresets())
        if (name == r.oldName)
            return r.newName;
    return name;
}

juce::String factoryDescription (const juce::String& description)
{
    const juce::String separator (" > "), textureStage (" texture");
    juce::StringArray stages;
    for (auto rest = description;;)
    {
        // Cuts at each separator; the last stage, or a description without one, is taken whole.
        const auto at = rest.indexOf (separator);
        stages.add (at < 0 ? rest : rest.substring (0, at));
        if (at < 0)
            break;
        rest = rest.substring (at + separator.length());
    }

    // Only texture stages are looked up: "424 Clean texture" loses its suffix, becomes "Cassette
    // Clean" and gets the suffix back.
    for (auto& stage : stages)
        if (stage.endsWith (textureStage))
            stage = textureName (stage.dropLastCharacters (textureStage.length())) + textureStage;
    return stages.joinIntoString (separator);
}

juce::File formerFile (const juce::File& factoryBase, const juce::String& entryPath)
{
    const auto path = entryPath.dropLastCharacters (juce::String (PresetStoreNames::extension).length());
    if (! entryPath.endsWith (PresetStoreNames::extension))
        return {};
    // Looks up in reverse, so "Pitch/Plummet" leads to the file for "Pitch/Whammy Fall".
    for (const auto& r : masterPresets())
        if (path == r.newName)
            return factoryBase.getChildFile (juce::String (r.oldName) + PresetStoreNames::extension);
    return {};
}
} // namespace FactoryRenames
