#pragma once

#include "ui/browser/PresetBar.h"

#include <map>

// The full preset browser over the editor. A titled panel until its own painting lands.
class PresetBrowser : public StandInPanel
{
public:
    using FormCallback = std::function<void (const juce::String& name, const juce::String& author, const juce::String& description)>;

    struct FolderEntry
    {
        juce::String label, folder;
        int kind = 0;
    };

    explicit PresetBrowser (QuarnelleAudioProcessor*);

    std::function<void()> onPresetChanged;
    std::function<void (const juce::String& title, const juce::String& initial, PresetBar::NameCallback)> requestName;
    std::function<void (const juce::String& title, const juce::String& name, FormCallback)> requestSaveForm;
    std::function<void (const juce::String& title, const juce::String& name, const juce::String& author,
                        const juce::String& description, FormCallback)> requestEditForm;
    PresetBar::ChoiceRequest requestChoiceDialog;
    std::function<bool (juce::Point<int>)> routeDialogClick;

    QuarnelleAudioProcessor* processor = nullptr;
    std::vector<FolderEntry> folderEntries;
    int selectedEntry = 0;
    juce::String rememberedFolder, rememberedPreset;
    int listScroll = 0;

    // Shared by every browser of the process; emptied with the last editor.
    static std::map<juce::String, juce::Image>& categoryArtCache();

    void open();
    void rebuildFolderList();
    void scrollSelectedFolderIntoView() { resized(); }

    void mouseDown (const juce::MouseEvent&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBrowser)
};
