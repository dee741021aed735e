#pragma once

#include "ui/library/EnginePresetLibrary.h"
#include "ui/library/PresetNameBoxLogic.h"
#include "ui/library/PresetNameDialogPainting.h"

// The card an engine page draws over itself to ask for a preset name, for SAVE and rename. While it
// is open it takes every press and key of the page; a name whose file exists is confirmed in a
// second press. A store that fails keeps the card open and says so: nothing looks saved that is not.
class PresetNameBox
{
public:
    struct Member
    {
        const char* caption;
        juce::Colour accent;
        bool emptyReturnCloses;   // delay
        bool saveStartsWithCurrent; // harmonic and texture: SAVE offers the current user preset's name
        bool movesFavourite;      // harmonic and texture move the mark; the delay's owner does it
        bool selectsUserTab;      // after a save: "User" tab, scrolled to the top
        bool usesTextEditor;      // harmonic and texture type into a text editor over the field
    };
    static const Member harmonic, texture, delay;

    struct Backend
    {
        std::function<bool (const juce::String&)> exists;
        std::function<bool (const juce::String&)> save;                         // true when stored
        std::function<bool (const juce::String&, const juce::String&)> rename; // true when moved
        std::function<void (const juce::String&)> setProcessorName;
        std::function<juce::String()> processorName;
        std::function<void (const juce::String&, const juce::String&)> onTip;
        std::function<void()> repaint;
    };

    PresetNameBox (const Member&, EnginePresetLibrary&);

    const Member& member;
    EnginePresetLibrary& library;
    Backend backend;

    bool open = false;
    bool renaming = false;
    bool overwritePending = false;
    juce::String oldName, typedText, pendingName;
    juce::Rectangle<int> card;
    PresetNameDialog::Rects painted;

    static constexpr int maxTypedLength = 28;

    // Where a text-editor member puts its editor while open (its page), and the look the texture page
    // gives it. Without a parent the box takes the keys itself, as the delay's does.
    juce::Component* editorParent = nullptr;
    juce::LookAndFeel* editorLookAndFeel = nullptr;
    std::unique_ptr<juce::TextEditor> textEditor;

    // What the user typed so far, from the editor when there is one.
    juce::String currentText() const;
    void styleNameEditor (juce::TextEditor&) const;

    void show (bool rename, const juce::String& name);
    void commit();
    void close();

    // Every key while open is the box's; false while closed.
    bool keyPressed (const juce::KeyPress&);
    // Every press while open is the box's: confirm, CANCEL or outside the card closes, the rest of the
    // card does nothing. False while closed.
    bool press (juce::Point<int>);

    void paint (juce::Graphics&, int pageWidth, int pageHeight, double clockSeconds);

private:
    void fail (const std::pair<juce::String, juce::String>& tip);
    void repaint() const
    {
        if (backend.repaint)
            backend.repaint();
    }
};
