/*
 * Builds a menu from a string list and hands the chosen ID to a callback once the asynchronous
 * menu closes.
 */
#include "ui/kit/ChoiceMenu.h"

juce::PopupMenu makeChoiceMenu (const juce::StringArray& items, int ticked)
{
    juce::PopupMenu menu;
    // IDs start at 1 because JUCE reports 0 for a dismissed menu: index 0 gets ID 1.
    for (int i = 0; i < items.size(); ++i)
        menu.addItem (i + 1, items[i], true, i == ticked);
    return menu;
}

void showChoiceMenu (juce::PopupMenu menu, juce::Component& target, juce::LookAndFeel& lookAndFeel,
                     std::function<void (int)> onResult)
{
    menu.setLookAndFeel (&lookAndFeel);
    juce::Component::SafePointer<juce::Component> safeTarget (&target);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&target),
                        juce::ModalCallbackFunction::create ([safeTarget, onResult = std::move (onResult)] (int result)
                                                             {
                                                                 // The widget may have been deleted while the menu
                                                                 // was open.
                                                                 if (result >= 1 && safeTarget != nullptr && onResult)
                                                                     onResult (result);
                                                             }));
}
