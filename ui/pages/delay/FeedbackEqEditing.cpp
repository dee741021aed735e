/*
 * Turns pointer and wheel input on the EQ page into changes of one edit state. A press finds its
 * target and records either a node drag or a chip drag, moves then apply that drag, and the
 * release ends it. Changes to band values mark the state dirty, and the returned flags tell the
 * caller what to do next. Positions are scaled by s, and nodes are hit where they were last drawn.
 */
#include "ui/pages/delay/FeedbackEqEditing.h"

#include "dsp/delay/FeedbackEqCoeffs.h"
#include "ui/pages/delay/FeedbackEqAxes.h"
#include "ui/pages/delay/FeedbackEqLayout.h"

#include <algorithm>
#include <cmath>

namespace
{
using namespace EqLimits;

// Both ends are excluded, so a position exactly on the edge shared by two chips belongs to
// neither.
bool between (float v, float lo, float hi, float s) noexcept
{
    return v > lo * s && v < hi * s;
}

int nodeUnder (const FeedbackEqEditState& eq, float x, float y, float s) noexcept
{
    return eqNodeAt (eq.bands, eq.nodeFrequencies, x, y, s);
}

EqBand& selected (FeedbackEqEditState& eq) noexcept
{
    // The clamped index is written back, so the state is corrected as well as the array access.
    // The result refers into eq.bands, and changes to it are edits of the state.
    eq.selectedBand = std::clamp (eq.selectedBand, 0, EditorFields::numEqBands - 1);
    return eq.bands[(size_t) eq.selectedBand];
}

float clampFrequency (float f) noexcept { return std::clamp (f, minFrequency, maxFrequency); }
float clampGain (float g) noexcept { return std::clamp (g, -maxGainDb, maxGainDb); }
float clampQ (float q) noexcept { return std::clamp (q, minQ, maxQ); }

EqPointerOutcome edited (FeedbackEqEditState& eq, bool writeNow = false) noexcept
{
    eq.dirty = true;
    return { true, true, writeNow };
}
} // namespace

// Cut types step by whole filter stages, stored as q values 3.9 apart: 1 stage is 0.3, 2 is 4.2, 3
// is 8.1. Stepping up from 2 stages thus gives 8.1. Other types scale q instead, and there up
// lowers it: 1.0 becomes 0.833.
float eqSteppedQ (const EqBand& band, bool up) noexcept
{
    if (isCutType (band.type))
    {
        const int stages = std::clamp (FeedbackEq::cutStages (band.q) + (up ? 1 : -1), 1, FeedbackEq::maxStages);
        return clampQ (minQ + 3.9f * (float) (stages - 1));
    }
    return clampQ (band.q * (up ? 0.833f : 1.2f));
}

bool eqPointerMove (FeedbackEqEditState& eq, float x, float y, float s) noexcept
{
    const bool resetHover = EqLayout::resetButton.containsScaled (x, y, s);
    const int hoverBand = nodeUnder (eq, x, y, s);
    // Reports a change only when a highlight differs, which spares the caller needless repaints
    // while the pointer moves over the same target.
    const bool changed = resetHover != eq.resetHover || hoverBand != eq.hoverBand;
    eq.resetHover = resetHover;
    eq.hoverBand = hoverBand;
    return changed;
}

bool eqPointerLeft (FeedbackEqEditState& eq) noexcept
{
    const bool wasLit = eq.resetHover || eq.hoverBand >= 0;
    eq.resetHover = false;
    eq.hoverBand = -1;
    return wasLit;
}

// Targets are tried in a fixed order and the first hit ends the search: reset button, nodes,
// badge, value row, type buttons. At most one of dragBand and chipDrag is set by a press, which
// eqPointerUp relies on.
EqPointerOutcome eqPointerDown (FeedbackEqEditState& eq, float x, float y, float s, bool rightButton) noexcept
{
    if (EqLayout::resetButton.containsScaled (x, y, s))
    {
        eq.bands = defaultEqBands();
        eq.initialised = true;
        eq.selectedBand = 4;
        return edited (eq);
    }

    if (const int node = nodeUnder (eq, x, y, s); node >= 0)
    {
        eq.selectedBand = node;
        if (rightButton)
        {
            // Restores only this band, and returns before a drag can start.
            eq.bands[(size_t) node] = defaultEqBand (node);
            return edited (eq, true);
        }
        eq.dragBand = node;
        return { true, true, false };
    }

    if (EqLayout::badgePress.containsScaled (x, y, s))
    {
        auto& band = selected (eq);
        band.enabled = ! band.enabled;
        return edited (eq, true);
    }

    if (between (y, EqLayout::rowPressTop, EqLayout::rowPressBottom, s))
    {
        const auto& e = EqLayout::rowPressEdges;
        const auto& band = selected (eq);
        const float values[3] { band.frequency, band.gain, band.q };
        for (int chip = 0; chip < 3; ++chip)
        {
            if (! between (x, e[chip], e[chip + 1], s))
                continue;
            // The gain chip of a cut band takes the press but starts no drag, since those types
            // ignore gain.
            if (chip != 1 || ! isCutType (band.type))
            {
                eq.chipDrag = chip;
                eq.chipDragStartValue = values[chip];
                eq.chipDragStartY = y;
            }
            return { true, false, false };
        }
    }

    for (int k = 0; k < numTypes; ++k)
    {
        if (EqLayout::typeButton (k).containsScaled (x, y, s))
        {
            selected (eq).type = k;
            return edited (eq);
        }
    }

    return {};
}

bool eqPointerDrag (FeedbackEqEditState& eq, float x, float y, float s) noexcept
{
    // A node drag takes priority over a chip drag. The axis conversions can give values beyond the
    // limits when the pointer leaves the plot, hence the clamps. A cut band moves sideways only
    // and keeps its stored gain for a later change of type.
    if (eq.dragBand >= 0 && eq.dragBand < EditorFields::numEqBands)
    {
        auto& band = eq.bands[(size_t) eq.dragBand];
        band.frequency = clampFrequency (eqXToFreq (x, s));
        if (! isCutType (band.type))
            band.gain = clampGain (eqYToGain (y, s));
        return edited (eq).repaint;
    }

    if (eq.chipDrag < 0 || eq.chipDrag > 2)
        return false;

    // Upward is positive; frequency and q move an octave per 100 px.
    const float d = eq.chipDragStartY - y;
    // The value is worked out from the one at the press, not the last move, so steps do not add up
    // rounding errors. Dragging 50 px up multiplies by about 1.41; 100 px down halves. Gain is
    // linear instead, 12 dB per 100 px.
    const float octaves = std::exp2 (d / 100.0f);
    auto& band = selected (eq);
    if (eq.chipDrag == 0)
        band.frequency = clampFrequency (eq.chipDragStartValue * octaves);
    else if (eq.chipDrag == 1)
        band.gain = clampGain (eq.chipDragStartValue + 0.12f * d);
    else
        band.q = clampQ (eq.chipDragStartValue * octaves);
    return edited (eq).repaint;
}

void eqPointerUp (FeedbackEqEditState& eq) noexcept
{
    if (eq.dragBand >= 0)
        eq.dragBand = -1;
    else
        eq.chipDrag = -1;
}

// Toggles the node's band and selects it; a double click elsewhere changes nothing.
EqPointerOutcome eqDoubleClick (FeedbackEqEditState& eq, float x, float y, float s) noexcept
{
    const int node = nodeUnder (eq, x, y, s);
    if (node < 0)
        return {};
    eq.selectedBand = node;
    eq.bands[(size_t) node].enabled = ! eq.bands[(size_t) node].enabled;
    return edited (eq, true);
}

// Only the direction of the wheel counts, not its size. A node under the pointer wins over the
// value row, and is selected so that the row shows the band being changed.
EqPointerOutcome eqWheel (FeedbackEqEditState& eq, float x, float y, float s, float deltaY) noexcept
{
    const bool up = deltaY > 0.0f;

    if (const int node = nodeUnder (eq, x, y, s); node >= 0)
    {
        eq.selectedBand = node;
        auto& band = eq.bands[(size_t) node];
        band.q = eqSteppedQ (band, up);
        return edited (eq);
    }

    if (! between (y, EqLayout::rowWheelTop, EqLayout::rowWheelBottom, s))
        return {};

    auto& band = selected (eq);
    if (between (x, EqLayout::rowWheelFrequency[0], EqLayout::rowWheelFrequency[1], s))
    {
        // The two factors are reciprocals, so a step up and a step down cancel out: 1000 Hz goes
        // to 1060 and back, unless a limit cuts in.
        band.frequency = clampFrequency (band.frequency * (up ? 1.06f : 0.9433963f));
        return edited (eq);
    }
    if (between (x, EqLayout::rowWheelGain[0], EqLayout::rowWheelGain[1], s))
    {
        // The wheel event still counts as handled here, though nothing changes.
        if (isCutType (band.type))
            return { true, false, false };
        band.gain = clampGain (band.gain + (up ? 0.5f : -0.5f));
        return edited (eq);
    }
    if (between (x, EqLayout::rowWheelQ[0], EqLayout::rowWheelQ[1], s))
    {
        band.q = eqSteppedQ (band, up);
        return edited (eq);
    }
    return {};
}
