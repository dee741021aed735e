#pragma once


#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The editor's own naming dialog for whole presets: a dimmed editor under a card with the name
// alone (short form) or name, author and description (full form). It only collects the texts and
// hands them, trimmed, to the completion of the form that is open; a completion that could not use
// them says why through refuse, and the form stays open as it was typed.
class PresetNamePanel : public juce::Component
{
public:
    PresetNamePanel();

    std::function<void (const juce::String&)> onNameEntered;
    std::function<void (const juce::String& name, const juce::String& author, const juce::String& description)> onFormCommitted;
    // Called whenever the panel hides (confirmed, cancelled, Escape), before a completion runs.
    std::function<void()> onHidden;

    juce::String formTitle;
    juce::String confirmCaption { "OK" };
    bool nameOnly = true;
    juce::TextEditor nameEditor, authorEditor, descriptionEditor;
    juce::Rectangle<int> cardArea, confirmButtonArea, cancelButtonArea;

    void openNameOnly (const juce::String& heading, const juce::String& text);
    void openForm (const juce::String& heading, const juce::String& presetName, const juce::String& presetAuthor,
                   const juce::String& presetDescription, const juce::String& confirm);
    // A blank name keeps the panel open; otherwise it hides, then hands the texts on.
    void confirm();
    // The texts just handed on were not taken: the form shows again as it was left, with its
    // completion, and says why under the name until the name is typed in again.
    void refuse (const juce::String& why);
    // Why the last texts were not taken; empty when nothing was refused.
    juce::String problem;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void visibilityChanged() override;

private:
    void show();
    // Once a problem was shown the card keeps its line until the next opening, so typing never moves it.
    bool problemLine = false;
    void drawButton (juce::Graphics&, juce::Rectangle<int> area, const juce::String& caption, bool primary) const;


    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetNamePanel)
};
