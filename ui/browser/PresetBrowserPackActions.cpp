// The pack menu of the browser's sidebar and what its items do to the pack folder.
#include "ui/browser/PresetBrowser.h"

#include "presets/PackFolderWrites.h"
#include "presets/PresetManager.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/GlassPopupLookAndFeel.h"
#include "ui/library/SharedUiResources.h"
#include "ui/kit/PlatformServices.h"

// The menu is asynchronous and this method returns at once. The callback therefore holds its own
// copy of the name and a SafePointer, as the browser may be destroyed while the menu is open. A
// dismissed menu reports 0, which no item id may use.
void PresetBrowser::showPackMenu (const juce::String& packName)
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (&getGlassPopupLookAndFeel());
    menu.addItem (packRename, "Rename Pack...");
    menu.addItem (packShowInFolder, "Show in Folder");
    menu.addSeparator();
    menu.addItem (packDelete, "Delete Pack");
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetScreenArea (
                            juce::Rectangle<int> (1, 1).withPosition (juce::Desktop::getMousePosition())),
                        [safe = juce::Component::SafePointer<PresetBrowser> (this), packName] (int result)
                        {
                            if (safe != nullptr)
                                safe->handlePackMenuResult (packName, result);
                        });
}

// Rename and delete only open a dialog here; the work happens in commitPackRename and
// deletePackConfirmed once the user answers. If the matching request callback is not set, the
// choice does nothing.
void PresetBrowser::handlePackMenuResult (const juce::String& packName, int result)
{
    const auto packFolder = getPresetRootFolder().getChildFile (packName);
    if (result == packRename)
    {
        if (requestEditForm)
            requestEditForm ("Rename Pack", packName, {}, {},
                             [safe = juce::Component::SafePointer<PresetBrowser> (this), packName] (
                                 const juce::String& name, const juce::String&, const juce::String&)
                             {
                                 if (safe != nullptr)
                                     safe->commitPackRename (packName, name);
                             });
    }
    else if (result == packShowInFolder)
        getPlatformServices().revealToUser (packFolder);
    else if (result == packDelete && requestChoiceDialog)
    {
        const auto question = pack_folder_writes::deleteQuestion (packName, pack_folder_writes::countContents (packFolder));
        // The button order is a contract with deletePackConfirmed, which takes index 0 as consent.
        // Moving "Delete" would change what gets confirmed.
        requestChoiceDialog ("Delete pack", question, { "Delete", "Cancel" },
                             [safe = juce::Component::SafePointer<PresetBrowser> (this), packFolder] (int index)
                             {
                                 if (safe != nullptr)
                                     safe->deletePackConfirmed (packFolder, index);
                             });
    }
}

void PresetBrowser::commitPackRename (const juce::String& packName, const juce::String& newName)
{
    using pack_folder_writes::RenameOutcome;
    // The name that counts afterwards is result.name, not newName: the current folder is set from
    // what the rename reports.
    const auto result = pack_folder_writes::rename (getPresetRootFolder(), packName, newName);
    if (result.outcome == RenameOutcome::unchanged)
        return;
    if (result.outcome != RenameOutcome::renamed)
    {
        tellUser ("Pack not renamed", pack_folder_writes::describe (result));
        // After failed or missing, the sidebar may no longer match the disk, so the refresh below
        // still runs. Other refusals leave the list and selection untouched.
        if (result.outcome != RenameOutcome::failed && result.outcome != RenameOutcome::missing)
            return;
    }
    else if (processor != nullptr && processor->presetManager.currentFolder.get() == packName)
        // The current preset moved with its folder.
        processor->presetManager.currentFolder = result.name;
    showPacksChanged();
}

// Any index but 0 counts as a refusal.
void PresetBrowser::deletePackConfirmed (const juce::File& packFolder, int buttonIndex)
{
    if (buttonIndex != 0)
        return;
    if (! pack_folder_writes::deletePack (packFolder))
        tellUser ("Pack not deleted",
                  "\"" + packFolder.getFileName() + "\" could not be deleted completely. What is left stays in the preset folder.");
    // Refreshes after a failure too, since part of the folder may already be gone.
    showPacksChanged();
}

// The manager is rescanned before the sidebar and list are rebuilt from it. The selection returns
// to ALL, and the cleared preset name lets layoutPresetRows pick the first row. Listeners are told
// last, when this state is settled.
void PresetBrowser::showPacksChanged()
{
    if (processor != nullptr)
        processor->presetManager.rescan();
    rebuildFolderList();
    selectedFolderIndex = 0;
    selectedFolder.clear();
    selectedPreset.clear();
    resized();
    repaint();
    if (onPresetChanged)
        onPresetChanged();
}

// Without a dialog callback the message is dropped. The answer handler is empty because nothing
// depends on the single button.
void PresetBrowser::tellUser (const juce::String& heading, const juce::String& message)
{
    if (requestChoiceDialog)
        requestChoiceDialog (heading, message, { "OK" }, [] (int) {});
}
