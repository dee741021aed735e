#pragma once

#include "presets/PresetListOrder.h"
#include "ui/browser/PresetBar.h"
#include "ui/browser/PresetBrowserPaintData.h"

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
// narrowed by the search text and the engine chips, the detail pane of the selected preset, and
// the actions on them.
class PresetBrowser : public juce::Component
{
public:
    using FormCallback = std::function<void (const juce::String& name, const juce::String& author, const juce::String& description)>;

    explicit PresetBrowser (QuarnelleAudioProcessor*);

    // Asked first on every press; true when an editor dialog took it.
    std::function<bool (juce::Point<int>)> routeDialogClick;
    // Asked first on every key the browser gets: an editor dialog over it takes Escape before it does.
    std::function<bool (const juce::KeyPress&)> routeDialogKey;
    PresetBar::ChoiceRequest requestChoiceDialog;
    std::function<void()> onPresetChanged;
    std::function<void (const juce::String& title, const juce::String& initial, PresetBar::NameCallback)> requestName;
    std::function<void (const juce::String& title, const juce::String& name, FormCallback)> requestSaveForm;
    std::function<void (const juce::String& title, const juce::String& name, const juce::String& author,
                        const juce::String& description, FormCallback)> requestEditForm;
    // Why the texts a save or rename form just handed over were not used; the form shows again with them.
    std::function<void (const juce::String& why)> showNameProblem;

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
    // The label's picture: the user's own under Documents/Quarnelle/CategoryArt, else a stored one;
    // null when neither exists. Looked up once per label, misses included.
    static juce::Image getCategoryArt (const juce::String& label);
    // One procedural emblem of style 0..4; a negative vertical factor mirrors it.
    static void drawEmblem (juce::Graphics&, int style, juce::Point<float> centre, float size, juce::Colour,
                            juce::Rectangle<float> art, float verticalFactor, float alpha);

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

    // Pack menu: its results are plain functions, so tests need no popup.
    enum PackMenuItem { packRename = 1, packShowInFolder = 2, packDelete = 3 };
    void showPackMenu (const juce::String& packName);
    void handlePackMenuResult (const juce::String& packName, int result);
    void commitPackRename (const juce::String& packName, const juce::String& newName);
    void deletePackConfirmed (const juce::File& packFolder, int buttonIndex);

    void paint (juce::Graphics&) override;
    // The detail pane's chip and art names for the selected entry.
    browser_paint::DetailLabels selectedLabels() const;
    // Preset menu and the writes behind the browser's forms.
    enum PresetMenuItem { presetRename = 1, presetDelete = 2 };
    void showPresetMenu (const PresetListRow&);
    void handlePresetMenuResult (const juce::String& folder, const juce::String& name, int result);
    void commitPresetEdit (const juce::String& folder, const juce::String& oldName, const juce::String& newName,
                           const juce::String& author, const juce::String& description);
    void commitSave (const juce::String& name, const juce::String& author, const juce::String& description);
    void saveUserPreset (const juce::String& name, const juce::String& author, const juce::String& description);
    // The scroll of one wheel event: 34 px a notch, 90 px a unit of smooth delta.
    static float wheelStep (const juce::MouseWheelDetails&);

    void resized() override;
    bool keyPressed (const juce::KeyPress&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    // Hover is read from the last pointer position when painting; a move repaints only what its hover
    // changes (the browser keeps its pixels between paints).
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    juce::Point<int> pointer;
    bool pointerInside = false;
    // What a pointer there shows hovered: the folder button with its tip, the save and load buttons, rows.
    std::vector<juce::Rectangle<int>> hoverLookAt (juce::Point<int>) const;

private:
    const PresetFolderItem* selectedEntry() const;
    // After a pack changed on disk: rescanned, ALL selected, nothing selected in it.
    void showPacksChanged();
    void selectFolderAt (int index);
    void tellUser (const juce::String& heading, const juce::String& message);
    // In the form that asked, else (no form to go back to) as a message.
    void refuseName (const juce::String& heading, const juce::String& why);
    void showHover (std::vector<juce::Rectangle<int>> now);
    // The folder button's tip with its pointer, as painted.
    juce::Rectangle<int> folderTipArea() const;
    void paintDetail (juce::Graphics&, juce::Point<int> mouse, bool mouseIn);
    void paintProceduralArt (juce::Graphics&, juce::Rectangle<int> art, juce::Colour, const juce::String& label);

    std::vector<juce::Rectangle<int>> hoverShown;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBrowser)
};
