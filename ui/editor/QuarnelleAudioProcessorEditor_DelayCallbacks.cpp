// What the delay page asks of the editor: its RANDOM and RESET, its gesture controls, preset
// stepping, and the storage behind its preset library.
#include "ui/editor/QuarnelleAudioProcessorEditor.h"

#include "presets/EngineFactoryPresets.h"
#include "presets/PresetTrash.h"
#include "processor/PresetPaths.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "processor/StateAttributes.h"
#include "ui/editor/DelayPageActions.h"
#include "ui/library/EnginePresetList.h"
#include "ui/library/Favourites.h"

namespace
{
constexpr const char* delayUserActiveProperty = "delayUserActive";
constexpr int delayLaneType = 0;
} // namespace

void QuarnelleAudioProcessorEditor::wireDelayPageCallbacks()
{
    auto& d = delayTerminal;
    auto& hooks = gestureHooks;

    d.onRandomize = [this]
    {
        delay_page::randomize (*processor, randomizeState.generator);
        // The page follows "driftMode" on its own tick.
        delayTerminal.repaint();
    };
    d.onReset = [this]
    {
        delay_page::reset (*processor);
        delayTerminal.repaint();
    };
    d.onGestureToggle = [this, &hooks]
    {
        if (recorder.recording)
        {
            if (hooks.stopRecording)
                hooks.stopRecording();
        }
        else if (hooks.startFreshRecording)
        {
            hooks.startFreshRecording (delayLaneType);
        }
    };
    d.onGestureOverdub = [&hooks]
    {
        if (hooks.startRecording)
            hooks.startRecording (delayLaneType);
    };
    d.onGestureClear = [&hooks]
    {
        if (hooks.clearLanes)
            hooks.clearLanes (delayLaneType);
    };
    d.onGesturePlaybackChanged = [this, &hooks] (bool on)
    {
        recorder.gesturesPlaying = on;
        if (hooks.syncPlayback)
            hooks.syncPlayback (delayLaneType);
    };
    d.onPreviousPreset = [this] { stepDelayPreset (-1); };
    d.onNextPreset = [this] { stepDelayPreset (1); };

    d.getCurrentPresetName = [this] { return delayPresetName; };
    d.getCurrentPresetBank = [this]
    { return delayUserActive ? juce::String ("USER") : delay_page::factoryCategory (delayPresetSelector.getSelectedIndex()); };
    d.getFactoryPresetNames = [] { return getDelayFactoryPresetNames(); };
    // The library entry of the preset that plays: a user preset by its name in the list the library
    // shows (none once it is gone), else the factory preset.
    d.getCurrentPresetIndex = [this]
    {
        if (EnginePresetList::namesNoPreset (delayPresetName))
            return -1;
        if (! delayUserActive)
            return delayPresetSelector.getSelectedIndex();
        return delayTerminal.library.userEntryOf (delayPresetName);
    };
    d.loadFactoryPreset = [this] (int index) { selectDelayFactoryPreset (index); };
    d.forgetCurrentPreset = [this] { nameDelayPreset (StateAttr::noCurrentPreset, false); };

    d.getUserPresetNames = [this] { return processor->delayPresets.getPresetNames(); };
    d.saveUserPreset = [this, &hooks] (const juce::String& name)
    {
        if (hooks.saveState)
            hooks.saveState();
        // A preset that could not be written is not the current one.
        if (! processor->delayPresets.savePreset (name))
            return false;
        nameDelayPreset (name, true);
        return true;
    };
    d.loadUserPreset = [this] (const juce::String& name) { loadDelayUserPreset (name); };
    d.deleteUserPreset = [this] (const juce::String& name)
    { return removePresetFile (getEnginePresetFile (processor->delayPresets.getPresetFolder(), name, "DELAY")); };
    d.userPresetExists = [this] (const juce::String& name)
    { return getEnginePresetFile (processor->delayPresets.getPresetFolder(), name, "DELAY").existsAsFile(); };
    d.renameUserPreset = [this] (const juce::String& oldName, const juce::String& newName)
    {
        if (! processor->delayPresets.renamePreset (oldName, newName))
            return false;
        const auto stored = PresetPaths::sanitiseName (newName);
        renameFavourite ("DELAY", oldName, stored);
        // The preset that plays goes on under its new name: the box and a saved project name it.
        if (delayUserActive && delayPresetName == oldName)
            nameDelayPreset (stored, true);
        return true;
    };
}

void QuarnelleAudioProcessorEditor::followDelayPreset()
{
    const auto factory = getDelayFactoryPresetNames();
    delayPresetSelector.setSelectedIndex (0);
    delayPresetName = factory.isEmpty() ? juce::String ("Default") : factory[0];
    delayUserActive = false;

    const auto current = processor->delayPresetName.get();
    if (const auto index = factory.indexOf (current); index >= 0)
    {
        delayPresetSelector.setSelectedIndex (index);
        delayPresetName = factory[index];
    }
    else if (EnginePresetList::namesNoPreset (current))
    {
        delayPresetName = current;
    }
    else if (current.isNotEmpty() && processor->delayPresets.getPresetNames().contains (current))
    {
        delayPresetName = current;
        delayUserActive = true;
    }
    readDelayPresetProperties();

    // The library's cache may name what played before: it asks again.
    auto& library = delayTerminal.library;
    library.reloadUserPresets();
    library.currentPresetIndex = -1;
    delayPresetSelector.repaint();
    delayTerminal.repaint();
}

bool QuarnelleAudioProcessorEditor::loadDelayUserPreset (const juce::String& name)
{
    // A preset that did not load leaves the page, the processor and the saved state naming the old one.
    if (! processor->delayPresets.loadPreset (name))
        return false;
    if (gestureHooks.loadState)
        gestureHooks.loadState();
    nameDelayPreset (name, true);
    return true;
}

void QuarnelleAudioProcessorEditor::nameDelayPreset (const juce::String& name, bool user)
{
    // The processor's name and the tree's pair are what a saved project and a reopened editor find.
    delayPresetName = name;
    delayUserActive = user;
    processor->delayPresetName.set (name);
    processor->setStateProperty (StateAttr::delayPresetName, name);
    processor->setStateProperty (delayUserActiveProperty, user);
    delayTerminal.repaint();
    repaint();
}

void QuarnelleAudioProcessorEditor::stepDelayPreset (int delta)
{
    // The library's current entry moves with the arrows: its DELETE and RENAME act on what plays.
    auto& library = delayTerminal.library;
    if (delayUserActive)
    {
        const auto names = processor->delayPresets.getPresetNames();
        const int k = delay_page::steppedEntry (names, delayPresetName, delta);
        if (k >= 0)
        {
            if (loadDelayUserPreset (names[k]))
            {
                library.reloadUserPresets();
                library.currentPresetIndex = library.userEntryOf (names[k]);
            }
            return;
        }
        // Every user preset is gone: the arrows go on through the factory list.
    }

    const int n = getDelayFactoryPresetNames().size();
    if (n == 0)
        return;
    const int current = delayPresetSelector.getSelectedIndex();
    const int next = ((current + (delta < 0 ? n - 1 : 1)) % n + n) % n;
    selectDelayFactoryPreset (next);
    library.currentPresetIndex = next;
}

void QuarnelleAudioProcessorEditor::selectDelayFactoryPreset (int index)
{
    const auto names = getDelayFactoryPresetNames();
    if (! juce::isPositiveAndBelow (index, names.size()))
        return;
    delayPresetSelector.setSelectedIndex (index);
    delayPresetSelector.repaint();
    processor->applyDelayFactoryPreset (index);
    nameDelayPreset (names[index], false);
}
