/*
 * Copies the files picked in an import dialog into one engine's preset folder, provided their XML
 * root tag is that engine's, and sums up the result in a single message. chooseEnginePresetFiles
 * opens the dialog, whose callback runs importEnginePresets; that calls importFiles, then
 * onImported if anything was copied, then onMessage with the text from describe. An Outcome
 * carries the results between these steps, so one unsuitable file does not stop the others.
 */
#include "ui/library/EnginePresetImport.h"

#include "presets/PresetFileFormat.h"
#include "presets/PresetImport.h"
#include "ui/kit/PlatformServices.h"
#include "ui/library/PresetKindLabel.h"

namespace EnginePresetImport
{
namespace
{
// The drop's own planning names the copy (cleaned stem; a diffusion file by the name inside it), but
// into this engine's folder rather than the one its root tag would pick.
bool copyIntoFolder (const juce::File& source, const juce::File& folder)
{
    // Planning and copying both start from the directory above the engine's folder; the item then
    // names its folder relative to it.
    const auto presetRoot = folder.getParentDirectory();
    const auto plan = PresetImport::planDrop ({ source.getFullPathName() }, presetRoot);
    // One path went in, so exactly one item is expected; anything else counts as a failed copy in
    // importFiles.
    if (plan.items.size() != 1)
        return false;

    auto item = plan.items.front();
    item.folder = folder.getFileName();
    juce::Array<juce::File> mayReplace;
    // An empty File as the result means that no copy was made.
    return PresetImport::copyPresetInto (item, presetRoot, PresetImport::Mode::keepBoth, mayReplace)
           != juce::File();
}
} // namespace

Outcome importFiles (const juce::File& folder, const juce::String& rootTag, const juce::Array<juce::File>& chosen)
{
    Outcome outcome;
    for (const auto& file : chosen)
    {
        const auto xml = PresetFile::read (file);
        // A file that yields no XML keeps an empty tag and so lands among the wrong files, not the
        // failed ones. The separate test for an empty tag keeps it out even if rootTag were empty
        // too.
        const auto tag = xml != nullptr ? xml->getTagName() : juce::String();
        if (tag.isEmpty() || tag != rootTag)
            outcome.wrongFiles.add (file.getFileNameWithoutExtension() + " is for " + presetKindLabel (tag));
        else if (copyIntoFolder (file, folder))
            ++outcome.imported;
        else
            outcome.failedFiles.add (file.getFileName());
    }
    return outcome;
}

Message describe (const Outcome& outcome)
{
    // A copy that did not land must never read as imported.
    if (! outcome.failedFiles.isEmpty())
    {
        // Failures lead the text, and imported and wrong files follow as extra sentences, so a
        // mixed selection is still reported in full.
        auto body = outcome.failedFiles.joinIntoString (", ")
                    + " could not be copied into this engine's preset "
                    "folder. Check that the folder is writable.";
        if (outcome.imported > 0)
            body << " " << outcome.imported << (outcome.imported == 1 ? " preset was" : " presets were") << " added.";
        if (! outcome.wrongFiles.isEmpty())
            body << " " << outcome.wrongFiles.joinIntoString ("; ") << ".";
        return { "IMPORT FAILED", body };
    }
    if (! outcome.wrongFiles.isEmpty())
        return { "WRONG ENGINE", outcome.wrongFiles.joinIntoString ("; ")
                                     + ". Import it from that engine's preset list instead, or just drag it onto "
                                       "the window and it will file itself." };
    if (outcome.imported > 0)
        return { "PRESET IMPORTED", juce::String (outcome.imported)
                                        + (outcome.imported == 1 ? " preset was" : " presets were")
                                        + " added to this engine's list." };
    // Reached when all three results are empty, as after a cancelled dialog. The empty title makes
    // isEmpty true, and importEnginePresets then shows nothing.
    return {};
}
} // namespace EnginePresetImport

void importEnginePresets (const EnginePresetImportRequest& request, const juce::Array<juce::File>& chosen)
{
    const auto outcome = EnginePresetImport::importFiles (request.folder, request.rootTag, chosen);
    // Runs before the message, so the list can already hold the new presets when the user reads
    // about them.
    if (outcome.imported > 0 && request.onImported)
        request.onImported();

    const auto message = EnginePresetImport::describe (outcome);
    if (! message.isEmpty() && request.onMessage)
        request.onMessage (message.title, message.body);
}

void chooseEnginePresetFiles (const juce::File& folder, const juce::String& rootTag, std::function<void()> onImported,
                              std::function<void (const juce::String&, const juce::String&)> onMessage)
{
    PlatformServices::FileRequest dialog;
    // "DelayPreset" becomes "Import Delay presets".
    dialog.title = "Import " + rootTag.replace ("Preset", "") + " presets";
    dialog.startLocation = juce::File::getSpecialLocation (juce::File::userDesktopDirectory);
    // Only narrows what the dialog offers; importFiles decides by the XML root tag, not by the
    // file extension.
    dialog.patterns = "*.qnpreset";
    dialog.flags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles
                   | juce::FileBrowserComponent::canSelectMultipleItems;

    EnginePresetImportRequest request { folder, rootTag, std::move (onImported), std::move (onMessage) };
    getPlatformServices().chooseFiles (dialog, [request = std::move (request)] (const juce::Array<juce::File>& chosen)
                                       { importEnginePresets (request, chosen); });
}
