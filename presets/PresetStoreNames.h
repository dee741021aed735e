#pragma once

// File and folder names of the master preset store, below the user's documents folder.
namespace PresetStoreNames
{
inline constexpr const char* rootFolder = "Quarnelle Presets";
inline constexpr const char* factoryFolder = "Quarnelle Presets"; // inside the root: the factory set
inline constexpr const char* userFolder = "User Presets";
inline constexpr const char* extension = ".qnpreset";
inline constexpr const char* versionMarker = ".factoryVersion";
inline constexpr const char* legacyMarker = ".factory_v1";
inline constexpr const char* factoryResource = "FactoryPresets_gz";
} // namespace PresetStoreNames
