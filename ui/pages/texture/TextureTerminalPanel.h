#pragma once

#include "ui/library/GestureLane.h"
#include "ui/kit/StandInPanel.h"

#include <array>
#include <functional>

class QuarnelleAudioProcessor;

// The texture terminal page. A titled panel until its own painting lands; its library selection,
// gesture lanes and name box state are here already.
class TextureTerminalPanel : public StandInPanel
{
public:
    static constexpr int numLanes = 16;

    TextureTerminalPanel();

    std::function<void()> onReset, onRandomize;
    std::function<void (const juce::String&, const juce::String&)> onHoverTip;

    QuarnelleAudioProcessor* processor = nullptr;
    int selectedEntry = 0;
    int numUserPresets = 0;
    juce::StringArray userPresetNames;
    std::array<PanelGestureLane, numLanes> lanes {};
    bool gesturesPresent = false;
    bool gesturesPlaying = false;
    bool restoreDone = false;
    bool nameBoxOpen = false;
    bool nameBoxRename = false;
    juce::String nameBoxOldName;

    void setProcessor (QuarnelleAudioProcessor*);
    // Points the library at the processor's current texture preset (entry 0 when none matches).
    void syncPresetIndex();
    void reloadUserPresets();
    int getNumEntries() const;
    juce::String getPresetDisplayName (int entry) const;
    // An entry outside the library changes nothing.
    void loadPresetAtIndex (int entry);

    void showSaveDialog();
    void showRenameDialog (const juce::String& name);
    void commitNameDialog() { closeNameDialog(); }
    void closeNameDialog();

    // The page's lane table and gesture text come with the page; the stand-in keeps the lanes only.
    void saveGestureState() {}
    void loadGestureState() {}
    void clearGestures();
    int gestureLaneSlot (int) const { return -1; }
    juce::RangedAudioParameter* getGestureLaneParameter (int) const { return nullptr; }

private:
    juce::StringArray factoryNames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextureTerminalPanel)
};
