/*
 * Shows a small panel beside a lane cell for choosing that step's sweep shape and grain mode.
 * segmentAt turns a point into one code: 0 to 8 for the sweep row, 100 to 103 for the grain row,
 * -1 for neither. mouseDown translates the code into a value stored in the processor's per-step
 * arrays, and paint reads those arrays back to mark the selection, so the strip holds no copy of
 * the settings. openForStep has to run first, because it sets the step that both work on.
 */
#include "ui/pages/mood/ChopSweepStrip.h"

#include "dsp/mood/ChopPattern.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/EditorClock.h"
#include "ui/kit/ThemeFonts.h"

namespace chop_strip
{
namespace
{
const juce::Colour body { 0xf503060b }, accent { 0xffffbe5a }, highlight { 0xffffd894 };
// Parallel to grainLabels: the same index gives a button's stored value and its caption, so
// reorder both together.
constexpr int grainValues[] { -1, 1, 2, 0 };
const char* const grainLabels[] { "AUTO", "GRN \xe2\x86\x91", "GRN \xe2\x86\x93", "OFF" };
} // namespace

int segmentAt (int x, int y)
{
    // Needed before the divisions: they truncate towards zero, so a point just left of the row
    // would otherwise count as segment 0.
    if (x < 8)
        return -1;
    if (y >= 14 && y <= 53)
    {
        // Segments are 46 px wide without gaps: x = 100 gives 92 / 46 = 2. The numbers here and in
        // the grain row must match the boxes that paint draws.
        const int k = (x - 8) / 46;
        return k <= 8 ? k : -1;
    }
    if (y >= 65 && y <= 84)
    {
        const int k = (x - 8) / 104;
        // Buttons repeat every 104 px and the space between them is dead: x = 210 leaves an offset
        // of 98 in button 1 and returns 101, while x = 110 leaves 102 in button 0 and returns -1.
        return k <= 3 && (x - 8) - 104 * k <= 100 ? 100 + k : -1;
    }
    return -1;
}

// Code 100 gives -1, 101 gives 1, 102 gives 2 and 103 gives 0. Other codes are clamped to the
// nearest button.
int grainValueFor (int code) { return grainValues[juce::jlimit (0, 3, code - 100)]; }

juce::Rectangle<int> boundsFor (juce::Rectangle<int> cell, juce::Rectangle<int> area)
{
    // Centres the strip on the cell, kept 4 px inside the area. The inner jmax stops the upper
    // limit falling below the lower one in a narrow area, which jlimit requires; the strip then
    // starts at the left margin.
    const int x = juce::jlimit (area.getX() + 4, juce::jmax (area.getX() + 4, area.getRight() - (width + 4)), cell.getX() + cell.getWidth() / 2 - width / 2);
    // Goes 6 px under the cell if that leaves 4 px at the bottom, otherwise it is pinned to the
    // area's bottom edge, where it may cover the cell.
    const int y = cell.getBottom() + height + 6 <= area.getBottom() - 4 ? cell.getBottom() + 6 : area.getBottom() - (height + 4);
    return { x, y, width, height };
}

const char* shapeName (int shape)
{
    static const char* const names[] { "IN", "OUT", "TRI", "VALLEY", "2P", "3P", "4P", "CURVE" };
    return juce::isPositiveAndBelow (shape, 8) ? names[shape] : "";
}
} // namespace chop_strip

ChopSweepStrip::ChopSweepStrip (QuarnelleAudioProcessor& p) : processor (p) {}

void ChopSweepStrip::openForStep (int cell, juce::Rectangle<int> cellRect, juce::Rectangle<int> area)
{
    step = juce::jlimit (0, 31, cell);
    setBounds (chop_strip::boundsFor (cellRect, area));
    // The strip may have moved under the pointer, so the old highlight no longer applies.
    hoverSegment = -1;
    setVisible (true);
    toFront (false);
    repaint();
}

void ChopSweepStrip::mouseDown (const juce::MouseEvent& e)
{
    const int code = getSegmentAt (e.getPosition());
    // A click between the segments, or before any step was opened, changes nothing.
    if (code < 0 || step < 0)
        return;
    if (code >= 100)
        processor.chopGrains[(size_t) step] = chop_strip::grainValueFor (code);
    else
        processor.chopSweeps[(size_t) step] = code - 1;
    // Saved with the state, so the host counts the project changed.
    processor.notifyHostOfStateChange();
    repaint();
}

void ChopSweepStrip::mouseMove (const juce::MouseEvent& e)
{
    if (isEditorClockFrozen (this))
        return;
    const int code = getSegmentAt (e.getPosition());
    // Repaints only when the pointer crosses into another segment, not on each move.
    if (code != hoverSegment)
    {
        hoverSegment = code;
        repaint();
    }
}

void ChopSweepStrip::mouseExit (const juce::MouseEvent&)
{
    hoverSegment = -1;
    repaint();
}

void ChopSweepStrip::paint (juce::Graphics& g)
{
    using namespace chop_strip;
    const float w = (float) getWidth(), h = (float) getHeight();
    const auto frame = juce::Rectangle<float> (0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f));
    g.setColour (body);
    g.fillRoundedRectangle (frame, 8.0f);
    g.setColour (accent.withAlpha (0.1f));
    g.drawRoundedRectangle (frame, 8.0f, 3.0f);
    g.setColour (accent.withAlpha ((juce::uint8) 140));
    g.drawRoundedRectangle (frame, 8.0f, 1.0f);

    // -2 stands for no step and matches no segment, whereas -1 would light up NONE here and AUTO
    // in the grain row.
    const int current = step >= 0 ? processor.chopSweeps[(size_t) step].load() : -2;
    const int currentGrain = step >= 0 ? processor.chopGrains[(size_t) step].load() : -2;

    g.setFont (getThemeFont (9.0f, true).withExtraKerningFactor (0.2f));
    g.setColour (highlight);
    g.drawText ("STEP " + juce::String (step + 1) + " - SWEEP + GRAIN", juce::Rectangle<int> (8, 2, getWidth() - 16, 12), juce::Justification::centredLeft);

    const auto labelFont = getThemeFont (6.5f, true).withExtraKerningFactor (0.12f);
    juce::Path icon;
    for (int d = 0; d <= 8; ++d)
    {
        const float x = 8.0f + 46.0f * (float) d;
        const juce::Rectangle<float> box (x + 1.5f, 15.5f, 43.0f, 37.0f);
        const bool hovered = d == hoverSegment;
        if (hovered)
        {
            g.setColour (accent.withAlpha ((juce::uint8) 41));
            g.fillRoundedRectangle (box, 5.0f);
        }
        if (d - 1 == current)
        {
            g.setColour (highlight.withAlpha ((juce::uint8) 204));
            g.drawRoundedRectangle (box, 5.0f, 1.0f);
        }
        if (d >= 1)
        {
            icon.clear();
            for (int k = 0; k <= 24; ++k)
            {
                const float u = (float) k / 24.0f;
                // Plots sweepShapeValue, as the lane's curves do, so icon and lane agree. A value
                // of 0 sits at y = 35 and 1 at y = 18; the dashed NONE line at 26.5 is midway.
                const juce::Point<float> p (x + 6.0f + 34.0f * u, 35.0f - 17.0f * sweepShapeValue (d - 1, u));
                if (k == 0)
                    icon.startNewSubPath (p);
                else
                    icon.lineTo (p);
            }
            g.setColour (accent.withAlpha ((juce::uint8) 64));
            g.strokePath (icon, juce::PathStrokeType (3.0f));
            g.setColour (highlight);
            g.strokePath (icon, juce::PathStrokeType (1.3f));
        }
        else
        {
            const float dashes[] { 3.0f, 3.0f };
            g.setColour (accent.withAlpha ((juce::uint8) 153));
            g.drawDashedLine ({ x + 6.0f, 26.5f, x + 40.0f, 26.5f }, dashes, 2, 1.2f);
        }
        g.setFont (labelFont);
        g.setColour (accent.withAlpha (hovered ? 0.95f : 0.65f));
        g.drawText (d == 0 ? "NONE" : shapeName (d - 1), juce::Rectangle<int> ((int) x, 43, 46, 9), juce::Justification::centred);
    }

    g.setFont (getThemeFont (6.5f, true).withExtraKerningFactor (0.25f));
    g.setColour (accent.withAlpha ((juce::uint8) 140));
    g.drawText ("GRAIN THIS BLOCK", juce::Rectangle<int> (8, 55, getWidth() - 16, 9), juce::Justification::centredLeft);
    g.setFont (getThemeFont (8.0f, true).withExtraKerningFactor (0.15f));
    for (int k = 0; k < 4; ++k)
    {
        // Rows 65 to 84 and a pitch of 104 px are the same as in segmentAt, so a button reacts
        // where it is drawn.
        const juce::Rectangle<int> box (8 + 104 * k, 65, 100, 20);
        const bool selected = grainValues[k] == currentGrain, hovered = hoverSegment == 100 + k;
        if (selected || hovered)
        {
            g.setColour (accent.withAlpha (selected ? 0.18f : 0.12f));
            g.fillRoundedRectangle (box.toFloat(), 5.0f);
        }
        g.setColour (juce::Colour (selected ? 0xccffd894 : 0x4cffbe5a));
        g.drawRoundedRectangle (box.toFloat(), 5.0f, 1.0f);
        g.setColour (selected ? highlight : accent.withAlpha (hovered ? 0.95f : 0.6f));
        g.drawText (juce::String::fromUTF8 (grainLabels[k]), box, juce::Justification::centred);
    }
}
