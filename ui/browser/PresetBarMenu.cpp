/*
 * Turns the preset folders into the preset bar's menu in two steps: build reads names and
 * favourites from the manager and lays them out as plain Item values, then toPopupMenu turns that
 * tree into a JUCE menu. A preset's id is the base of its block plus an index into one of the
 * lists kept in Menu, so those lists must be cut and ordered exactly as the items are. Lines that
 * stand for no choice carry noId.
 */
#include "ui/browser/PresetBarMenu.h"

#include "presets/PresetManager.h"
#include "presets/PresetStoreNames.h"

namespace preset_bar_menu
{
namespace
{
Item item (int id, const juce::String& text, bool enabled = true, bool ticked = false)
{
    return { Item::Kind::item, id, text, enabled, ticked, {} };
}

Item header (const juce::String& text)
{
    return { Item::Kind::header, noId, text, false, false, {} };
}

Item separator()
{
    return { Item::Kind::separator, noId, {}, false, false, {} };
}

Item subMenu (const juce::String& text, std::vector<Item> children)
{
    return { Item::Kind::subMenu, noId, text, true, false, std::move (children) };
}

// Disabled and without an id: it tells that a list was cut and cannot be chosen.
Item moreLine()
{
    return item (noId, moreInTheBrowser, false);
}

juce::String factoryFolderOf (const juce::String& category)
{
    return juce::String (PresetStoreNames::factoryFolder) + "/" + category;
}
} // namespace

Menu build (PresetManager& manager, const juce::StringArray& categories)
{
    Menu menu;
    menu.categories = categories;
    const juce::String userFolder (PresetStoreNames::userFolder);
    // Folder and name are read once here, so the ticks below compare with the same pair.
    const auto currentFolder = manager.currentFolder.get();
    const auto currentName = manager.currentName.get();
    const auto isCurrent = [&] (const juce::String& folder, const juce::String& name)
    { return folder == currentFolder && name == currentName; };

    auto& items = menu.items;
    items.push_back (item (saveAsId, "Save As new preset..."));
    // Overwriting needs a named preset in the user folder; with a factory preset current the item
    // is greyed.
    items.push_back (item (overwriteId, "Save (overwrite current)", currentFolder == userFolder && currentName.isNotEmpty()));
    // The tick goes by the name alone, whatever the folder.
    items.push_back (item (initId, "Init / Default", true, currentName == "Default"));
    items.push_back (separator());

    for (const auto& category : categories)
        menu.factoryNames.push_back (manager.getPresetNamesInFolder (factoryFolderOf (category)));
    const auto userNames = manager.getPresetNamesInFolder (userFolder);

    auto addFavourites = [&] (const juce::String& folder, const juce::StringArray& names)
    {
        for (const auto& name : names)
            if (manager.isFavourite (folder, name))
                menu.favourites.add ({ folder, name });
    };
    // Favourites are gathered while the factory lists are still whole, so one beyond a category's
    // first hundred is listed here all the same. This must stay ahead of the cut further down.
    for (int c = 0; c < categories.size(); ++c)
        addFavourites (factoryFolderOf (categories[c]), menu.factoryNames[(size_t) c]);
    addFavourites (userFolder, userNames);

    if (! menu.favourites.isEmpty())
    {
        items.push_back (header (juce::String::fromUTF8 ("\xe2\x98\x85 FAVORITES")));
        for (int f = 0; f < menu.favourites.size(); ++f)
        {
            if (f == listRange)
            {
                items.push_back (moreLine());
                break;
            }
            const auto& entry = menu.favourites.getReference (f);
            items.push_back (item (favouriteBase + f, "   " + entry.name, true, isCurrent (entry.folder, entry.name)));
        }
        // Cut like the items: of 1200 favourites, ids 3000 to 3999 stand for the first 1000 and
        // the rest are dropped. A shorter list loses nothing.
        menu.favourites.removeRange (listRange, menu.favourites.size());
        items.push_back (separator());
    }

    items.push_back (header ("FACTORY PRESETS"));
    for (int c = 0; c < categories.size(); ++c)
    {
        auto& names = menu.factoryNames[(size_t) c];
        const auto folder = factoryFolderOf (categories[c]);
        std::vector<Item> presets;
        // The loop runs one step past the limit to add the closing line: of 130 names, k = 0 to 99
        // become presets and k = 100 the line. The id holds both indexes, so c = 2 and k = 5 give
        // 1205; ten categories fill the block right up to userLoadBase.
        for (int k = 0; k < names.size() && k <= perCategory; ++k)
            presets.push_back (k == perCategory ? moreLine()
                                                : item (factoryBase + perCategory * c + k, names[k], true, isCurrent (folder, names[k])));
        if (names.isEmpty())
            presets.push_back (item (noId, "(empty)", false));
        names.removeRange (perCategory, names.size());
        items.push_back (subMenu ("   " + categories[c], std::move (presets)));
    }

    items.push_back (separator());
    items.push_back (header ("USER PRESETS"));
    if (userNames.isEmpty())
        items.push_back (item (noId, "   (empty)", false));
    for (int i = 0; i < userNames.size(); ++i)
    {
        if (i == listRange)
        {
            items.push_back (moreLine());
            break;
        }
        const auto& name = userNames[i];
        std::vector<Item> actions;
        // One index serves the four actions: for i = 7, 2007 loads, 4007 toggles the favourite,
        // 5007 renames and 6007 deletes.
        actions.push_back (item (userLoadBase + i, "Load", true, isCurrent (userFolder, name)));
        actions.push_back (item (favouriteToggleBase + i, manager.isFavourite (userFolder, name) ? "Unfavorite" : "Add to favorites"));
        actions.push_back (item (renameBase + i, "Rename..."));
        actions.push_back (item (deleteBase + i, "Delete"));
        items.push_back (subMenu ("   " + name, std::move (actions)));
        // Added only for names that got a sub-menu, so index i finds the same preset here as in
        // the ids.
        menu.userNames.add (name);
    }
    return menu;
}

juce::PopupMenu toPopupMenu (const std::vector<Item>& items)
{
    juce::PopupMenu menu;
    for (const auto& entry : items)
    {
        switch (entry.kind)
        {
            case Item::Kind::separator: menu.addSeparator(); break;
            case Item::Kind::header: menu.addSectionHeader (entry.text); break;
            case Item::Kind::subMenu: menu.addSubMenu (entry.text, toPopupMenu (entry.children), entry.enabled); break;
            case Item::Kind::item: menu.addItem (entry.id, entry.text, entry.enabled, entry.ticked); break;
        }
    }
    return menu;
}
} // namespace preset_bar_menu
