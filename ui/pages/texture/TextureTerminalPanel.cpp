/*
 * Connects the texture terminal to the processor and the preset library, and keeps its animation
 * going. Each tick serves the gesture recorder, then moves the clock and fades on and asks for a
 * repaint, which leads to the next picture. The timer runs only while the page is showing.
 * Parameter reads and writes go through one lookup by id, so without a processor reads give 0 and
 * writes do nothing.
 */
#include "ui/pages/texture/TextureTerminalPanel.h"

#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/EditorClock.h"
#include "ui/library/EngineStoreConnection.h"
#include "ui/library/PanelGestureMembers.h"

TextureTerminalPanel::TextureTerminalPanel()
{
    EngineStoreHooks hooks;
    hooks.processor = [this] { return processor; };
    hooks.clearGestures = [this] { recorder.clearGestures(); };
    hooks.loadGestureState = [this] { recorder.loadGestureState(); };
    hooks.onTip = [this] (const juce::String& title, const juce::String& text) { sendTip (title, text); };
    hooks.repaint = [this] { repaint(); };
    hooks.toScreen = [this] (juce::Rectangle<int> area) { return localAreaToGlobal (area); };
    connectEngineStore (EngineLibraryTabs::Engine::texture, library, nameBox, hooks);
    nameBox.editorParent = this;

    setPaintingIsUnclipped (true);
    startTimer (tickMs);
}

TextureTerminalPanel::~TextureTerminalPanel()
{
    stopTimer();
    // The worker may be drawing this page's shapes.
    ahead.setThreaded (false);
    // Ends a drag still under way, so the host is not left with an open gesture on the parameter.
    dragGesture.end();
    closeValueEditor();
    nameBox.textEditor.reset();
}

void TextureTerminalPanel::setProcessor (QuarnelleAudioProcessor* p)
{
    processor = p;
    recorder.processor = p;
    syncPresetIndex();
}

void TextureTerminalPanel::syncPresetIndex()
{
    reloadUserPresets();
    // The search comes after the reload, so that it sees the user presets as they are now. Without
    // a processor the first entry counts as selected.
    selectedEntry = processor != nullptr ? findCurrentEntry (library, processor->texPresetName.get()) : 0;
}

void TextureTerminalPanel::reloadUserPresets()
{
    library.reloadUserPresets();
    userPresetsLoaded = true;
}

bool TextureTerminalPanel::hasGestureForParameter (const char* id) const
{
    return id != nullptr && PanelGestures::hasGestureForParameter (PanelGestures::texture, lanes, id);
}

void TextureTerminalPanel::sendTip (const juce::String& title, const juce::String& text) const
{
    if (onHoverTip)
        onHoverTip (title, text);
}

//==============================================================================
void TextureTerminalPanel::tick()
{
    // This runs before the focus check, so recording and playing are still served while the page
    // stands still.
    if (recorder.recording)
        recorder.tickGestureRecording();
    else if (recorder.playing)
        recorder.cancelMovedGestures();

    // Without focus the page stands still, and the press that brings the window back is swallowed.
    if (! isEditorWindowFocused (this))
    {
        focusGuard.unfocusedTick();
        return;
    }
    focusGuard.focusedTick();

    // A fixed 1/30 s is added per tick, so the clock counts ticks and not real time.
    clock += 0.033333335f;
    // A press sets the flash to 1, which fades to 0 in 13 ticks.
    for (auto& f : buttonFlash)
        f = juce::jmax (0.0f, f - 0.08f);
    library.tickOpenness();
    libraryFade = library.libraryOpenness;
    repaint();
}

void TextureTerminalPanel::visibilityChanged()
{
    if (isShowing())
        startTimer (tickMs);
    else
    {
        stopTimer();
        // What the worker drew is of the last showing.
        ahead.forget();
    }
}

void TextureTerminalPanel::parentHierarchyChanged()
{
    // isShowing also depends on the parents, so a change above the panel has to start or stop the
    // timer too.
    if (isShowing() && ! isTimerRunning())
        startTimer (tickMs);
    else if (! isShowing())
    {
        stopTimer();
        ahead.forget();
    }
}

//==============================================================================
juce::RangedAudioParameter* TextureTerminalPanel::parameter (const char* id) const
{
    return processor != nullptr && id != nullptr ? processor->apvts.getParameter (id) : nullptr;
}

float TextureTerminalPanel::rawValue (const char* id) const
{
    if (auto* p = parameter (id))
        return p->convertFrom0to1 (p->getValue());
    return 0.0f;
}

float TextureTerminalPanel::modulated (const char* id) const
{
    return processor != nullptr ? processor->getModulatedValue (id) : 0.0f;
}

// Writes a single change on the parameter's 0 to 100 scale: 100.5 from a wheel step at the top is
// clamped to 1.
void TextureTerminalPanel::setParameterPercent (const char* id, float percent)
{
    if (auto* p = parameter (id))
        dragGesture.writeOnce (*p, juce::jlimit (0.0f, 1.0f, percent / 100.0f));
}

void TextureTerminalPanel::dragWrite (const char* id, float percent)
{
    // Unlike writeOnce, this belongs to a drag of many writes, which mouseUp ends.
    if (auto* p = parameter (id))
        dragGesture.write (*p, juce::jlimit (0.0f, 1.0f, percent / 100.0f));
}
