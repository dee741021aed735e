#pragma once

// What the name panel says under the name when the preset bar or the browser could not use it.
namespace preset_name_problems
{
inline constexpr const char* unusableName = "That name can't be used for a file";
inline constexpr const char* nameTaken = "Another preset already has that name";
inline constexpr const char* notSaved = "Not saved: the folder can't be written";
inline constexpr const char* notRenamed = "Not renamed: the folder can't be written";
} // namespace preset_name_problems
