#pragma once

#include "presets/DiffusionPresetFolder.h"

#include <juce_data_structures/juce_data_structures.h>

// One-time steps around reading the diffusion presets, kept in the settings file.
namespace DiffusionPresetMigration
{
inline constexpr const char* migratedFlag = "diffUsrMigratedToFiles";
inline constexpr const char* caseFixFlag = "favDiffCaseFix_v1";
inline constexpr int oldSlotCount = 12;

// Older versions kept up to 12 presets in the settings file ("diffUsr_<n>_<field>"); they go to
// slots 0..11, the old keys left in place. True when any was taken over. An old preset with a
// value not finite or beyond +-1e6 is left out.
bool takeOverSettingsPresets (juce::PropertySet&, DiffusionUserSlots&);

// Favourites of factory presets once saved as "Stone hall" move to "Stone Hall", once per file.
void fixFavouriteCase (juce::PropertySet&);

// True for the first caller in this process: several plug-in instances repair only once.
bool claimFavouriteCaseFix();

struct ReloadResult
{
    DiffusionReadResult read;
    DiffusionWriteResult write; // of the first write after a take-over
};

// The page's reload: the repair (once per process), the folder read, then, when the folder gave
// nothing and the settings were never migrated, the take-over and its first write. The settings
// count as migrated once that write succeeded (or there was nothing to take over): presets that
// could not be written are taken over again next time.
ReloadResult reload (const juce::File& folder, DiffusionUserSlots&, DiffusionFolderFiles&, juce::PropertySet& settings);
} // namespace DiffusionPresetMigration
