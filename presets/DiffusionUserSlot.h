#pragma once

#include <juce_core/juce_core.h>

#include <array>

namespace DiffusionSlots
{
inline constexpr int count = 64;
// Library entries: 0..19 the factory presets, then one per slot.
inline constexpr int firstUserEntry = 20;

// One of the diffusion page's 64 user presets. A new or deleted slot holds these values; a reload
// clears only filled and name, so the rest serve as defaults for attributes a file lacks.
struct UserSlot
{
    bool filled = false;
    float shape = 0.5f, size = 0.5f, pre = 0.0f, decay = 0.5f, damp = 0.5f, mix = 0.5f, density = 0.5f, drift = 0.2f;
    int mode = 0;
    float hold = 0.5f, release = 0.3f, drive = 0.0f, surge = 0.0f, sense = 0.5f, dark = 0.0f, field = 0.0f,
          rain = 0.0f, lofi = 0.0f;
    juce::String name;
};

// The float fields by the key they are stored under, in file order ("mode" follows them).
struct FloatField
{
    const char* key;
    float UserSlot::*member;
};

inline constexpr FloatField floatFields[] = {
    { "shape", &UserSlot::shape },     { "size", &UserSlot::size },       { "pre", &UserSlot::pre },
    { "decay", &UserSlot::decay },     { "damp", &UserSlot::damp },       { "mix", &UserSlot::mix },
    { "density", &UserSlot::density }, { "drift", &UserSlot::drift },     { "hold", &UserSlot::hold },
    { "release", &UserSlot::release }, { "drive", &UserSlot::drive },     { "surge", &UserSlot::surge },
    { "sense", &UserSlot::sense },     { "dark", &UserSlot::dark },       { "field", &UserSlot::field },
    { "rain", &UserSlot::rain },       { "lofi", &UserSlot::lofi },
};

// Stored values beyond this (or not finite) mark a damaged preset.
inline constexpr double largestStoredValue = 1.0e6;
} // namespace DiffusionSlots

// Namespaced so that no other class of this name can meet it at link time.
using DiffusionUserSlot = DiffusionSlots::UserSlot;
using DiffusionUserSlots = std::array<DiffusionUserSlot, DiffusionSlots::count>;

// The slot's name, or "USR " and its 1-based number in two digits when unnamed; "" past the last slot.
juce::String diffusionSlotDisplayName (const DiffusionUserSlots&, int slot);
