#pragma once

#include "presets/PresetListOrder.h"
#include "ui/browser/PresetBar.h"
#include "ui/kit/StandInPanel.h"

#include <array>
#include <map>

// A laid-out row of the preset list. A user-owned preset is in "User Presets" or in a pack.
struct PresetListRow
{
    juce::Rectangle<int> bounds, favouriteBounds, menuBounds;
    juce::String folder, name;
    bool isUserOwned = false;
};

// The full preset browser over the editor: its sidebar of sections, the list of the selected one
// narrowed by the search text and the engine chips, and its layout. Until its own painting lands it
// draws as a titled panel.
class PresetBrowser : public StandInPanel
{
public:
    using FormCallback = std::function<void (const juce::String& name, const juce::String& author, const juce::String& description)>;

    explicit PresetBrowser (QuarnelleAudioProcessor*);

    // Asked first on every press; true when an editor dialog took it.
    std::function<bool (juce::Point<int>)> routeDialogClick;
    PresetBar::ChoiceRequest requestChoiceDialog;
    std::function<void()> onPresetChanged;
    std::function<void (const juce::String& title, const juce::String& initial, PresetBar::NameCallback)> requestName;
    std::function<void (const juce::String& title, const juce::String& name, FormCallback)> requestSaveForm;
    std::function<void (const juce::String& title, const juce::String& name, const juce::String& author,
                        const juce::String& description, FormCallback)> requestEditForm;

    QuarnelleAudioProcessor* processor = nullptr;
    juce::TextEditor searchBox;
    juce::StringArray categoryNames;
    juce::Rectangle<int> browserArea, searchFrameArea, saveButtonArea;
    std::vector<PresetFolderItem> sidebarEntries;
    std::vector<juce::Rectangle<int>> sidebarRowBounds;
    int selectedFolderIndex = 0;
    float sidebarScroll = 0.0f, sidebarContentHeight = 0.0f;
    juce::String selectedFolder, selectedPreset;
    juce::Rectangle<int> sidebarArea, detailArea, closeButtonArea;
    juce::Rectangle<int> loadButtonArea, favouriteButtonArea;
    juce::Rectangle<int> headerArea, folderButtonArea;
    juce::Array<PresetListEntry> presets;
    bool listDirty = true;
    juce::Rectangle<int> sidebarScrollbarArea;
    bool sidebarDragging = false;
    float sidebarDragStartScroll = 0.0f;
    int sidebarDragStartY = 0;
    std::vector<PresetListRow> presetRows;
    float listScroll = 0.0f, listContentHeight = 0.0f;
    juce::Rectangle<int> listArea, listScrollbarArea;
    bool listDragging = false;
    float listDragStartScroll = 0.0f;
    int listDragStartY = 0;
    juce::Image backdrop;
    std::array<bool, 5> engineFilters {};
    std::vector<juce::Rectangle<int>> engineFilterChipBounds;

    // Shared by every browser of the process; emptied with the last editor.
    static std::map<juce::String, juce::Image>& categoryArtCache();

    void open();
    void rebuildFolderList();
    void layoutSidebar();
    juce::Array<PresetListEntry> buildPresetList();
    void addFolderPresets (const juce::String& folder, bool favouritesOnly, juce::Array<PresetListEntry>& list);
    void layoutPresetRows();
    void scrollToCurrentPreset();
    void captureBackdrop();
    void selectFolderAndPreset (const juce::String& folder, const juce::String& name);
    void scrollSelectedFolderIntoView();

    void resized() override;
    bool keyPressed (const juce::KeyPress&) override;
    void mouseDown (const juce::MouseEvent&) override;

private:
    const PresetFolderItem* selectedEntry() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBrowser)
};
