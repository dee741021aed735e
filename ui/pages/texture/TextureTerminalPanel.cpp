#include "ui/pages/texture/TextureTerminalPanel.h"

#include "presets/EngineFactoryPresets.h"
#include "ui/library/PresetEntries.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/Theme.h"

TextureTerminalPanel::TextureTerminalPanel()
    : StandInPanel ("TEXTURE", Theme::textureAccent), factoryNames (getTextureFactoryPresetNames())
{
}

void TextureTerminalPanel::setProcessor (QuarnelleAudioProcessor* p)
{
    processor = p;
    syncPresetIndex();
}

void TextureTerminalPanel::syncPresetIndex()
{
    if (processor == nullptr)
        return;

    reloadUserPresets();
    const auto current = processor->texPresetName.get();
    selectedEntry = 0;

    for (int entry = 0; entry < getNumEntries(); ++entry)
    {
        if (getPresetDisplayName (entry) == current)
        {
            selectedEntry = entry;
            break;
        }
    }
}

void TextureTerminalPanel::reloadUserPresets()
{
    userPresetNames = processor != nullptr ? processor->texturePresets.getPresetNames() : juce::StringArray();
    numUserPresets = userPresetNames.size();
}

int TextureTerminalPanel::getNumEntries() const
{
    return factoryNames.size() + userPresetNames.size();
}

juce::String TextureTerminalPanel::getPresetDisplayName (int entry) const
{
    return presetEntryName (factoryNames, userPresetNames, entry);
}

void TextureTerminalPanel::loadPresetAtIndex (int entry)
{
    if (processor == nullptr || ! juce::isPositiveAndBelow (entry, getNumEntries()))
        return;

    selectedEntry = entry;
    const auto name = getPresetDisplayName (entry);
    if (entry < factoryNames.size())
        processor->applyTextureFactoryPreset (entry);
    else if (! processor->texturePresets.loadPreset (name))
        return;
    processor->texPresetName = name;
}

void TextureTerminalPanel::showSaveDialog()
{
    nameBoxOpen = true;
    nameBoxRename = false;
    nameBoxOldName = {};
}

void TextureTerminalPanel::showRenameDialog (const juce::String& name)
{
    nameBoxOpen = true;
    nameBoxRename = true;
    nameBoxOldName = name;
}

void TextureTerminalPanel::closeNameDialog()
{
    nameBoxOpen = false;
    nameBoxRename = false;
    nameBoxOldName = {};
}

void TextureTerminalPanel::clearGestures()
{
    for (auto& lane : lanes)
        lane = PanelGestureLane {};
    gesturesPresent = false;
    gesturesPlaying = false;
}
