/*
 * Connects the delay page to its owner and to the processor's parameters. The constructor fills
 * the backends of the preset library and name box with lambdas that look up the owner's callbacks
 * when called, so these may be set or replaced later. Displayed values prefer a slot's gesture
 * playback over the parameter's own value, while the setters here all write through
 * writeParameter. Visibility changes are passed to the timer helpers.
 */
#include "ui/pages/delay/DelayTerminalUI.h"

#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/EditorClock.h"
#include "ui/kit/LayerBackingImage.h"
#include "ui/kit/VisibilityTimerHooks.h"

DelayTerminalUI::DelayTerminalUI()
{
    popupLookAndFeel.accentColour = juce::Colour (0xffff6633);
    setWantsKeyboardFocus (true);
    // JUCE then skips clipping to this component's bounds, so the painting code must stay inside
    // them itself.
    setPaintingIsUnclipped (true);
    // Kept only while the owner asks (an overlay fading over the page); otherwise it paints as ever.
    setCachedComponentImage (new LayerBackingImage (*this));
    connectLibrary();
    startTimer (VisibilityTimer::intervalMs);
}

// The lambdas capture this, so neither backend may be called once the component is gone. Without
// an owner callback, lists and names come back empty, the index is -1 and actions do nothing.
void DelayTerminalUI::connectLibrary()
{
    auto& b = library.backend;
    b.factoryNames = [this] { return getFactoryPresetNames ? getFactoryPresetNames() : juce::StringArray(); };
    b.userNames = [this] { return getUserPresetNames ? getUserPresetNames() : juce::StringArray(); };
    b.currentIndex = [this] { return getCurrentPresetIndex ? getCurrentPresetIndex() : -1; };
    b.playingName = [this] { return getCurrentPresetName ? getCurrentPresetName() : juce::String(); };
    b.forgetPlaying = [this]
    {
        if (forgetCurrentPreset)
            forgetCurrentPreset();
    };
    b.loadFactory = [this] (int i)
    {
        if (loadFactoryPreset)
            loadFactoryPreset (i);
    };
    b.loadUser = [this] (const juce::String& name)
    {
        if (loadUserPreset)
            loadUserPreset (name);
    };
    // The file no longer being there is what counts: with no owner or no name there is none, and
    // one already gone is no failure.
    b.deleteUser = [this] (const juce::String& name)
    {
        const PresetRemoval gone { PresetRemoval::Way::trashed };
        if (! deleteUserPreset || name.isEmpty())
            return gone;
        const auto removal = deleteUserPreset (name);
        const bool stillThere = userPresetExists && userPresetExists (name);
        // This groups as (removal || stillThere) ? removal : gone. A result that tests false is
        // therefore passed on only while the name still exists; without userPresetExists nothing
        // counts as still there.
        return removal || stillThere ? removal : gone;
    };
    b.presetFolder = [this]
    { return bindings.processor != nullptr ? bindings.processor->delayPresets.getPresetFolder() : juce::File(); };
    b.openNameBox = [this] (bool rename, const juce::String& name) { showNameDialog (rename, name); };
    b.onTip = [this] (const juce::String& title, const juce::String& body)
    {
        if (onTip)
            onTip (title, body);
    };
    b.toScreen = [this] (juce::Rectangle<int> r)
    { return localAreaToGlobal (r.translated (0, -juce::roundToInt (32.0f * scale()))); };
    b.repaint = [this] { repaint(); };

    auto& n = nameBox.backend;
    // Without a callback a name counts as not taken, while save and rename report false.
    n.exists = [this] (const juce::String& name) { return userPresetExists && userPresetExists (name); };
    n.save = [this] (const juce::String& name) { return saveUserPreset && saveUserPreset (name); };
    n.rename = [this] (const juce::String& from, const juce::String& to)
    { return renameUserPreset && renameUserPreset (from, to); };
    // These two copy the library's functions, so they must follow the assignments above.
    n.onTip = b.onTip;
    n.repaint = b.repaint;
}

void DelayTerminalUI::openPresetLibrary()
{
    library.libraryOpen = true;
    library.reloadUserPresets();
    // Reset before the reveal below, so that it cannot undo any scrolling done there.
    library.libraryScrollOffset = 0;
    // The owner knows what plays, a user preset too; a cache from before may name what no longer does.
    library.currentPresetIndex = -1;
    library.revealCurrentPresetInLibrary();
    repaint();
}

void DelayTerminalUI::paintPresetLibrary (juce::Graphics& g, juce::Rectangle<float> presetBox)
{
    library.paint (g, { juce::roundToInt (presetBox.getX()), juce::roundToInt (presetBox.getBottom()) });
}

// JUCE calls this after the children have painted, which puts the name box on top of them.
void DelayTerminalUI::paintOverChildren (juce::Graphics& g)
{
    nameBox.paint (g, getWidth(), getHeight(), editorAnimationTime (this));
}

// Returning false for a key the box does not use lets JUCE offer it to the parent.
bool DelayTerminalUI::keyPressed (const juce::KeyPress& key)
{
    return nameBox.keyPressed (key);
}

DelayTerminalUI::~DelayTerminalUI()
{
    stopTimer();
    // This call closes every JUCE popup menu in the process, hence the check that this page has
    // one open.
    if (divisionMenuOpen)
        juce::PopupMenu::dismissAllActiveMenus();
}

void DelayTerminalUI::setBindings (const DelayPanelBindings& b)
{
    bindings = b;
    // Cached entries are keyed by parameter pointer, so they must not outlive the bindings they
    // came from.
    slotCache.clear();
    // The spectrum's buffers are made here, not in a paint.
    if (bindings.processor != nullptr && eqSpectrum == nullptr)
        eqSpectrum = std::make_unique<FeedbackEqSpectrum>();
}

// The argument must hold six entries. They are reordered by namedBlocksFirst before being stored,
// so chainOrder may differ from what was passed; tile positions belong to the former order and are
// marked stale.
void DelayTerminalUI::setChainOrder (const int (&order)[6])
{
    delay_chain::Order o;
    std::copy (std::begin (order), std::end (order), o.begin());
    chainOrder = delay_chain::namedBlocksFirst (o);
    tilePositionsValid = false;
}

// Finds the parameter's modulation slot by comparing IDs once, then keeps it in slotCache. A slot
// of -1 is cached too, so parameters without one are not searched for again on later paints.
float DelayTerminalUI::getDisplayValue (juce::RangedAudioParameter* parameter)
{
    if (parameter == nullptr)
        return 0.0f;

    auto found = std::find_if (slotCache.begin(), slotCache.end(), [parameter] (const auto& e) { return e.parameter == parameter; });
    if (found == slotCache.end())
    {
        const auto id = parameter->getParameterID();
        int slot = -1;
        for (int i = 0; i < ModulationSlotTable::numSlots && slot < 0; ++i)
            if (id == getModulationSlotParameterId (i))
                slot = i;
        slotCache.push_back ({ parameter, slot });
        // push_back may move the vector's storage, so the iterator is taken afresh.
        found = slotCache.end() - 1;
    }

    if (found->slot >= 0 && bindings.processor != nullptr && bindings.processor->isSlotOverridden (found->slot))
        return bindings.processor->getGesturePlaybackValue (found->slot);
    return parameter->getValue();
}

float DelayTerminalUI::getDisplayPlainValue (juce::RangedAudioParameter* parameter)
{
    if (parameter == nullptr)
        return 0.0f;
    const auto& range = parameter->getNormalisableRange();
    // Clamped first because a playback value need not lie within 0 to 1. On a plain range of 0 to
    // 4 in steps of 1, 0.6 becomes 2.4 and snaps to 2.
    return range.snapToLegalValue (range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, getDisplayValue (parameter))));
}

// Reads the parameter itself, not gesture playback, so the index is the one actually set.
int DelayTerminalUI::getChoiceIndex (juce::RangedAudioParameter* parameter) const
{
    if (parameter == nullptr)
        return 0;
    const auto& range = parameter->getNormalisableRange();
    return juce::roundToInt (range.snapToLegalValue (range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, parameter->getValue()))));
}

void DelayTerminalUI::setChoiceIndex (juce::RangedAudioParameter* parameter, int index)
{
    if (parameter == nullptr)
        return;
    const auto& range = parameter->getNormalisableRange();
    // On a plain range of 0 to 4 in steps of 1, index 3 writes 0.75 and index 9 is held to 4,
    // writing 1.
    writeParameter (parameter, juce::jlimit (0.0f, 1.0f, range.convertTo0to1 (range.snapToLegalValue ((float) index))), false);
}

void DelayTerminalUI::setBendRange (float x)
{
    x = juce::jlimit (0.0f, 1.0f, x);
    // Three positions only: 0.2 gives 0, 0.5 stays 0.5 and 0.66 already gives 1.
    bendRange = x < 0.33f ? 0.0f : (x < 0.66f ? 0.5f : 1.0f);
    writeParameter (bindings.driftRange, bendRange, dragKind == 10);
}

void DelayTerminalUI::setBendRate (float x)
{
    bendRate = juce::jlimit (0.0f, 1.0f, x);
    // The stored copy and the parameter get the same clamped value; the last argument is true only
    // while this control is the one being dragged.
    writeParameter (bindings.driftRate, bendRate, dragKind == 11);
}

void DelayTerminalUI::setBendSnap (float x)
{
    bendSnap = juce::jlimit (0.0f, 1.0f, x);
    writeParameter (bindings.driftGravity, bendSnap, dragKind == 12);
}

void DelayTerminalUI::setBendTiming (float x)
{
    bendTiming = juce::jlimit (0.0f, 1.0f, x);
    // Written as a single change whatever is being dragged.
    writeParameter (bindings.driftPilot, bendTiming, false);
}

// Null parameters are ignored, so the setters work with unbound controls. Steps of a drag go to
// gesture.write and lone changes to gesture.writeOnce.
void DelayTerminalUI::writeParameter (juce::RangedAudioParameter* parameter, float normalised, bool partOfDrag)
{
    if (parameter == nullptr)
        return;
    normalised = juce::jlimit (0.0f, 1.0f, normalised);
    if (partOfDrag)
        gesture.write (*parameter, normalised);
    else
        gesture.writeOnce (*parameter, normalised);
}

// A snapshot by value: later tile changes do not reach it. Check positionsValid before using the
// corners, as setChainOrder clears it without touching the coordinates.
DelayTerminalUI::TileView DelayTerminalUI::getTileView() const
{
    TileView v;
    v.positionsValid = tilePositionsValid;
    for (size_t b = 0; b < 6; ++b)
        v.corner[b] = { tileX[b], tileY[b] };
    v.draggedTile = draggedTile;
    v.soloStage = soloStage;
    v.bypass = stageBypass;
    v.locked = stageLock;
    return v;
}

void DelayTerminalUI::showNameDialog (bool rename, const juce::String& name)
{
    nameBox.show (rename, name);
    // Keys reach the name box through this component, so it needs the focus; JUCE expects a
    // component to be showing when it grabs it.
    if (isShowing())
        grabKeyboardFocus();
}

void DelayTerminalUI::visibilityChanged()
{
    VisibilityTimer::followVisibleFlag (*this, *this);
}

// A change of parent can hide or reveal the page without altering its own visible flag, so
// visibilityChanged alone would miss it.
void DelayTerminalUI::parentHierarchyChanged()
{
    VisibilityTimer::followShowing (*this, *this);
}
