/*
 * Holds the diffusion presets as a constant table and answers queries on it by row or by name.
 * Rows are filled by position, so a row's values must follow the order of Preset's members, with
 * the integer mode ninth. The array is sized by count: a row too many does not compile, while one
 * too few leaves a last entry with null names. The functions below only read the table.
 */
#include "presets/DiffusionFactoryPresets.h"

#include "processor/ParameterIds.h"

namespace DiffusionFactory
{
namespace
{
// name, category, shape, size, pre, decay, damp, mix, mode, hold, release, drive, surge, sense, dark
const Preset presets[count] = {
    { "Default", "Rooms", 0.5f, 0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 2, 0.205f, 0.2f, 0.0f, 0.0f, 0.5f, 0.0f },
    { "Wide Open", "Rooms", 0.74f, 1.0f, 0.24f, 0.92f, 0.14f, 0.8f, 0, 0.2f, 0.2f, 0.0f, 0.0f, 0.5f, 0.0f },
    { "Gated Slam", "Motion", 0.68f, 0.78f, 0.06f, 0.72f, 0.2f, 0.78f, 1, 0.72f, 0.2f, 0.4f, 0.85f, 0.72f, 0.18f },
    { "Broken Glass", "Plate", 0.9f, 0.55f, 0.1f, 0.62f, 0.0f, 0.68f, 2, 0.72f, 0.55f, 0.0f, 0.0f, 0.5f, 0.0f },
    { "Burnt Tail", "Motion", 0.86f, 0.7f, 0.12f, 0.8f, 0.3f, 0.5f, 2, 0.6f, 0.62f, 0.4f, 0.45f, 0.62f, 0.45f },
    { "Stone Nave", "Rooms", 0.82f, 0.94f, 0.42f, 0.9f, 0.22f, 0.72f, 0, 0.2f, 0.2f, 0.0f, 0.0f, 0.5f, 0.0f },
    { "The Void", "Motion", 0.88f, 1.0f, 0.4f, 0.96f, 0.5f, 0.85f, 2, 0.95f, 0.92f, 0.55f, 0.55f, 0.68f, 0.5f },
    { "Pump Room", "Motion", 0.6f, 0.66f, 0.2f, 0.74f, 0.3f, 0.72f, 1, 0.65f, 0.28f, 0.0f, 0.0f, 0.5f, 0.0f },
    { "Cathedral", "Rooms", 0.88f, 1.0f, 0.55f, 0.98f, 0.16f, 0.78f, 0, 0.2f, 0.2f, 0.0f, 0.0f, 0.5f, 0.0f },
    { "Scorched", "Motion", 0.72f, 0.62f, 0.04f, 0.66f, 0.28f, 0.8f, 1, 0.7f, 0.18f, 0.85f, 0.8f, 0.75f, 0.38f },
    { "Tin Foil", "Plate", 0.95f, 0.24f, 0.0f, 0.42f, 0.05f, 0.6f, 2, 0.35f, 0.72f, 0.0f, 0.0f, 0.5f, 0.0f },
    { "Ghost Room", "Plate", 0.8f, 0.78f, 0.36f, 0.84f, 0.42f, 0.52f, 2, 0.2f, 0.58f, 0.0f, 0.0f, 0.5f, 0.35f },
    { "Tight Room", "Rooms", 1.0f, 0.0f, 0.02f, 0.28f, 0.3f, 1.0f, 0, 0.2f, 0.2f, 0.0f, 0.0f, 0.5f, 0.0f },
    { "Snare Room", "Rooms", 0.58f, 0.48f, 0.0f, 0.42f, 0.32f, 0.76f, 0, 0.2f, 0.2f, 0.45f, 0.95f, 0.8f, 0.22f },
    { "Rising Tide", "Echo", 0.72f, 0.95f, 0.32f, 0.92f, 0.28f, 0.72f, 1, 0.68f, 0.8f, 0.0f, 0.0f, 0.5f, 0.0f },
    { "Dark Chamber", "Rooms", 0.78f, 0.92f, 0.18f, 0.88f, 0.52f, 0.74f, 1, 0.55f, 0.35f, 0.0f, 0.0f, 0.5f, 0.0f },
    { "Canyon", "Echo", 0.55f, 0.92f, 0.5f, 0.86f, 0.16f, 0.7f, 0, 0.2f, 0.2f, 0.0f, 0.0f, 0.5f, 0.0f },
    { "Rust Machine", "Echo", 0.68f, 0.58f, 0.08f, 0.76f, 0.6f, 0.72f, 2, 0.75f, 0.58f, 0.62f, 0.35f, 0.58f, 0.7f },
    { "Bright Plate", "Plate", 1.0f, 0.44f, 0.0f, 0.52f, 0.1f, 0.62f, 0, 0.2f, 0.2f, 0.0f, 0.0f, 0.5f, 0.0f },
    { "Stone Hall", "Rooms", 0.8f, 0.98f, 0.3f, 0.94f, 0.34f, 0.78f, 0, 0.2f, 0.2f, 0.5f, 0.3f, 0.6f, 0.35f },
};
} // namespace

// The reference points into the static table, so it stays valid for the program's life. Clamping
// means there is always a row to return: -1 gives "Default" and 20 gives "Stone Hall".
const Preset& preset (int index) noexcept
{
    return presets[juce::jlimit (0, count - 1, index)];
}

juce::String name (int index)
{
    // Unlike preset, this does not clamp, so an index past the end gives no name instead of
    // repeating the last one.
    return juce::isPositiveAndBelow (index, count) ? juce::String (presets[index].name) : juce::String();
}

std::vector<std::pair<const char*, float>> parameterValues (int index)
{
    // Checked before the row is taken, since the table is indexed directly below.
    if (! juce::isPositiveAndBelow (index, count))
        return {};
    const auto& p = presets[index];
    // The table's present values all lie in 0..1 already; the clamp holds that range for rows
    // edited later.
    const auto unit = [] (float v) { return juce::jlimit (0.0f, 1.0f, v); };
    // Twelve pairs come from the row and four are the same for every preset. Pairs are matched by
    // ID, so they need not follow the table's columns: hold comes before mix here, and pre after
    // release. The row's mode is not among them.
    return { { ParamID::diffShape, unit (p.shape) },     { ParamID::diffSize, unit (p.size) },
             { ParamID::diffDecay, unit (p.decay) },     { ParamID::diffDamp, unit (p.damp) },
             { ParamID::diffHold, unit (p.hold) },       { ParamID::diffMix, unit (p.mix) },
             { ParamID::diffRelease, unit (p.release) }, { ParamID::diffPreDelay, unit (p.pre) },
             { ParamID::diffDrive, unit (p.drive) },     { ParamID::diffSurge, unit (p.surge) },
             { ParamID::diffSense, unit (p.sense) },     { ParamID::diffDark, unit (p.dark) },
             { ParamID::diffFieldMix, 1.0f },            { ParamID::diffRain, 0.0f },
             { ParamID::diffLofi, 0.0f },                { ParamID::diffFreeze, 0.0f } };
}
} // namespace DiffusionFactory

juce::String diffusionPresetCategory (const juce::String& name)
{
    // The match is exact, including case: "Canyon" is found at row 16 and gives "Echo", while
    // "canyon" runs through the whole table and gives the empty string.
    for (int i = 0; i < DiffusionFactory::count; ++i)
        if (name == DiffusionFactory::preset (i).name)
            return DiffusionFactory::preset (i).category;
    return {};
}
