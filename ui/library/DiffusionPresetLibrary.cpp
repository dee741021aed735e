/*
 * Carries out the page's preset clicks on three things that have to agree: the slots in memory,
 * the files in the folder and the processor's parameters with its stored preset name. The
 * decisions come from DiffusionLibrary and DiffusionNameBox; this class applies them, writes the
 * files and undoes a naming that could not be written. The results of the last read and write are
 * kept for the tip.
 */
#include "ui/library/DiffusionPresetLibrary.h"

#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "processor/StateAttributes.h"
#include "processor/WholeSoundLanding.h"
#include "ui/kit/ParameterGesture.h"
#include "presets/DiffusionFactoryPresets.h"
#include "presets/DiffusionPresetMigration.h"
#include "ui/library/ErasedPresetTip.h"

DiffusionPresetLibrary::DiffusionPresetLibrary (QuarnelleAudioProcessor* p, juce::File presetFolder)
    : folder (std::move (presetFolder)), processor (p)
{
}

void DiffusionPresetLibrary::reloadUserPresets (juce::PropertySet& settings)
{
    // Slots are renumbered by file name: the current preset is found again by its name.
    const auto currentName = current.isUser ? diffusionSlotDisplayName (slots, current.userSlot) : juce::String();
    const auto result = DiffusionPresetMigration::reload (folder, slots, files, settings);
    // Both results replace the earlier ones, so problemTip speaks of the latest reload. A later
    // save replaces the write result alone.
    lastRead = result.read;
    lastWrite = result.write;
    DiffusionLibrary::followReload (slots, current, currentName);
}

bool DiffusionPresetLibrary::saveUserPresets (DiffusionDropped dropped)
{
    lastWrite = writeDiffusionPresets (folder, slots, files, dropped);
    return lastWrite.ok();
}

void DiffusionPresetLibrary::setParameter (const char* id, float normalised)
{
    // One gesture per parameter, so that touch and latch automation record the preset.
    if (auto* parameter = processor != nullptr ? processor->apvts.getParameter (id) : nullptr)
        ParameterGesture().writeOnce (*parameter, normalised);
}

void DiffusionPresetLibrary::loadPresetAtIndex (int entry)
{
    // An empty slot or a bad number stops here, before a parameter is touched. After it, current
    // matches entry, and for a user preset userSlot is a valid index into the slots.
    if (! DiffusionLibrary::makeCurrent (slots, current, entry))
        return;

    // Lives until the function returns, so it spans the parameter writes and the mode write after
    // them.
    const WholeSoundLanding landing (processor != nullptr ? &processor->wholeSoundLandings : nullptr);
    const bool factory = ! current.isUser;
    const auto values = factory ? DiffusionFactory::parameterValues (entry) : DiffusionLibrary::slotParameterValues (slots[(size_t) current.userSlot]);
    for (const auto& [id, value] : values)
        setParameter (id, value);

    // Without a processor the loop above wrote nothing, and current has already changed, which is
    // all an unbound page needs.
    if (processor == nullptr)
        return;
    if (auto* mode = processor->apvts.getParameter (ParamID::diffMode))
    {
        const auto index = factory ? DiffusionFactory::preset (entry).mode : slots[(size_t) current.userSlot].mode;
        ParameterGesture().writeOnce (*mode, mode->convertTo0to1 ((float) index)); // the range holds it to a choice
    }
    // Set last, once the values are in place. This is the name that deleteUserSlot and commitName
    // compare with to tell whether a slot is the one playing.
    processor->diffPresetName = DiffusionLibrary::displayName (slots, entry);
}

void DiffusionPresetLibrary::stepPreset (int delta)
{
    loadPresetAtIndex (DiffusionLibrary::stepTarget (slots, current, delta));
}

void DiffusionPresetLibrary::deleteUserSlot (int slot, bool fromFooter)
{
    // Has to be worked out before the deletion, which clears both the slot's name and
    // current.userSlot.
    const bool playing = current.isUser && current.userSlot == slot && processor != nullptr
                         && processor->diffPresetName.get() == diffusionSlotDisplayName (slots, slot);
    if (! DiffusionLibrary::deleteSlot (slots, current, slot, fromFooter))
        return;
    saveUserPresets (DiffusionDropped::trash);
    // What played goes on sounding; a saved session must not name the slot's file.
    if (playing)
        processor->diffPresetName = StateAttr::noCurrentPreset;
}

DiffusionNameBox::Outcome DiffusionPresetLibrary::commitName (
    const juce::String& text, const DiffusionUserSlot& captured,
    const std::function<void (const char*, const juce::String&, const juce::String&)>& renameFavourite)
{
    using Outcome = DiffusionNameBox::Outcome;
    // commit changes the slots, the current preset and the box together, so all three are copied
    // first. Restoring only the slots would leave current pointing at a slot that was never saved.
    const auto slotsBefore = slots;
    const auto currentBefore = current;
    const auto boxBefore = nameBox;
    const auto result = DiffusionNameBox::commit (nameBox, slots, current, text, captured);
    // The other outcomes leave the slots as they were, so there is nothing to write.
    if (result.outcome != Outcome::saved && result.outcome != Outcome::renamed)
        return result.outcome;

    if (! saveUserPresets())
    {
        // Nothing looks saved that is not: the list is what the folder holds (a failed write removes
        // no file), and the box stays open on the typed name.
        slots = slotsBefore;
        current = currentBefore;
        nameBox = boxBefore;
        // The overwrite question is dropped along with the failure, so the next press checks the
        // text afresh and asks again if the name is still taken.
        nameBox.overwritePending = false;
        nameBox.pendingName.clear();
        nameBox.overwriteSlot = -1;
        return Outcome::failed;
    }
    // Runs after the files are written, so a failed rename does not move the favourite to a name
    // that was not saved.
    if (result.outcome == Outcome::renamed && renameFavourite != nullptr)
        renameFavourite (DiffusionLibrary::favouriteTag, result.oldName, result.name);

    // The slot that plays goes on under its new name: a saved project and a reopened page find it.
    const bool playing = current.isUser && current.userSlot == result.slot;
    // The stored name has to equal the old one; if the processor names something else, it is left
    // alone.
    if (result.outcome == Outcome::renamed && playing && processor != nullptr
        && processor->diffPresetName.get() == result.oldName)
        processor->diffPresetName = result.name;
    return result.outcome;
}

std::pair<juce::String, juce::String> DiffusionPresetLibrary::problemTip() const
{
    // Tests run from most to least urgent and one tip is shown: a failed write hides erased
    // presets, and those hide files that were not listed.
    if (! lastWrite.ok())
        return { "PRESET NOT SAVED", "Could not write \"" + lastWrite.failed.joinIntoString ("\", \"")
                                         + "\" to the Diffusion preset folder. Earlier preset files were kept." };
    if (! lastWrite.erased.isEmpty())
        return erasedPresetTip (lastWrite.erased);
    if (lastRead.notListed > 0)
        return { "PRESETS NOT LISTED", juce::String (lastRead.notListed)
                                           + " diffusion preset files did not fit the 64 slots. They stay in the folder." };
    return {};
}
