/*
 * Shows two parameters as horizontal tracks and lets the mouse edit them. A half number, 1 or 2,
 * ties hit test, parameter lookup, value and drawing together, and 0 means neither. A press
 * records the half, its value and the x position; moves turn x into a track position from 0 to 1
 * and write it through the gesture, which the release ends. valueOf and applyDrag hold opposite
 * directions of the same dB mapping and must change together.
 */
#include "ui/editor/MasterStrip.h"

#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/EditorClock.h"
#include "ui/kit/ThemeFonts.h"

MasterStrip::MasterStrip (QuarnelleAudioProcessor* p) : processor (p) {}

// Null for a half of 0 or without a processor; callers test for it, so such a strip draws no
// tracks and ignores drags.
juce::RangedAudioParameter* MasterStrip::parameterOf (int half) const
{
    if (processor == nullptr || (half != 1 && half != 2))
        return nullptr;
    return processor->apvts.getParameter (half == 1 ? ParamID::globalMix : ParamID::outputGain);
}

int MasterStrip::halfAt (juce::Point<float> p) const
{
    if (! getLocalBounds().toFloat().contains (p))
        return 0;
    const float hw = halfWidth();
    // At a width of 216 each half is 100 wide: MIX ends before 100, the gap before 116, and OUTPUT
    // takes the rest. The readout beside a track counts as part of its half.
    return p.x < hw ? 1 : p.x >= hw + 16.0f ? 2 : 0;
}

float MasterStrip::valueOf (int half) const
{
    auto* parameter = parameterOf (half);
    if (parameter == nullptr)
        return 0.0f;
    if (half == 1)
        return parameter->getValue();
    // Position is linear in dB over a span of 24: 0 dB gives 18 / 24 = 0.75. Levels beyond the
    // track are pinned to its ends.
    return juce::jlimit (0.0f, 1.0f, (parameter->convertFrom0to1 (parameter->getValue()) + 18.0f) / 24.0f);
}

float MasterStrip::dragValueAt (float x, bool fine) const
{
    const float start = dragHalf == 2 ? halfWidth() + 16.0f : 0.0f;
    const float length = juce::jmax (trackLength(), 1.0f);
    // On a 53-pixel track, 26.5 pixels from its start gives 0.5. With Shift the same distance from
    // the press adds only 0.125 to the starting value.
    const float v = fine ? (x - dragStartX) / length * 0.25f + dragStartValue : (x - start) / length;
    return juce::jlimit (0.0f, 1.0f, v);
}

void MasterStrip::applyDrag (float x, bool fine)
{
    auto* parameter = parameterOf (dragHalf);
    if (parameter == nullptr)
        return;
    const float v = dragValueAt (x, fine);
    // OUTPUT goes from track position to dB, is snapped to a step the parameter allows, and only
    // then becomes the host's 0 to 1 value: 0.75 gives 0 dB.
    const float normalised = dragHalf == 1 ? v : parameter->convertTo0to1 (parameter->getNormalisableRange().snapToLegalValue (v * 24.0f - 18.0f));
    gesture.write (*parameter, normalised);
    repaint();
}

void MasterStrip::mouseMove (const juce::MouseEvent& e)
{
    // While the clock is frozen the highlight and the tip stay as they were.
    if (isEditorClockFrozen (this))
        return;
    const int half = halfAt (e.position);
    if (half != hoverHalf)
    {
        hoverHalf = half;
        repaint();
    }
    if (onHoverTip && half == 1)
        onHoverTip ("MIX", "Dry/wet for the WHOLE plugin. At 0 you hear your untouched signal; at 100 you hear everything "
                           "the five engines are doing. Double-click to reset.");
    else if (onHoverTip && half == 2)
        onHoverTip ("OUTPUT", "Master output level, -18 to +6 dB. Hold SHIFT while dragging for fine control; double-click "
                              "to reset to 0 dB.");
}

void MasterStrip::mouseExit (const juce::MouseEvent&)
{
    if (hoverHalf != 0)
    {
        hoverHalf = 0;
        repaint();
    }
}

void MasterStrip::mouseDown (const juce::MouseEvent& e)
{
    dragHalf = halfAt (e.position);
    // Read before applyDrag below can change the parameter, as fine drags count from this value.
    dragStartValue = valueOf (dragHalf);
    dragStartX = e.position.x;
    // A press with Shift writes nothing, so the value does not jump to the pointer before a fine
    // drag.
    if (dragHalf != 0 && ! e.mods.isShiftDown())
        applyDrag (e.position.x, false);
}

void MasterStrip::mouseDrag (const juce::MouseEvent& e)
{
    if (dragHalf != 0)
        applyDrag (e.position.x, e.mods.isShiftDown());
}

void MasterStrip::mouseUp (const juce::MouseEvent&)
{
    dragHalf = 0;
    gesture.end();
}

void MasterStrip::mouseDoubleClick (const juce::MouseEvent& e)
{
    // The gap resets the output too.
    if (auto* parameter = parameterOf (halfAt (e.position) == 1 ? 1 : 2))
        gesture.writeOnce (*parameter, parameter->getDefaultValue());
    repaint();
}

juce::String MasterStrip::getTooltip()
{
    // Asks for the pointer's present position instead of relying on hoverHalf, which mouseMove may
    // have left unchanged.
    switch (halfAt (getMouseXYRelative().toFloat()))
    {
        case 1: return "MIX - Dry/wet for the whole plugin. Double-click to reset.";
        case 2: return "OUTPUT - Master output level. Double-click to reset.";
        default: return "MIX / OUTPUT - Whole-plugin blend and master level.";
    }
}

void MasterStrip::paint (juce::Graphics& g)
{
    const float hw = halfWidth(), length = trackLength(), baseline = (float) getHeight() - 9.0f;

    for (int half = 1; half <= 2; ++half)
    {
        auto* parameter = parameterOf (half);
        if (parameter == nullptr)
            continue;

        const bool active = hoverHalf == half || dragHalf == half;
        const float p = valueOf (half), x0 = half == 1 ? 0.0f : hw + 16.0f;
        const float textAlpha = active ? 1.0f : 0.92f;

        g.setColour (juce::Colours::white.withAlpha (textAlpha));
        g.setFont (getThemeFont (8.5f, true).withExtraKerningFactor (0.12f));
        g.drawText (half == 1 ? "MIX" : "OUTPUT", juce::Rectangle<float> (x0, (float) ((int) baseline - 15), length, 13.0f),
                    juce::Justification::centred, false);

        g.setColour (juce::Colours::white.withAlpha (0.16f));
        g.fillRoundedRectangle (x0, baseline, length, 5.0f, 2.5f);
        g.setColour (juce::Colours::white.withAlpha ((active ? 0.95f : 0.8f) * 0.92f));
        // At least 2 pixels are filled, so a value of 0 still shows.
        g.fillRoundedRectangle (x0, baseline, juce::jmax (p * length, 2.0f), 5.0f, 2.5f);
        g.setColour (juce::Colours::white.withAlpha (textAlpha));
        // The handle is 2.8 wide and 10 high, hence the offsets of 1.4 and 2.5 that centre it on
        // the value and on the 5-pixel track.
        g.fillRoundedRectangle (x0 + p * length - 1.4f, baseline - 2.5f, 2.8f, 10.0f, 1.4f);

        // Taken from the parameter and not from p, so a level beyond the track still reads as its
        // true figure.
        const float real = parameter->convertFrom0to1 (parameter->getValue());
        const auto text = half == 1 ? juce::String (juce::roundToInt (real)) + " %" : juce::String (real, 1) + " dB";
        g.setFont (getThemeFont (8.0f, false));
        // The 7-pixel space and 40-pixel box use up the 47 pixels that trackLength keeps free in
        // each half.
        g.drawText (text, juce::Rectangle<int> ((int) (x0 + length + 7.0f), (int) (baseline + 2.5f) - 7, 40, 14),
                    juce::Justification::centredLeft, false);
    }
}
