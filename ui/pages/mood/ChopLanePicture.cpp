/*
 * Turns a prepared Scene into strokes, fills and ready-made text images. drawTrailFrame chooses
 * between the MOOD figure and the lane, and for the lane passes drawScene to the trail before
 * persisting it and rebuilding the display. drawScene paints the fixed reference row first, then
 * the drifting cells, and the playhead and captions last. cellXAt and wavePointsFor are the shared
 * measures: a Scene's texts and waves must be prepared with the same values for the picture to
 * line up.
 */
#include "ui/pages/mood/ChopLanePicture.h"

#include "dsp/mood/ChopPattern.h"
#include "ui/kit/HoloDrawing.h"

#include <cmath>

// CHOP: the live lane drawn into the trail, so it glitches and persists like the figure.
using hologram::clamp01;
using hologram::pale;

namespace chop_lane
{
// The texts are placed by this same function in TextPictures::update, so both callers must pass
// the scene's t or the labels part from their cells. For noise between 0 and 1 the drift is at
// most 0.8 px either way.
float cellXAt (const Geometry& geo, int cell, float t)
{
    return (float) cell * geo.cellW + geo.left + (valueNoise1D (7.7f * (float) cell + 3.0f * t) - 0.5f) * 1.6f;
}

int wavePointsFor (float cellW)
{
    int count = 0;
    // Must walk exactly as sampleWave does, or strokes would read points that were not sampled. A
    // cellW of 115 gives d = 0 to 112, so 57 points; below 2 px there are none, and from 320 px
    // the cap of 160 applies.
    for (float d = 0.0f; d <= cellW - 2.0f && count < maxWavePoints; d += 2.0f)
        ++count;
    return count;
}

namespace
{
void layText (juce::Graphics& g, const TextPicture& text)
{
    if (! text.image.isValid())
        return;
    // An image is laid at the opacity of the colour last set.
    g.setOpacity (1.0f);
    g.drawImageAt (text.image, text.at.x, text.at.y);
}
} // namespace

void drawScene (juce::Graphics& g, const Scene& s)
{
    const auto& lane = s.lane;
    const auto& geo = s.geo;
    const int n = lane.cells;
    const float cellW = geo.cellW, laneTop = geo.laneTop, laneH = geo.laneH, left = geo.left;
    const auto accent = s.accent;
    const float glow = s.glow, t = s.t;
    juce::Path path;

    // Strokes the first s.wavePoints samples from x0, 2 px apart, with positive values going up.
    // The count must not exceed maxWavePoints, since it indexes the array directly. The path is
    // shared with the sweep curves, so each user clears it first.
    const auto strokeWave = [&] (const std::array<float, maxWavePoints>& wave, float x0, float midY, float scale, juce::Colour colour, float width)
    {
        path.clear();
        float d = 0.0f;
        for (int k = 0; k < s.wavePoints; ++k, d += 2.0f)
        {
            const juce::Point<float> p (x0 + d, midY - wave[(size_t) k] * scale);
            if (k == 0)
                path.startNewSubPath (p);
            else
                path.lineTo (p);
        }
        g.setColour (colour);
        g.strokePath (path, juce::PathStrokeType (width));
    };
    // Depth blends the shape towards a constant full level: at depth 0 the curve is flat at
    // laneTop + 5, at depth 1 it follows the shape down to 3 px above the lane's bottom. A shape
    // value of 0 at depth 0.5 sits halfway.
    const auto sweepCurveY = [&] (int sweep, float u)
    { return laneTop + laneH - 3.0f - (1.0f - (1.0f - sweepShapeValue (sweep, u)) * lane.depth) * (laneH - 8.0f); };
    const auto drawSweepCurve = [&] (float cellX, int sweep, float a, float b, float alpha, float width, bool dashed)
    {
        // A stretch under 2 % of the cell is skipped, so the current cell shows no solid stub
        // right at its start and no dashed one right at its end.
        if (b - a < 0.02f)
            return;
        const float span = cellW - 4.0f;
        path.clear();
        bool first = true;
        for (float p = span * a; p <= span * b; p += 2.0f)
        {
            const juce::Point<float> point (cellX + 2.0f + p, sweepCurveY (sweep, span > 0.0f ? p / span : 0.0f));
            if (first)
                path.startNewSubPath (point);
            else
                path.lineTo (point);
            first = false;
        }
        g.setColour (juce::Colours::white.withAlpha (clamp01 (alpha * glow)));
        if (! dashed)
        {
            g.strokePath (path, juce::PathStrokeType (width));
            return;
        }
        const float dashes[] { 4.0f, 3.0f };
        juce::Path dashedPath;
        juce::PathStrokeType (width).createDashedStroke (dashedPath, path, dashes, 2);
        g.fillPath (dashedPath);
    };

    for (int m = 0; m < n; ++m)
    {
        // The reference row uses the plain grid position, not cellXAt, so it stays still while the
        // lane cells below it drift.
        const float x = left + (float) m * cellW;
        g.setColour (accent.withAlpha (0.22f));
        g.drawRect (juce::Rectangle<float> (x + 1.0f, geo.rowTop, cellW - 2.0f, 22.0f), 1.0f);
        strokeWave (s.originalWave[(size_t) m], x + 1.0f, geo.rowTop + 11.0f, 22.0f * 0.4f, accent.withAlpha (0.3f), 1.0f);
    }

    for (int i = 0; i < n; ++i)
    {
        const auto si = (size_t) i;
        const float cellX = cellXAt (geo, i, t);
        const juce::Rectangle<float> cell (cellX + 1.0f, laneTop, cellW - 2.0f, laneH);
        if (! lane.active[si])
        {
            g.setColour (accent.withAlpha (0.1f));
            g.drawRect (cell, 1.0f);
            layText (g, s.underTexts[si]);
            // A silent slot ends here with its outline and its dash, so it gets no wave, sweep,
            // gate shade or labels.
            continue;
        }

        const bool current = i == lane.current;
        if (current)
        {
            g.setColour (accent.withAlpha (0.14f * glow));
            g.fillRect (cell);
        }
        const auto outline = current ? pale.withAlpha (0.9f) : accent.withAlpha (0.45f);
        g.setColour (outline);
        g.drawRect (cell, current ? 1.6f : 1.0f);
        strokeWave (s.cellWave[si], cellX + 1.0f, laneTop + 0.5f * laneH, 0.4f * laneH, outline.withAlpha (current ? 0.95f : 0.7f), current ? 1.6f : 1.1f);

        const int sweep = lane.sweeps[si];
        if (lane.grain[si])
        {
            // The cast picks the withAlpha overload that takes 0 to 255; a float would be read as
            // 0 to 1.
            g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 15));
            g.fillRect (cell);
            g.setColour (juce::Colours::white.withAlpha (0.3f));
            for (float k = 6.0f; k < cellW - 4.0f; k += 9.0f)
                g.drawLine (cellX + k, laneTop + 4.0f, cellX + k - 4.0f, laneTop + 12.0f, 1.0f);
            layText (g, s.underTexts[si]);
            // A value above zero is a grain direction set for this step, and the small frame
            // around the arrow tells it from a grain slot that came out of the pattern.
            if (lane.grains[si] > 0)
            {
                g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 140));
                g.drawRect (juce::Rectangle<float> (cellX + 1.0f, laneTop + 1.0f, 15.0f, 13.0f), 1.0f);
            }
            if (current)
            {
                // The number of specks follows the sweep level at the playhead, from 2 up to 7: a
                // level of 0.5 gives 2 + 2 = 4. Without a sweep it stays at 7.
                const int count = sweep < 0 ? 7 : 2 + (int) (5.0f * (1.0f - (1.0f - sweepShapeValue (sweep, lane.progress)) * lane.depth));
                for (int k = 0; k < count; ++k)
                {
                    const float fk = (float) k;
                    // Flooring the scaled time makes the specks hold and then jump. Brightness, x
                    // and y use different rates, so they don't all change at once.
                    g.setColour (juce::Colours::white.withAlpha (clamp01 ((holoHash (fk + std::floor (4.0f * t)) * 0.55f + 0.25f) * glow)));
                    g.fillRect (cellX + 2.0f + holoHash (17.3f * fk + std::floor (6.0f * t)) * (cellW - 4.0f),
                                laneTop + 6.0f + holoHash (7.7f * fk + std::floor (5.0f * t)) * (laneH - 12.0f), 2.0f, 2.0f);
                }
            }
        }

        if (sweep < 0)
        {
            layText (g, s.plusTexts[si]);
        }
        else if (current)
        {
            drawSweepCurve (cellX, sweep, 0.0f, lane.progress, 0.95f, 2.0f, false);
            drawSweepCurve (cellX, sweep, lane.progress, 1.0f, 0.45f, 1.4f, true);
        }
        else
        {
            drawSweepCurve (cellX, sweep, 0.0f, 1.0f, 0.7f, 1.5f, true);
        }

        // Gates up to about 2.3 % leave gateKeep at 0.98 or more and draw no shade. It comes after
        // the arrow and the plus so that it dims them, and before the texts below the cell.
        if (lane.gateKeep < 0.98f)
        {
            const float xg = cellX + 1.0f + (cellW - 2.0f) * lane.gateKeep;
            g.setColour (juce::Colour (0xff020810).withAlpha ((juce::uint8) 184));
            g.fillRect (xg, laneTop + 1.0f, cellX + cellW - 1.0f - xg, laneH - 2.0f);
            g.setColour (accent.withAlpha ((juce::uint8) 217));
            g.drawLine (xg, laneTop + 2.0f, xg, laneTop + laneH - 2.0f, 1.2f);
        }
        layText (g, s.belowTexts[si]);
    }

    const int c = lane.current;
    // Indexing without a check relies on patternFor, which clamps current to the cells.
    if (lane.active[(size_t) c])
    {
        const float f = playheadFraction (lane.progress, lane.repeat[(size_t) c], lane.flip[(size_t) c]);
        // Taken from the plain grid, so the line doesn't shake with the drifting cell. Grain slots
        // have repeat and flip cleared in patternFor, so there it runs straight across once.
        const float x = (float) c * cellW + left + 1.0f + (cellW - 2.0f) * f;
        g.setColour (pale.withAlpha (clamp01 (0.95f * glow)));
        g.drawLine (x, laneTop - 4.0f, x, laneTop + laneH + 4.0f, 1.6f);
    }
    layText (g, s.captions);
}

void drawTrailFrame (HologramTrail& trail, juce::Image& display, const hologram::Frame& f, int jitterKey, const Scene& lane)
{
    if (! f.chop)
    {
        trail.drawMoodFrameInto (display, f, jitterKey);
        return;
    }
    // The order counts: the lane has to be in the trail before it is persisted, and the display is
    // rebuilt from that result.
    trail.drawPicture (f.t, [&lane] (juce::Graphics& g) { drawScene (g, lane); });
    trail.persist();
    trail.rebuildDisplayInto (display, f.geo.floorY, jitterKey);
}
} // namespace chop_lane
