// What the editor's widgets and pages call back: each callback captures the editor and at most an
// index, an ID or a text. Discrete writes are one host gesture each (EngineActions).
#include "ui/editor/QuarnelleAudioProcessorEditor.h"

#include "presets/EngineFactoryPresets.h"
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/editor/EditorControlHelpers.h"
#include "ui/editor/EditorControlTables.h"
#include "ui/editor/EngineActions.h"

namespace
{
// A widget whose onChange (index) sets a choice or integer parameter by index.
template <typename Widget>
void setsByIndex (Widget& widget, QuarnelleAudioProcessor& p, const char* id, std::function<void()> after = {})
{
    // The lambda holds the processor by reference and the ID as a bare pointer, so both must
    // outlive the widget. The function in after is copied and may be empty.
    widget.onChange = [&p, id, after] (int index)
    {
        // The parameter is set before after runs, so a layout or repaint done there comes once the
        // new index has been sent.
        engine_actions::setIndex (p, id, index);
        if (after)
            after();
    };
}
} // namespace

// Everything here is only stored, to run later. The gestureHooks members are looked up when a
// callback fires, so they may be filled in after this call; gestureLaneBindings is walked right
// now, so its rows must already be there.
void QuarnelleAudioProcessorEditor::wireEditorCallbacks()
{
    auto& p = *processor;

    // Group 1: whole-editor chrome.
    globalPowerButton.onToggle = [this] (bool on)
    {
        // The button means "on" and the parameter means "bypassed", so the value is turned round:
        // on writes 0, off writes 1.
        engine_actions::writeOnce (*processor, ParamID::bypass, on ? 0.0f : 1.0f);
        repaint();
    };
    randomButton.onClick = [this] { randomizeAll(); };
    resetButton.onClick = [this] { resetAll(); };
    for (int e = 0; e < numEngines; ++e)
    {
        // Only the right click is set here. The plain toggle of the same buttons is wired in
        // addEngineSwitches, which writes the engine's bypass parameter.
        enginePowerButtons[(size_t) e].onRightClick = [this, e] (const juce::MouseEvent&) { toggleSolo (e); };
        engineLockButtons[(size_t) e].onToggle = [this, e] (bool locked)
        {
            // The flag is stored first, so code that reads engineLocked while applyEngineLock runs
            // already finds the new state.
            engineLocked[(size_t) e] = locked;
            applyEngineLock (e, locked);
        };
    }
    tipBar.onTipChanged = [this] { repaint (tipBar.getBounds()); };
    for (const auto& binding : gestureLaneBindings)
        if (binding.knob != nullptr)
            binding.knob->onResetGesture = [this] (int lane)
            {
                if (gestureHooks.clearLane)
                    gestureHooks.clearLane (lane);
            };
    // Each panel names itself as the source of its tip: updateHoverTipAt drops the text once the
    // mouse is over neither that panel nor one of its children.
    moodPresetBar.onHoverTip = [this] (const juce::String& t, const juce::String& b) { setPanelTip (t, b, &moodPresetBar); };
    harmonicPanel.onHoverTip = [this] (const juce::String& t, const juce::String& b) { setPanelTip (t, b, &harmonicPanel); };
    textureTerminal.onHoverTip = [this] (const juce::String& t, const juce::String& b) { setPanelTip (t, b, &textureTerminal); };

    // Group 2: delay controls.
    setsByIndex (delayModeSelector, p, ParamID::delayMode);
    setsByIndex (noteDivisionSelector, p, ParamID::noteDivision);
    // Sync on disables the first delay knob and dims it to 35 % while the note division becomes
    // active; sync off reverses both. addHarmonicChildren sets the same toggle and division state
    // when the editor is built.
    syncToggle.onToggle = [this] (bool on)
    {
        engine_actions::setFlag (*processor, ParamID::syncMode, on);
        noteDivisionSelector.active = on;
        delayKnobs[0].setEnabled (! on);
        delayKnobs[0].setAlpha (on ? 0.35f : 1.0f);
        noteDivisionSelector.repaint();
        repaint();
    };
    pingPongToggle.onToggle = [this] (bool on)
    {
        engine_actions::setFlag (*processor, ParamID::pingPong, on);
        repaint();
    };
    delayPresetSelector.onChange = [this] (int index)
    {
        processor->applyDelayFactoryPreset (index);
        const auto names = getDelayFactoryPresetNames();
        // The name is kept only for an index inside the list: with 12 names, 0 to 11 pass, while
        // -1 and 12 leave the old name. followDelayPreset finds the selection by looking this name
        // up, so it must match the list's spelling.
        if (juce::isPositiveAndBelow (index, names.size()))
            processor->delayPresetName.set (names[index]);
    };

    // Group 3: harmonic controls. The scale mask is worked out again on every pick, the same one too.
    auto truncated = [&p] (const char* id)
    {
        // The raw value is the parameter's real value, not its 0 to 1 form. The cast drops the
        // fraction, so 2.9 gives 2, and an unknown ID gives 0.
        auto* value = p.apvts.getRawParameterValue (id);
        return value != nullptr ? (int) value->load() : 0;
    };
    keySelector.onChange = [this, truncated] (int index)
    {
        engine_actions::setIndex (*processor, ParamID::harmKey, index);
        // The picked key is passed straight from index; only the scale is read back. The mask
        // therefore does not depend on the write above having landed.
        processor->setHarmonicScaleMask (index, truncated (ParamID::harmScale));
        harmScaleNoteBar.repaint();
    };
    scaleSelector.onChange = [this, truncated] (int index)
    {
        engine_actions::setIndex (*processor, ParamID::harmScale, index);
        // The key comes first in this call, so here the picked index is the second argument.
        processor->setHarmonicScaleMask (truncated (ParamID::harmKey), index);
        harmScaleNoteBar.repaint();
    };
    setsByIndex (harmTextureSelector, p, ParamID::harmTexture);
    harmModeSelector.onChange = [this] (int)
    {
        if (page.currentEngine == 3)
            layoutEnginePage (3);
        repaint();
    };
    harmDivisionSelector.onChange = [] (int) {};
    harmSyncToggle.onToggle = [] (bool) {};

    // Group 4: texture controls.
    textureTerminal.onReset = [this] { resetTexture(); };
    textureTerminal.onRandomize = [this] { randomizeTexture(); };
    // Pairs a pedal's index with the parameter its right click puts back to default. The indices
    // jump from 4 to 6: pedal 5 gets no handler here.
    const std::pair<size_t, const char*> pedalResets[] { { 0, ParamID::texSwell },     { 1, ParamID::texWarp },
                                                         { 2, ParamID::texDarkness },  { 3, ParamID::texCharacter },
                                                         { 4, ParamID::texWidenRate }, { 6, ParamID::texMix } };
    // The init capture copies the pointer out of the structured binding, which C++17 lambdas
    // cannot capture by name. The local table may then go away.
    for (const auto& [pedal, id] : pedalResets)
        texturePedals[pedal].onRightClick = [&p, id = id] { engine_actions::resetToDefault (p, id); };

    // Group 5: mood and chop controls.
    auto& a = moodActionButtons;
    a.onRandom = [this] { randomizeMood(); };
    a.onReset = [this] { resetMood(); };
    a.onGesture = [this]
    {
        const int type = engine_actions::moodTypeInView (*processor);
        // A running recording is stopped whatever type it belongs to, and the click does nothing
        // more, even when no stop hook is set.
        if (recorder.recording)
        {
            if (gestureHooks.stopRecording)
                gestureHooks.stopRecording();
            return;
        }
        // If a lane already holds this type, the click records on through startRecording;
        // otherwise it starts fresh. With type 2 in view and no lane of that type,
        // startFreshRecording (2) is called.
        auto& start = anyLaneHolds (type) ? gestureHooks.startRecording : gestureHooks.startFreshRecording;
        if (start)
            start (type);
    };
    a.onGestureClear = [this]
    {
        if (gestureHooks.clearLanes)
            gestureHooks.clearLanes (engine_actions::moodTypeInView (*processor));
    };
    // Both tests are needed: a recording of the other type must not show as running on the page in
    // view.
    a.isRecording = [this] { return recorder.recording && recorder.recordType == engine_actions::moodTypeInView (*processor); };
    a.isPlaying = [this] { return recorder.gesturesPlaying && anyLaneHolds (engine_actions::moodTypeInView (*processor)); };
    a.hasGesture = [this] { return anyLaneHolds (engine_actions::moodTypeInView (*processor)); };
    // Progress runs over ten seconds: 2500 ms after the start gives 0.25, and from 10000 ms on it
    // stays at 1.
    a.getRecordProgress = [this]
    { return recorder.recording ? (float) juce::jlimit (0.0, 1.0, (nowMs() - recorder.startMs) / 10000.0) : 0.0f; };
    setsByIndex (moodModeBar, p, ParamID::moodMode, [this]
                 {
                     if (page.currentEngine == 4)
                         layoutEnginePage (4);
                     repaint();
                 });
    wetModeBar.onChange = [this] (int index)
    {
        // One bar serves two parameters. The type is asked at each pick, so the same index goes to
        // the chop setting for type 2 and to the mood setting for any other.
        const bool chop = engine_actions::moodTypeInView (*processor) == 2;
        engine_actions::setIndex (*processor, chop ? ParamID::chopWetMode : ParamID::moodWetMode, index);
    };
    setsByIndex (chopGridBar, p, ParamID::chopGrid);
    chopPatternBar.onChange = [this] (int index)
    {
        // The bar works as a stepper: from a seed of 7, entry 0 gives 6 and entry 2 gives 8, while
        // entry 1 leaves it alone. The atomic add and subtract lose no step if another thread uses
        // the seed.
        if (index == 0)
            processor->chopUserSeed.fetch_sub (1);
        else if (index == 2)
            processor->chopUserSeed.fetch_add (1);
        // The selection goes back to the middle entry, so neither end stays lit. Should that reach
        // this callback again with 1, no branch would move the seed.
        if (chopPatternBar.selectedIndex != 1)
        {
            chopPatternBar.setSelectedIndex (1);
            chopPatternBar.repaint();
        }
    };
    loopModeBar.onChange = [] (int) {};
    for (auto* toggle : { &recToggle, &dubToggle, &clockModeToggle })
        toggle->onToggle = [] (bool) {};

    // Group 6: preset bar, browser and name panel.
    presetBar.onOpenBrowser = [this] { presetBrowser.open(); };
    presetBar.onPresetLoaded = [this] { refreshEngineLibraries(); };
    presetBar.resetAllParameters = [this] { engine_actions::resetAllParameters (*processor); };
    presetBrowser.onPresetChanged = [this]
    {
        presetBar.resetChangeTracking();
        presetBar.repaint();
        refreshEngineLibraries();
    };
    auto requestName = [this] (const juce::String& title, const juce::String& text, PresetBar::NameCallback onDone)
    {
        // Bar and browser share one name panel, so each request replaces the handler of the one
        // before. It is set before the panel opens, so no name can reach an old handler.
        presetNamePanel.onNameEntered = std::move (onDone);
        presetNamePanel.openNameOnly (title, text);
    };
    presetBar.requestName = requestName;
    presetBrowser.requestName = requestName;
    auto showNameProblem = [this] (const juce::String& why) { presetNamePanel.refuse (why); };
    presetBar.showNameProblem = showNameProblem;
    presetBrowser.showNameProblem = showNameProblem;
    // The hidden panel's field hands the keys to the editor; over the browser, Escape must close it.
    presetNamePanel.onHidden = [this]
    {
        if (presetBrowser.isShowing())
            presetBrowser.grabKeyboardFocus();
    };
    presetBrowser.requestSaveForm = [this] (const juce::String& title, const juce::String& name, PresetBrowser::FormCallback onDone)
    {
        presetNamePanel.onFormCommitted = std::move (onDone);
        // A new preset starts with the current author and an empty description; the edit form
        // below gets both from its caller.
        presetNamePanel.openForm (title, name, processor->presetManager.currentAuthor.get(), {}, "SAVE");
    };
    presetBrowser.requestEditForm = [this] (const juce::String& title, const juce::String& name, const juce::String& author,
                                            const juce::String& description, PresetBrowser::FormCallback onDone)
    {
        presetNamePanel.onFormCommitted = std::move (onDone);
        presetNamePanel.openForm (title, name, author, description, "RENAME");
    };
}
