/*
 * Draws the pattern grid from a snapshot. The notes and the play step are copied under the state
 * lock, and from then on only the copy, the geometry and the component's own fields are read. The
 * layers go on from back to front: ground, key column, row bands, step lines, notes, play line,
 * scroll bar. Later layers are meant to cover or tint the earlier ones, so their order is part of
 * the picture.
 */
#include "ui/pages/harmonic/HarmSeqGrid.h"

#include "processor/QuarnelleAudioProcessor.h"
#include "ui/pages/harmonic/HarmonicPaint.h"

#include <array>
#include <cmath>

namespace
{
using harmonic_paint::displayColour;

// Carries the four fields that the harm_grid templates read, so the same search runs on the copy
// as on the processor's notes.
struct NoteCopy
{
    int voice = 0, startStep = 0, length = 1, amount = 100;
};

const juce::Colour background { 0xff050b18 }, keyColumn { 0xff030710 }, gridLine { 0xff1e5b8f },
    dimBlue { 0xff3a7aaa }, lightBlue { 0xff7ad7ff }, noteWhite { 0xffe6f7ff };

// A corner of 0 gives a plain rectangle.
void fillRoundedBar (juce::Graphics& g, float x, float y, float w, float h, float corner, juce::Colour c)
{
    g.setColour (c);
    if (corner > 0.0f)
        g.fillRoundedRectangle (x, y, w, h, corner);
    else
        g.fillRect (x, y, w, h);
}

void paintKeyColumn (juce::Graphics& g, const harm_grid::Geometry& geo, juce::Colour c, const std::array<NoteCopy, harm_grid::maxNotes>& notes,
                     int count, int step)
{
    // A tall grid has room for more rows than exist: 560 px holds 40, and without the limit the
    // loop would run past row 35.
    const int lastRow = juce::jmin (harm_grid::numRows - 1, geo.scrollRow + geo.visibleRows() - 1);
    for (int r = geo.scrollRow; r <= lastRow; ++r)
    {
        const bool black = harm_grid::isBlackKeyPitchClass (r % 12);
        const float y = (float) geo.rowTop (r) + 7.0f;
        const float j = black ? 3.0f : 4.0f;
        // The level of the note on this row at the play step, 0 for none: an amount of 80 gives
        // 0.8. It switches the key between its resting and its lit look and scales the lit one.
        const float o = harm_grid::levelAt (notes, count, r, step);

        g.setColour (o == 0.0f ? harmonic_paint::at (juce::Colour (0xff122e55), 0.04f) : harmonic_paint::at (c, 0.15f + 0.3f * o));
        // Starts 2 px clear of the knob, which is centred on x = 42 with radius j, and ends where
        // the steps begin.
        g.drawLine (j + 44.0f, y, 52.0f, y, o == 0.0f ? 0.3f : o + 0.5f);

        const auto circle = [y] (float radius) { return juce::Rectangle<float> (42.0f - radius, y - radius, 2.0f * radius, 2.0f * radius); };
        if (o == 0.0f)
        {
            g.setColour (displayColour (juce::Colour (black ? 0xff0c1028 : 0xff141a34)));
            g.fillEllipse (circle (j));
            g.setColour (harmonic_paint::at (gridLine, 0.18f));
            g.drawEllipse (circle (j), 0.5f);
        }
        else
        {
            // Runs from 0 to 1 and depends on the row alone, so the rings differ from key to key
            // but do not pulse with time.
            const float wv = 0.5f + 0.5f * std::sin (0.3f * (float) r);
            g.setColour (harmonic_paint::at (c, 0.3f * wv * o));
            g.drawEllipse (circle (j + 2.0f + 2.0f * wv * o), 0.8f);
            // The outer ring is kept for levels above one half. On row 0 at full level the first
            // ring has radius 7 and this one 9.5, around a knob of 4.
            if (o > 0.5f)
            {
                g.setColour (harmonic_paint::at (c, 0.1f * wv * o));
                g.drawEllipse (circle (j + 4.0f + 3.0f * wv * o), 0.5f);
            }
            g.setColour (harmonic_paint::at (c, 0.4f + 0.5f * o));
            g.fillEllipse (circle (j));
            g.setColour (harmonic_paint::at (noteWhite, 0.4f + 0.5f * o));
            g.fillEllipse (circle (0.4f * j));
        }

        g.setFont (harmonic_paint::font (black ? 7.0f : 8.0f, false));
        g.setColour (o > 0.0f ? harmonic_paint::at (noteWhite, 0.45f * o + 0.5f) : black ? harmonic_paint::at (dimBlue, 0.5f) : harmonic_paint::at (lightBlue, 0.55f));
        // The right edge of the text lies at 38 - j, 4 px short of the knob, for the small and the
        // large knobs alike.
        g.drawText (harm_grid::noteName (r), juce::Rectangle<float> (2.0f, y - 7.0f, 36.0f - j, 14.0f),
                    juce::Justification::centredRight, false);
    }
}

void paintNote (juce::Graphics& g, const harm_grid::Geometry& geo, juce::Colour c, const NoteCopy& n, bool hovered, int step)
{
    const int cw = geo.columnWidth();
    const float x = (float) geo.stepX (n.startStep);
    const float y = (float) geo.rowTop (n.voice);
    // Two pixels short of the steps covered. With 20 px columns a note of 3 steps gives 58, and
    // drawn from x + 1 it leaves a pixel free at either end, so that adjoining notes stay apart.
    const float b = (float) (cw * n.length - 2);
    const float level = (float) n.amount / 100.0f;
    // The end is exclusive: a note at step 4 of length 2 plays on 4 and 5.
    const bool playing = n.startStep <= step && step < n.startStep + n.length;
    // Between 0.4 and 1, fixed for each row: it varies the glow from row to row, not over time.
    const float p = 0.7f + 0.3f * std::sin ((float) n.voice);

    // The glow and the hover frame go down first, so that the bar lies over them and they show
    // mainly as a rim.
    if (playing)
        fillRoundedBar (g, x - 1.0f, y - 1.0f, b + 4.0f, 16.0f, 5.0f, harmonic_paint::at (c, 0.12f * p * level));
    if (hovered)
    {
        fillRoundedBar (g, x - 2.0f, y - 2.0f, b + 6.0f, 18.0f, 6.0f, harmonic_paint::at (c, 0.08f));
        g.setColour (harmonic_paint::at (lightBlue, 0.4f));
        g.drawRoundedRectangle (x, y, b + 2.0f, 14.0f, 4.0f, 1.0f);
    }
    // The three parts add up to at most 0.95, so the opacity needs no clamp.
    fillRoundedBar (g, x + 1.0f, y + 1.0f, b, 12.0f, 3.0f, harmonic_paint::at (c, 0.15f + 0.55f * level + (playing ? 0.25f * p : 0.0f)));
    fillRoundedBar (g, x + 2.0f, y + 1.0f, b - 3.0f, 1.5f, 0.0f, harmonic_paint::at (noteWhite, (playing ? 0.15f + 0.1f * p : 0.05f) * level + 0.02f));
    fillRoundedBar (g, x + 2.0f, y + 11.5f, b - 3.0f, 1.0f, 0.0f, juce::Colour (0x4c000014));

    const auto grip = harmonic_paint::at (noteWhite, (playing ? 0.35f : 0.12f) * level + 0.05f);
    fillRoundedBar (g, x + 1.0f, y + 2.0f, 2.0f, 9.0f, 0.0f, grip);
    fillRoundedBar (g, x + b - 1.5f, y + 2.0f, 2.0f, 9.0f, 0.0f, grip);

    fillRoundedBar (g, x + 1.5f, y + 9.5f, b - 2.0f, 2.0f, 0.0f, harmonic_paint::at (c, 0.15f + 0.25f * level));
    // Both limits are exclusive: an amount of 75 takes the light blue, 45 the grid's colour, and
    // 40 the dark blue.
    const auto barColour = level > 0.7f ? lightBlue : level > 0.4f ? c : juce::Colour (0xff1a6da8);
    // The filled part of the track under it, in proportion to the level: with b = 58 and an amount
    // of 50 it is 27.5 px long.
    fillRoundedBar (g, x + 1.5f, y + 9.5f, (b - 3.0f) * level, 2.0f, 1.0f, harmonic_paint::at (barColour, 0.5f + 0.4f * level));

    // A hovered note shows its amount in place of its name. The narrowest one-step note, 10 px in
    // a 12 px column, shows neither.
    if (hovered && b > 14.0f)
    {
        g.setFont (harmonic_paint::font (8.0f, true));
        g.setColour (harmonic_paint::at (noteWhite, 0.95f));
        g.drawText (juce::String (n.amount) + "%", juce::Rectangle<float> (x, y + 1.0f, b, 10.0f), juce::Justification::centred, false);
    }
    else if (b > 20.0f)
    {
        g.setFont (harmonic_paint::font (7.0f, false));
        g.setColour (playing ? harmonic_paint::at (noteWhite, 0.5f + 0.45f * level) : harmonic_paint::at (lightBlue, 0.25f + 0.3f * level));
        g.drawText (harm_grid::noteName (n.voice), juce::Rectangle<float> (x + 5.0f, y, b - 6.0f, 12.0f),
                    juce::Justification::centredLeft, false);
    }
}
} // namespace

void HarmSeqGrid::paint (juce::Graphics& g)
{
    // A copy taken under the state lock, so that a host's save or restore never waits on a paint.
    std::array<NoteCopy, harm_grid::maxNotes> notes;
    int count = 0, step = 0;
    if (processor != nullptr)
    {
        const juce::ScopedLock lock (processor->getStateLock());
        count = noteCount();
        for (int i = 0; i < count; ++i)
        {
            const auto& n = processor->harmPatternNotes[(size_t) i];
            notes[(size_t) i] = { n.voice, n.startStep, n.length, n.amount };
        }
        // Read under the same lock as the notes, so both come from one moment as far as edits and
        // state restores go.
        step = processor->harmPatternStep.load();
    }

    const auto geo = geometry();
    const int w = geo.width, h = geo.height, cw = geo.columnWidth();
    const auto fw = (float) w, fh = (float) h;
    const auto c = colour;

    g.fillAll (harmonic_paint::at (background, 0.92f));
    g.setColour (displayColour (keyColumn));
    g.fillRect (0, 0, harm_grid::keyColumnWidth, h);
    g.setColour (harmonic_paint::at (gridLine, 0.16f));
    g.drawLine (42.0f, 0.0f, 42.0f, fh, 1.5f);
    g.setColour (harmonic_paint::at (gridLine, 0.07f));
    g.drawLine (37.0f, 0.0f, 37.0f, fh, 0.8f);

    paintKeyColumn (g, geo, c, notes, count, step);

    g.setColour (harmonic_paint::at (gridLine, 0.35f));
    g.fillRect (52, 0, 1, h);

    const int lastRow = juce::jmin (harm_grid::numRows - 1, geo.scrollRow + geo.visibleRows() - 1);
    for (int r = geo.scrollRow; r <= lastRow; ++r)
    {
        const int top = geo.rowTop (r);
        const bool black = harm_grid::isBlackKeyPitchClass (r % 12);
        g.setColour (black ? harmonic_paint::at (juce::Colour (0xff071420), 0.55f) : harmonic_paint::at (juce::Colour (0xff0a1f3c), 0.12f));
        // The 60 px taken off are the key column's 52 and the scroll bar's 8.
        g.fillRect (52, top, w - 60, harm_grid::rowHeight);
        // Marks the octaves with a line along the bottom of rows 12 and 24. Row 0 gets none, as it
        // has no row beneath it.
        if (r % 12 == 0 && r != 0 && w - harm_grid::scrollBarWidth > 52)
        {
            g.setColour (harmonic_paint::at (gridLine, 0.22f));
            g.fillRect (52, top + harm_grid::rowHeight, w - 60, 1);
        }
    }

    // One line more than there are steps: the last closes the sixteenth column.
    for (int k = 0; k <= harm_grid::numSteps; ++k)
    {
        g.setColour (harmonic_paint::at (gridLine, k % 4 == 0 ? 0.25f : 0.07f));
        g.fillRect (geo.stepX (k), 0, 1, h);
    }

    g.setColour (harmonic_paint::at (noteWhite, 0.05f));
    g.fillRect (geo.stepX (step), 0, cw, h);

    g.setFont (harmonic_paint::font (7.0f, false));
    g.setColour (harmonic_paint::at (dimBlue, 0.4f));
    for (int k : { 0, 4, 8, 12 })
        g.drawText (juce::String (k + 1), geo.stepX (k) + 2, 0, 4 * cw, 9, juce::Justification::centredLeft, false);

    // The copy keeps the processor's indices, so hoverNote can be compared with i directly. A
    // hover index at or past the count lights nothing.
    for (int i = 0; i < count; ++i)
        if (geo.rowVisible (notes[(size_t) i].voice))
            paintNote (g, geo, c, notes[(size_t) i], i == hoverNote, step);

    // The play line runs down the middle of the step's column, over the notes, while the wash over
    // the whole column was laid beneath them.
    const float m = (float) geo.stepX (step) + (float) cw / 2.0f;
    g.setColour (harmonic_paint::at (c, 0.25f));
    g.fillRect (m - 2.0f, 0.0f, 1.0f, fh);
    g.fillRect (m + 2.0f, 0.0f, 1.0f, fh);
    g.setColour (harmonic_paint::at (noteWhite, 0.7f));
    g.fillRect (m, 0.0f, 1.0f, fh);

    g.setColour (displayColour (juce::Colour (0xff060c18)));
    // Columns never get narrower than 12 px, so below a width of 252 the last ones run under the
    // scroll bar. Filling it after the notes covers them.
    g.fillRect (w - harm_grid::scrollBarWidth, 0, harm_grid::scrollBarWidth, h);
    const float thumb = juce::jmax (20.0f, (float) geo.visibleRows() / (float) harm_grid::numRows * fh);
    const int maxScroll = geo.maxScrollRow();
    // Rows count up from the bottom, so the thumb does too: scrollRow 0 puts it at the bottom,
    // maxScroll at the top. When all rows fit, maxScroll is 0 and must not divide; the thumb then
    // starts at the top and fills the bar.
    const float thumbTop = maxScroll == 0 ? 0.0f : (fh - thumb) * (1.0f - (float) scrollRow / (float) maxScroll);
    fillRoundedBar (g, fw - 6.0f, thumbTop, 4.0f, thumb, 3.0f, harmonic_paint::at (c, 0.2f));
    fillRoundedBar (g, fw - 5.0f, thumbTop + 2.0f, 2.0f, thumb - 4.0f, 2.0f, harmonic_paint::at (lightBlue, 0.12f));

    g.setColour (harmonic_paint::at (gridLine, 0.3f));
    g.drawRect (getLocalBounds(), 1);
}
