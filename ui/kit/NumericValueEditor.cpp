/*
 * Keeps juce::TextEditor's handling of every press except a right-button one, which opens the
 * shared Copy/Paste menu instead.
 */
#include "ui/kit/NumericValueEditor.h"
#include "ui/kit/PlatformServices.h"

void NumericValueEditor::mouseDown (const juce::MouseEvent& e)
{
    if (! e.mods.isRightButtonDown())
    {
        juce::TextEditor::mouseDown (e);
        return;
    }

    CopyPasteMenu::showFor (*this);
}

juce::PopupMenu NumericValueEditor::createContextMenu() const
{
    return CopyPasteMenu::make (popupLookAndFeel, ! getHighlightedRegion().isEmpty(), isEnabled() && ! isReadOnly());
}

void NumericValueEditor::performMenuAction (int itemId)
{
    if (itemId == copyItem)
    {
        newTransaction();
        copy();
    }
    else if (itemId == pasteItem)
    {
        // Replaces any highlighted text and passes through the editor's input filter, as typing
        // does.
        insertTextAtCaret (getPlatformServices().getTextFromClipboard());
    }
}
