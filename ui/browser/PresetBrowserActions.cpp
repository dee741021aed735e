// What a press, a drag, the wheel and a double-click do in the open browser, and the preset menu's
// results with the saves and renames behind them. The pack menu is in
// PresetBrowserPackActions.
#include "ui/browser/PresetBrowser.h"

#include "presets/PresetFileFormat.h"
#include "presets/PresetManager.h"
#include "presets/PresetStoreNames.h"
#include "presets/UserPresetWrites.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/browser/PresetBrowserPaintData.h"
#include "ui/browser/PresetNameProblems.h"
#include "ui/kit/GlassPopupLookAndFeel.h"
#include "ui/kit/PlatformServices.h"
#include "ui/library/ErasedPresetTip.h"
#include "ui/library/SharedUiResources.h"

namespace browser_actions
{
constexpr int scrollBarGrabMargin = 8;
constexpr int minimumThumb = 30;
// How far the list may scroll past the end of its content; the sidebar passes 0 instead.
constexpr float listScrollSlack = 40.0f;
constexpr float wheelNotch = 34.0f;
constexpr float smoothWheelScale = 90.0f;

// The outcome of a press on a scroll bar. When it was not grabbed, scroll is the value that was
// passed in.
struct ScrollBarPress
{
    bool grabbed = false;
    float scroll = 0.0f;
};

// A press on (or within 8 px beside) a scroll bar's track: grabbed, and moved so the thumb centres on
// the press when it landed above or below the thumb.
ScrollBarPress pressScrollBar (juce::Point<int> p, juce::Rectangle<int> track, juce::Rectangle<int> view, float content,
                               float scroll, float slack)
{
    // Content that fits its view has no bar to grab. Otherwise the 4 px track takes presses in a
    // strip 20 px wide.
    if (content <= (float) view.getHeight()
        || ! track.withX (track.getX() - scrollBarGrabMargin).withWidth (track.getWidth() + 2 * scrollBarGrabMargin).contains (p))
        return { false, scroll };
    const auto ratio = (float) view.getHeight() / content;
    const auto thumbH = juce::jmax (minimumThumb, (int) (ratio * (float) view.getHeight()));
    const auto thumbY = view.getY() + (int) (scroll * ratio);
    if (p.y < thumbY || p.y > thumbY + thumbH)
    {
        // Turns the thumb's wanted top back into a scroll. For a view 500 high at y = 90 and
        // content of 2000, the ratio is 0.25 and the thumb 125 high; a press at y = 390 gives (390
        // - 62 - 90) / 0.25 = 952, within the list's limit of 1540.
        scroll = (float) (p.y - thumbH / 2 - view.getY()) / ratio;
        scroll = scroll < 0.0f ? 0.0f : juce::jmin (scroll, juce::jmax (0.0f, content - (float) view.getHeight() + slack));
    }
    return { true, scroll };
}

// Keeps a scroll between 0 and the end of the content plus the slack. The slack counts even when
// the content fits: 480 px in a view of 500 with a slack of 40 can still scroll by 20.
float limitScroll (float scroll, float content, int visible, float slack)
{
    return scroll < 0.0f ? 0.0f : juce::jmin (scroll, juce::jmax (0.0f, content - (float) visible + slack));
}
} // namespace browser_actions

float PresetBrowser::wheelStep (const juce::MouseWheelDetails& wheel)
{
    if (wheel.isSmooth)
        return wheel.deltaY * browser_actions::smoothWheelScale;
    // A notched wheel counts by direction alone, however large its delta. A zero delta would count
    // as downwards here, which is why mouseWheelMove returns before asking.
    return wheel.deltaY > 0.0f ? browser_actions::wheelNotch : -browser_actions::wheelNotch;
}

void PresetBrowser::mouseMove (const juce::MouseEvent& e)
{
    pointer = e.getPosition();
    pointerInside = true;
    showHover (hoverLookAt (pointer));
}

void PresetBrowser::mouseExit (const juce::MouseEvent&)
{
    // The last position stays in pointer; this flag is what says that it no longer counts.
    pointerInside = false;
    showHover ({});
}

// Works from the laid-out areas alone and changes nothing, so it can be asked about a point the
// pointer is not at.
std::vector<juce::Rectangle<int>> PresetBrowser::hoverLookAt (juce::Point<int> p) const
{
    std::vector<juce::Rectangle<int>> areas;
    if (folderButtonArea.contains (p))
    {
        areas.push_back (folderButtonArea);
        // The tip is painted outside the button, so its area has to be repainted along with it.
        areas.push_back (folderTipArea());
    }
    for (const auto& button : { saveButtonArea, loadButtonArea })
        if (button.contains (p))
            areas.push_back (button);
    for (const auto& row : presetRows)
        if (row.bounds.contains (p))
            areas.push_back (row.bounds);
    return areas;
}

void PresetBrowser::showHover (std::vector<juce::Rectangle<int>> now)
{
    // Moving about within one row gives the same areas again and costs no repaint.
    if (now == hoverShown)
        return;
    // The areas left behind are repainted as well as the new ones, or the old row would keep its
    // highlight in the stored pixels.
    for (const auto& r : hoverShown)
        repaint (r);
    for (const auto& r : now)
        repaint (r);
    hoverShown = std::move (now);
}

// Tries the targets in a fixed order, and the first that takes the press ends it. The scroll bars
// come before the rows because their grab strip reaches into the columns. What needs no presets is
// handled before the processor is checked; favourites, loading and rows come after it.
void PresetBrowser::mouseDown (const juce::MouseEvent& e)
{
    using namespace browser_actions;
    const auto p = e.getPosition();
    pointer = p;
    pointerInside = true;
    if (routeDialogClick && routeDialogClick (p))
        return;
    sidebarDragging = listDragging = false;

    if (const auto press = pressScrollBar (p, sidebarScrollbarArea, sidebarArea, sidebarContentHeight, sidebarScroll, 0.0f);
        press.grabbed)
    {
        sidebarScroll = press.scroll;
        sidebarDragging = true;
        sidebarDragStartY = p.y;
        // Taken after the thumb has jumped to the press, so a drag carries on from the new place.
        sidebarDragStartScroll = sidebarScroll;
        layoutSidebar();
        repaint();
        return;
    }
    if (const auto press = pressScrollBar (p, listScrollbarArea, listArea, listContentHeight, listScroll, listScrollSlack);
        press.grabbed)
    {
        listScroll = press.scroll;
        listDragging = true;
        listDragStartY = p.y;
        listDragStartScroll = listScroll;
        resized();
        repaint();
        return;
    }
    if (folderButtonArea.contains (p))
    {
        getPlatformServices().revealToUser (getPresetRootFolder());
        return;
    }
    if (closeButtonArea.contains (p))
    {
        setVisible (false);
        return;
    }
    if (saveButtonArea.contains (p))
    {
        // Without a form to show or a processor to save from, the press is taken and does nothing.
        if (requestSaveForm && processor != nullptr)
            requestSaveForm ("Save Preset", processor->presetManager.currentName.get(),
                             [safe = juce::Component::SafePointer<PresetBrowser> (this)] (
                                 const juce::String& name, const juce::String& author, const juce::String& description)
                             {
                                 // The form answers later, when the browser may already be
                                 // deleted; the pointer is null then and the answer is dropped.
                                 if (safe != nullptr)
                                     safe->commitSave (name, author, description);
                             });
        return;
    }
    // Limited by the number of filters and by the chips laid out so far, of which there are none
    // before the first layout.
    for (size_t k = 0; k < 5 && k < engineFilterChipBounds.size(); ++k)
    {
        if (engineFilterChipBounds[k].contains (p))
        {
            // Chips switch independently, so several may be on at once.
            engineFilters[k] = ! engineFilters[k];
            listDirty = true;
            listScroll = 0.0f;
            resized();
            repaint();
            return;
        }
    }
    for (size_t i = 0; i < sidebarEntries.size() && i < sidebarRowBounds.size(); ++i)
    {
        const auto& entry = sidebarEntries[i];
        // Headings and placeholders are passed over rather than ending the press, so the search
        // goes on to the targets below.
        if (entry.kind == PresetFolderItem::heading || entry.kind == PresetFolderItem::placeholder
            || sidebarRowBounds[i].isEmpty() || ! sidebarRowBounds[i].contains (p))
            continue;
        if (e.mods.isRightButtonDown())
        {
            // A right press opens the menu of a pack and leaves the selection alone; on other
            // sections it does nothing.
            if (browser_paint::isPackFolder (entry.folderPath))
                showPackMenu (entry.folderPath);
            return;
        }
        selectFolderAt ((int) i);
        return;
    }
    if (processor == nullptr)
    {
        repaint();
        return;
    }
    auto& manager = processor->presetManager;
    if (selectedPreset.isNotEmpty() && favouriteButtonArea.contains (p))
    {
        manager.toggleFavourite (selectedFolder, selectedPreset);
        // In a section that lists favourites the change can add or remove a row, so the list is
        // marked stale and laid out again.
        listDirty = true;
        layoutPresetRows();
        repaint();
        return;
    }
    if (selectedPreset.isNotEmpty() && loadButtonArea.contains (p))
    {
        manager.loadPreset (selectedFolder, selectedPreset);
        if (onPresetChanged)
            onPresetChanged();
        // The load button closes the browser, while a press on a row loads the preset and leaves
        // it open.
        setVisible (false);
        return;
    }
    if (listArea.contains (p))
    {
        for (const auto& row : presetRows)
        {
            // The favourite mark and the menu button are asked before the row itself, otherwise a
            // press on them would load the preset.
            if (row.favouriteBounds.contains (p))
            {
                manager.toggleFavourite (row.folder, row.name);
                listDirty = true;
                layoutPresetRows();
                repaint();
                // The loop must end here: row refers into presetRows, which the new layout may
                // have replaced.
                return;
            }
            if (row.isUserOwned && row.menuBounds.contains (p))
            {
                showPresetMenu (row);
                return;
            }
            if (row.bounds.contains (p))
            {
                selectedFolder = row.folder;
                selectedPreset = row.name;
                manager.loadPreset (row.folder, row.name);
                if (onPresetChanged)
                    onPresetChanged();
                repaint();
                return;
            }
        }
    }
    repaint();
}

// The index must be a valid one in sidebarEntries; it is used unchecked. The current preset
// becomes the selection if the section can show it, otherwise the selection is emptied before the
// new layout.
void PresetBrowser::selectFolderAt (int index)
{
    selectedFolderIndex = index;
    listDirty = true;
    listScroll = 0.0f;
    const auto& entry = sidebarEntries[(size_t) index];
    const auto currentName = processor != nullptr ? processor->presetManager.currentName.get() : juce::String();
    const auto currentFolder = processor != nullptr ? processor->presetManager.currentFolder.get() : juce::String();
    // ALL and the favourites section count as showing the current preset without a look at their
    // lists, so it is selected there even when it is not a favourite.
    const bool showsCurrent = entry.kind == PresetFolderItem::all || entry.kind == PresetFolderItem::favourites
                              || entry.folderPath == currentFolder;
    if (currentName.isNotEmpty() && showsCurrent)
    {
        selectedFolder = currentFolder;
        selectedPreset = currentName;
    }
    else
    {
        selectedFolder.clear();
        selectedPreset.clear();
    }
    resized();
    scrollToCurrentPreset();
    repaint();
}

void PresetBrowser::mouseDrag (const juce::MouseEvent& e)
{
    const auto y = e.getPosition().y;
    // Works from where the drag began rather than from the last event, so rounding does not add
    // up. With 500 px of view over 2000 px of content, 10 px of pointer is 40 px of scroll. A view
    // without height returns false, which avoids dividing by zero.
    auto dragged = [y] (juce::Rectangle<int> view, float content, int startY, float startScroll, float slack, float& scroll)
    {
        const auto ratio = content > 0.0f ? (float) view.getHeight() / content : 1.0f;
        if (ratio <= 0.0f)
            return false;
        scroll = browser_actions::limitScroll ((float) (y - startY) / ratio + startScroll, content, view.getHeight(), slack);
        return true;
    };
    if (sidebarDragging)
    {
        if (dragged (sidebarArea, sidebarContentHeight, sidebarDragStartY, sidebarDragStartScroll, 0.0f, sidebarScroll))
        {
            layoutSidebar();
            repaint();
        }
    }
    else if (listDragging
             && dragged (listArea, listContentHeight, listDragStartY, listDragStartScroll, browser_actions::listScrollSlack, listScroll))
    {
        layoutPresetRows();
        repaint();
    }
}

void PresetBrowser::mouseUp (const juce::MouseEvent&)
{
    sidebarDragging = listDragging = false;
}

void PresetBrowser::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // A purely sideways wheel movement has no vertical part and is ignored.
    if (wheel.deltaY == 0.0f)
        return;
    const auto step = wheelStep (wheel);
    if (sidebarArea.contains (e.getPosition()))
    {
        sidebarScroll = browser_actions::limitScroll (sidebarScroll - step, sidebarContentHeight, sidebarArea.getHeight(), 0.0f);
        layoutSidebar();
    }
    else
    {
        // Anywhere outside the sidebar, the detail pane included, the wheel moves the list. A
        // positive step means upwards, hence the subtraction.
        listScroll = browser_actions::limitScroll (listScroll - step, listContentHeight, listArea.getHeight(),
                                                   browser_actions::listScrollSlack);
        layoutPresetRows();
    }
    repaint();
}

// The presses of the double-click have already gone through mouseDown, so the row is loaded by
// now; what this adds is a second load and closing the browser.
void PresetBrowser::mouseDoubleClick (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    if (processor == nullptr || ! listArea.contains (p))
        return;
    for (const auto& row : presetRows)
    {
        // Leaves out the favourite mark and the menu button, so two quick presses on the mark
        // toggle it twice and the browser stays open.
        if (! row.bounds.contains (p) || row.favouriteBounds.contains (p) || (row.isUserOwned && row.menuBounds.contains (p)))
            continue;
        processor->presetManager.loadPreset (row.folder, row.name);
        if (onPresetChanged)
            onPresetChanged();
        setVisible (false);
        return;
    }
}

void PresetBrowser::showPresetMenu (const PresetListRow& row)
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (&getGlassPopupLookAndFeel());
    menu.addItem (presetRename, "Rename...");
    menu.addItem (presetDelete, "Delete");
    // The menu returns at once and answers later, so folder and name are copied: the row may be
    // gone by then. A dismissed menu answers 0, which matches neither item.
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetScreenArea (
                            juce::Rectangle<int> (1, 1).withPosition (juce::Desktop::getMousePosition())),
                        [safe = juce::Component::SafePointer<PresetBrowser> (this), folder = row.folder, name = row.name] (int result)
                        {
                            if (safe != nullptr)
                                safe->handlePresetMenuResult (folder, name, result);
                        });
}

void PresetBrowser::handlePresetMenuResult (const juce::String& folder, const juce::String& name, int result)
{
    if (processor == nullptr)
        return;
    auto& manager = processor->presetManager;
    if (result == presetRename)
    {
        if (! requestEditForm)
            return;
        // Read afresh so that the form opens with the author and description now stored.
        const auto info = manager.getPresetInfo (folder, name);
        requestEditForm ("Rename Preset", name, info.author, info.description,
                         [safe = juce::Component::SafePointer<PresetBrowser> (this), folder, name] (
                             const juce::String& newName, const juce::String& author, const juce::String& description)
                         {
                             if (safe != nullptr)
                                 safe->commitPresetEdit (folder, name, newName, author, description);
                         });
    }
    else if (result == presetDelete)
    {
        // One click, no question: the trash keeps it. Where there is none, say it is gone.
        if (manager.deletePreset (folder, name).erasedForGood())
        {
            const auto [title, text] = erasedPresetTip ({ name });
            tellUser (title, text);
        }
        listDirty = true;
        // Deleting another preset leaves the selection as it is; only the deleted one must not
        // stay selected.
        if (folder == selectedFolder && name == selectedPreset)
        {
            selectedFolder.clear();
            selectedPreset.clear();
            rebuildFolderList();
            // resized selects the first row when nothing is selected.
            resized();
        }
        resized();
        repaint();
        if (onPresetChanged)
            onPresetChanged();
    }
}

// The heading is used for the message alone; the form is handed just the reason.
void PresetBrowser::refuseName (const juce::String& heading, const juce::String& why)
{
    if (showNameProblem)
        showNameProblem (why);
    else
        tellUser (heading, why);
}

// Renames a preset, changes its author and description, or both. The order is clean the name, look
// for a clash, write, rescan, select; a refusal returns before the rescan, so list and selection
// stay as they were.
void PresetBrowser::commitPresetEdit (const juce::String& folder, const juce::String& oldName, const juce::String& newName,
                                      const juce::String& author, const juce::String& description)
{
    if (processor == nullptr)
        return;
    auto& manager = processor->presetManager;
    const auto name = user_preset_writes::cleanName (newName);
    if (name.isEmpty())
    {
        // A blank name never comes from the form; one that names no file is said there.
        if (newName.trim().isNotEmpty())
            refuseName ("Preset not renamed", preset_name_problems::unusableName);
        return;
    }
    // With the name unchanged this is an edit of the texts alone, and the preset's own file must
    // not count as a clash.
    if (name != oldName)
    {
        // Only a preset file takes the name; anything else in the way makes the write fail below.
        const auto target = manager.getPresetFile (folder, name);
        // A target that is the preset's own file is allowed. On a disk that ignores letter case,
        // renaming "Pad" to "pad" finds an existing file that is the one being renamed.
        if (target.existsAsFile() && ! PresetFile::isSameFile (manager.getPresetFile (folder, oldName), target))
            return refuseName ("Preset not renamed", preset_name_problems::nameTaken);
    }
    if (! manager.updatePresetInfo (folder, oldName, name, author, description))
        return refuseName ("Preset not renamed", preset_name_problems::notRenamed);
    // Rescanned before selecting, so that the manager knows the new name when the browser goes
    // looking for it.
    manager.rescan();
    selectFolderAndPreset (folder, name);
    if (onPresetChanged)
        onPresetChanged();
}

// Cleans the typed name, then asks before replacing a user preset of that name. With no dialog to
// ask through, it goes straight on to the save.
void PresetBrowser::commitSave (const juce::String& typedName, const juce::String& author, const juce::String& description)
{
    if (processor == nullptr)
        return;
    const auto name = user_preset_writes::cleanName (typedName);
    if (name.isEmpty())
    {
        if (typedName.trim().isNotEmpty())
            refuseName ("Preset not saved", preset_name_problems::unusableName);
        return;
    }
    if (user_preset_writes::exists (processor->presetManager, name) && requestChoiceDialog)
    {
        requestChoiceDialog ("Preset already exists", "\"" + name + "\" is already in USER.\nReplace it?", { "Replace", "Cancel" },
                             [safe = juce::Component::SafePointer<PresetBrowser> (this), name, author, description] (int index)
                             {
                                 // Index 0 is "Replace", the first of the buttons passed above;
                                 // any other answer saves nothing. The texts were copied into the
                                 // callback, since the question is answered after this method has
                                 // returned.
                                 if (safe != nullptr && index == 0)
                                     safe->saveUserPreset (name, author, description);
                             });
        return;
    }
    saveUserPreset (name, author, description);
}

// The write behind both ways through commitSave; it asks nothing, so the question about replacing
// has to come first. A failed write is reported and changes neither list nor selection.
void PresetBrowser::saveUserPreset (const juce::String& name, const juce::String& author, const juce::String& description)
{
    if (processor == nullptr)
        return;
    auto& manager = processor->presetManager;
    if (! manager.savePreset (PresetStoreNames::userFolder, name, author, description))
        return refuseName ("Preset not saved", preset_name_problems::notSaved);
    manager.rescan();
    selectFolderAndPreset (PresetStoreNames::userFolder, name);
    if (onPresetChanged)
        onPresetChanged();
}
