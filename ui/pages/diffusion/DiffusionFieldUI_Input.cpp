/*
 * Turns pointer events on the page into parameter writes, drag state and hover state. A press is
 * offered to the library, capture lengths, freeze button, strips, knobs, an open value entry,
 * faders and finally the header and mode buttons, and the first taker ends it. A press on a strip,
 * knob or fader leaves dragTarget or draggedKnob set, which mouseDrag follows until mouseUp clears
 * them and ends the gesture. Drags write through gesture, while clicks, resets and the wheel go
 * through setParameter. Values are normalised to 0..1 throughout.
 */
#include "ui/pages/diffusion/DiffusionFieldUI.h"

#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/EditorClock.h"
#include "ui/pages/diffusion/DiffusionTexts.h"

namespace
{
// The index is shared with faderDefaults, L.faderTrack and getFaderParameter, so a fader added or
// moved here has to change in all of them.
const char* const faderKeys[] = { "shape", "size", "pre", "decay", "damp", "mix" };
constexpr float faderDefaults[] = { 0.5f, 0.5f, 0.2f, 0.5f, 0.5f, 0.5f };
// Same index as knobRects and updateHoverHelp's knobKeys. A double click writes these, while
// pressReset asks each parameter for its own default.
constexpr float knobDefaults[] = { 0.0f, 0.0f, 0.5f, 0.0f };

// Where two hit areas overlap the lower index wins; -1 means no fader is under the point, and
// callers must test for it before indexing.
int faderAt (const DiffusionFieldLayout& L, juce::Point<float> p)
{
    for (int k = 0; k < 6; ++k)
        if (faderHitArea (L.faderTrack[(size_t) k]).contains (p))
            return k;
    return -1;
}

// A control whose parameter is not bound reads as 0, so a drag may start on it without a null
// check.
float valueOf (const juce::RangedAudioParameter* p) { return p != nullptr ? p->getValue() : 0.0f; }
} // namespace

void DiffusionFieldUI::mouseMove (const juce::MouseEvent& e)
{
    if (isEditorClockFrozen (this))
        return;
    mouse = e.position;
    updateLibraryHover (e.position);

    // Cleared first, so leaving the knobs ends the hover; the first rectangle that holds the
    // pointer wins.
    hoveredKnob = -1;
    for (int k = 0; k < 4; ++k)
        if (knobRects[(size_t) k].toFloat().contains (e.position))
        {
            hoveredKnob = k;
            break;
        }
    updateHoverHelp (e.position);
}

// Finds the one help key for the point: the first offer that hits wins, so the order of the calls
// is the priority. The hovered strip, button and mode are set apart from the key and may be set
// even when an earlier control has won it.
void DiffusionFieldUI::updateHoverHelp (juce::Point<float> p)
{
    const auto L = computeLayout();
    juce::String key;
    auto offer = [&key] (bool hit, const char* k) {
        if (hit && key.isEmpty())
            key = k;
    };

    // Both arguments are evaluated before offer looks at hit, so the conditional is what keeps
    // faderKeys from being read at -1.
    offer (faderAt (L, p) >= 0, faderAt (L, p) >= 0 ? faderKeys[faderAt (L, p)] : "");
    offer (L.fieldDisplay.contains (p), "viz");

    hoveredStrip = -1;
    for (int k = 0; k < 3 && hoveredStrip < 0; ++k)
        if (stripHitArea (L.strip (k)).contains (p))
            hoveredStrip = k;

    hoveredHeaderButton = L.randomizeButton.contains (p) ? 0 : (L.resetButton.contains (p) ? 1 : -1);
    offer (hoveredHeaderButton == 0, "rand");
    offer (hoveredHeaderButton == 1, "reset");

    hoveredMode = -1;
    for (int k = 0; k < 3; ++k)
        if (L.modeButton[(size_t) k].contains (p))
            hoveredMode = k;
    static const char* const modeKeys[] = { "mode0", "mode1", "mode2" };
    if (hoveredMode >= 0)
        offer (true, modeKeys[hoveredMode]);

    offer (L.gestureButton.contains (p), "gesture");
    offer (L.presetBar.contains (p), "presetbar");
    offer (! captureLengthArea.isEmpty() && captureLengthArea.contains (p), "fieldlen");
    static const char* const stripKeys[] = { "field", "rain", "lofi" };
    if (hoveredStrip >= 0)
        offer (true, stripKeys[hoveredStrip]);
    offer (L.captureDisplay.contains (p), "capture");
    offer (L.freezeSection.contains (p), "infinite");
    static const char* const knobKeys[] = { "drive", "surge", "sense", "dark" };
    for (int k = 0; k < 4; ++k)
        offer (knobRects[(size_t) k].toFloat().contains (p), knobKeys[k]);
    offer (L.gateDisplay.contains (p), "gate");
    offer (L.gritSection.contains (p), "grit");

    if (onTip)
    {
        // Asked on each move, even with an empty key. The mode goes along, as the tip may depend
        // on it.
        const auto tip = DiffusionTexts::hoverTip (key, pageValues.mode);
        onTip (tip.title, tip.body);
    }

    // Moving about inside one control leaves hoverHold alone; it goes back to zero only when a
    // different, non-empty key takes over.
    if (key != hoverKey)
    {
        hoverKey = key;
        if (key.isNotEmpty())
            hoverHold = 0.0f;
    }
}

void DiffusionFieldUI::mouseExit (const juce::MouseEvent&)
{
    // A point left of and above the page, so position tests against controls inside it fail.
    mouse = { -1.0f, -1.0f };
    hoverHold = 0.8f;
    hoveredHeaderButton = hoveredMode = hoveredStrip = hoveredKnob = -1;
    // No move follows a pointer that left the window from a library row.
    updateLibraryHover (mouse);
}

// The order of the blocks is the priority of the controls, and each block that takes the press
// returns. A new control goes before whatever it overlaps.
void DiffusionFieldUI::mouseDown (const juce::MouseEvent& e)
{
    if (focusGuard.swallowsPress())
        return;

    const auto p = e.position;
    const auto L = computeLayout();
    mouse = p;
    // Remembered from the press so reanchorDrag can tell when Shift changes during the drag.
    fineDrag = e.mods.isShiftDown();

    // The scroll track, an open name box, then the library are modal: the capture lengths under
    // them wait too.
    if (libraryMouseDown (e))
        return;

    if (processor != nullptr)
        for (int k = 0; k < 4; ++k)
        {
            const auto& box = captureLengthBoxes[(size_t) k];
            if (box.getWidth() > 0.0f && box.getHeight() > 0.0f && box.contains (p))
            {
                // The box's index is the parameter's plain value; convertTo0to1 brings it to the
                // 0..1 range that setParameter takes.
                if (auto* length = processor->apvts.getParameter (ParamID::diffFreezeLen))
                    setParameter (length, length->convertTo0to1 ((float) k));
                repaint();
                return;
            }
        }

    if (L.freezeButton.contains (p) && bindings.freeze != nullptr)
    {
        // In state 2 the press asks for a clear and then turns freeze off, whatever the parameter
        // reads. In other states it flips the parameter around 0.5.
        if (processor != nullptr && processor->freezeState.load() == 2)
        {
            processor->freezeClearRequest.store (true);
            setParameter (bindings.freeze, 0.0f);
        }
        else
        {
            setParameter (bindings.freeze, bindings.freeze->getValue() > 0.5f ? 0.0f : 1.0f);
        }
        return;
    }

    for (int k = 0; k < 3; ++k)
    {
        auto* parameter = getStripParameter (k);
        if (parameter == nullptr || ! stripHitArea (L.strip (k)).contains (p))
            continue;
        // One number tells mouseDrag what is held: 0 is nothing, 1 to 6 the faders, 9 to 11 the
        // strips. Strip 2 gives 11, and mouseDrag takes the 9 off again.
        dragTarget = 9 + k;
        dragStartX = p.x;
        dragStartY = p.y;
        dragStartValue = parameter->getValue();
        // A plain press jumps to the pointer: on a strip starting at x 100 and 200 wide, x 150
        // gives 0.25. With Shift the value stays until the pointer moves.
        if (! fineDrag)
            gesture.write (*parameter, juce::jlimit (0.0f, 1.0f, (p.x - L.strip (k).getX()) / L.strip (k).getWidth()));
        return;
    }

    if (! libraryOpen)
        for (int k = 0; k < 4; ++k)
            if (knobRects[(size_t) k].toFloat().contains (p))
            {
                draggedKnob = k;
                auto* parameter = getCharacterKnobParameter (k);
                knobStartValue = valueOf (parameter);
                knobStartY = p.y;
                // Writes the value the knob already has, so the press alone does not turn it.
                if (parameter != nullptr)
                    gesture.write (*parameter, parameter->getValue());
                return;
            }

    // A press that gets this far only closes the entry; the fader or button under it is not
    // pressed as well.
    if (valueEntryOpen)
    {
        closeValueEntry();
        return;
    }

    // A right press clears the gestures on their button and otherwise resets the fader under it,
    // never starting a fader drag.
    if (e.mods.isPopupMenu())
    {
        if (L.gestureButton.contains (p))
            clearGestures();
        else
            resetFaderAt (p);
        return;
    }

    if (const auto k = faderAt (L, p); k >= 0)
    {
        auto* parameter = getFaderParameter (k);
        dragTarget = k + 1;
        dragStartX = p.x;
        dragStartY = p.y;
        dragStartValue = valueOf (parameter);
        const auto& track = L.faderTrack[(size_t) k];
        // Y grows downwards, hence the 1 minus: on a track from y 100 and 200 high, a press at 150
        // gives 0.75.
        if (! fineDrag && parameter != nullptr)
            gesture.write (*parameter, 1.0f - juce::jlimit (0.0f, 1.0f, (p.y - track.getY()) / track.getHeight()));
        return;
    }

    if (L.randomizeButton.contains (p))
        pressRandomize();
    else if (L.resetButton.contains (p))
        pressReset();
    else if (L.gestureButton.contains (p))
        gestureRecording ? stopGestureRecording() : startGestureRecording();
    else
        for (int k = 0; k < 3; ++k)
            if (L.modeButton[(size_t) k].contains (p))
                selectMode (k);
}

void DiffusionFieldUI::pressRandomize()
{
    randomizePressTime = clock;
    // With randomizeSeed set, the same seed repeats the same six draws. The draws follow the
    // table's order, so reordering it changes what a seed gives.
    juce::Random fresh (randomizeSeed ? randomizeSeed() : juce::Random::getSystemRandom().nextInt64());
    // The second number is the top of the draw: pre-delay reaches half its range, so a draw of 0.8
    // sets it to 0.4.
    const std::pair<juce::RangedAudioParameter*, float> draws[] = {
        { bindings.shape, 1.0f }, { bindings.size, 1.0f }, { bindings.preDelay, 0.5f },
        { bindings.decay, 1.0f }, { bindings.damp, 1.0f }, { bindings.mix, 1.0f },
    };
    for (auto& [parameter, scale] : draws)
    {
        const auto value = fresh.nextFloat() * scale;
        setParameter (parameter, value);
    }
}

void DiffusionFieldUI::pressReset()
{
    resetPressTime = clock;
    // Done before the processor check, so gestures are cleared even on a page without one.
    clearGestures();
    if (processor == nullptr)
        return;
    static const char* const ids[] = { ParamID::diffShape, ParamID::diffSize, ParamID::diffPreDelay, ParamID::diffDecay,
                                       ParamID::diffDamp, ParamID::diffMix, ParamID::diffMode, ParamID::diffHold,
                                       ParamID::diffRelease, ParamID::diffFreeze, ParamID::diffFreezeLen,
                                       ParamID::diffFieldMix, ParamID::diffRain, ParamID::diffLofi, ParamID::diffDrive,
                                       ParamID::diffSense, ParamID::diffDark, ParamID::diffSurge };
    for (auto* id : ids)
        if (auto* p = processor->apvts.getParameter (id))
            setParameter (p, p->getDefaultValue());
}

void DiffusionFieldUI::selectMode (int k)
{
    modePressTimes[(size_t) k] = clock;
    if (bindings.mode != nullptr)
        setParameter (bindings.mode, bindings.mode->convertTo0to1 ((float) k));
    // Set here as well as through the parameter, so code that reads pageValues.mode, such as the
    // hover tip, has the new mode at once.
    pageValues.mode = k;
}

void DiffusionFieldUI::mouseDrag (const juce::MouseEvent& e)
{
    const auto p = e.position;
    const bool fine = e.mods.isShiftDown();
    if (libraryScrollDragging)
    {
        presetLibrary.scrollOffset = libraryScroll.offsetForY (p.y);
        repaint();
        return;
    }
    if (draggedKnob >= 0)
    {
        // The full range takes 150 pixels, or 600 with Shift. From 0.4, 30 pixels up gives 0.6, or
        // 0.45 with Shift.
        if (auto* parameter = getCharacterKnobParameter (draggedKnob))
            gesture.write (*parameter, juce::jlimit (0.0f, 1.0f, (knobStartY - p.y) / (fine ? 600.0f : 150.0f) + knobStartValue));
        mouse = p;
        return;
    }
    if (dragTarget == 0)
        return;
    mouse = p;
    if (dragTarget <= 6)
        dragFader (dragTarget - 1, getFaderParameter (dragTarget - 1), fine, p);
    else if (dragTarget >= 9 && dragTarget <= 11)
        dragStrip (computeLayout().strip (dragTarget - 9), getStripParameter (dragTarget - 9), fine, p);
}

// Shift pressed or let go mid-drag starts the drag again from where it is, so the value does not jump.
void DiffusionFieldUI::reanchorDrag (const juce::RangedAudioParameter& parameter, bool fine, juce::Point<float> p)
{
    if (fine == fineDrag)
        return;
    dragStartValue = parameter.getValue();
    dragStartX = p.x;
    dragStartY = p.y;
    fineDrag = fine;
}

void DiffusionFieldUI::dragFader (int fader, juce::RangedAudioParameter* parameter, bool fine, juce::Point<float> p)
{
    if (parameter == nullptr)
        return;
    // Has to come before the value is worked out, since the fine branch reads the start point and
    // start value it may replace.
    reanchorDrag (*parameter, fine, p);
    const auto track = computeLayout().faderTrack[(size_t) fader];
    // Fine drags move a tenth as far, from the start value: on a 200 pixel track, 40 pixels up
    // from 0.5 gives 0.52. Plain drags follow the pointer's place on the track.
    const auto value = fine ? dragStartValue + 0.1f * (dragStartY - p.y) / track.getHeight()
                            : 1.0f - juce::jlimit (0.0f, 1.0f, (p.y - track.getY()) / track.getHeight());
    gesture.write (*parameter, juce::jlimit (0.0f, 1.0f, value));
}

void DiffusionFieldUI::dragStrip (juce::Rectangle<float> strip, juce::RangedAudioParameter* parameter, bool fine,
                                  juce::Point<float> p)
{
    if (parameter == nullptr)
        return;
    reanchorDrag (*parameter, fine, p);
    const auto value = fine ? dragStartValue + 0.1f * (p.x - dragStartX) / strip.getWidth()
                            : (p.x - strip.getX()) / strip.getWidth();
    // Neither branch is limited before this: a pointer left of the strip gives a negative value,
    // written as 0.
    gesture.write (*parameter, juce::jlimit (0.0f, 1.0f, value));
}

// Lets go of whatever was held, so it needs no test of which control that was.
void DiffusionFieldUI::mouseUp (const juce::MouseEvent&)
{
    dragTarget = 0;
    draggedKnob = -1;
    libraryScrollDragging = false;
    gesture.end();
}

void DiffusionFieldUI::mouseDoubleClick (const juce::MouseEvent& e)
{
    // The last argument closes the list after a row is loaded, which a single press does not do.
    if (libraryOpen && handlePresetLibraryClick (e.position, false, true))
        return;
    for (int k = 0; k < 4; ++k)
        if (knobRects[(size_t) k].toFloat().contains (e.position))
        {
            // Any gesture still open is ended first, so the default is written as a change of its
            // own.
            gesture.end();
            setParameter (getCharacterKnobParameter (k), knobDefaults[k]);
            return;
        }
    resetFaderAt (e.position);
}

// Shared by the double click and the right press. Returns false off the faders and then changes
// nothing.
bool DiffusionFieldUI::resetFaderAt (juce::Point<float> p)
{
    const auto k = faderAt (computeLayout(), p);
    if (k < 0)
        return false;
    gesture.end();
    setParameter (getFaderParameter (k), faderDefaults[k]);
    flashKey = faderKeys[k];
    flashAlpha = 1.0f;
    return true;
}

void DiffusionFieldUI::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (libraryMouseWheel (e.position, wheel))
        return;
    const bool fine = e.mods.isShiftDown();
    for (int k = 0; k < 4; ++k)
        if (knobRects[(size_t) k].toFloat().contains (e.position))
        {
            // A wheel delta of 1 moves a knob by 0.05, or 0.01 with Shift; faders and strips below
            // use 0.05 and 0.005.
            if (auto* parameter = getCharacterKnobParameter (k))
                setParameter (parameter, parameter->getValue() + wheel.deltaY * (fine ? 0.01f : 0.05f));
            return;
        }

    const auto d = wheel.deltaY * (fine ? 0.005f : 0.05f);
    if (std::abs (d) < 0.0000001f)
        return;
    const auto L = computeLayout();
    juce::RangedAudioParameter* target = nullptr;
    // A fader under the pointer wins; strips are tried only when there is none.
    if (const auto fader = faderAt (L, e.position); fader >= 0)
        target = getFaderParameter (fader);
    else
        for (int k = 0; k < 3 && target == nullptr; ++k)
            if (stripHitArea (L.strip (k)).contains (e.position))
                target = getStripParameter (k);
    if (target != nullptr)
        setParameter (target, target->getValue() + d);
}
