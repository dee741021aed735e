#include "ui/pages/mood/MoodXYVisualizer.h"

#include "dsp/mood/ChopPattern.h"
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/HoloDrawing.h"
#include "ui/kit/ThemeFonts.h"
#include "ui/pages/mood/ChopLanePattern.h"
#include "ui/pages/mood/MoodParameterAccess.h"

#include <cmath>

// CHOP: the live lane drawn into the trail, so it glitches and persists like the figure.
using hologram::clamp01;
using hologram::pale;

namespace
{
chop_lane::Inputs readLaneInputs (const QuarnelleAudioProcessor& p)
{
    using namespace mood_params;
    chop_lane::Inputs in;
    in.grid = (int) raw (p, ParamID::chopGrid);
    in.size = shown (p, ParamID::chopSize);
    in.shuffle = shown (p, ParamID::chopShuffle);
    in.flip = shown (p, ParamID::chopFlip);
    in.repeat = shown (p, ParamID::chopRepeat);
    in.density = shown (p, ParamID::chopDensity);
    in.grain = shown (p, ParamID::chopGrain);
    in.depth = shown (p, ParamID::chopDepth);
    in.gate = shown (p, ParamID::chopGate);
    in.userSeed = p.chopUserSeed.load();
    for (size_t j = 0; j < in.sweeps.size(); ++j)
    {
        in.sweeps[j] = p.chopSweeps[j].load();
        in.grains[j] = p.chopGrains[j].load();
    }
    in.currentSlice = juce::jmax (0, p.chopCurrentStep.load());
    in.progress = p.chopStepPhase.load();
    return in;
}
} // namespace

void MoodXYVisualizer::drawChopLane (juce::Graphics& g, float t, juce::Colour accent, float glow)
{
    const auto lane = chop_lane::patternFor (readLaneInputs (processor));
    const int n = lane.cells;
    const auto geo = chop_lane::geometryFor ((float) getWidth(), (float) getHeight(), n);
    const float cellW = geo.cellW, laneTop = geo.laneTop, laneH = geo.laneH, left = geo.left;
    const int captured = processor.chopCapturedLength.load();
    const auto& ring = processor.moodCaptureRing[0];

    const auto sliceSampleAt = [&] (int m, float u)
    {
        if (captured <= 0)
            return chop_lane::placeholderWave (m, u, n);
        const auto index = chop_lane::sampleIndex (m, u, n, captured, (int) ring.size());
        return juce::jlimit (-1.0f, 1.0f, 1.6f * ring[(size_t) index].load());
    };
    const auto strokeWave = [&] (int slice, float x0, float midY, float scale, bool mirrored, juce::Colour colour, float width)
    {
        path.clear();
        const float span = cellW - 2.0f;
        for (float d = 0.0f; d <= span; d += 2.0f)
        {
            const float u = span > 0.0f ? d / span : 0.0f;
            const juce::Point<float> p (x0 + d, midY - sliceSampleAt (slice, mirrored ? 1.0f - u : u) * scale);
            if (d == 0.0f)
                path.startNewSubPath (p);
            else
                path.lineTo (p);
        }
        g.setColour (colour);
        g.strokePath (path, juce::PathStrokeType (width));
    };
    const auto sweepCurveY = [&] (int sweep, float u)
    { return laneTop + laneH - 3.0f - (1.0f - (1.0f - sweepShapeValue (sweep, u)) * lane.depth) * (laneH - 8.0f); };
    const auto drawSweepCurve = [&] (float cellX, int sweep, float a, float b, float alpha, float width, bool dashed)
    {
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

    g.setFont (getThemeFont (7.6f, true));
    g.setColour (accent.withAlpha (0.72f));
    g.drawText ("ORIGINAL", juce::Rectangle<int> ((int) left, (int) (geo.rowTop - 12.0f), 100, 11), juce::Justification::centredLeft);
    for (int m = 0; m < n; ++m)
    {
        const float x = left + (float) m * cellW;
        g.setColour (accent.withAlpha (0.22f));
        g.drawRect (juce::Rectangle<float> (x + 1.0f, geo.rowTop, cellW - 2.0f, 22.0f), 1.0f);
        strokeWave (m, x + 1.0f, geo.rowTop + 11.0f, 22.0f * 0.4f, false, accent.withAlpha (0.3f), 1.0f);
    }

    for (int i = 0; i < n; ++i)
    {
        const auto si = (size_t) i;
        const float cellX = (float) i * cellW + left + (valueNoise1D (7.7f * (float) i + 3.0f * t) - 0.5f) * 1.6f;
        const juce::Rectangle<float> cell (cellX + 1.0f, laneTop, cellW - 2.0f, laneH);
        if (! lane.active[si])
        {
            g.setColour (accent.withAlpha (0.1f));
            g.drawRect (cell, 1.0f);
            g.setFont (getThemeFont (8.0f, true));
            g.setColour (accent.withAlpha (0.3f));
            g.drawText ("-", juce::Rectangle<int> ((int) cellX, (int) (laneTop + 0.5f * laneH - 6.0f), (int) cellW, 12), juce::Justification::centred);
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
        strokeWave (lane.order[si], cellX + 1.0f, laneTop + 0.5f * laneH, 0.4f * laneH, lane.flip[si], outline.withAlpha (current ? 0.95f : 0.7f),
                    current ? 1.6f : 1.1f);

        const int sweep = lane.sweeps[si];
        if (lane.grain[si])
        {
            g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 15));
            g.fillRect (cell);
            g.setColour (juce::Colours::white.withAlpha (0.3f));
            for (float k = 6.0f; k < cellW - 4.0f; k += 9.0f)
                g.drawLine (cellX + k, laneTop + 4.0f, cellX + k - 4.0f, laneTop + 12.0f, 1.0f);
            g.setFont (getThemeFont (9.0f, true));
            g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 217));
            g.drawText (juce::String::fromUTF8 (lane.grainUp[si] ? "\xe2\x86\x91" : "\xe2\x86\x93"),
                        juce::Rectangle<int> ((int) cellX + 3, (int) laneTop + 2, 12, 11), juce::Justification::centredLeft);
            if (lane.grains[si] > 0)
            {
                g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 140));
                g.drawRect (juce::Rectangle<float> (cellX + 1.0f, laneTop + 1.0f, 15.0f, 13.0f), 1.0f);
            }
            if (current)
            {
                const int count = sweep < 0 ? 7 : 2 + (int) (5.0f * (1.0f - (1.0f - sweepShapeValue (sweep, lane.progress)) * lane.depth));
                for (int k = 0; k < count; ++k)
                {
                    const float fk = (float) k;
                    g.setColour (juce::Colours::white.withAlpha (clamp01 ((holoHash (fk + std::floor (4.0f * t)) * 0.55f + 0.25f) * glow)));
                    g.fillRect (cellX + 2.0f + holoHash (17.3f * fk + std::floor (6.0f * t)) * (cellW - 4.0f),
                                laneTop + 6.0f + holoHash (7.7f * fk + std::floor (5.0f * t)) * (laneH - 12.0f), 2.0f, 2.0f);
                }
            }
        }

        if (sweep < 0)
        {
            g.setFont (getThemeFont (8.0f, true));
            g.setColour (accent.withAlpha ((juce::uint8) 64));
            g.drawText ("+", juce::Rectangle<int> ((int) (cellX + cellW) - 12, (int) laneTop + 2, 10, 10), juce::Justification::centredRight);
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

        if (lane.gateKeep < 0.98f)
        {
            const float xg = cellX + 1.0f + (cellW - 2.0f) * lane.gateKeep;
            g.setColour (juce::Colour (0xff020810).withAlpha ((juce::uint8) 184));
            g.fillRect (xg, laneTop + 1.0f, cellX + cellW - 1.0f - xg, laneH - 2.0f);
            g.setColour (accent.withAlpha ((juce::uint8) 217));
            g.drawLine (xg, laneTop + 2.0f, xg, laneTop + laneH - 2.0f, 1.2f);
        }

        g.setFont (getThemeFont (8.5f, true));
        g.setColour (current ? pale : accent.withAlpha (0.8f));
        g.drawText (juce::String (lane.order[si] + 1), juce::Rectangle<int> ((int) cellX, (int) (laneTop + laneH + 3.0f), (int) cellW, 11),
                    juce::Justification::centred);
        g.setFont (getThemeFont (6.5f, true));
        g.setColour (pale.withAlpha ((juce::uint8) 204));
        const int below = (int) (laneTop + laneH);
        if (lane.flip[si])
            g.drawText ("<", juce::Rectangle<int> ((int) cellX + 2, below + 4, (int) (0.5f * cellW) - 6, 9), juce::Justification::centredLeft);
        if (lane.repeat[si])
            g.drawText ("x2", juce::Rectangle<int> ((int) (cellX + 0.5f * cellW) + 6, below + 4, (int) (0.5f * cellW) - 8, 9), juce::Justification::centredRight);
        if (sweep >= 0)
        {
            g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 140));
            g.drawText (chop_strip::shapeName (sweep), juce::Rectangle<int> ((int) cellX, below + 15, (int) cellW, 9), juce::Justification::centred);
        }
    }

    const int c = lane.current;
    if (lane.active[(size_t) c])
    {
        const float f = chop_lane::playheadFraction (lane.progress, lane.repeat[(size_t) c], lane.flip[(size_t) c]);
        const float x = (float) c * cellW + left + 1.0f + (cellW - 2.0f) * f;
        g.setColour (pale.withAlpha (clamp01 (0.95f * glow)));
        g.drawLine (x, laneTop - 4.0f, x, laneTop + laneH + 4.0f, 1.6f);
    }

    g.setFont (getThemeFont (9.2f, true));
    g.setColour (accent.withAlpha (0.9f));
    g.drawText ("CHOP LANE - CLICK A BLOCK TO SWEEP", juce::Rectangle<int> ((int) left, (int) (geo.padTop + 1.0f), 330, 13), juce::Justification::centredLeft);
    g.drawText (chop_lane::patternCaption (processor.chopUserSeed.load()), juce::Rectangle<int> ((int) ((float) getWidth() - 150.0f), (int) (geo.padTop + 1.0f), 134, 13),
                juce::Justification::centredRight);
}
