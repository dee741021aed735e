/*
 * Turns mouse input on the harmonic page into parameter changes, using hit rectangles that the
 * painting code stored on its last pass. A press goes through the surfaces from the topmost down,
 * overlays and open lists before the controls beneath, and the first taker ends the search. A
 * press that starts a drag records a target and, where needed, a base value; later moves work from
 * those, and the release closes the host gestures. Double-clicks reset, and the wheel steps values
 * without a drag.
 */
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/EditorClock.h"
#include "ui/library/EnginePresetList.h"
#include "ui/pages/harmonic/ActionButtons.h"
#include "ui/pages/harmonic/HarmonicLayout.h"
#include "ui/pages/harmonic/HarmonicPS2Panel.h"

#include <cmath>

namespace
{
// The RESET button walks this whole list. Texture choice, texture volume, key, scale and the
// motion's shape, width, height and angle are not in it, so that loop leaves them alone. The first
// eight stand in the order of the lane numbers in the painting code's rowLooks, for example
// harmAmount at 2 and harmMix at 5.
const char* const laneParameterIds[13] { ParamID::harmDensity, ParamID::harmMovement, ParamID::harmAmount, ParamID::harmDecay,
                                         ParamID::harmShimmer, ParamID::harmMix, ParamID::harmTexTone, ParamID::harmTone,
                                         ParamID::harmVowelPos, ParamID::harmVowelDepth, ParamID::harmVowelMix,
                                         ParamID::harmVowelMotionRate, ParamID::harmVowelMotionSpin };
} // namespace

// Callers may pass values outside 0 to 1 and rely on the clamp here: a knob grabbed at 0.9 and
// pulled up 80 pixels asks for 1.4 and writes 1.0. An id without a parameter writes nothing. The
// gesture passed in stays with the drag until mouseUp or a double-click ends it.
void HarmonicPS2Panel::dragWrite (const char* id, float normalisedValue, ParameterGesture& held)
{
    if (auto* p = parameter (id))
        held.write (*p, juce::jlimit (0.0f, 1.0f, normalisedValue));
}

// Skips just the repaint request; the parameter change before it has already been made.
void HarmonicPS2Panel::repaintUnlessUnfocused()
{
    if (! windowLacksFocus())
        repaint();
}

// Gathers the motion outline in pad units, where 1 is the whole pad, for both hit-testing and
// dragging its handles. Width and height are full extents in percent, so dividing by 200 gives
// half extents: 40 becomes 0.2. Dragging a handle doubles the distance to undo this, so the two
// must change together. The centre uses modulated values, so it follows modulation and not just
// the knob setting. Without a processor the default view comes back.
harmonic_layout::MotionView HarmonicPS2Panel::motionView() const
{
    harmonic_layout::MotionView m;
    if (processor == nullptr)
        return m;
    auto& tree = processor->apvts;
    m.shape = (int) tree.getRawParameterValue (ParamID::harmVowelMotion)->load();
    m.rotation = processor->vowelMotionPhase.load();
    m.halfWidth = tree.getRawParameterValue (ParamID::harmVowelMotionWidth)->load() / 200.0f;
    m.halfHeight = tree.getRawParameterValue (ParamID::harmVowelMotionHeight)->load() / 200.0f;
    m.position = modulated (ParamID::harmVowelPos) / 100.0f;
    m.depth = modulated (ParamID::harmVowelDepth) / 100.0f;
    return m;
}

void HarmonicPS2Panel::mouseDown (const juce::MouseEvent& e)
{
    if (processor == nullptr)
        return;
    const auto pos = e.getPosition();
    const int x = pos.x, y = pos.y, w = getWidth(), h = getHeight();
    const bool right = e.mods.isRightButtonDown();
    // Refreshed before any branch, since the flash and press times stored below are compared with
    // the same clock when painting.
    pageTime = (float) editorAnimationTime (this);

    // The press that brings the window to the front edits nothing.
    if (focusGuard.swallowsPress())
        return;
    // Comes before the other tests so that a grab of the scroll bar reaches the library, whose
    // scrollDragging flag then claims the moves in mouseDrag.
    if (library.libraryOpen && library.painted.scrollBar.contains (pos.toFloat()))
    {
        library.press (pos, false, false);
        repaint();
        return;
    }
    // Past the halfway point the key setup overlay takes each press, whether or not it lands on
    // something there; mouseWheelMove uses the same threshold.
    if (keySetupAmount > 0.5f)
    {
        handleKeySetupClick (x, y);
        return;
    }
    if (nameBox.press (pos))
        return;

    // The arrows are tested before the open library, so presets can be stepped while the list is
    // showing.
    const int total = library.getTotalPresetCount();
    if (previousPresetArea.contains (pos) || nextPresetArea.contains (pos))
    {
        // With none current (the playing preset was deleted) the arrows start from either end.
        if (total >= 1)
            library.loadEntry (EnginePresetList::stepTarget (currentEntry, previousPresetArea.contains (pos) ? -1 : 1, total),
                               false);
        repaint();
        return;
    }
    // Must come before the general library branch: a press here while the list is open has to
    // toggle it shut, not be handed to the list.
    if (presetNameArea.contains (pos) || browseButtonArea.contains (pos))
    {
        const bool open = ! library.libraryOpen;
        library.setOpen (open);
        if (open)
        {
            // One drop-down at a time: opening the library closes the other two, and the user
            // presets are read again for the list about to show.
            textureListOpen = keyPickerOpen = false;
            reloadUserPresets();
        }
        libraryOpen = open;
        repaint();
        return;
    }
    if (library.libraryOpen)
    {
        // A press the library does not claim closes it and is used up, so nothing beneath reacts.
        // The page's own libraryOpen is then copied from the library, as the press may have
        // changed it.
        if (! library.press (pos, right, false))
            library.setOpen (false);
        libraryOpen = library.libraryOpen;
        repaint();
        return;
    }
    if (keyPickerOpen)
    {
        // Has to match the rectangle paint() draws: 298 by 372, with the scale picker in the top
        // 330. The detect button is laid from 328, two pixels inside the picker's part, so it is
        // tested first.
        const juce::Rectangle<int> panel (keyPickerRight - 298, keyButtonArea.getBottom() + 6, 298, 372);
        if (keyPickerDetectArea.contains (pos))
        {
            toggleKeyDetection();
            return;
        }
        if (handleKeyScalePickerClick (panel.withHeight (330), x, y))
        {
            repaint();
            return;
        }
        // A press on an empty spot of the panel is swallowed and leaves it open.
        if (panel.contains (pos))
            return;
        // A press outside closes the picker and normally does no more. The texture selector is the
        // exception: it swaps one list for the other in a single press.
        keyPickerOpen = false;
        if (textureSelectorArea.contains (pos))
            textureListOpen = true;
        repaint();
        return;
    }
    if (textureListOpen)
    {
        // A second press on the selector closes the list without being tried as a choice; a press
        // the list does not accept closes it too.
        if (textureSelectorArea.contains (pos) || ! handleTextureListClick (x, y))
            textureListOpen = false;
        repaint();
        return;
    }

    if (textureVolumeKnobArea.contains (pos))
    {
        startKnobDrag (textureVolume, normalised (ParamID::harmTexVolume, 0.0f), y);
        repaint();
        return;
    }
    if (textureSelectorArea.contains (pos))
    {
        textureListOpen = true;
        library.setOpen (false);
        libraryOpen = keyPickerOpen = false;
        repaint();
        return;
    }
    // The indices follow the captions in paintActionButtons: 0 RANDOM, 1 RESET, 2 GESTURE. Any
    // other result falls through to the controls below.
    switch (action_buttons::at (x, y, w, h))
    {
        case 0:
            randomizeParameters();
            return;
        case 1:
            actionFlashTimes[1] = pageTime;
            for (const char* id : laneParameterIds)
                resetParameter (id);
            for (auto& t : rowFlashTimes)
                t = pageTime;
            clearGestures();
            repaint();
            return;
        case 2:
            actionFlashTimes[2] = pageTime;
            // The right button discards recorded gestures; the left starts or stops recording.
            if (right)
                clearGestures();
            else if (gestureRecording)
                stopGestureRecording();
            else
                startGestureRecording();
            repaint();
            return;
        default:
            break;
    }
    if (right)
    {
        const int row = harmonic_layout::sliderRowAt (x, y, h);
        if (row >= 0)
        {
            resetParameter (rowParameterId (row));
            rowFlashTimes[(size_t) row] = pageTime;
            // Marks the row as selected for painting. The dragging flag is not set, so moving with
            // the right button held does not edit it.
            dragTarget = row;
            repaint();
            return;
        }
    }
    const int row = harmonic_layout::sliderRowPressAt (x, y, h);
    if (row >= 0)
    {
        dragTarget = row;
        rowPressTime = pageTime;
        dragging = true;
        // The base is stored even for a plain press, ready for a fine drag. With shift held the
        // press itself writes nothing, so the value stays put until the pointer moves.
        dragBaseValue = normalised (rowParameterId (row), 0.0f);
        dragBaseX = x;
        dragFine = e.mods.isShiftDown();
        if (! dragFine)
            dragWrite (rowParameterId (row), harmonic_layout::rowValueAt (x), gesture);
        repaint();
        return;
    }
    // No row was hit, so a stale drag must not go on. dragTarget is left as it was, which keeps
    // the last row highlighted.
    dragging = false;

    if (x > keyButtonArea.getX() && x < keyButtonArea.getRight() && y > keyButtonArea.getY() && y < keyButtonArea.getBottom())
    {
        // A finished detection, with or without a result, is cleared as the picker opens; one in
        // any other state is left alone.
        if (keyDetectState == key_detection::found || keyDetectState == key_detection::noResult)
            keyDetectState = key_detection::idle;
        keyPickerDetectHover = false;
        keyPickerOpen = true;
        textureListOpen = false;
        library.setOpen (false);
        libraryOpen = false;
        repaint();
        return;
    }
    if (vowelMixKnobArea.contains (pos))
    {
        vowelMixDragBaseValue = normalised (ParamID::harmVowelMix, 1.0f);
        vowelMixDragBaseY = y;
        dragTarget = vowelMix;
        dragging = true;
        return;
    }
    if (motionRateKnobArea.contains (pos))
    {
        startKnobDrag (motionRate, normalised (ParamID::harmVowelMotionRate, 0.0f), y);
        return;
    }
    if (motionSpinKnobArea.contains (pos))
    {
        startKnobDrag (motionSpin, normalised (ParamID::harmVowelMotionSpin, 0.0f), y);
        return;
    }
    for (int k = 0; k < 5; ++k)
        if (motionShapeAreas[(size_t) k].contains (pos))
        {
            selectMotionShape (k);
            repaint();
            return;
        }
    // Gaps between the motion controls swallow the press, so it cannot fall through to the pad or
    // keyboard.
    if (motionRowArea.contains (pos))
    {
        repaint();
        return;
    }

    const int padTop = harmonic_layout::padTop (h);
    if (x >= 14 && x < w - 14 && y >= padTop && y < h - 134)
    {
        const auto view = motionView();
        if (view.shape != 0)
        {
            const auto handles = harmonic_layout::handlePositions (view, w, h);
            const auto p = pos.toFloat();
            auto squared = [&p] (juce::Point<float> q) { return p.getDistanceSquaredFrom (q); };
            int picked = -1;
            // Squared pixels, so a handle must be within 15 pixels. Each hit lowers the limit and
            // the nearest wins: rotation at 10 pixels (100) loses to width at 8 (64). On a tie the
            // one tested first stays.
            float best = 225.0f;
            if (squared (handles.rotation) < best)
            {
                picked = rotationHandle;
                best = squared (handles.rotation);
            }
            if (handles.hasHeight && squared (handles.height) < best)
            {
                picked = heightHandle;
                best = squared (handles.height);
            }
            if (squared (handles.width) < best)
                picked = widthHandle;
            if (picked >= 0)
            {
                // Grabbing a handle writes nothing; the value changes from the first move.
                dragTarget = picked;
                dragging = true;
                return;
            }
        }
        const auto v = harmonic_layout::padValueAt (x, y, w, h);
        dragTarget = vowelPad;
        dragging = true;
        // The pad moves two parameters at once, so each has its own gesture and both stay open for
        // the length of the drag. Pad fractions are scaled to 0 to 100 and then converted through
        // the parameter's own range.
        dragWrite (ParamID::harmVowelPos, parameter (ParamID::harmVowelPos)->convertTo0to1 (100.0f * v.x), gesture);
        dragWrite (ParamID::harmVowelDepth, parameter (ParamID::harmVowelDepth)->convertTo0to1 (100.0f * v.y), padDepthGesture);
        repaint();
        return;
    }

    const int key = harmonic_layout::keyboardKeyAt (x, y, w, h);
    if (key >= 0)
    {
        // Scale notes are held in the processor's own toggles, not read as parameters, so the host
        // is told of the change separately.
        processor->toggleHarmonicScaleNote (key);
        processor->notifyHostOfStateChange();
        repaint();
    }
}

void HarmonicPS2Panel::startKnobDrag (int target, float base, int y)
{
    knobDragBaseValue = base;
    knobDragBaseY = y;
    dragTarget = target;
    dragging = true;
}

// Choosing a shape, even the current one, restores its size and angle and requests a phase reset;
// the shape is written last, once the geometry is set. A modulated depth under 5 is lifted to 50,
// away from the pad's zero-depth edge. Shape 0 keeps the geometry as it is.
void HarmonicPS2Panel::selectMotionShape (int k)
{
    if (k > 0)
    {
        setParameterValue (ParamID::harmVowelMotionWidth, 40.0f);
        setParameterValue (ParamID::harmVowelMotionHeight, 70.0f);
        setParameterValue (ParamID::harmVowelMotionAngle, 0.0f);
        processor->vowelMotionResetRequest = true;
        if (modulated (ParamID::harmVowelDepth) < 5.0f)
            setParameterValue (ParamID::harmVowelDepth, 50.0f);
    }
    setParameterValue (ParamID::harmVowelMotion, (float) k);
}

void HarmonicPS2Panel::mouseDrag (const juce::MouseEvent& e)
{
    if (processor == nullptr)
        return;
    const auto pos = e.getPosition();
    if (library.scrollDragging)
    {
        library.drag (pos);
        return;
    }
    if (! dragging)
        return;
    const int x = pos.x, y = pos.y, w = getWidth(), h = getHeight();
    // Slider rows use 0 to 7 as their drag targets, so the named targets must stay outside that
    // range.
    if (dragTarget >= 0 && dragTarget < 8)
    {
        const char* id = rowParameterId (dragTarget);
        const bool shift = e.mods.isShiftDown();
        if (shift != dragFine)
        {
            // Re-based where the pointer is: pressing or releasing shift never jumps the value.
            dragBaseValue = normalised (id, 0.0f);
            dragBaseX = x;
            dragFine = shift;
        }
        // Fine dragging covers a quarter of the range over the 165-pixel bar: 33 pixels change the
        // value by 0.05.
        dragWrite (id, shift ? dragBaseValue + (float) (x - dragBaseX) / 165.0f * 0.25f : harmonic_layout::rowValueAt (x), gesture);
    }
    else if (dragTarget == textureVolume || dragTarget == motionRate || dragTarget == motionSpin)
    {
        const char* id = dragTarget == textureVolume ? ParamID::harmTexVolume
                         : dragTarget == motionRate  ? ParamID::harmVowelMotionRate
                                                     : ParamID::harmVowelMotionSpin;
        dragWrite (id, knobDragBaseValue + (float) (knobDragBaseY - y) / 160.0f, gesture);
    }
    else if (dragTarget == vowelMix)
        dragWrite (ParamID::harmVowelMix, vowelMixDragBaseValue + (float) (vowelMixDragBaseY - y) / 160.0f, gesture);
    else if (dragTarget == vowelPad)
    {
        const auto v = harmonic_layout::padValueAt (x, y, w, h);
        dragWrite (ParamID::harmVowelPos, parameter (ParamID::harmVowelPos)->convertTo0to1 (100.0f * v.x), gesture);
        dragWrite (ParamID::harmVowelDepth, parameter (ParamID::harmVowelDepth)->convertTo0to1 (100.0f * v.y), padDepthGesture);
    }
    else if (dragTarget == widthHandle || dragTarget == heightHandle || dragTarget == rotationHandle)
    {
        const auto view = motionView();
        const auto v = harmonic_layout::padValueAt (x, y, w, h);
        // The pointer's offset from the motion's centre, which the width and height branches turn
        // back by the current rotation into the shape's own axes. At a quarter turn, an offset of
        // 0.2 along the depth axis counts wholly as width and writes 0.4. Pulling past the centre
        // gives 0, not a mirrored size.
        const float l = v.x - view.position, m = v.y - view.depth, r = view.rotation;
        if (dragTarget == widthHandle)
            dragWrite (ParamID::harmVowelMotionWidth, juce::jlimit (0.0f, 1.0f, 2.0f * juce::jmax (0.0f, l * std::cos (r) + m * std::sin (r))), gesture);
        else if (dragTarget == heightHandle)
            dragWrite (ParamID::harmVowelMotionHeight, juce::jlimit (0.0f, 1.0f, 2.0f * juce::jmax (0.0f, m * std::cos (r) - l * std::sin (r))), gesture);
        else
        {
            const auto handles = harmonic_layout::handlePositions (view, w, h);
            // The angle is taken relative to the handle's base direction and wrapped into 0 up to
            // 360 before conversion, so -30 degrees becomes 330.
            float degrees = (std::atan2 (m, l) - handles.rotationBase) * 57.29578f;
            while (degrees < 0.0f)
                degrees += 360.0f;
            while (degrees >= 360.0f)
                degrees -= 360.0f;
            // The 0 used when the parameter is missing goes nowhere, because dragWrite looks up
            // the same id and skips it.
            auto* angle = parameter (ParamID::harmVowelMotionAngle);
            dragWrite (ParamID::harmVowelMotionAngle, angle != nullptr ? angle->convertTo0to1 (degrees) : 0.0f, gesture);
        }
    }
    repaintUnlessUnfocused();
}

// Ends everything a press may have begun, whatever was dragged. dragTarget survives, so the last
// row stays selected.
void HarmonicPS2Panel::mouseUp (const juce::MouseEvent&)
{
    dragging = false;
    library.release();
    gesture.end();
    padDepthGesture.end();
}

// The second press has already been through mouseDown, so a pad or row may have jumped to the
// pointer before the reset here replaces that value.
void HarmonicPS2Panel::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (processor == nullptr)
        return;
    const auto pos = e.getPosition();
    const int x = pos.x, y = pos.y, w = getWidth(), h = getHeight();
    if (library.libraryOpen && library.painted.areas.overlay.contains (pos.toFloat()))
    {
        library.press (pos, false, true);
        return;
    }
    // The first press's drag is over: the reset is a gesture of its own.
    gesture.end();
    padDepthGesture.end();
    const int padTop = harmonic_layout::padTop (h);
    // Covers the same pad area as mouseDown: for whole pixels, x > 13 equals x >= 14. The reset
    // writes fixed values, the middle position and no depth.
    if (x > 13 && x < w - 14 && y >= padTop && y < h - 134)
    {
        setParameterValue (ParamID::harmVowelPos, 50.0f);
        setParameterValue (ParamID::harmVowelDepth, 0.0f);
        repaintUnlessUnfocused();
        return;
    }
    const std::pair<juce::Rectangle<int>, const char*> knobs[] { { motionRateKnobArea, ParamID::harmVowelMotionRate },
                                                                 { motionSpinKnobArea, ParamID::harmVowelMotionSpin },
                                                                 { vowelMixKnobArea, ParamID::harmVowelMix },
                                                                 { textureVolumeKnobArea, ParamID::harmTexVolume } };
    for (const auto& [area, id] : knobs)
        if (! area.isEmpty() && area.contains (pos))
        {
            resetParameter (id);
            repaintUnlessUnfocused();
            return;
        }
    const int row = harmonic_layout::sliderRowAt (x, y, h);
    if (row >= 0)
    {
        resetParameter (rowParameterId (row));
        rowFlashTimes[(size_t) row] = pageTime;
    }
}

void HarmonicPS2Panel::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // A sideways or empty event is no step (it used to count as one down).
    if (processor == nullptr || keySetupAmount > 0.5f || wheel.deltaY == 0.0f)
        return;
    const auto pos = e.getPosition();
    // Just the direction counts; a fast scroll event moves one step like a slow one.
    const int s = wheel.deltaY > 0.0f ? 1 : -1;
    if (library.libraryOpen && library.wheel (pos, wheel))
        return;
    if (motionRowArea.contains (pos))
    {
        const int m = (int) processor->apvts.getRawParameterValue (ParamID::harmVowelMotion)->load();
        // Scrolling up goes to the previous shape and wraps round. The added 5 is needed because %
        // keeps the sign in C++: from 0, -1 % 5 is -1, then 4. Unlike selectMotionShape, this
        // leaves size, angle and depth untouched.
        setParameterValue (ParamID::harmVowelMotion, (float) (((m - s) % 5 + 5) % 5));
    }
    else if (vowelMixKnobArea.contains (pos) || motionRateKnobArea.contains (pos) || motionSpinKnobArea.contains (pos)
             || textureVolumeKnobArea.contains (pos))
    {
        const char* id = vowelMixKnobArea.contains (pos)     ? ParamID::harmVowelMix
                         : motionRateKnobArea.contains (pos) ? ParamID::harmVowelMotionRate
                         : motionSpinKnobArea.contains (pos) ? ParamID::harmVowelMotionSpin
                                                             : ParamID::harmTexVolume;
        setParameterNormalised (id, normalised (id, 0.0f) + 0.05f * (float) s);
    }
    else if (textureSelectorArea.contains (pos))
    {
        const int t = (int) processor->apvts.getRawParameterValue (ParamID::harmTexture)->load();
        // The same wrap over the nine textures: up from 0 gives 8, down from 8 gives 0.
        setParameterValue (ParamID::harmTexture, (float) (((t - s) % 9 + 9) % 9));
    }
    else
    {
        const int row = harmonic_layout::sliderRowAt (pos.x, pos.y, getHeight());
        // A sixteenth of the range per step, a little coarser than the knobs' twentieth.
        if (row >= 0)
            setParameterNormalised (rowParameterId (row), normalised (rowParameterId (row), 0.0f) + 0.0625f * (float) s);
    }
    repaintUnlessUnfocused();
}
