/*
 * Carries presets and favourites from the settings into their present form. reload ties the steps
 * together: it repairs the favourites, reads the folder, and turns to the old settings keys only
 * when that read loaded nothing and migratedFlag is unset. What it takes over lands in the slots
 * first and is then written out as files.
 */
#include "presets/DiffusionPresetMigration.h"

#include "processor/PresetPaths.h"
#include "presets/DiffusionFactoryPresets.h"

#include <atomic>
#include <cmath>

namespace DiffusionPresetMigration
{
namespace
{
juce::String oldKey (int n, const char* field)
{
    return "diffUsr_" + juce::String (n) + "_" + field;
}

bool takeOverOne (const juce::PropertySet& settings, int n, DiffusionUserSlot& slot)
{
    // Filled as a copy, so one bad value leaves the slot as it was. A missing key keeps the slot's
    // present value.
    auto taken = slot;
    for (const auto& f : DiffusionSlots::floatFields)
    {
        const auto value = settings.getDoubleValue (oldKey (n, f.key), (double) (slot.*f.member));
        if (! std::isfinite (value) || std::abs (value) > DiffusionSlots::largestStoredValue)
            return false;
        taken.*f.member = (float) value;
    }
    taken.mode = settings.getIntValue (oldKey (n, "mode"), 0);
    // The name becomes a file name at the first write.
    taken.name = PresetPaths::sanitiseName (settings.getValue (oldKey (n, "name")).trim());
    taken.filled = true;
    slot = taken;
    return true;
}
} // namespace

bool takeOverSettingsPresets (juce::PropertySet& settings, DiffusionUserSlots& slots)
{
    bool any = false;
    // takeOverOne stands left of the ||, so it still runs after an earlier slot has succeeded.
    for (int n = 0; n < oldSlotCount; ++n)
        if (settings.getBoolValue (oldKey (n, "filled"), false))
            any = takeOverOne (settings, n, slots[(size_t) n]) || any;
    return any;
}

void fixFavouriteCase (juce::PropertySet& settings)
{
    if (settings.getBoolValue (caseFixFlag, false))
        return;

    for (int i = 0; i < DiffusionFactory::count; ++i)
    {
        const auto name = DiffusionFactory::name (i);
        // "Stone Hall" gives "Stone hall"; a name that comes out unchanged has nothing to move.
        const auto variant = name.substring (0, 1).toUpperCase() + name.substring (1).toLowerCase();
        const auto variantKey = "fav_DIFFUSION_" + variant;
        if (variant != name && settings.getBoolValue (variantKey, false))
        {
            settings.setValue ("fav_DIFFUSION_" + name, true);
            settings.removeValue (variantKey);
        }
    }
    settings.setValue (caseFixFlag, true);
    if (auto* file = dynamic_cast<juce::PropertiesFile*> (&settings))
        file->saveIfNeeded();
}

bool claimFavouriteCaseFix()
{
    static std::atomic<bool> claimed { false };
    // exchange returns the former value, so a single caller sees false even when several arrive at
    // once.
    return ! claimed.exchange (true);
}

ReloadResult reload (const juce::File& folder, DiffusionUserSlots& slots, DiffusionFolderFiles& files, juce::PropertySet& settings)
{
    if (claimFavouriteCaseFix())
        fixFavouriteCase (settings);

    ReloadResult result;
    result.read = readDiffusionPresets (folder, slots, files);
    if (result.read.loaded > 0 || settings.getBoolValue (migratedFlag, false))
        return result;

    if (takeOverSettingsPresets (settings, slots))
        result.write = writeDiffusionPresets (folder, slots, files);
    // With nothing taken over, write is still empty and counts as ok.
    if (result.write.ok())
        settings.setValue (migratedFlag, true);
    return result;
}
} // namespace DiffusionPresetMigration
