// The editor's own modal dialog, drawn over every child: a message or a choice, answered by a
// button index or -1 for Escape.
#include "ui/editor/QuarnelleAudioProcessorEditor.h"

#include "ui/editor/DialogPainting.h"

// Runs one modal dialog at a time from the state in dialog. Both show methods go through
// openDialog, which stores the texts and callback and raises the click shield. Presses reach
// handleDialogClick and keys reach keyPressed, either directly or through the preset browser's
// hooks, and both end in closeDialog, which hands the result to the callback. wireDialogCallers
// has to run before the shield or the preset components can reach any of this.
void QuarnelleAudioProcessorEditor::showMessageDialog (const juce::String& caption, const juce::String& title,
                                                       const juce::String& body, const juce::StringArray& buttons,
                                                       juce::uint32 accent, std::function<void (int)> onResult)
{
    openDialog (caption, title, body, buttons, juce::Colour (accent), std::move (onResult));
    setWantsKeyboardFocus (true);
    // Only a shown editor can take the focus (a host may open a dialog's cause before showing us).
    if (isShowing())
        grabKeyboardFocus();
}

void QuarnelleAudioProcessorEditor::showChoiceDialog (const juce::String& title, const juce::String& body,
                                                      const juce::StringArray& buttons, std::function<void (int)> onResult)
{
    // The empty caption makes caption.isNotEmpty() false, so the layout is made without one.
    openDialog ({}, title, body, buttons, juce::Colour (0xfff072d2), std::move (onResult));
}

void QuarnelleAudioProcessorEditor::openDialog (const juce::String& caption, const juce::String& title, const juce::String& body,
                                                const juce::StringArray& buttons, juce::Colour accent,
                                                std::function<void (int)> onResult)
{
    // A caller still waiting on the dialog being replaced hears that it was dismissed.
    if (dialog.open)
        if (auto replaced = std::exchange (dialog.onResult, nullptr))
            replaced (-1);

    dialog.caption = caption;
    dialog.title = title;
    dialog.body = body;
    dialog.buttons = buttons;
    dialog.accent = accent;
    // The callback can own what it needs: filesDropped's lambda keeps its drop alive through this
    // member until the dialog is answered or replaced.
    dialog.onResult = std::move (onResult);
    // Laid out here as well as in paintDialog, so a press that comes before the first paint is
    // tested against these buttons and not the previous dialog's.
    dialog.buttonBounds = dialog_painting::layoutDialog (buttons, caption.isNotEmpty()).buttons;
    dialog.open = true;

    clickShield.setVisible (true);
    clickShield.toFront (false);
    repaint();
}

void QuarnelleAudioProcessorEditor::closeDialog (int result)
{
    // Taken out and the dialog marked closed before the call, so a callback may open the next
    // dialog: openDialog then finds nothing to dismiss, and nothing after the call overwrites the
    // new state.
    auto callback = std::exchange (dialog.onResult, nullptr);
    dialog.open = false;
    syncClickShield();
    repaint();
    if (callback)
        callback (result);
}

bool QuarnelleAudioProcessorEditor::handleDialogClick (juce::Point<float> position)
{
    if (! dialog.open)
        return false;

    const auto p = position.roundToInt();
    for (int i = 0; i < dialog.buttonBounds.size(); ++i)
    {
        if (dialog.buttonBounds[i].contains (p))
        {
            // The index is the answer: a press on the second of two buttons gives 1. The loop must
            // stop here, as the callback may have opened another dialog with new bounds, which the
            // same press would then be tested against.
            closeDialog (i);
            break;
        }
    }
    // While a dialog is up every press is its own.
    return true;
}

bool QuarnelleAudioProcessorEditor::keyPressed (const juce::KeyPress& key)
{
    // Keys other than Escape are reported as unused even while a dialog is open.
    if (! dialog.open || key.getKeyCode() != juce::KeyPress::escapeKey)
        return false;
    closeDialog (-1);
    return true;
}

void QuarnelleAudioProcessorEditor::paintDialog (juce::Graphics& g)
{
    const auto layout = dialog_painting::layoutDialog (dialog.buttons, dialog.caption.isNotEmpty(), designWidth, designHeight);
    dialog.buttonBounds = layout.buttons;
    dialog_painting::paintDialog (g, dialog.caption, dialog.title, dialog.body, dialog.buttons, dialog.accent, layout,
                                  getMouseXYRelative());
}

void QuarnelleAudioProcessorEditor::paintOverChildren (juce::Graphics& g)
{
    // Painted from bottom to top: the dialog covers the settings panel, and the drop highlight
    // covers both.
    if (settingsPanelOpen)
        paintSettingsPanel (g);
    if (dialog.open)
        paintDialog (g);
    if (dropAndTips.dropHighlight)
        dialog_painting::paintDropHighlight (g, dropAndTips.dropHint, designWidth, designHeight);
}

void QuarnelleAudioProcessorEditor::wireDialogCallers()
{
    clickShield.onClick = [this] (juce::Point<float> p)
    {
        // The settings panel gets a press only when no dialog is open, since handleDialogClick
        // otherwise returns true even for a press that misses the buttons.
        if (! handleDialogClick (p))
            handleSettingsPanelClick (p);
    };
    auto ask = [this] (const juce::String& title, const juce::String& body, const juce::StringArray& buttons,
                       std::function<void (int)> onResult)
    { showChoiceDialog (title, body, buttons, std::move (onResult)); };
    presetBar.requestChoiceDialog = ask;
    presetBrowser.requestChoiceDialog = ask;
    // The point is compared with the button bounds as it comes, so it must be in the editor's
    // coordinates.
    presetBrowser.routeDialogClick = [this] (juce::Point<int> p) { return handleDialogClick (p.toFloat()); };
    presetBrowser.routeDialogKey = [this] (const juce::KeyPress& key) { return keyPressed (key); };
}
