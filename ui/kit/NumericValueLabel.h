#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/kit/CopyPasteMenu.h"

#include <functional>

// The value text box of every knob: a Label with a Copy/Paste right-click menu and, for the mood
// page's CRT knobs, its own glowing text in the page's accent hue.
class NumericValueLabel : public juce::Label
{
public:
    static constexpr int copyItem = CopyPasteMenu::copyItem, pasteItem = CopyPasteMenu::pasteItem;

    NumericValueLabel() = default;

    // Look-and-feel of the menu and of the editor the label opens; not owned.
    juce::LookAndFeel* popupLookAndFeel = nullptr;
    bool crtStyle = false;
    juce::Colour crtColour { 0xff5fd0ff };
    // When set, gives the hue of the CRT text at every paint.
    std::function<juce::Colour()> accentProvider;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    juce::PopupMenu createContextMenu() const;
    void performMenuAction (int itemId);

protected:
    juce::TextEditor* createEditorComponent() override;
    void editorShown (juce::TextEditor*) override;

private:
    void paintCrtText (juce::Graphics&);
};
