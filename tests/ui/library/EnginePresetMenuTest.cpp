/*
 * Checks the preset context menu in three stages: the entries described for a preset, the popup
 * built from them, and the action run for the chosen item id. Ids 1, 2 and 3 link the stages,
 * standing for favourite, rename and delete. Showing the popup is left out, so results are passed
 * to the handler directly.
 */
#include "ui/library/EnginePresetMenu.h"
#include "ui/library/Favourites.h"

#include <gtest/gtest.h>

namespace
{
using MenuEntry = EnginePresetMenu::Entry;
using MenuKind = EnginePresetMenu::Entry::Kind;

MenuEntry menuHeader (const char* text) { return { MenuKind::header, 0, text }; }
MenuEntry menuItem (int id, const char* text) { return { MenuKind::item, id, text }; }
MenuEntry menuSeparator() { return { MenuKind::separator, 0, {} }; }
} // namespace

TEST (EnginePresetMenu, EntriesFollowFavouriteAndUserState)
{
    struct Case
    {
        const char* name;
        bool favourite, user;
        std::vector<MenuEntry> expected;
    };
    // An empty name gives no entries at all, whatever the flags say. Rename and delete, with their
    // separator, appear for user presets alone.
    const Case cases[] = {
        { "", true, true, {} },
        { "Glass", false, false, { menuHeader ("Glass"), menuItem (1, "Add to Favorites") } },
        { "Glass", true, false, { menuHeader ("Glass"), menuItem (1, "Remove from Favorites") } },
        { "Mine", false, true,
          { menuHeader ("Mine"), menuItem (1, "Add to Favorites"), menuSeparator(), menuItem (2, "Rename..."),
            menuItem (3, "Delete") } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (EnginePresetMenu::describe (c.name, c.favourite, c.user), c.expected) << c.name << c.user;

    // The popup holds the same entries: header, favourite, separator, rename, delete.
    const auto menu = EnginePresetMenu::build (EnginePresetMenu::describe ("Mine", true, true));
    juce::StringArray seen;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        // Packs each item into one string: its id, h for a header or s for a separator, the text,
        // then ! if disabled and v if ticked. The header thus reads "0hMine", and a disabled or
        // ticked item would show up as an extra character.
        const auto& item = it.getItem();
        seen.add (juce::String (item.itemID) + (item.isSectionHeader ? "h" : item.isSeparator ? "s" : "")
                  + item.text + (item.isEnabled ? "" : "!") + (item.isTicked ? "v" : ""));
    }
    EXPECT_EQ (seen.joinIntoString ("|"), "0hMine|1Remove from Favorites|0s|2Rename...|3Delete");
}

TEST (EnginePresetMenu, EachResultRunsOnlyItsAction)
{
    struct Case
    {
        int result;
        const char* calls;
        bool togglesFavourite;
    };
    const Case cases[] = {
        { 0, "", false }, { 1, "F", true }, { 2, "R", false }, { 3, "D", false }, { 4, "", false }, { -1, "", false },
    };
    for (const auto& c : cases)
    {
        // Each result gets its own name, so a mark set by one case cannot influence the next.
        const juce::String name = "Menu Probe " + juce::String (c.result);
        juce::String calls;
        EnginePresetMenu::Actions actions { "TEXTURE", name, [&] { calls << "F"; }, [&] { calls << "R"; },
                                            [&] { calls << "D"; } };
        EnginePresetMenu::handleResult (c.result, actions);
        EXPECT_EQ (calls, c.calls) << c.result;
        // The handler flips the stored mark itself, besides running the first callback.
        EXPECT_EQ (isFavourite ("TEXTURE", name), c.togglesFavourite) << c.result;
        EXPECT_FALSE (isFavourite ("DELAY", name)) << "only the given engine's mark changes";
    }

    // The favourite item flips the mark back, and empty callbacks are skipped.
    EnginePresetMenu::handleResult (1, { "TEXTURE", "Menu Probe 1", {}, {}, {} });
    // Relies on the mark that result 1 left in the loop above, and removes it again.
    EXPECT_FALSE (isFavourite ("TEXTURE", "Menu Probe 1"));
    // Rename and delete without callbacks must return quietly, as calling an empty std::function
    // throws.
    for (int result : { 2, 3 })
        EnginePresetMenu::handleResult (result, { "TEXTURE", "Menu Probe", {}, {}, {} });
}
