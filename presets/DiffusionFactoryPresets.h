#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// The diffusion page's twenty compiled-in presets.
namespace DiffusionFactory
{
inline constexpr int count = 20;

struct Preset
{
    const char* name;
    const char* category;
    float shape, size, pre, decay, damp, mix;
    int mode; // 0 AMBIENT, 1 STORM, 2 SHATTER
    float hold, release, drive, surge, sense, dark;
};

// Row i, clamped into the table.
const Preset& preset (int index) noexcept;
juce::String name (int index); // "" outside 0..19

// What loading factory preset i sets before its mode, in the order it is set: values clamped to
// 0..1, field mix on, rain and lo-fi off, freeze off last. Empty outside 0..19.
std::vector<std::pair<const char*, float>> parameterValues (int index);
} // namespace DiffusionFactory

// "Rooms", "Plate", "Echo" or "Motion" for a factory name; "" for any other name.
juce::String diffusionPresetCategory (const juce::String& name);
