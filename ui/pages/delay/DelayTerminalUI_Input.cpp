/*
 * Turns presses, drags, wheel turns and double clicks on the page into parameter writes, processor
 * state and callbacks. The press, double-click and wheel handlers map the event with designPoint,
 * then let the name box, the preset library and the feedback EQ take it before testing the page's
 * own zones, where the first hit wins. mouseDown notes in dragKind what was grabbed, with the
 * start point and value; mouseDrag then acts on that number wherever the pointer goes, and mouseUp
 * clears it. Chain order, bypass and locks change in the page's copy first, are stored on the
 * processor and then announced to the host.
 */
#include "ui/pages/delay/DelayTerminalUI.h"

#include "processor/QuarnelleAudioProcessor.h"
#include "ui/pages/delay/DelayDivisionMenu.h"
#include "ui/pages/delay/DelayZone.h"
#include "ui/pages/delay/FeedbackEqSync.h"

namespace
{
using delay_zone::Zone;

constexpr Zone syncSwitch { 408, 525, 162, 180 };
constexpr Zone pingPongSwitch { 531, 648, 162, 180 };
// Lies inside the first drag zone, so mouseDown has to test it earlier. With sync off the press
// falls through and drags the delay time instead.
constexpr Zone divisionArea { 404, 529, 120, 152 };
// Double-click resets stop above the switches, so a double-click on SYNC or PING PONG only toggles.
constexpr Zone timeReset { 404, 529, 108, 158 };
constexpr Zone feedbackReset { 529, 654, 108, 158 };
// The wheel zones reach down to 188, over the switches too, while the drag and reset zones end at
// 158, above the switches' top edge at 162.
constexpr Zone timeWheel { 404, 529, 108, 188 };
constexpr Zone feedbackWheel { 529, 654, 108, 188 };
constexpr Zone saturationZone { 404, 526, 352, 422 };
constexpr Zone duckingZone { 532, 654, 352, 422 };
constexpr Zone mixZone { 404, 654, 48, 98 };

struct DragZone
{
    Zone zone;
    // Goes into dragKind, so dragParameter and the switch in mouseDrag must use the same numbers.
    // Kinds 10 to 12, 19 and 21 are set directly by the press code and have no entry in this
    // table.
    int kind;
};
constexpr DragZone dragZones[] { { { 404, 529, 108, 158 }, 1 }, { { 529, 654, 108, 158 }, 2 },
                                 { saturationZone, 4 }, { duckingZone, 5 }, { mixZone, 3 } };

bool inside (juce::Point<float> p, const Zone& z, float s)
{
    return z.contains (p, s);
}
} // namespace

// The result is still in page pixels, not design units: only the 32-unit offset is added, at the
// present scale. That is why the zone tests multiply their bounds by scale(). At scale 1.5 a press
// at page y 100 becomes 148.
juce::Point<float> DelayTerminalUI::designPoint (const juce::MouseEvent& e) const
{
    return { (float) e.getPosition().x, (float) e.getPosition().y + 32.0f * scale() };
}

bool DelayTerminalUI::inZone (juce::Point<float> p, float x1, float x2, float y1, float y2) const
{
    return inside (p, { x1, x2, y1, y2 }, scale());
}

bool DelayTerminalUI::syncOn() const
{
    return bindings.syncMode != nullptr && bindings.syncMode->getValue() > 0.5f;
}

// Other kinds have no parameter here: the bend drags use their setters or write driftStep1
// themselves, and a tile drag writes no parameter.
juce::RangedAudioParameter* DelayTerminalUI::dragParameter (int kind) const
{
    switch (kind)
    {
        case 1: return bindings.delayTime;
        case 2: return bindings.feedback;
        case 3: return bindings.mix;
        case 4: return bindings.saturation;
        case 5: return bindings.ducking;
        default: return nullptr;
    }
}

void DelayTerminalUI::mouseDown (const juce::MouseEvent& e)
{
    if (focusGuard.swallowsPress())
        return;

    const auto p = designPoint (e);
    const float s = scale();
    // Recorded before any zone is tested, because pressTile and the relative drags measure from
    // this point. Taking Shift's state now means mouseDrag re-anchors only if the key changes
    // during the drag.
    dragStartX = p.x;
    dragStartY = p.y;
    fineDrag = e.mods.isShiftDown();

    // An open name box, then an open library, are modal: no control under them reacts.
    if (nameBox.press (e.getPosition()))
        return;
    if (library.libraryOpen)
    {
        if (! library.press (p.toInt(), e.mods.isRightButtonDown(), false))
            library.setOpen (false);
        return;
    }

    if (const auto outcome = eqPointerDown (eq, p.x, p.y, s, e.mods.isRightButtonDown()); outcome.handled)
        return commitEqEdit (outcome);

    auto toggle = [this] (juce::RangedAudioParameter* parameter)
    {
        if (parameter != nullptr)
            writeParameter (parameter, parameter->getValue() > 0.5f ? 0.0f : 1.0f, false);
        repaint();
    };

    if (inside (p, syncSwitch, s))
        return toggle (bindings.syncMode);
    if (inside (p, pingPongSwitch, s))
        return toggle (bindings.pingPong);

    if (inside (p, divisionArea, s) && syncOn())
    {
        if (divisionMenuOpen)
        {
            juce::PopupMenu::dismissAllActiveMenus();
            divisionMenuOpen = false;
        }
        else
        {
            showDivisionMenu();
        }
        return;
    }

    for (const auto& dz : dragZones)
        if (inside (p, dz.zone, s))
        {
            dragKind = dz.kind;
            // The shown value, which a playing gesture may be driving, so the drag goes on from
            // what the user sees.
            dragStartValue = getDisplayValue (dragParameter (dz.kind));
            return;
        }

    // Four tiles of 58.5 units side by side: j = 2 spans 529 to 587.5.
    for (int j = 0; j < 4; ++j)
        if (inZone (p, 412.0f + 58.5f * (float) j, 470.5f + 58.5f * (float) j, 296, 344))
            return setChoiceIndex (bindings.delayMode, j);

    // k is a place in the chain, not a stage; pressTile looks up which block stands there.
    if (p.y > delay_chain::tileTop * s && p.y < (delay_chain::tileTop + delay_chain::tileHeight) * s)
        for (int k = 0; k < delay_chain::numSlots; ++k)
        {
            const auto r = delay_chain::slotRect (k);
            if (p.x > r.getX() * s && p.x < r.getRight() * s)
                return pressTile (k, e.mods);
        }

    if (inZone (p, 598, 650, 436, 460))
    {
        bendMode = bendMode == 0 ? 1 : 0;
        // The two states are written as 0 and 0.5 of the normalised range, not 0 and 1.
        writeParameter (bindings.driftMode, bendMode == 1 ? 0.5f : 0.0f, false);
        return;
    }

    for (int k = 0; k < 3; ++k)
        if (inZone (p, 412.0f + 78.0f * (float) k, 490.0f + 78.0f * (float) k, 524, 600))
        {
            dragStartValue = k == 0 ? bendRange : (k == 1 ? bendRate : bendSnap);
            dragKind = 10 + k;
            return;
        }

    const float timings[] { 0.15f, 0.5f, 0.85f };
    // Three buttons 76.67 units wide with gaps of 4: the middle one spans 490.67 to 567.34, and a
    // press in a gap sets nothing.
    for (int m = 0; m < 3; ++m)
        if (inZone (p, 410.0f + 80.67f * (float) m, 486.67f + 80.67f * (float) m, 658, 680))
            return setBendTiming (timings[m]);

    if (inZone (p, 442, 622, 618, 636))
    {
        dragKind = 21;
        // The slider runs from 448 to 616, but the press zone is 6 units wider at each end, so a
        // press at 445 clamps to 0. One at 532 gives 84 / 168 = 0.5. The value jumps to the
        // pointer on the press itself.
        bendMix = juce::jlimit (0.0f, 1.0f, (p.x - 448.0f * s) / (168.0f * s));
        writeParameter (bindings.driftStep1, bendMix, true);
        return;
    }

    if (inZone (p, 35, 57, 76, 106))
        return (void) (onPreviousPreset ? onPreviousPreset() : void());
    if (inZone (p, 355, 377, 76, 106))
        return (void) (onNextPreset ? onNextPreset() : void());
    if (inZone (p, 57, 355, 76, 106))
        return openPresetLibrary();

    for (int b = 0; b < 3; ++b)
        if (inZone (p, 29.0f + 119.33f * (float) b, 144.33f + 119.33f * (float) b, 113, 135))
        {
            buttonFlash[(size_t) b] = 1.0f;
            if (b == 0 && onRandomize)
                onRandomize();
            else if (b == 1 && onReset)
            {
                if (onGestureClear)
                    onGestureClear();
                onReset();
            }
            else if (b == 2)
            {
                if (e.mods.isRightButtonDown())
                {
                    if (onGestureClear)
                        onGestureClear();
                }
                else if (onGestureToggle)
                {
                    onGestureToggle();
                }
            }
            return;
        }
}

void DelayTerminalUI::pressTile (int slot, const juce::ModifierKeys& mods)
{
    // Keeps an out-of-range entry in the order from indexing past the six-element stage arrays.
    const int block = juce::jlimit (0, 5, chainOrder[(size_t) slot]);
    auto* p = bindings.processor;

    if (mods.isRightButtonDown())
    {
        if (mods.isCtrlDown())
        {
            if (soloStage == block)
            {
                stageBypass = savedBypass;
                soloStage = -1;
            }
            else
            {
                // Saved only when no solo is running, so moving the solo between stages still
                // leads back to the bypasses from before the first one. With only stage 1
                // bypassed, solo 3 saves that, solo 4 leaves the copy alone, and solo 4 again
                // restores it.
                if (soloStage < 0)
                    savedBypass = stageBypass;
                for (int i = 0; i < 6; ++i)
                    stageBypass[(size_t) i] = i != block;
                soloStage = block;
            }
        }
        else
        {
            stageBypass[(size_t) block] = ! stageBypass[(size_t) block];
            // Ends the solo without restoring savedBypass: the other stages stay as the solo left
            // them, and the next solo saves that state as its starting point.
            soloStage = -1;
        }
        writeBypassToProcessor();
    }
    else if (mods.isCtrlDown())
    {
        if (! delay_chain::blockCanLock (block))
            return;
        stageLock[(size_t) block] = ! stageLock[(size_t) block];
        if (p != nullptr)
        {
            p->groupLocks[(size_t) delay_chain::lockGroupOfBlock (block)].store (stageLock[(size_t) block]);
            p->notifyHostOfStateChange();
        }
    }
    else
    {
        // The slot, not the block: dropTile moves by position, and the block number would pick
        // another tile wherever the two differ.
        draggedTile = slot;
        tileDragPoint = { dragStartX, dragStartY };
        dragKind = 19;
    }
    repaint();
}

void DelayTerminalUI::commitEqEdit (const EqPointerOutcome& outcome)
{
    // From the edit itself, under the state lock: a host restore lands wholly before the version check
    // or wholly after the write, never between them.
    if (auto* p = bindings.processor)
    {
        bool written = false;
        {
            const juce::ScopedLock lock (p->getStateLock());
            written = commitFeedbackEq (eq, p);
        }
        // Called after the lock's scope has ended, so the host is not notified with the state lock
        // held.
        if (written)
            p->notifyHostOfStateChange();
    }
    else
    {
        commitFeedbackEq (eq, nullptr);
    }
    if (outcome.repaint)
        repaint();
}

// Stores all six flags, since a solo can change every one of them, and sends the host a single
// notice for the lot.
void DelayTerminalUI::writeBypassToProcessor()
{
    if (auto* p = bindings.processor)
    {
        for (size_t b = 0; b < 6; ++b)
            p->delayStageBypass[b].store (stageBypass[b]);
        p->notifyHostOfStateChange();
    }
}

void DelayTerminalUI::mouseDrag (const juce::MouseEvent& e)
{
    const auto p = designPoint (e);
    const float s = scale();
    if (library.scrollDragging)
        return library.drag (p.toInt());

    if (eqPointerDrag (eq, p.x, p.y, s))
        return commitEqEdit ({ true, true, false });

    switch (dragKind)
    {
        case 1: case 2: case 4: case 5:
        {
            auto* parameter = dragParameter (dragKind);
            // Pressing or releasing Shift in mid-drag restarts from the present value and point.
            // Otherwise the new factor would apply to the whole distance: after 100 pixels (+0.5),
            // Shift would pull the change back to +0.125.
            if (e.mods.isShiftDown() != fineDrag)
            {
                dragStartValue = getDisplayValue (parameter);
                dragStartX = p.x;
                dragStartY = p.y;
                fineDrag = e.mods.isShiftDown();
            }
            // Counted in page pixels at any interface size: 200 pixels cover the full range, 800
            // with Shift. Feedback is dragged sideways, the others upwards; from 0.3, 40 pixels up
            // give 0.5.
            const float k = fineDrag ? 0.00125f : 0.005f;
            const float moved = dragKind == 2 ? p.x - dragStartX : dragStartY - p.y;
            writeParameter (parameter, juce::jlimit (0.0f, 1.0f, dragStartValue + k * moved), true);
            break;
        }
        // The mix follows the pointer's place on its bar, 412 to 646, not the distance dragged: at
        // 529 it is 117 / 234 = 0.5.
        case 3:
            writeParameter (bindings.mix, (p.x - 412.0f * s) / (234.0f * s), true);
            break;
        case 10:
        {
            // Three times as fast as the other two knobs: 28 pixels give about 0.5. All three
            // count from the value at the press, so rounding cannot build up from move to move.
            const float v = juce::jlimit (0.0f, 1.0f, dragStartValue + 0.018f * (dragStartY - p.y));
            setBendRange (v);
            break;
        }
        case 11: setBendRate (dragStartValue + 0.006f * (dragStartY - p.y)); break;
        case 12: setBendSnap (dragStartValue + 0.006f * (dragStartY - p.y)); break;
        case 21:
            bendMix = juce::jlimit (0.0f, 1.0f, (p.x - 448.0f * s) / (168.0f * s));
            writeParameter (bindings.driftStep1, bendMix, true);
            break;
        case 19:
            // dropTile picks the slot from this clamped point, so a release far outside the area
            // counts as one at its edge.
            tileDragPoint = { juce::jlimit (26.0f * s, 386.0f * s, p.x), juce::jlimit (68.0f * s, 368.0f * s, p.y) };
            break;
        default: break;
    }
}

void DelayTerminalUI::mouseUp (const juce::MouseEvent&)
{
    library.release();
    eqPointerUp (eq);
    // Has to come before dragKind is cleared, or the tile would stay picked up with draggedTile
    // still set.
    if (dragKind == 19 && draggedTile >= 0)
        dropTile();
    dragKind = 0;
    gesture.end();
}

// A press released without moving ends here too, with the press point as the drop point. Both
// chain calls need draggedTile, so it is reset only after them.
void DelayTerminalUI::dropTile()
{
    const int target = delay_chain::nearestSlot (tileDragPoint, scale(), draggedTile);
    chainOrder = delay_chain::moveAmongTiles (chainOrder, draggedTile, target);
    draggedTile = -1;
    if (auto* p = bindings.processor)
    {
        p->delayChainOrder.store (chainOrder);
        p->notifyHostOfStateChange();
    }
    repaint();
}

void DelayTerminalUI::mouseDoubleClick (const juce::MouseEvent& e)
{
    const auto p = designPoint (e);
    const float s = scale();
    if (nameBox.open)
        return;
    if (library.libraryOpen)
    {
        // Outside the overlay the double click goes on and leaves it open.
        if (library.painted.areas.overlay.contains (p))
            return (void) library.press (p.toInt(), false, true);
    }

    if (const auto outcome = eqDoubleClick (eq, p.x, p.y, s); outcome.handled)
        return commitEqEdit (outcome);

    // With sync on the note division is reset, and the free delay time keeps its value.
    if (inside (p, timeReset, s))
        return resetToDefault (syncOn() ? bindings.noteDivision : bindings.delayTime);
    if (inside (p, feedbackReset, s))
        return resetToDefault (bindings.feedback);
    if (inside (p, saturationZone, s))
        return resetToDefault (bindings.saturation);
    if (inside (p, duckingZone, s))
        return resetToDefault (bindings.ducking);
    if (inside (p, mixZone, s))
        return resetToDefault (bindings.mix);

    // The fallback lets the bend controls reset even where no parameter is bound.
    auto defaultOf = [] (juce::RangedAudioParameter* parameter, float fallback)
    { return parameter != nullptr ? parameter->getDefaultValue() : fallback; };

    if (inZone (p, 412, 490, 524, 600))
        setBendRange (defaultOf (bindings.driftRange, 0.3f));
    else if (inZone (p, 490, 568, 524, 600))
        setBendRate (defaultOf (bindings.driftRate, 0.25f));
    else if (inZone (p, 568, 646, 524, 600))
        setBendSnap (defaultOf (bindings.driftGravity, 0.4f));
    else if (inZone (p, 442, 622, 614, 640))
    {
        bendMix = juce::jlimit (0.0f, 1.0f, defaultOf (bindings.driftStep1, 1.0f));
        writeParameter (bindings.driftStep1, bendMix, false);
    }
    repaint();
}

void DelayTerminalUI::resetToDefault (juce::RangedAudioParameter* parameter)
{
    if (parameter != nullptr)
        writeParameter (parameter, parameter->getDefaultValue(), false);
    repaint();
}

void DelayTerminalUI::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    const auto p = designPoint (e);
    const float s = scale();
    const float dy = wheel.deltaY;
    if (nameBox.open || library.wheel (p.toInt(), wheel))
        return;

    if (const auto outcome = eqWheel (eq, p.x, p.y, s, dy); outcome.handled)
        return commitEqEdit (outcome);

    auto nudge = [this, dy] (juce::RangedAudioParameter* parameter)
    {
        if (parameter != nullptr)
            writeParameter (parameter, getDisplayValue (parameter) + 0.05f * dy, false);
        repaint();
    };

    if (inside (p, timeWheel, s))
    {
        if (! syncOn())
            return nudge (bindings.delayTime);
        const int i = getChoiceIndex (bindings.noteDivision);
        // Turning up goes to a lower index, and the ends stop rather than wrap: at 13, down stays
        // at 13 and up gives 12.
        setChoiceIndex (bindings.noteDivision, dy > 0 ? juce::jmax (i - 1, 0) : (dy < 0 ? juce::jmin (i + 1, 13) : i));
        return repaint();
    }
    if (inside (p, feedbackWheel, s))
        return nudge (bindings.feedback);
    if (inside (p, saturationZone, s))
        return nudge (bindings.saturation);
    if (inside (p, duckingZone, s))
        return nudge (bindings.ducking);
    if (inside (p, mixZone, s))
        return nudge (bindings.mix);

    // The steps below look only at the direction, so a zero would count as a turn down.
    if (dy == 0.0f)
        return;
    const float t = dy > 0 ? 0.04f : -0.04f;
    if (inZone (p, 412, 490, 524, 600))
    {
        // The next or previous of the three steps, from wherever automation left the value.
        const float up = bendRange < 0.5f - 1.0e-4f ? 0.5f : 1.0f;
        // From 0.3, up gives 0.5 and down gives 0. The margin lets 0.50005 count as the middle
        // step, so down goes on to 0 instead of landing on 0.5 again.
        const float down = bendRange > 0.5f + 1.0e-4f ? 0.5f : 0.0f;
        setBendRange (dy > 0 ? up : down);
    }
    else if (inZone (p, 490, 568, 524, 600))
        setBendRate (bendRate + t);
    else if (inZone (p, 568, 646, 524, 600))
        setBendSnap (bendSnap + t);
    else if (inZone (p, 442, 622, 614, 640))
    {
        // Clamped here because the field is set directly, not through a setter.
        bendMix = juce::jlimit (0.0f, 1.0f, bendMix + t);
        writeParameter (bindings.driftStep1, bendMix, false);
    }
    repaint();
}

void DelayTerminalUI::showDivisionMenu()
{
    divisionMenuOpen = true;
    const float s = scale();
    const auto area = localAreaToGlobal (juce::Rectangle<float> (404 * s, 162 * s, 125 * s, 18 * s).toNearestInt());

    auto menu = buildDelayDivisionMenu (getChoiceIndex (bindings.noteDivision));
    menu.setLookAndFeel (&popupLookAndFeel);
    // The menu answers later, when the page may be gone; the pointer is then null and the callback
    // touches nothing.
    juce::Component::SafePointer<DelayTerminalUI> safe (this);
    menu.showMenuAsync (juce::PopupMenu::Options()
                            .withTargetScreenArea (area)
                            .withMinimumWidth (juce::roundToInt (200 * s))
                            .withPreferredPopupDirection (juce::PopupMenu::Options::PopupDirection::downwards),
                        [safe] (int result)
                        {
                            if (safe == nullptr)
                                return;
                            // Cleared on every answer, even with nothing chosen, or the next press
                            // on the division would try to dismiss a menu that has already closed.
                            safe->divisionMenuOpen = false;
                            const int index = delayDivisionFromMenuResult (result);
                            if (index >= 0 && safe->bindings.noteDivision != nullptr)
                                safe->setChoiceIndex (safe->bindings.noteDivision, index);
                            safe->repaint();
                        });
}
