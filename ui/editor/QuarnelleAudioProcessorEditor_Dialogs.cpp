// The in-editor dialog and the settings panel's share of the editor's mouse.
#include "ui/editor/QuarnelleAudioProcessorEditor.h"

bool QuarnelleAudioProcessorEditor::handleDialogClick (juce::Point<float>)
{
    // A press while the dialog is up never reaches the page beneath.
    return dialog.open;
}

bool QuarnelleAudioProcessorEditor::handleSettingsPanelClick (juce::Point<float>)
{
    return settingsPanelOpen;
}
