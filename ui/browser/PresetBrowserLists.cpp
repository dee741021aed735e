// The browser's sidebar and preset list: what they hold, in which order, and where their rows sit.
#include "ui/browser/PresetBrowser.h"

#include "presets/PresetManager.h"
#include "presets/PresetStoreNames.h"
#include "presets/PresetTags.h"
#include "processor/QuarnelleAudioProcessor.h"

namespace
{
constexpr int sidebarTopGap = 6;
constexpr int headingGap = 22;
constexpr int headingHeight = 26;
constexpr int sectionHeight = 32;
// One pixel more than sectionHeight, which leaves a gap between neighbouring rows.
constexpr int sectionPitch = 33;
constexpr int sidebarBottomGap = 10;
constexpr int presetRowPitch = 34;
constexpr int presetRowHeight = 30;

// The "/" matters: isUserOwnedFolder recognises factory folders by this same prefix.
juce::String factoryFolderOf (const juce::String& tag)
{
    return juce::String (PresetStoreNames::factoryFolder) + "/" + tag;
}

// A root folder the browser shows as a pack: one of the user's own, visible, holding presets itself.
bool isPackFolder (const juce::File& folder)
{
    const auto name = folder.getFileName();
    if (isNonPackFolderName (name) || name.startsWithChar ('.'))
        return false;
    // A default-constructed iterator is the end marker, so inequality means at least one preset
    // file was found, without listing the rest. The search is not recursive: a folder with presets
    // only in its subfolders is no pack.
    return juce::RangedDirectoryIterator (folder, false, juce::String ("*") + PresetStoreNames::extension,
                                          juce::File::findFiles)
           != juce::RangedDirectoryIterator();
}

juce::StringArray packFolderNames()
{
    juce::StringArray packs;
    const auto root = getPresetRootFolder();
    if (root == juce::File() || ! root.isDirectory())
        return packs;
    for (const auto& item : juce::RangedDirectoryIterator (root, false, "*", juce::File::findDirectories))
        if (isPackFolder (item.getFile()))
            packs.add (item.getFile().getFileName());
    // Directory iteration promises no useful order; true makes the sort ignore case.
    packs.sort (true);
    return packs;
}

// The index is the position of a filter chip in engineFilters; a number beyond the known engines
// counts as inactive.
bool isEngineActive (const EngineActiveFlags& flags, int engine)
{
    switch (engine)
    {
        case 0: return flags.delay;
        case 1: return flags.diffusion;
        case 2: return flags.texture;
        case 3: return flags.harmonic;
        case 4: return flags.mood;
        default: return false;
    }
}

// Packs count as the user's own along with the user folder. An empty folder name does not.
bool isUserOwnedFolder (const juce::String& folder)
{
    return folder == PresetStoreNames::userFolder
           || (folder.isNotEmpty() && ! folder.startsWith (juce::String (PresetStoreNames::factoryFolder) + "/"));
}
} // namespace

// The index is clamped rather than trusted, because the sidebar can shrink under it: index 12 with
// 10 entries gives the last one. The pointer goes into sidebarEntries and is invalid after the
// next rebuildFolderList.
const PresetFolderItem* PresetBrowser::selectedEntry() const
{
    if (sidebarEntries.empty())
        return nullptr;
    return &sidebarEntries[(size_t) juce::jlimit (0, (int) sidebarEntries.size() - 1, selectedFolderIndex)];
}

// Row positions are meaningful: selectedFolderIndex points into this vector, and ALL has to stay
// at 0 because showPacksChanged selects that row. The rebuild itself leaves selectedFolderIndex
// alone, so callers adjust it afterwards.
void PresetBrowser::rebuildFolderList()
{
    // The rows of ALL and FAVORITES are gathered from these entries, so a new sidebar makes the
    // built preset list stale.
    listDirty = true;
    sidebarEntries.clear();
    auto add = [this] (const juce::String& label, const juce::String& folder, int kind)
    { sidebarEntries.push_back ({ label, folder, kind }); };

    add ("ALL", {}, PresetFolderItem::all);
    add ("FAVORITES", {}, PresetFolderItem::favourites);
    add ("EFFECT", {}, PresetFolderItem::heading);
    for (const auto& category : categoryNames)
        add (category, factoryFolderOf (category), PresetFolderItem::folder);
    add ("INSTRUMENT", {}, PresetFolderItem::heading);
    for (const auto& instrument : presetInstrumentNames())
        add (instrument, factoryFolderOf (instrument), PresetFolderItem::folder);
    add ("YOURS", {}, PresetFolderItem::heading);
    add ("USER", PresetStoreNames::userFolder, PresetFolderItem::user);
    add ("PACKS", {}, PresetFolderItem::heading);
    const auto packs = packFolderNames();
    for (const auto& pack : packs)
        add (pack, pack, PresetFolderItem::folder);
    if (packs.isEmpty())
        add ("DRAG A FOLDER HERE", {}, PresetFolderItem::placeholder);
}

void PresetBrowser::layoutSidebar()
{
    if (sidebarEntries.empty())
        rebuildFolderList();

    // Kept parallel to sidebarEntries: bounds i belong to entry i, which
    // scrollSelectedFolderIntoView depends on.
    sidebarRowBounds.resize (sidebarEntries.size());
    const auto contentTop = sidebarArea.getY() - (int) sidebarScroll;
    // With the area at 0 and no scroll, ALL lies at 6 and FAVORITES at 39; the EFFECT heading
    // follows at 72 + 22 = 94, and its first category at 120.
    auto y = contentTop + sidebarTopGap;
    for (size_t i = 0; i < sidebarEntries.size(); ++i)
    {
        const auto kind = sidebarEntries[i].kind;
        if (kind == PresetFolderItem::heading)
        {
            if (i > 0)
                y += headingGap;
            sidebarRowBounds[i] = { sidebarArea.getX(), y, sidebarArea.getWidth(), headingHeight };
            y += headingHeight;
        }
        else if (kind == PresetFolderItem::placeholder)
        {
            sidebarRowBounds[i] = { sidebarArea.getX(), y, sidebarArea.getWidth(), headingHeight };
            y += headingHeight;
        }
        else
        {
            sidebarRowBounds[i] = { sidebarArea.getX(), y, sidebarArea.getWidth(), sectionHeight };
            y += sectionPitch;
        }
    }
    // Subtracting contentTop cancels the scroll offset, so the height is the same wherever the
    // sidebar is scrolled.
    sidebarContentHeight = (float) (y - contentTop + sidebarBottomGap);
}

// Appends to the list instead of replacing it, so buildPresetList can chain several folders.
// Without a processor it adds nothing.
void PresetBrowser::addFolderPresets (const juce::String& folder, bool favouritesOnly, juce::Array<PresetListEntry>& list)
{
    if (processor == nullptr)
        return;
    auto& manager = processor->presetManager;
    for (const auto& name : manager.getPresetNamesInFolder (folder))
        if (! favouritesOnly || manager.isFavourite (folder, name))
            list.add ({ folder, name });
}

// Works in two passes: gather by the selected sidebar entry, then narrow by search text and engine
// chips. A heading or placeholder entry gathers nothing.
juce::Array<PresetListEntry> PresetBrowser::buildPresetList()
{
    juce::Array<PresetListEntry> gathered;
    const juce::String userFolder (PresetStoreNames::userFolder);
    const auto* entry = selectedEntry();

    if (entry == nullptr)
        addFolderPresets (userFolder, false, gathered);
    else if (entry->kind == PresetFolderItem::all || entry->kind == PresetFolderItem::favourites)
    {
        const bool favouritesOnly = entry->kind == PresetFolderItem::favourites;
        // Covers factory categories, instruments and packs, which all have the kind folder. The
        // USER entry has its own kind and is passed over here, hence the separate call after the
        // loop.
        for (const auto& section : sidebarEntries)
            if (section.kind == PresetFolderItem::folder)
                addFolderPresets (section.folderPath, favouritesOnly, gathered);
        addFolderPresets (userFolder, favouritesOnly, gathered);
    }
    else if (entry->kind == PresetFolderItem::folder)
        addFolderPresets (entry->folderPath, false, gathered);
    else if (entry->kind == PresetFolderItem::user && processor != nullptr)
    {
        addFolderPresets (userFolder, false, gathered);
        // Only the USER view is sorted by date; the others keep the order the manager returns
        // within a folder.
        sortByPresetDate (gathered, processor->presetManager);
    }

    const auto search = searchBox.getText().trim().toLowerCase();
    const bool anyChip = std::any_of (engineFilters.begin(), engineFilters.end(), [] (bool on) { return on; });
    if (search.isEmpty() && ! anyChip)
        return gathered;

    juce::Array<PresetListEntry> kept;
    for (const auto& preset : gathered)
    {
        if (search.isNotEmpty() && ! preset.name.toLowerCase().contains (search))
            continue;
        // Chips combine as "or", while search and chips combine as "and". With the chips for
        // engines 0 and 2 on, a preset using only texture is kept and one using only harmonic is
        // dropped.
        if (anyChip && processor != nullptr)
        {
            const auto active = processor->presetManager.getPresetBypassFlags (preset.folder, preset.name);
            bool passes = false;
            for (int engine = 0; engine < (int) engineFilters.size(); ++engine)
                passes = passes || (engineFilters[(size_t) engine] && isEngineActive (active, engine));
            if (! passes)
                continue;
        }
        kept.add (preset);
    }
    return kept;
}

// Row positions are recomputed on every call, but the list itself only when listDirty is set. Code
// that changes anything buildPresetList reads, such as the search text or a chip, has to set the
// flag or the old presets stay.
void PresetBrowser::layoutPresetRows()
{
    if (listDirty)
    {
        presets = buildPresetList();
        listDirty = false;
    }

    presetRows.clear();
    listContentHeight = (float) (presets.size() * presetRowPitch + 8);
    const auto x = listArea.getX(), w = listArea.getWidth();
    // The first row starts one pitch below the top of the area: with the area at 100 and no
    // scroll, rows lie at 134, 168 and so on.
    auto y = listArea.getY() - (int) listScroll + presetRowPitch;
    for (const auto& preset : presets)
    {
        // The two 20-pixel squares are right-aligned with 6 pixels between them: one spans w - 40
        // to w - 20, the other w - 66 to w - 46.
        presetRows.push_back ({ { x, y, w - 10, presetRowHeight },
                                { x + w - 40, y + 7, 20, 20 },
                                { x + w - 66, y + 7, 20, 20 },
                                preset.folder,
                                preset.name,
                                isUserOwnedFolder (preset.folder) });
        y += presetRowPitch;
    }

    // Fills in a selection only when there is none; an existing one is kept even if the current
    // list does not contain it.
    if (selectedPreset.isEmpty() && ! presetRows.empty())
    {
        selectedFolder = presetRows.front().folder;
        selectedPreset = presetRows.front().name;
    }
}

// Needs presetRows and listContentHeight from layoutPresetRows. If the preset is not among the
// rows, for instance because a filter hides it, the scroll position is left as it was.
void PresetBrowser::scrollToCurrentPreset()
{
    if (selectedPreset.isEmpty())
        return;
    for (size_t i = 0; i < presetRows.size(); ++i)
    {
        // Both are compared because two folders may hold presets of the same name.
        if (presetRows[i].folder == selectedFolder && presetRows[i].name == selectedPreset)
        {
            listScroll = presetListScrollToRow ((int) i, (float) listArea.getHeight(), listContentHeight);
            resized();
            return;
        }
    }
}

// The order matters: findFolderRow searches the rebuilt entries, and the two scroll steps read row
// rectangles, so they come after resized().
void PresetBrowser::selectFolderAndPreset (const juce::String& folder, const juce::String& name)
{
    rebuildFolderList();
    selectedFolderIndex = findFolderRow (sidebarEntries, folder, selectedFolderIndex);
    selectedFolder = folder;
    selectedPreset = name;
    listScroll = 0.0f;
    resized();
    scrollSelectedFolderIntoView();
    scrollToCurrentPreset();
    repaint();
}

void PresetBrowser::scrollSelectedFolderIntoView()
{
    // The bounds may not match the entries before a layout has run, so the index is checked
    // against the bounds themselves.
    if (! juce::isPositiveAndBelow (selectedFolderIndex, (int) sidebarRowBounds.size()))
        return;
    const auto row = sidebarRowBounds[(size_t) selectedFolderIndex];
    if (row.isEmpty())
        return;
    sidebarScroll = sidebarScrollToShowRow (row, sidebarArea.getY(), sidebarArea.getHeight(), sidebarScroll);
    resized();
}
