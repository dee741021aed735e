// The window's focus and who holds its keys.
#include "ui/editor/QuarnelleAudioProcessorEditor.h"

bool QuarnelleAudioProcessorEditor::isWindowFocused() const
{
    if (seams.windowFocused)
        return seams.windowFocused();

    // Never asked of the window system (see WindowFocusFollower): the tick asks every 33 ms. A menu of
    // the editor's own may take the system's focus for a moment, and so may a window manager as a press
    // starts; the user has not left the window. A tick in that moment would raise the pages' refocus
    // guards and swallow the very press. Real time, as the focus moves are real events.
    return getPeer() == nullptr || windowFocus.isFocusedOrHandingOver (juce::Time::getMillisecondCounter())
           || keyboardRule.ownMenuMoment();
}

// JUCE tells the editor at once when its keyboard focus enters or leaves the editor, and (through the
// desktop, a message later) after every move anywhere.
void QuarnelleAudioProcessorEditor::focusOfChildComponentChanged (FocusChangeType cause)
{
    followKeyboardFocus();
    keyboardRule.focusMoved (cause);
}

void QuarnelleAudioProcessorEditor::globalFocusChanged (juce::Component*)
{
    followKeyboardFocus();
}

void QuarnelleAudioProcessorEditor::followKeyboardFocus()
{
    // A move to nowhere while the window still holds the system's focus (a field went away) leaves
    // the window focused: the keyboard rule puts JUCE's focus back, so that the window's next
    // focus-out shows as a move again.
    if (auto* peer = getPeer())
        windowFocus.focusMoved (keyboardFocusSeenFrom (*this), [peer] { return peer->isFocused(); }, juce::Time::getMillisecondCounter());
}

// Topmost first: the editor's own dialog reads its keys before any child could, then the name panel
// over the browser, the browser, an engine page's open name or value field, else anything in the window (a
// host's or the standalone app's own components beside the editor too).
KeyHolder QuarnelleAudioProcessorEditor::keyHolder()
{
    if (dialog.open)
        return { this, nullptr };
    if (presetNamePanel.isVisible())
        return { &presetNamePanel.nameEditor, &presetNamePanel };
    if (presetBrowser.isVisible())
        return { &presetBrowser, &presetBrowser };
    // The delay's box draws its own field and reads the page's keys.
    if (delayTerminal.nameBox.open && delayTerminal.isShowing())
        return { &delayTerminal, nullptr };
    juce::Component* const fields[] { harmonicPanel.nameBox.textEditor.get(), textureTerminal.nameBox.textEditor.get(),
                                      diffusionField.nameEditor.get(), moodPresetBar.nameBox.editor.get(),
                                      textureTerminal.valueEditor.get() };
    for (auto* field : fields)
        if (field != nullptr && field->isShowing())
            return { field, field };
    return { this, getTopLevelComponent() };
}
