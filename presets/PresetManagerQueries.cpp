// What the browser asks about presets without loading them; answers are cached until the next rescan.
#include "presets/PresetManager.h"

#include "presets/PresetFileFormat.h"
#include "processor/ParameterIds.h"
#include "processor/StateAttributes.h"
#include "processor/StateText.h"

#include <numeric>

// The tag name matches in any letter case, the id only exactly. The first match decides, so a
// later duplicate is not looked at. An id that is not found reads as false.
bool readPresetParamFlag (const juce::XmlElement& root, const juce::String& parameterID)
{
    for (const auto* child : root.getChildIterator())
        if (child->getTagName().equalsIgnoreCase (StateAttr::paramType)
            && child->getStringAttribute (StateAttr::paramId) == parameterID)
            return StateText::readDouble (child->getStringAttribute (StateAttr::paramValue, "0")) > 0.5;
    return false;
}

bool PresetManager::isFavourite (const juce::String& folder, const juce::String& name)
{
    const auto key = makePresetKey (folder, name);
    if (const auto found = favouriteCache.find (key); found != favouriteCache.end())
        return found->second;

    const auto xml = PresetFile::read (getPresetFile (folder, name));
    const bool favourite = xml != nullptr && xml->getBoolAttribute ("presetFavorite");
    // A file that could not be read is cached as false too, so asking again does not go back to
    // the disk. toggleFavourite later overwrites this same entry.
    favouriteCache[key] = favourite;
    return favourite;
}

PresetInfo PresetManager::getPresetInfo (const juce::String& folder, const juce::String& name)
{
    const auto key = makePresetKey (folder, name);
    if (const auto found = infoCache.find (key); found != infoCache.end())
        return found->second;

    // Without a readable file the author and description stay empty and the date 0, and that blank
    // answer is cached like a real one.
    PresetInfo info;
    if (const auto xml = PresetFile::read (getPresetFile (folder, name)))
    {
        info.author = xml->getStringAttribute ("presetAuthor");
        info.description = xml->getStringAttribute ("presetDescription");
        info.dateMs = PresetFile::readInt64 (xml->getStringAttribute ("presetDate", "0"));
    }
    infoCache[key] = info;
    return info;
}

EngineActiveFlags PresetManager::getPresetBypassFlags (const juce::String& folder, const juce::String& name)
{
    const auto key = makePresetKey (folder, name);
    if (const auto found = bypassCache.find (key); found != bypassCache.end())
        return found->second;

    // Without a readable file every flag stays false. In a readable file, an engine whose bypass
    // parameter is absent counts as running, because the missing flag reads as false and is
    // inverted here.
    EngineActiveFlags flags;
    if (const auto xml = PresetFile::read (getPresetFile (folder, name)))
    {
        flags.delay = ! readPresetParamFlag (*xml, ParamID::bypassDelay);
        flags.diffusion = ! readPresetParamFlag (*xml, ParamID::bypassDiffusion);
        flags.texture = ! readPresetParamFlag (*xml, ParamID::bypassTexture);
        flags.harmonic = ! readPresetParamFlag (*xml, ParamID::bypassHarmonic);
        flags.mood = ! readPresetParamFlag (*xml, ParamID::bypassMood);
    }
    bypassCache[key] = flags;
    return flags;
}

// Uncached, so each call reads the file. Anything but a full permutation of 0 to 4 gives the
// fallback 0,1,2,3,4.
std::array<int, 5> PresetManager::getPresetEngineOrder (const juce::String& folder, const juce::String& name) const
{
    std::array<int, 5> fallback {};
    std::iota (fallback.begin(), fallback.end(), 0);

    const auto xml = PresetFile::read (getPresetFile (folder, name));
    if (xml == nullptr)
        return fallback;

    const auto tokens = StateText::split (xml->getStringAttribute (StateAttr::engineOrder), ',', fallback.size() + 1);
    if (tokens.totalCount != fallback.size())
        return fallback;

    std::array<int, 5> order {};
    std::array<bool, 5> seen {};
    for (size_t i = 0; i < order.size(); ++i)
    {
        // The range test comes before seen is indexed, so -1 or 5 cannot reach outside the array.
        // "2,0,1,4,3" is returned as it stands, while "0,1,1,3,4" falls back at its third token
        // because 1 is already seen.
        const auto engine = StateText::readInt (tokens.items[i]);
        if (engine < 0 || engine >= (int) order.size() || seen[(size_t) engine])
            return fallback;
        seen[(size_t) engine] = true;
        order[i] = engine;
    }
    return order;
}
