/*
 * Runs a board of pedals, two sliders and a few buttons over the processor's parameters. Presses
 * and drags become 0..1 values that go through setNormalised(), while typed values and the two
 * snapshots are in plain units and are converted when applied. tick() moves the animation on,
 * compares each pedal's value with the last one seen to catch outside changes, and asks for a
 * repaint. The mouse handlers and tick() share dragPedal, hoverPedal and editingPedal, where -1
 * stands for no pedal. Without a processor, reads give 0 and writes do nothing.
 */
#include "ui/pages/texture/TextureNeonPanel.h"

#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/EditorClock.h"
#include "ui/kit/ThemeFonts.h"
#include "ui/kit/VisibilityTimerHooks.h"

#include <cmath>

void PedalValueLabel::textEditorEscapeKeyPressed (juce::TextEditor& ed)
{
    // The label would put its shown text back and close as if confirmed: that text is the rounded
    // display, and applying it would move the value.
    const juce::ScopedValueSetter<bool> closing (escaped, true);
    // The base call hides the editor, so editorAboutToBeHidden() runs inside it and still sees
    // escaped set. The flag falls back on return, ready for the next edit.
    juce::Label::textEditorEscapeKeyPressed (ed);
}

// Any close other than Escape commits the typed text. At most one callback runs, so a commit
// handler has to do the closing itself, as commitValueEditor() does.
void PedalValueLabel::editorAboutToBeHidden (juce::TextEditor* ed)
{
    if (! escaped && ed != nullptr && onCommit)
        onCommit (ed->getText());
    else if (onClose)
        onClose();
}

//==============================================================================
TextureNeonPanel::TextureNeonPanel()
    : snapshotIds { ParamID::texSwell, ParamID::texWarp,      ParamID::texDarkness,          ParamID::texCharacter,
                    ParamID::texWidenRate, pedal_values::ambienceSizeId, ParamID::texMix, pedal_values::outputTrimId }
{
    // The position in this list is the slot number used by the phases, the highlights and the text
    // conversions, so moving a line renumbers that pedal everywhere. snapshotIds has an order of
    // its own.
    slots = { {
        { ParamID::texSwell, "001 SWELL", "MS", -1.0f, -0.35f, 90.0f, 210.0f, 13.0f, false },
        { ParamID::texWarp, "002 WARP", "%", -0.2f, -1.0f, 90.0f, 175.0f, 7.0f, false },
        { ParamID::texDarkness, "003 DARKNESS", "KHZ", 1.0f, -0.55f, 90.0f, 210.0f, 16.0f, true },
        { ParamID::texCharacter, "004 CRUNCH", "%", 1.0f, 0.55f, 90.0f, 195.0f, 10.0f, false },
        { ParamID::texWidenRate, "005 PITCH", "ST", -0.2f, 1.0f, 90.0f, 175.0f, 8.0f, false },
        { pedal_values::ambienceSizeId, "006 AMBIENCE", "MS", -1.0f, 0.35f, 90.0f, 205.0f, 14.0f, false },
    } };
    // Each pedal starts with three phases 0.11 apart, and each slot 0.07 after the one before, so
    // they do not run in step. Slot 2 starts at 0.14, 0.25 and 0.36.
    for (int i = 0; i < numSlots; ++i)
        pedalPhases[(size_t) i] = { 0.07f * (float) i, 0.07f * (float) i + 0.11f, 0.07f * (float) i + 0.22f };

    setOpaque (false);
    // Clicks stop at the panel and do not reach its children, so the value label is opened from
    // code, by openValueEditor().
    setInterceptsMouseClicks (true, false);

    addChildComponent (valueEditor);
    valueEditor.setJustificationType (juce::Justification::centred);
    // The last argument keeps the typed text when focus is lost, so that close commits too.
    valueEditor.setEditable (false, true, false);
    valueEditor.setFont (getThemeFont (10.0f, true).italicised());
    valueEditor.setColour (juce::Label::backgroundColourId, juce::Colour (0xcc000000));
    for (auto id : { juce::Label::textColourId, juce::Label::outlineColourId, juce::Label::textWhenEditingColourId,
                     juce::Label::outlineWhenEditingColourId })
        valueEditor.setColour (id, juce::Colours::white);
    valueEditor.setColour (juce::Label::backgroundWhenEditingColourId, juce::Colour (0xff101820));
    valueEditor.onCommit = [this] (const juce::String& typed) { commitValueEditor (typed); };
    valueEditor.onClose = [this] { closeValueEditor(); };
}

// Null without a processor or for an unknown id; callers test the result instead of the processor.
juce::RangedAudioParameter* TextureNeonPanel::parameter (const juce::String& id) const
{
    return processor != nullptr ? processor->apvts.getParameter (id) : nullptr;
}

float TextureNeonPanel::getPlainValue (const juce::String& id) const
{
    auto* p = parameter (id);
    return p != nullptr ? p->convertFrom0to1 (p->getValue()) : 0.0f;
}

float TextureNeonPanel::getNormalisedValue (const juce::String& id) const
{
    auto* p = parameter (id);
    return p != nullptr ? p->getValue() : 0.0f;
}

void TextureNeonPanel::setNormalised (const juce::String& id, float normalised)
{
    // The clamp lets callers pass positions beyond a slider's ends.
    if (auto* p = parameter (id))
        p->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, normalised));
}

void TextureNeonPanel::setPedalValue (int slot, float normalised)
{
    if (slot >= 0 && slot < numSlots)
        setNormalised (slots[(size_t) slot].paramId, normalised);
}

int TextureNeonPanel::pedalAt (juce::Point<float> p) const
{
    for (int i = 0; i < numSlots; ++i)
    {
        const auto& s = slots[(size_t) i];
        // A fixed reach of 24 px (576 is its square), edge included, whatever the knob's drawn
        // radius. Where two overlap, the lower slot wins.
        if (p.getDistanceSquaredFrom ({ s.knobX, s.knobY }) <= 576.0f)
            return i;
    }
    return -1;
}

void TextureNeonPanel::storeSnapshot (int which)
{
    if (which < 0 || which > 1 || processor == nullptr)
        return;
    // Values are kept in plain units. An id with no parameter leaves its old entry untouched.
    for (size_t i = 0; i < snapshotIds.size(); ++i)
        if (parameter (snapshotIds[i]) != nullptr)
            snapshots[(size_t) which][i] = getPlainValue (snapshotIds[i]);
    snapshotStored[(size_t) which] = true;
}

void TextureNeonPanel::recallSnapshot (int which)
{
    if (which < 0 || which > 1 || processor == nullptr)
        return;
    // Recalling an empty snapshot fills it with the current values, so the first switch to it
    // changes nothing audible.
    if (! snapshotStored[(size_t) which])
    {
        storeSnapshot (which);
        return;
    }
    // Only float parameters are put back; the cast skips one of another type.
    for (size_t i = 0; i < snapshotIds.size(); ++i)
        if (auto* p = dynamic_cast<juce::AudioParameterFloat*> (parameter (snapshotIds[i])))
            p->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, p->convertTo0to1 (snapshots[(size_t) which][i])));
}

void TextureNeonPanel::openValueEditor (int slot)
{
    if (slot < 0 || slot >= numSlots || processor == nullptr)
        return;
    editingPedal = slot;
    const auto& s = slots[(size_t) slot];
    const int x = (int) s.knobX - 50;
    // A pedal whose axis points up gets the field above its knob, the others below. With a radius
    // of 13 the field's top is 49 px above the knob's centre or 35 px below it.
    const int y = s.axisY < 0.0f ? (int) (s.knobY - s.knobRadius - 36.0f) : (int) (s.knobY + s.knobRadius + 22.0f);
    valueEditor.setBounds (x, y, 100, 18);
    // showEditor() starts from the label's text, so the text has to be set first.
    valueEditor.setText (pedalValueText (slot, getPlainValue (s.paramId)), juce::dontSendNotification);
    valueEditor.setVisible (true);
    valueEditor.toFront (true);
    valueEditor.showEditor();
}

void TextureNeonPanel::commitValueEditor (const juce::String& typed)
{
    // Without an open slot there is nothing to apply the text to, so a late commit is ignored.
    if (editingPedal < 0)
        return;
    const auto& s = slots[(size_t) editingPedal];
    if (auto* p = dynamic_cast<juce::AudioParameterFloat*> (parameter (s.paramId)))
        p->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, p->convertTo0to1 (pedal_values::typedPlainValue (editingPedal, typed))));
    closeValueEditor();
}

void TextureNeonPanel::closeValueEditor()
{
    valueEditor.setVisible (false);
    editingPedal = -1;
}

void TextureNeonPanel::triggerRipple (float level)
{
    // A call during the cooldown is dropped, not queued. When tick() makes the call, it also takes
    // off the first count, so two ripples start at least six ticks apart.
    if (rippleCooldown > 0)
        return;
    ripples[(size_t) nextRipple] = { 0.0f, juce::jmax (0.2f, juce::jmin (level, 1.0f)) };
    rippleCooldown = 6;
    // The entries are used in turn, so a new ripple overwrites the oldest.
    nextRipple = (nextRipple + 1) % numSlots;
}

void TextureNeonPanel::tick()
{
    // Without focus the animation stands still and lastPlainValue is not updated, so a value
    // changed meanwhile flashes its knob on the first focused tick.
    if (! isEditorWindowFocused (this))
    {
        focusGuard.unfocusedTick();
        return;
    }
    focusGuard.focusedTick();

    animTime += 0.018f;
    if (animTime > 1000.0f)
        animTime = 0.0f;
    smoothedLevel += (inputLevel - smoothedLevel) * 0.18f;
    // Tested before the follower catches up: on a jump from 0 to 0.3 the follower is still 0 and a
    // ripple starts. It then moves to 0.255, and a steady 0.3 is no longer 0.06 above it.
    if (inputLevel > onsetFollower + 0.06f && inputLevel > 0.18f)
        triggerRipple (inputLevel);
    onsetFollower = inputLevel * 0.85f + onsetFollower * 0.15f;
    for (auto& r : ripples)
        if (r.radius < 1.0e9f)
            r.radius += 1.0f;
    if (rippleCooldown > 0)
        --rippleCooldown;

    for (int i = 0; i < numSlots; ++i)
    {
        const auto index = (size_t) i;
        const float target = i == hoverPedal || i == dragPedal ? 1.0f : 0.0f;
        // Covers 22% of the remaining way each tick, so a highlight goes 0, 0.22, 0.39 and fades
        // out at the same rate.
        pedalHighlight[index] += (target - pedalHighlight[index]) * 0.22f;

        // A knob flashes when its value moves by automation, a preset or another page, not by this page.
        const float w = getPlainValue (slots[index].paramId);
        // The 0.05 is in the parameter's plain units, so the same threshold means a different
        // share of the range for each pedal.
        if (i != dragPedal && i != editingPedal && std::abs (w - lastPlainValue[index]) > 0.05f)
            pedalFlash[index] = 1.0f;
        // A flash set to 1 drops below 0.01 and is cut to 0 on its 56th tick.
        pedalFlash[index] *= 0.92f;
        if (pedalFlash[index] < 0.01f)
            pedalFlash[index] = 0.0f;
        // Updated for the dragged and edited pedals too; otherwise a knob would flash as soon as
        // it was released.
        lastPlainValue[index] = w;
    }

    // Snapshot A takes the values found on the first focused tick with a processor, unless it was
    // stored before.
    if (processor != nullptr && ! snapshotStored[0] && ! snapshotSeeded)
    {
        storeSnapshot (0);
        snapshotSeeded = true;
    }

    if (hoverPedal >= 0)
    {
        // The first tooltip needs the delay to reach 21 ticks. Once one is up, moving to another
        // pedal switches it at once.
        if (hoverPedal != tooltipPedal)
        {
            if (tooltipPedal >= 0)
            {
                tooltipPedal = hoverPedal;
                tooltipDelay = 21.0f;
            }
            else if ((tooltipDelay += 1.0f) >= 21.0f)
                tooltipPedal = hoverPedal;
        }
    }
    else
    {
        // Off the pedals the delay runs down at half speed, so a tooltip stays up to 42 ticks and
        // crossing a gap between pedals does not lose it.
        tooltipDelay -= 0.5f;
        if (tooltipDelay <= 0.0f)
        {
            tooltipPedal = -1;
            tooltipDelay = 0.0f;
        }
    }

    for (int i = 0; i < numSlots; ++i)
    {
        float v = getNormalisedValue (slots[(size_t) i].paramId);
        // An isCore pedal runs the other way round: the higher its value, the slower its phases.
        if (slots[(size_t) i].isCore)
            v = 1.0f - v;
        // The speed lies between 0.005 and 0.023 a tick, so a full round takes 200 ticks at 0 and
        // about 44 at 1. It never reaches 0.
        const float speed = v * 0.018f + 0.005f;
        // Taking off 1 instead of setting 0 keeps the overshoot, and with it the spacing of the
        // three phases.
        for (auto& phase : pedalPhases[(size_t) i])
            if ((phase += speed) >= 1.0f)
                phase -= 1.0f;
    }
    repaint();
}

void TextureNeonPanel::visibilityChanged()
{
    VisibilityTimer::followVisibleFlag (*this, *this);
}

void TextureNeonPanel::parentHierarchyChanged()
{
    VisibilityTimer::followShowing (*this, *this);
}

void TextureNeonPanel::setFromSlider (const juce::String& id, juce::Rectangle<int> slider, float mouseX)
{
    // A slider not laid out yet has no width to divide by. With x 100 and width 200, a press at
    // 150 gives 0.25.
    if (slider.getWidth() > 0)
        setNormalised (id, (mouseX - (float) slider.getX()) / (float) slider.getWidth());
}

void TextureNeonPanel::mouseDown (const juce::MouseEvent& e)
{
    if (focusGuard.swallowsPress())
        return;
    const auto pos = e.position;
    const auto point = pos.toInt();
    // Pedals are tested before the sliders and buttons, and one press does one thing only.
    if (const int slot = pedalAt (pos); slot >= 0)
    {
        if (e.mods.isRightButtonDown())
        {
            openValueEditor (slot);
            return;
        }
        // dragMode is 1 for a pedal, 2 for the mix, 3 for the trim and 0 for none. A press on a
        // pedal leaves its value alone until the drag, while a slider jumps to the pointer at
        // once.
        dragMode = 1;
        dragPedal = slot;
        dragStartValue = getNormalisedValue (slots[(size_t) slot].paramId);
    }
    else if (mixSliderBounds.contains (point))
    {
        dragMode = 2;
        setFromSlider (ParamID::texMix, mixSliderBounds, pos.x);
    }
    else if (trimSliderBounds.contains (point))
    {
        dragMode = 3;
        setFromSlider (pedal_values::outputTrimId, trimSliderBounds, pos.x);
    }
    else if (compareAButton.contains (point))
    {
        // Leaving B saves it before A is recalled, since the recall overwrites the live values.
        // With A already active, the button stores the current values into A instead.
        if (activeSnapshot == 1)
        {
            storeSnapshot (1);
            activeSnapshot = 0;
            recallSnapshot (0);
        }
        else
            storeSnapshot (0);
    }
    else if (compareBButton.contains (point))
    {
        if (activeSnapshot == 1)
            storeSnapshot (1);
        else
        {
            storeSnapshot (0);
            activeSnapshot = 1;
            recallSnapshot (1);
        }
    }
    else if (bypassButton.contains (point))
        setNormalised (ParamID::bypassTexture, 1.0f);
    else if (engageButton.contains (point))
        setNormalised (ParamID::bypassTexture, 0.0f);
    else if ((presetPrevButton.contains (point) || presetNextButton.contains (point)) && processor != nullptr)
    {
        if (presetPrevButton.contains (point))
            processor->presetManager.loadPrevious();
        else
            processor->presetManager.loadNext();
        // Every pedal flashes on a preset step, even one whose value stayed the same.
        pedalFlash.fill (1.0f);
    }
    else
        dragMode = 0;
}

void TextureNeonPanel::mouseDrag (const juce::MouseEvent& e)
{
    if (dragMode == 1 && dragPedal >= 0)
    {
        const auto& s = slots[(size_t) dragPedal];
        const float length = std::hypot (s.axisX, s.axisY);
        const float ux = length > 0.001f ? s.axisX / length : 0.0f, uy = length > 0.001f ? s.axisY / length : 0.0f;
        // The pointer's offset from boardCentre is projected onto the pedal's axis, so sideways
        // movement has no effect. With distances 90 and 210, a projection of 150 gives (150 - 90)
        // / 120 = 0.5.
        const float projection = ux * (e.position.x - boardCentre.x) + uy * (e.position.y - boardCentre.y);
        float value = juce::jlimit (0.0f, 1.0f, (projection - s.startDistance) / (s.endDistance - s.startDistance));
        // Shift takes a quarter of the way from the value at the press: from 0.4 with the pointer
        // at 0.8, the result is 0.5.
        if (e.mods.isShiftDown())
            value = dragStartValue + (value - dragStartValue) * 0.25f;
        setPedalValue (dragPedal, value);
    }
    else if (dragMode == 2)
        setFromSlider (ParamID::texMix, mixSliderBounds, e.position.x);
    else if (dragMode == 3)
        setFromSlider (pedal_values::outputTrimId, trimSliderBounds, e.position.x);
}

void TextureNeonPanel::mouseUp (const juce::MouseEvent&)
{
    dragMode = 0;
    // Clearing the slot lets the highlight fade and outside changes flash this knob again.
    dragPedal = -1;
}

void TextureNeonPanel::mouseDoubleClick (const juce::MouseEvent& e)
{
    const auto point = e.position.toInt();
    juce::String id;
    if (mixSliderBounds.contains (point))
        id = ParamID::texMix;
    else if (trimSliderBounds.contains (point))
        id = pedal_values::outputTrimId;
    else if (const int slot = pedalAt (e.position); slot >= 0)
        id = slots[(size_t) slot].paramId;
    // The presses of the double click have already gone through mouseDown(), which may have moved
    // a slider; this reset comes after them.
    if (auto* p = parameter (id))
        p->setValueNotifyingHost (p->getDefaultValue());
}

void TextureNeonPanel::mouseMove (const juce::MouseEvent& e)
{
    if (isEditorClockFrozen (this))
        return;
    hoverPedal = pedalAt (e.position);
    const auto point = e.position.toInt();
    const int mode = hoverPedal >= 0 ? 1 : mixSliderBounds.contains (point) || trimSliderBounds.contains (point) ? 2 : 0;
    if (mode != cursorMode)
    {
        // Set before the update, because getMouseCursor() answers from cursorMode.
        cursorMode = mode;
        updateMouseCursor();
    }
}

void TextureNeonPanel::mouseExit (const juce::MouseEvent&)
{
    // Leaving the panel drops the tooltip at once, without the countdown in tick().
    hoverPedal = -1;
    tooltipPedal = -1;
    tooltipDelay = 0.0f;
    if (cursorMode != 0)
    {
        cursorMode = 0;
        juce::Desktop::getInstance().getMainMouseSource().forceMouseCursorUpdate();
    }
}

juce::MouseCursor TextureNeonPanel::getMouseCursor()
{
    return cursorMode == 1 ? juce::MouseCursor::PointingHandCursor
         : cursorMode == 2 ? juce::MouseCursor::LeftRightResizeCursor
                           : juce::MouseCursor::NormalCursor;
}
