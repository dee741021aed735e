#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The Copy/Paste right-click menu of the value label and its editor: items 1 and 2, built by the
// component (createContextMenu) and carried out by it (performMenuAction).
namespace CopyPasteMenu
{
enum Item
{
    copyItem = 1,
    pasteItem = 2
};

inline juce::PopupMenu make (juce::LookAndFeel* lookAndFeel, bool canCopy, bool canPaste)
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (lookAndFeel);
    menu.addItem (copyItem, "Copy", canCopy);
    menu.addItem (pasteItem, "Paste", canPaste);
    return menu;
}

// The component may be gone (editing ended, knob rebuilt) before the menu answers.
template <typename ComponentType>
void showFor (ComponentType& target)
{
    target.createContextMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&target),
                                              [safe = juce::Component::SafePointer<ComponentType> (&target)] (int result)
                                              {
                                                  if (safe != nullptr)
                                                      safe->performMenuAction (result);
                                              });
}
} // namespace CopyPasteMenu
