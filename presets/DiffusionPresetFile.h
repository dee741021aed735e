#pragma once

#include "presets/DiffusionUserSlot.h"

#include <juce_core/juce_core.h>

#include <memory>

// One diffusion user preset as a file: root "DiffusionPreset", the slot's values as attributes,
// named "<name> [DIFFUSION].qnpreset" in the folder "Diffusion" of the preset folder.
namespace DiffusionPresetFile
{
inline constexpr const char* rootTag = "DiffusionPreset";
inline constexpr const char* folderName = "Diffusion";
inline constexpr const char* fileTag = "DIFFUSION";

// The file of a preset name in the folder: the name is cleaned into a safe file name first; an
// empty File when nothing of it is left.
juce::File fileFor (const juce::File& folder, const juce::String& name);

// The document of a slot written under the given name.
std::unique_ptr<juce::XmlElement> toXml (const DiffusionUserSlot&, const juce::String& name);

// Fills the slot from a document: its values stay as the defaults of missing attributes, the
// name comes from "presetName" or else the file name's stem, cleaned as a file name. False
// (slot untouched) for another root, no usable name, or a value not finite or beyond +-1e6.
bool fromXml (const juce::XmlElement&, const juce::String& fileStem, DiffusionUserSlot&);
} // namespace DiffusionPresetFile

// <preset folder>/Diffusion, created when missing; an empty File when there is no documents folder.
juce::File getDiffusionPresetFolder();

// The preset name a file stem gives: "Warm Hall [DIFFUSION]" gives "Warm Hall", "[X]" stays "[X]".
juce::String diffusionPresetNameFromFileName (const juce::String& stem);
