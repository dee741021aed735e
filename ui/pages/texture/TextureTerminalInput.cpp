// The texture terminal's pointer input: presses in their order, drags of bars and reels, the
// double-click reset and the wheel.
#include "ui/pages/texture/TextureTerminalPanel.h"

#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/library/EnginePresetList.h"

using namespace texture_layout;

// Every branch that takes the press returns, so the order of the tests decides who wins where
// areas overlap. The anchor is stored first because a bar drag later measures from it.
void TextureTerminalPanel::mouseDown (const juce::MouseEvent& e)
{
    if (focusGuard.swallowsPress())
        return;
    const auto p = e.getPosition();
    const bool right = e.mods.isRightButtonDown();
    anchorX = p.x;
    anchorY = p.y;
    anchorShift = e.mods.isShiftDown();

    // A press outside the value fields commits the open editor before anything else sees the
    // press, so a button or a preset change acts after the typed value.
    if (valueEditor != nullptr && valueFieldAt (valueFields, p) < 0)
        commitValueEditor();

    if (nameBox.press (p))
    {
        repaint();
        return;
    }
    // While the library is open it gets the press first, and a press it does not take closes it.
    // Either way nothing beneath is reached.
    if (library.libraryOpen)
    {
        if (! library.press (p, right, false))
            library.setOpen (false);
        repaint();
        return;
    }

    for (int i = 0; i < 3; ++i)
    {
        if (! actionButtonAreas[(size_t) i].contains (p))
            continue;
        buttonFlash[(size_t) i] = 1.0f;
        grabbedElement = -1;
        // RANDOM and RESET clear the gestures before their callback runs, and the callback may be
        // unset. On the third button a right press clears, and another press toggles recording.
        if (i == 0 || i == 1)
        {
            clearGestures();
            if (auto& action = i == 0 ? onRandomize : onReset)
                action();
        }
        else if (right)
            clearGestures();
        else if (recorder.recording)
            stopGestureRecording();
        else
            startGestureRecording();
        repaint();
        return;
    }

    // Both arrows lie inside presetNameArea (x 84 to 108 and 280 to 304 within 22 to 306), so they
    // must be tested before it or they would open the library.
    if (previousButtonArea.contains (p) || nextButtonArea.contains (p))
    {
        grabbedElement = -1;
        const int n = getNumEntries();
        if (n >= 1)
        {
            // With none current (the playing preset was deleted) the arrows start from either end.
            selectedEntry = EnginePresetList::stepTarget (selectedEntry, previousButtonArea.contains (p) ? -1 : 1, n);
            loadPresetAtIndex (selectedEntry);
        }
        repaint();
        return;
    }
    if (presetNameArea.contains (p))
    {
        grabbedElement = -1;
        library.setOpen (true);
        reloadUserPresets();
        repaint();
        return;
    }

    if (const int reel = reelAt (p); reel != noReel)
    {
        reelDrag = reel;
        reelDragStartY = (float) p.y;
        reelDragStartValue = rawValue (reelParameterId (reel));
        grabbedElement = -1;
        repaint();
        return;
    }

    // A row's value field reaches 3 px into the bar below it. Testing fields first gives those
    // pixels to the editor.
    if (const int field = valueFieldAt (valueFields, p); field >= 0)
    {
        openValueEditor (field);
        grabbedElement = -1;
        return;
    }
    grabbedElement = elementAt (elements, p);
    if (grabbedElement < 0)
        return;
    const auto& element = elements[(size_t) grabbedElement];
    anchorValue = rawValue (element.parameterId);
    // Without shift the bar jumps to the pointer at once. With shift nothing is written yet, and
    // the drag moves on from anchorValue.
    if (! anchorShift)
        dragWrite (element.parameterId, barPercentFromX (element.bounds, p.x));
}

void TextureTerminalPanel::mouseDrag (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    const bool shift = e.mods.isShiftDown();
    if (library.scrollDragging)
    {
        library.drag (p);
        repaint();
        return;
    }
    if (reelDrag >= 0)
    {
        // Moving up raises the value by one per 1.4 px, or per 5.6 px with shift. From 40, a move
        // of 28 px up gives 60, or 45 with shift.
        const float value = reelDragStartValue + (reelDragStartY - (float) p.y) / (shift ? 5.6f : 1.4f);
        dragWrite (reelParameterId (reelDrag), juce::jlimit (0.0f, 100.0f, value));
        return;
    }
    if (grabbedElement < 0)
        return;

    const auto& element = elements[(size_t) grabbedElement];
    // When shift changes during the drag, the anchor moves to the pointer and the present value,
    // so the fine drag goes on from there without a jump.
    if (shift != anchorShift)
    {
        anchorX = p.x;
        anchorY = p.y;
        anchorValue = rawValue (element.parameterId);
        anchorShift = shift;
    }
    const auto bar = element.bounds;
    float value;
    if (shift)
        value = juce::jlimit (0.0f, 100.0f, anchorValue + (float) (p.x - anchorX) / (float) juce::jmax (bar.getWidth(), 1) * 100.0f * 0.25f);
    else
        value = bar.getWidth() < 2 ? 0.0f : barPercentFromX (bar, p.x);
    dragWrite (element.parameterId, value);
}

void TextureTerminalPanel::mouseUp (const juce::MouseEvent&)
{
    library.release();
    dragGesture.end();
    if (reelDrag >= 0)
    {
        reelDrag = -1;
        repaint();
    }
    grabbedElement = -1;
}

void TextureTerminalPanel::mouseDoubleClick (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    if (library.libraryOpen && ! nameBox.open && library.painted.areas.overlay.contains (p.toFloat()))
    {
        library.press (p, false, true);
        return;
    }
    // A field and its bar carry the same parameter id, so a double click on either resets the same
    // parameter.
    int index = valueFieldAt (valueFields, p);
    const char* id = index >= 0 ? valueFields[(size_t) index].parameterId : nullptr;
    if (id == nullptr)
        if (index = elementAt (elements, p); index >= 0)
            id = elements[(size_t) index].parameterId;
    if (id != nullptr)
        resetToDefault (id);
}

void TextureTerminalPanel::resetToDefault (const char* id)
{
    // The press before the double click may have opened a drag gesture; the reset stands alone.
    dragGesture.end();
    // getDefaultValue is normalised, while setParameterPercent takes the parameter's own scale, so
    // the default passes through the range first.
    if (auto* param = parameter (id))
        setParameterPercent (id, param->convertFrom0to1 (param->getDefaultValue()));
    // Letting go of the bar keeps pointer movement after the double click from writing over the
    // default.
    grabbedElement = -1;
}

void TextureTerminalPanel::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    const auto p = e.getPosition();
    if (library.libraryOpen && library.wheel (p, wheel))
    {
        repaint();
        return;
    }
    const int index = elementAt (elements, p);
    if (index < 0)
        return;
    const char* id = elements[(size_t) index].parameterId;
    auto* param = parameter (id);
    if (param == nullptr || wheel.deltaY == 0.0f)
        return;
    // A range with steps wider than 1.5 moves by a whole step, even with shift, as a smaller one
    // can snap back: with steps of 4, 40 + 1 rounds to 40.
    float step = e.mods.isShiftDown() ? 0.25f : 1.0f;
    if (auto* f = dynamic_cast<juce::AudioParameterFloat*> (param); f != nullptr && f->range.interval > 1.5f)
        step = f->range.interval;
    float sign = wheel.deltaY > 0.0f ? 1.0f : -1.0f;
    // This parameter runs against the wheel: turning up lowers its raw value.
    if (juce::String (id) == ParamID::texWidenRate)
        sign = -sign;
    setParameterPercent (id, rawValue (id) + sign * step);
}
