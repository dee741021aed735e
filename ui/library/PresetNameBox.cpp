/*
 * Runs the card that asks for a preset name, from opening it for a save or rename to handing the
 * name to the page's backend. show sets up the state, commit does the store and list work, close
 * resets the state, and fail keeps the card open after a refusal. Without a text editor keyPressed
 * builds up typedText; with one, the text lives in the editor. A name that already exists takes
 * two commits: the first sets overwritePending and pendingName, the second acts on pendingName.
 * paint stores the rectangles that press tests.
 */
#include "ui/library/PresetNameBox.h"

#include "ui/kit/ThemeFonts.h"
#include "ui/library/Favourites.h"

// The flags are positional, in Member's order: emptyReturnCloses, saveStartsWithCurrent,
// movesFavourite, selectsUserTab, usesTextEditor. Reordering the struct's fields would change what
// these rows mean.
const PresetNameBox::Member PresetNameBox::harmonic { "HARMONIC", juce::Colour (0xff6666ff), false, true, true, true, true };
const PresetNameBox::Member PresetNameBox::texture { "TEXTURE", juce::Colour (0xffff2288), false, true, true, true, true };
const PresetNameBox::Member PresetNameBox::delay { "DELAY", juce::Colour (0xffff8c3a), true, false, false, false, false };

// Both arguments are kept as references, so they must outlive the box.
PresetNameBox::PresetNameBox (const Member& m, EnginePresetLibrary& lib) : member (m), library (lib) {}

void PresetNameBox::show (bool rename, const juce::String& name)
{
    const auto current = library.currentEntry();
    const auto n = library.getFactoryCount();
    // Empty when the current entry is a factory preset: with 10 factory presets, entry 3 gives
    // nothing and entry 12 gives the user name at index 2.
    const auto currentUser = PresetNameBoxLogic::saveInitialText (n, library.userPresetNames, current);

    juce::String target;
    if (rename)
    {
        target = name.isNotEmpty() ? name : currentUser;
        // Harmonic and texture only rename a preset their list holds.
        if (! member.emptyReturnCloses)
            target = PresetNameBoxLogic::renameTarget (name, n, library.userPresetNames, current);
        // Returning before any state changes leaves a box that is already open as it was. The
        // delay goes on even with an empty target, which commit catches through oldName.
        if (target.isEmpty() && ! member.emptyReturnCloses)
            return;
    }

    open = true;
    renaming = rename;
    overwritePending = false;
    pendingName = {};
    // Kept apart from typedText, which the user edits: commit needs the original name for the
    // store and to notice an unchanged one.
    oldName = rename ? target : juce::String();
    typedText = rename ? target : (member.saveStartsWithCurrent ? currentUser : juce::String());

    if (member.usesTextEditor && editorParent != nullptr)
    {
        textEditor = std::make_unique<juce::TextEditor>();
        // Styled before the text goes in, because a JUCE text editor applies its font and text
        // colour to text inserted afterwards.
        styleNameEditor (*textEditor);
        textEditor->setText (typedText, juce::dontSendNotification);
        textEditor->selectAll();
        editorParent->addAndMakeVisible (*textEditor);
        // JUCE can give keyboard focus only to a component that is showing.
        if (editorParent->isShowing())
            textEditor->grabKeyboardFocus();
        textEditor->onReturnKey = [this] { commit(); };
        textEditor->onEscapeKey = [this] { close(); };
    }
    repaint();
}

juce::String PresetNameBox::currentText() const
{
    return textEditor != nullptr ? textEditor->getText() : typedText;
}

// Background and outlines are transparent so that the field painted by the card shows through. The
// editor does not own the look-and-feel, which must outlive it.
void PresetNameBox::styleNameEditor (juce::TextEditor& editor) const
{
    if (editorLookAndFeel != nullptr)
        editor.setLookAndFeel (editorLookAndFeel);
    editor.setMultiLine (false);
    editor.setJustification (juce::Justification::centredLeft);
    editor.setFont (getThemeFont (12.5f, false));
    editor.setTextToShowWhenEmpty ("preset name...", juce::Colours::white.withAlpha ((juce::uint8) 0x4c));
    editor.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    editor.setColour (juce::TextEditor::textColourId, juce::Colour (0xffedeef6));
    editor.setColour (juce::TextEditor::highlightColourId, member.accent.withAlpha ((juce::uint8) 0x59));
    editor.setColour (juce::TextEditor::highlightedTextColourId, juce::Colours::white);
    editor.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    editor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    editor.setColour (juce::CaretComponent::caretColourId, member.accent);
}

void PresetNameBox::close()
{
    // The editor may be inside its own Return or Escape callback here; JUCE checks for its deletion
    // after calling it.
    if (textEditor != nullptr)
    {
        // The editor is asked for its actual parent, so this holds even if editorParent was
        // changed while the card was open.
        if (auto* parent = textEditor->getParentComponent())
            parent->removeChildComponent (textEditor.get());
        textEditor.reset();
    }
    open = false;
    overwritePending = false;
    oldName = typedText = pendingName = {};
    repaint();
}

// Drops the overwrite question but leaves oldName and the typed text alone, so the name field
// returns with the user's text ready for another try.
void PresetNameBox::fail (const std::pair<juce::String, juce::String>& tip)
{
    overwritePending = false;
    pendingName = {};
    if (backend.onTip)
        backend.onTip (tip.first, tip.second);
    repaint();
}

void PresetNameBox::commit()
{
    // The second press acts on the name the question was about, not on whatever the field holds by
    // then.
    const auto typed = overwritePending ? pendingName : currentText();
    const auto name = PresetNameBoxLogic::cleanName (typed);
    if (name.isEmpty())
    {
        // A blank name is the box's own rule; a typed one that names no file is said, the box open.
        if (typed.trim().isNotEmpty())
            fail (PresetNameBoxLogic::unusableNameTip (typed));
        else if (member.emptyReturnCloses)
            close();
        return;
    }

    const auto n = library.getFactoryCount();
    const auto renamingSame = renaming && name == oldName;
    // A rename to its own name would find its own file, so it skips the question. Without an
    // exists callback nothing is asked.
    if (! renamingSame && ! overwritePending && backend.exists && backend.exists (name))
    {
        overwritePending = true;
        pendingName = name;
        repaint();
        return;
    }

    // Judged on the list before the store acts: is the preset being renamed the current one?
    const auto renamedCurrent = renaming
                                && PresetNameBoxLogic::isCurrentUserPreset (n, library.userPresetNames,
                                                                            library.currentEntry(), oldName);
    // An unchanged name enters neither branch: the store is not called, but the list is still
    // re-read and the card closes.
    if (renaming && ! renamingSame)
    {
        if (oldName.isEmpty())
            return close();
        // A missing callback counts as a failure, as it does for save below, so the card stays
        // open with the tip.
        const auto moved = backend.rename && backend.rename (oldName, name);
        if (! moved)
            return fail (PresetNameBoxLogic::renameFailedTip (oldName, name));
        if (member.movesFavourite)
            renameFavourite (member.caption, oldName, name);
    }
    else if (! renaming)
    {
        const auto saved = backend.save && backend.save (name);
        if (! saved)
            return fail (PresetNameBoxLogic::saveFailedTip (name));
    }

    // The position is looked up after the re-read, since a save or rename can move names within
    // the list.
    library.reloadUserPresets();
    const auto position = library.userPresetNames.indexOf (name);
    if (! renaming || renamedCurrent)
    {
        if (position >= 0)
        {
            // Factory entries come first: with 10 of them, user position 3 becomes entry 13.
            library.currentPresetIndex = n + position;
            if (backend.setProcessorName)
                backend.setProcessorName (name);
        }
        if (member.selectsUserTab)
        {
            library.selectedLibraryTab = EngineLibraryTabs::userTab;
            library.libraryScrollOffset = 0;
        }
    }
    else if (! member.emptyReturnCloses && backend.processorName)
    {
        // Another preset was renamed: the current one stays current wherever the list moved it.
        if (const auto i = library.userPresetNames.indexOf (backend.processorName()); i >= 0)
            library.currentPresetIndex = n + i;
    }
    close();
}

bool PresetNameBox::keyPressed (const juce::KeyPress& key)
{
    // With a text editor the keys are the editor's.
    if (! open || textEditor != nullptr)
        return false;

    const auto mods = key.getModifiers();
    // Shift, Ctrl or Alt with Escape, Return or Backspace falls through to the typing branch,
    // which ignores control characters; the key still counts as handled.
    const auto plain = ! (mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown());
    if (plain && key.getKeyCode() == juce::KeyPress::escapeKey)
        close();
    else if (plain && key.getKeyCode() == juce::KeyPress::returnKey)
        commit();
    else if (plain && key.getKeyCode() == juce::KeyPress::backspaceKey)
    {
        if (! overwritePending && typedText.isNotEmpty())
            typedText = typedText.dropLastCharacters (1);
        repaint();
    }
    else if (! overwritePending)
    {
        const auto c = key.getTextCharacter();
        // The limit applies to typing only. A longer name offered by show stays whole, but takes
        // no more characters until it is cut below 28.
        if (c >= 32 && c != 127 && typedText.length() < maxTypedLength)
        {
            typedText += juce::String::charToString (c);
            repaint();
        }
    }
    return true;
}

bool PresetNameBox::press (juce::Point<int> p)
{
    if (! open)
        return false;

    // These rectangles come from the last paint. Before the first one the card is empty, so a
    // press anywhere counts as outside and closes the box.
    if (painted.confirm.contains (p))
        commit();
    else if (painted.cancel.contains (p) || ! card.contains (p))
        close();
    return true;
}

void PresetNameBox::paint (juce::Graphics& g, int pageWidth, int pageHeight, double clockSeconds)
{
    if (! open)
        return;

    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x8c));
    g.fillRect (0, 0, pageWidth, pageHeight);

    card = PresetNameDialog::cardBounds (pageWidth, pageHeight);
    const auto texts = PresetNameDialog::textsFor (renaming, overwritePending);
    painted = drawPresetNameDialog (g, card, member.accent, member.caption, texts.title, texts.confirm, overwritePending,
                                    overwritePending ? pendingName : typedText, clockSeconds);
    if (textEditor != nullptr)
    {
        // The editor hides while the question is shown; the name it holds stays for the forced save.
        textEditor->setVisible (! overwritePending);
        // painted.name is empty while the question is shown, so the editor gets its bounds only
        // when there is a field.
        if (! overwritePending)
            textEditor->setBounds (painted.name);
    }
    else if (! overwritePending)
        drawPresetNameTypedText (g, painted.name, typedText,
                                 member.emptyReturnCloses ? juce::Colour (0xffff9f5a) : member.accent, clockSeconds);
}
