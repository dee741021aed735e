// The settings panel: interface size, update check and support address.
#include "ui/editor/QuarnelleAudioProcessorEditor.h"

bool QuarnelleAudioProcessorEditor::handleSettingsPanelClick (juce::Point<float>)
{
    return settingsPanelOpen;
}

void QuarnelleAudioProcessorEditor::paintSettingsPanel (juce::Graphics&) {}
