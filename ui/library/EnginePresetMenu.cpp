/*
 * Makes a preset row's context menu in stages: the entries are worked out as plain data, turned
 * into a JUCE popup, and the id that comes back is mapped to an action. showEnginePresetMenu runs
 * the first two and returns before the user has chosen, so the names and callbacks travel inside
 * the completion lambda. The ids put into the entries are the ones the result switch tests, so
 * both must change together.
 */
#include "ui/library/EnginePresetMenu.h"

#include "ui/kit/GlassPopupLookAndFeel.h"
#include "ui/library/Favourites.h"
#include "ui/library/SharedUiResources.h"

namespace EnginePresetMenu
{
std::vector<Entry> describe (const juce::String& presetName, bool isFavourite, bool isUserPreset)
{
    if (presetName.isEmpty())
        return {};

    std::vector<Entry> entries;
    entries.push_back ({ Entry::Kind::header, 0, presetName });
    entries.push_back ({ Entry::Kind::item, favourite, isFavourite ? "Remove from Favorites" : "Add to Favorites" });
    if (isUserPreset)
    {
        entries.push_back ({ Entry::Kind::separator, 0, {} });
        entries.push_back ({ Entry::Kind::item, rename, "Rename..." });
        entries.push_back ({ Entry::Kind::item, remove, "Delete" });
    }
    return entries;
}

juce::PopupMenu build (const std::vector<Entry>& entries)
{
    juce::PopupMenu menu;
    for (const auto& entry : entries)
    {
        switch (entry.kind)
        {
            case Entry::Kind::header: menu.addSectionHeader (entry.text); break;
            case Entry::Kind::separator: menu.addSeparator(); break;
            case Entry::Kind::item: menu.addItem (entry.id, entry.text, entry.enabled, entry.ticked); break;
        }
    }
    return menu;
}

void handleResult (int result, const Actions& actions)
{
    const auto call = [] (const std::function<void()>& callback)
    {
        // Calling an empty std::function would raise std::bad_function_call.
        if (callback)
            callback();
    };

    switch (result)
    {
        case favourite:
            // Flipped before the callback, so a page that redraws its star there already reads the
            // new mark.
            toggleFavourite (actions.engineWord.c_str(), actions.presetName);
            call (actions.onFavourite);
            break;
        case rename: call (actions.onRename); break;
        case remove: call (actions.onDelete); break;
        default: break;
    }
}
} // namespace EnginePresetMenu

void showEnginePresetMenu (const char* engineWord, const juce::String& presetName, bool isUserPreset,
                           juce::Rectangle<int> targetArea, std::function<void()> onFavourite,
                           std::function<void()> onRename, std::function<void()> onDelete)
{
    // A null engineWord has to stop here, because a std::string is built from it below.
    if (presetName.isEmpty() || engineWord == nullptr)
        return;

    auto menu = EnginePresetMenu::build (
        EnginePresetMenu::describe (presetName, isFavourite (engineWord, presetName), isUserPreset));
    // The menu does not own the look-and-feel, which has to stay alive while the popup is on
    // screen.
    menu.setLookAndFeel (&getGlassPopupLookAndFeel());

    // engineWord is copied into a std::string here, so the caller's pointer need not last until
    // the choice is made.
    EnginePresetMenu::Actions actions { engineWord, presetName, std::move (onFavourite), std::move (onRename),
                                        std::move (onDelete) };
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetScreenArea (targetArea),
                        [actions = std::move (actions)] (int result)
                        { EnginePresetMenu::handleResult (result, actions); });
}
