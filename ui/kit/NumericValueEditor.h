#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/kit/CopyPasteMenu.h"

// The inline editor of a NumericValueLabel, with its own two-item Copy/Paste right-click menu.
class NumericValueEditor : public juce::TextEditor
{
public:
    static constexpr int copyItem = CopyPasteMenu::copyItem, pasteItem = CopyPasteMenu::pasteItem;

    NumericValueEditor() = default;

    // Look-and-feel of the menu; not owned.
    juce::LookAndFeel* popupLookAndFeel = nullptr;

    void mouseDown (const juce::MouseEvent&) override;

    juce::PopupMenu createContextMenu() const;
    void performMenuAction (int itemId);
};
