#include "ui/pages/harmonic/HarmonicPS2Panel.h"

#include "presets/EngineFactoryPresets.h"
#include "ui/library/PresetEntries.h"
#include "ui/kit/Theme.h"

HarmonicPS2Panel::HarmonicPS2Panel (QuarnelleAudioProcessor* p)
    : StandInPanel ("HARMONIC", Theme::harmonicAccent), processor (p), factoryNames (getHarmonicFactoryPresetNames())
{
    keepsPicture = true;
}

juce::String HarmonicPS2Panel::getPresetDisplayName (int entry) const
{
    return presetEntryName (factoryNames, userPresetNames, entry);
}

void HarmonicPS2Panel::commitNameDialog()
{
    nameBoxOpen = false;
    overwritePending = false;
    nameEditor.reset();
}

void HarmonicPS2Panel::showRenameDialog (const juce::String& name)
{
    nameBoxOpen = true;
    nameBoxMode = 1;
    nameBoxOldName = name;
}

void HarmonicPS2Panel::clearGestures()
{
    for (auto& lane : lanes)
        lane = PanelGestureLane {};
    gesturesPresent = false;
    gesturesPlaying = false;
}

HarmSeqGrid::HarmSeqGrid (QuarnelleAudioProcessor* p) : StandInPanel ("SEQUENCE", Theme::harmonicAccent), processor (p) {}

HarmScaleNoteBar::HarmScaleNoteBar (QuarnelleAudioProcessor* p) : StandInPanel ("SCALE", Theme::harmonicAccent), processor (p) {}
