#include "ui/browser/PresetBrowser.h"

#include "processor/QuarnelleAudioProcessor.h"

PresetBrowser::PresetBrowser (QuarnelleAudioProcessor* p) : StandInPanel ("PRESET BROWSER", juce::Colour (0xff9ee4ff)), processor (p) {}

std::map<juce::String, juce::Image>& PresetBrowser::categoryArtCache()
{
    static std::map<juce::String, juce::Image> cache;
    return cache;
}

void PresetBrowser::open()
{
    setVisible (true);
    toFront (true);
}

// Until the browser draws its own sidebar, its folders are those of the master list, in its order.
void PresetBrowser::rebuildFolderList()
{
    folderEntries.clear();
    if (processor == nullptr)
        return;
    for (const auto& entry : processor->presetManager.entries)
    {
        const auto listed = std::any_of (folderEntries.begin(), folderEntries.end(),
                                         [&entry] (const FolderEntry& f) { return f.folder == entry.folder; });
        if (! listed)
            folderEntries.push_back ({ entry.folder, entry.folder, 0 });
    }
}

void PresetBrowser::mouseDown (const juce::MouseEvent& e)
{
    if (routeDialogClick && routeDialogClick (e.getPosition()))
        return;
}
