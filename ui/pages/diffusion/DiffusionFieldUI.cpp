/*
 * Ties the diffusion page to the processor's parameters and decides which parameter each control
 * edits. The bindings are collected by id, handed to setBindings, and then looked up by fader,
 * knob, strip or gesture lane. Displayed values go through getDisplayValue, which puts a playing
 * gesture before the parameter's own value. The last methods run the page's timer only while it
 * can be seen.
 */
#include "ui/pages/diffusion/DiffusionFieldUI.h"

#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/EditorClock.h"
#include "ui/kit/OpaqueBackingImage.h"
#include "ui/pages/diffusion/DiffusionTexts.h"

DiffusionPanelBindings makeDiffusionPanelBindings (QuarnelleAudioProcessor& p)
{
    // An unknown id gives null, which the page's lookups pass on and setParameter ignores.
    const auto find = [&p] (const char* id) { return p.apvts.getParameter (id); };
    DiffusionPanelBindings b;
    b.shape = find (ParamID::diffShape);
    b.size = find (ParamID::diffSize);
    b.decay = find (ParamID::diffDecay);
    b.damp = find (ParamID::diffDamp);
    b.mix = find (ParamID::diffMix);
    b.preDelay = find (ParamID::diffPreDelay);
    b.mode = find (ParamID::diffMode);
    b.hold = find (ParamID::diffHold);
    b.release = find (ParamID::diffRelease);
    b.drive = find (ParamID::diffDrive);
    b.surge = find (ParamID::diffSurge);
    b.sense = find (ParamID::diffSense);
    b.dark = find (ParamID::diffDark);
    b.freeze = find (ParamID::diffFreeze);
    b.fieldMix = find (ParamID::diffFieldMix);
    b.rain = find (ParamID::diffRain);
    b.lofi = find (ParamID::diffLofi);
    b.processor = &p;
    return b;
}

DiffusionFieldUI::DiffusionFieldUI()
{
    recorder.parameterOf = [this] (int lane) { return getGestureLaneParameter (lane); };
    // Position and spawn time step evenly from one emitter to the next. The fader painter also
    // reads lastSpawn, so at the start the steps of 0.62 put neighbouring faders 1.55 radians,
    // about a quarter turn, apart.
    static constexpr float emitterSeeds[5][3] = { { 0.05f, 0.55f, 0.0f }, { 0.22f, 0.68f, 0.62f }, { 0.39f, 0.81f, 1.24f },
                                                  { 0.56f, 0.94f, 1.86f }, { 0.73f, 1.07f, 2.48f } };
    for (size_t i = 0; i < emitters.size(); ++i)
    {
        emitters[i].x = emitterSeeds[i][0];
        emitters[i].y = emitterSeeds[i][1];
        emitters[i].lastSpawn = emitterSeeds[i][2];
    }
    // Every pixel is painted (the bezel covers the corners), so the editor need not paint beneath.
    setOpaque (true);
    // Its own pixels are kept between paints: the arrival veil's repaints over the page copy them, and
    // the page redraws only what it asked to.
    setCachedComponentImage (new OpaqueBackingImage (*this));
    reloadUserPresets();
}

DiffusionFieldUI::~DiffusionFieldUI()
{
    // The timer stops first, so that no tick runs while the page is being taken apart.
    stopTimer();
    gesture.end();
    // Before the look-and-feel it uses goes.
    nameEditor.reset();
}

void DiffusionFieldUI::setBindings (const DiffusionPanelBindings& b)
{
    bindings = b;
    processor = b.processor;
    presetLibrary.setProcessor (processor);
    recorder.processor = b.processor;
    // Cached slots were numbered by the previous processor, so they must go before any value is
    // read again.
    slotCache.clear();
    if (processor != nullptr)
        lastEventCount = processor->diffusionEventCount.load (std::memory_order_relaxed);
    refreshDisplayValues();
}

// Gives the normalised value to draw, 0 for a missing parameter. The slot is looked up by id once
// per parameter and then found in slotCache by pointer.
float DiffusionFieldUI::getDisplayValue (const juce::RangedAudioParameter* parameter)
{
    if (parameter == nullptr)
        return 0.0f;

    int slot = -1;
    auto cached = std::find_if (slotCache.begin(), slotCache.end(), [parameter] (auto& e) { return e.parameter == parameter; });
    if (cached != slotCache.end())
    {
        slot = cached->slot;
    }
    else
    {
        if (processor != nullptr)
            slot = processor->getSlotIndex (parameter->paramID.toRawUTF8());
        // A slot of -1 is kept too, which spares parameters without one a search by name on every
        // call. It stays until setBindings clears the cache.
        slotCache.push_back ({ parameter, slot });
    }

    // The override flag, not the curve's: until the audio thread has played a curve (no device, a
    // track not processing) there is no playback value, and the parameter's own stands.
    if (slot >= 0 && processor != nullptr && processor->isSlotOverridden (slot))
        return processor->getGesturePlaybackValue (slot);
    return parameter->getValue();
}

// An unnamed slot is shown counting from one, so slot 0 is "USR 01" and slot 11 "USR 12". A slot
// out of range gives an empty text.
juce::String DiffusionFieldUI::getUserSlotName (int slot) const
{
    if (slot < 0 || slot >= numUserSlots)
        return {};
    const auto& name = userSlots[(size_t) slot].name;
    return name.isNotEmpty() ? name : "USR " + juce::String (slot + 1).paddedLeft ('0', 2);
}

// Sums up the preset's parameters as text, so that two states can be compared. It reads the
// parameters themselves, not getDisplayValue, so a playing gesture does not alter it.
juce::String DiffusionFieldUI::getPresetSignature() const
{
    if (processor == nullptr)
        return {};

    static const char* const ids[] = { ParamID::diffSize, ParamID::diffDecay, ParamID::diffDamp, ParamID::diffMix,
                                       ParamID::diffPreDelay, ParamID::diffMode, ParamID::diffHold };
    juce::String text;
    for (auto* id : ids)
    {
        int tenths = 0;
        if (auto* p = processor->apvts.getParameter (id))
            tenths = juce::roundToInt (p->convertFrom0to1 (p->getValue()) * 10.0f);
        text << tenths << ",";
    }
    return text;
}

juce::RangedAudioParameter* DiffusionFieldUI::getCharacterKnobParameter (int index) const
{
    switch (index)
    {
        case 0: return bindings.drive;
        case 1: return bindings.surge;
        case 2: return bindings.sense;
        case 3: return bindings.dark;
        default: return nullptr;
    }
}

// Faders 2 and 4 change with the mode: pre-delay and damp in mode 0, release and hold in the
// others. The mode is the displayed one, which getFaderCaption uses too, so caption and parameter
// agree.
juce::RangedAudioParameter* DiffusionFieldUI::getFaderParameter (int fader) const
{
    const bool ambient = pageValues.mode == 0;
    switch (fader)
    {
        case 0: return bindings.shape;
        case 1: return bindings.size;
        case 2: return ambient ? bindings.preDelay : bindings.release;
        case 3: return bindings.decay;
        case 4: return ambient ? bindings.damp : bindings.hold;
        case 5: return bindings.mix;
        default: return nullptr;
    }
}

juce::String DiffusionFieldUI::getFaderCaption (int fader) const
{
    return DiffusionTexts::faderCaption (fader, pageValues.mode);
}

juce::RangedAudioParameter* DiffusionFieldUI::getStripParameter (int strip) const
{
    switch (strip)
    {
        case 0: return bindings.fieldMix;
        case 1: return bindings.rain;
        case 2: return bindings.lofi;
        default: return nullptr;
    }
}

// Parameters that share a fader have lanes of their own, pre-delay 2 and release 9, damp 4 and
// hold 8, so a lane means the same in every mode. The table is built on each call and so follows
// new bindings.
juce::RangedAudioParameter* DiffusionFieldUI::getGestureLaneParameter (int lane) const
{
    // Lanes 6, 7 and 10 have no parameter.
    juce::RangedAudioParameter* const byLane[numLanes] = {
        bindings.shape, bindings.size, bindings.preDelay, bindings.decay, bindings.damp,   bindings.mix,
        nullptr,        nullptr,       bindings.hold,     bindings.release, nullptr,       bindings.fieldMix,
        bindings.rain,  bindings.lofi, bindings.drive,    bindings.sense,   bindings.dark, bindings.surge,
    };
    return juce::isPositiveAndBelow (lane, numLanes) ? byLane[lane] : nullptr;
}

bool DiffusionFieldUI::isFocused() const
{
    if (windowFocused)
        return windowFocused();
    return isEditorWindowFocused (this);
}

// Takes a normalised value and limits it to 0..1 before writing.
void DiffusionFieldUI::setParameter (juce::RangedAudioParameter* parameter, float value)
{
    if (parameter != nullptr)
        gesture.writeOnce (*parameter, juce::jlimit (0.0f, 1.0f, value));
}

// Hiding the page also ends an open gesture and closes its boxes, since no mouse-up or key may
// come to do so.
void DiffusionFieldUI::visibilityChanged()
{
    if (! isVisible())
    {
        stopTimer();
        gesture.end();
        closeNameDialog();
        closeValueEntry();
    }
    else if (! isTimerRunning())
    {
        // Started only when not running, because starting again would restart the current
        // interval.
        startTimer (intervalMs);
    }
}

void DiffusionFieldUI::parentHierarchyChanged()
{
    // Asks isShowing, which also counts the parents, as the page can leave the screen without its
    // own visible flag changing.
    if (! isShowing())
        stopTimer();
    else if (! isTimerRunning())
        startTimer (intervalMs);
}
