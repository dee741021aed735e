#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A TextEditor whose right-click menu is only Cut, Copy, Paste and Select All.
class TextValueEditor : public juce::TextEditor
{
public:
    TextValueEditor() = default;

    void addPopupMenuItems (juce::PopupMenu&, const juce::MouseEvent*) override;
};
