#pragma once

#include "ui/library/DiffusionLibrary.h"
#include "ui/library/DiffusionNameBox.h"
#include "presets/DiffusionPresetFolder.h"

#include <juce_data_structures/juce_data_structures.h>

class QuarnelleAudioProcessor;

// The diffusion page's presets and library state with what its clicks do to the parameters and
// the files, without drawing or mouse: the page owns one and calls these. Message thread only.
class DiffusionPresetLibrary
{
public:
    // folder: where the slot files live (getDiffusionPresetFolder for the page). Without a
    // processor (a page not yet bound) loading only changes which preset is current.
    DiffusionPresetLibrary (QuarnelleAudioProcessor*, juce::File folder);
    DiffusionPresetLibrary (QuarnelleAudioProcessor& p, juce::File presetFolder) : DiffusionPresetLibrary (&p, std::move (presetFolder)) {}

    void setProcessor (QuarnelleAudioProcessor* p) noexcept { processor = p; }

    // Refills the slots from the folder (with the one-time steps on the settings) and finds the
    // current user preset again by name.
    void reloadUserPresets (juce::PropertySet& settings);
    // Writes the slot files; false when one could not be written (see the tip).
    bool saveUserPresets (DiffusionDropped = DiffusionDropped::erase);

    void loadPresetAtIndex (int entry);
    void stepPreset (int delta);
    void deleteUserSlot (int slot, bool fromFooter);

    // The name box's confirm press; renameFavourite gets ("DIFFUSION", old, new) after a rename.
    DiffusionNameBox::Outcome commitName (const juce::String& text, const DiffusionUserSlot& captured,
                                          const std::function<void (const char*, const juce::String&, const juce::String&)>& renameFavourite);

    // A problem of the last reload or save for the page's tip (title, text); empty when none.
    std::pair<juce::String, juce::String> problemTip() const;

    const juce::File folder;
    DiffusionUserSlots slots;
    DiffusionCurrent current;
    DiffusionNameBox::State nameBox;
    int selectedTab = 0;
    int scrollOffset = 0;

private:
    void setParameter (const char* id, float normalised);

    QuarnelleAudioProcessor* processor = nullptr;
    DiffusionFolderFiles files;
    DiffusionReadResult lastRead;
    DiffusionWriteResult lastWrite;
};
