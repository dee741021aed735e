// Preset files and packs dropped on the editor: the highlight while they hover, the question when
// some are there already, the copies, and what the preset UI and the tip bar show afterwards.
#include "ui/editor/QuarnelleAudioProcessorEditor.h"

#include "presets/PresetManager.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/editor/PresetImportReport.h"

namespace
{
// The browser shows the installed pack, from the top of its list.
void selectImportedPack (PresetBrowser& browser, const juce::String& packFolder)
{
    browser.rebuildFolderList();
    if (packFolder.isNotEmpty())
    {
        const auto row = findFolderRow (browser.sidebarEntries, packFolder, -1);
        if (row >= 0)
        {
            browser.selectedFolderIndex = row;
            browser.selectedFolder.clear();
            browser.selectedPreset.clear();
        }
    }
    browser.listScroll = 0.0f;
    browser.resized();
    browser.scrollSelectedFolderIntoView();
    browser.repaint();
}
} // namespace

bool QuarnelleAudioProcessorEditor::isInterestedInFileDrag (const juce::StringArray& files)
{
    return PresetImport::isInterestedInFileDrag (files);
}

void QuarnelleAudioProcessorEditor::fileDragEnter (const juce::StringArray& files, int, int)
{
    dropAndTips.dropHint = PresetImport::dropCaption (files);
    dropAndTips.dropHighlight = true;
    repaint();
}

void QuarnelleAudioProcessorEditor::fileDragExit (const juce::StringArray&)
{
    dropAndTips.dropHighlight = false;
    repaint();
}

void QuarnelleAudioProcessorEditor::filesDropped (const juce::StringArray& files, int, int)
{
    dropAndTips.dropHighlight = false;
    repaint();

    // The question keeps the drop; the files are read again when it is answered.
    auto drop = std::make_shared<const PresetImport::Drop> (files, getPresetRootFolder(), seams.copyPresetFile);
    if (! drop->needsAnswer())
    {
        finishPresetImport (drop->importNow());
        return;
    }

    const auto& question = drop->question();
    showChoiceDialog (question.title(), question.body(), question.buttons(), [this, drop] (int button)
    {
        if (const auto result = drop->answer (button))
            finishPresetImport (*result);
    });
}

void QuarnelleAudioProcessorEditor::finishPresetImport (const PresetImport::Result& result)
{
    const auto load = PresetImport::rescanAndLoad (result, processor->presetManager);
    if (load == PresetImport::LoadOutcome::loaded)
        presetBar.resetChangeTracking();

    if (result.needsRescan())
    {
        selectImportedPack (presetBrowser, result.packName);
        if (result.diffusionChanged)
            diffusionField.reloadUserPresets();
        // The engine pages list the new files, and after a load show what the processor now holds.
        refreshEngineLibraries();
    }

    const auto report = PresetImport::describeImport (result, load);
    if (! report.isEmpty())
        showStatusReport (report.title, report.body);
    repaint();
}
