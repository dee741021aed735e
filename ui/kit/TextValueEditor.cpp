/*
 * Builds a text editor's context menu from its state at that moment: selection, content and
 * whether it may be edited.
 */
#include "ui/kit/TextValueEditor.h"

void TextValueEditor::addPopupMenuItems (juce::PopupMenu& menu, const juce::MouseEvent*)
{
    // JUCE's own command IDs, so TextEditor::performPopupMenuAction carries them out.
    const auto hasSelection = ! getHighlightedRegion().isEmpty();
    const auto writable = isEnabled() && ! isReadOnly();

    // Cut also deletes, so it needs both a selection and a writable editor; Copy works in a
    // read-only one.
    menu.addItem (juce::StandardApplicationCommandIDs::cut, "Cut", hasSelection && writable);
    menu.addItem (juce::StandardApplicationCommandIDs::copy, "Copy", hasSelection);
    menu.addItem (juce::StandardApplicationCommandIDs::paste, "Paste", writable);
    menu.addSeparator();
    menu.addItem (juce::StandardApplicationCommandIDs::selectAll, "Select All", getTotalNumChars() > 0);
}
