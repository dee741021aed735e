#pragma once

#include "ui/library/GestureLane.h"
#include "ui/kit/StandInPanel.h"

#include <array>
#include <functional>
#include <memory>

class QuarnelleAudioProcessor;

// The harmonic page. A titled panel until its own painting lands; its library list, gesture lanes
// and name box fields are here already.
class HarmonicPS2Panel : public StandInPanel
{
public:
    static constexpr int numLanes = 13;

    explicit HarmonicPS2Panel (QuarnelleAudioProcessor*);

    std::function<void (const juce::String&, const juce::String&)> onHoverTip;

    QuarnelleAudioProcessor* processor = nullptr;
    std::array<PanelGestureLane, numLanes> lanes {};
    bool gesturesPresent = false;
    bool gesturesPlaying = false;
    bool restoreDone = false;

    juce::StringArray userPresetNames;
    bool userPresetsLoaded = false;
    bool userListChanged = false;
    int currentEntry = 0;

    bool nameBoxOpen = false;
    int nameBoxMode = 0;
    bool overwritePending = false;
    juce::String nameBoxOldName, nameBoxPendingName;
    std::unique_ptr<juce::TextEditor> nameEditor;
    juce::Rectangle<int> nameConfirmBounds, nameCancelBounds;

    juce::String getPresetDisplayName (int entry) const;
    int getNumPresetEntries() const { return factoryNames.size() + userPresetNames.size(); }
    void commitNameDialog();
    void showRenameDialog (const juce::String& name);

    // The page's lane table and gesture text come with the page; the stand-in keeps the lanes only.
    void saveGestureState() {}
    void loadGestureState() {}
    void clearGestures();
    void randomizeParameters() {}
    int gestureLaneSlot (int) const { return -1; }
    juce::RangedAudioParameter* getGestureLaneParameter (int) const { return nullptr; }

private:
    juce::StringArray factoryNames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HarmonicPS2Panel)
};

// The harmonic page's step grid and scale-note bar; the editor sets their colours.
class HarmSeqGrid : public StandInPanel
{
public:
    explicit HarmSeqGrid (QuarnelleAudioProcessor*);
    QuarnelleAudioProcessor* processor = nullptr;
    juce::Colour colour { 0xff6666ff };
};

class HarmScaleNoteBar : public StandInPanel
{
public:
    explicit HarmScaleNoteBar (QuarnelleAudioProcessor*);
    QuarnelleAudioProcessor* processor = nullptr;
    juce::Colour colour { 0xff6666ff };
};
