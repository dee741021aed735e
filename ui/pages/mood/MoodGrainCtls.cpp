/*
 * Draws four small animated controls, each a picture of what its value does to the grains. Every
 * drawVisual takes the time and flicker from grainClock, turns the display value into a share or a
 * semitone, draws guides first and the value's marks over them, and ends with scanline noise.
 * Readings come from mood_texts. MoodPitchCtl also rounds its value to whole semitones as it is
 * dragged or nudged, so its picture and its reading agree.
 */
#include "ui/pages/mood/MoodGrainCtls.h"

#include "processor/ParameterIds.h"
#include "ui/kit/HoloDrawing.h"
#include "ui/kit/ThemeFonts.h"
#include "ui/pages/mood/MoodColours.h"
#include "ui/pages/mood/MoodControlTexts.h"

#include <cmath>

namespace
{
using mood_colours::pale;
using mood_colours::violet;
// A whole turn in radians, used for the envelope's cosine and for the wave through the arrows.
constexpr float grainTwoPi = 6.2831853f;

// The grain pictures run at 0.3 of the clock and flicker gently.
struct GrainClock
{
    float t, flicker;
};

// Passes the time through as it is, since callers have already scaled it; the flicker is a factor
// on the alphas of the glowing parts.
GrainClock grainClock (float t)
{
    return { t, 0.93f + 0.05f * valueNoise1D (3.0f * t) };
}

// The box is cut to whole pixels, and text too long for it gets no ellipsis.
void smallText (juce::Graphics& g, const juce::String& text, float x, float y, float w, float h, juce::Justification j)
{
    g.drawText (text, mood_colours::truncatedBox (x, y, w, h), j, false);
}
} // namespace

MoodShapeCtl::MoodShapeCtl (QuarnelleAudioProcessor* p) : MoodMiniCtl (p, ParamID::moodShape, "SHAPE") {}

juce::String MoodShapeCtl::getValueText()
{
    return mood_texts::shapeText (getDisplayValue());
}

void MoodShapeCtl::drawVisual (juce::Graphics& g, juce::Rectangle<float> a)
{
    const auto [t, f] = grainClock (animationTime (0.3f));
    const auto x = a.getX(), y = a.getY(), w = a.getWidth(), h = a.getHeight(), bottom = a.getBottom();
    // Kept off both ends because the curve divides by p and by 1 - p; at 0 or 100 the peak still
    // has a short slope beside it.
    const auto p = juce::jlimit (0.06f, 0.94f, getDisplayValue() / 100.0f);

    std::vector<juce::Point<float>> envelope;
    envelope.reserve (57);
    juce::Path fill;
    fill.startNewSubPath (x, bottom);
    for (int i = 0; i <= 56; ++i)
    {
        const auto m = (float) i / 56.0f;
        // The phase runs from 0 to half a turn up to the peak and on to a full turn at the right
        // edge, so the raised cosine climbs from 0 to 1 and returns to 0 wherever the peak is.
        // With a value of 25, the point an eighth of the way across has a quarter turn and stands
        // at half height.
        const auto phi = grainTwoPi * (m < p ? 0.5f * m / p : 0.5f + 0.5f * (m - p) / (1.0f - p));
        envelope.push_back ({ x + m * w, bottom - (1.0f - std::cos (phi)) / 2.0f * h });
        fill.lineTo (envelope.back());
    }
    // Goes down to the baseline before closing, so the fill is the area under the curve.
    fill.lineTo (x + w, bottom);
    fill.closeSubPath();
    g.setColour (accentColour.withAlpha ((juce::uint8) 0x17));
    g.fillPath (fill);

    drawHoloPolyline (g, envelope, t, pale, 0.9f * f, 1.6f, 21.0f, 1.4f, 1.1f, 0.8f);
    // Marks the peak, where the curve touches the top of the area.
    drawSparkle (g, x + p * w, y, t, f, accentColour);
    drawScanlineNoise (g, a, t);
}

MoodSpreadCtl::MoodSpreadCtl (QuarnelleAudioProcessor* p) : MoodMiniCtl (p, ParamID::moodSpread, "SPREAD") {}

juce::String MoodSpreadCtl::getValueText()
{
    return mood_texts::spreadText (getDisplayValue());
}

void MoodSpreadCtl::drawVisual (juce::Graphics& g, juce::Rectangle<float> a)
{
    const auto [t, f] = grainClock (animationTime (0.3f));
    const auto cx = a.getCentreX(), cy = a.getCentreY(), x = a.getX(), w = a.getWidth(), h = a.getHeight(), bottom = a.getBottom();
    const auto s = juce::jlimit (0.0f, 1.0f, getDisplayValue() / 100.0f);
    // The farthest dot lies at 0.95 of this, so the dots' centres stay within the guide line.
    const auto half = 0.46f * w;

    drawHoloLine (g, cx - half, cy, cx + half, cy, t, accentColour, 0.2f * f, 1.1f, 41.0f, 0.0f, 8, 0.88f, 1.8f);
    drawHoloLine (g, cx, cy - 5.0f, cx, cy + 5.0f, t, accentColour, 0.28f * f, 1.1f, 42.0f, 0.0f, 2, 0.88f, 1.8f);

    // Fixed places on both sides of the centre: the pattern keeps its form from paint to paint and
    // just widens or narrows.
    const float offsets[] { -0.86f, 0.42f, -0.31f, 0.77f, -0.58f, 0.14f, 0.95f, -0.09f };
    for (int k = 0; k < 8; ++k)
    {
        // At 0 every dot falls on the centre line, parted by height alone. At 50 in a 100 px wide
        // area, offset 0.42 becomes 0.21 and lands 9.66 px right of the centre. Dots farther out
        // are fainter.
        const auto u = s * offsets[k];
        g.setColour (accentColour.withAlpha ((0.85f - 0.28f * std::abs (u)) * f));
        g.fillEllipse (juce::Rectangle<float> (4.4f, 4.4f).withCentre ({ cx + u * half, cy + std::sin (2.1f * (float) k) * 0.2f * h }));
    }

    g.setFont (getThemeFont (6.5f, true));
    g.setColour (accentColour.withAlpha ((juce::uint8) 0x66));
    smallText (g, "L", x, bottom - 7.0f, 9.0f, 8.0f, juce::Justification::centredLeft);
    smallText (g, "R", x + w - 9.0f, bottom - 7.0f, 9.0f, 8.0f, juce::Justification::centredRight);
    drawScanlineNoise (g, a, t);
}

MoodDirCtl::MoodDirCtl (QuarnelleAudioProcessor* p) : MoodMiniCtl (p, ParamID::moodDirection, "DIRECTION") {}

juce::String MoodDirCtl::getValueText()
{
    return mood_texts::directionText (getDisplayValue(), getWidth());
}

void MoodDirCtl::drawVisual (juce::Graphics& g, juce::Rectangle<float> a)
{
    const auto [t, f] = grainClock (animationTime (0.3f));
    const auto x = a.getX(), w = a.getWidth(), cy = a.getCentreY();
    const auto d = juce::jlimit (0.0f, 1.0f, getDisplayValue() / 100.0f);

    drawHoloLine (g, x, cy, x + w, cy, t, pale, 0.12f, 1.4f, 43.0f, 0.0f, 8, 0.88f, 1.8f);

    // Grows with the width until about 117 px, then stays at 7.5 px.
    const auto size = juce::jmin (w / 5.0f * 0.32f, 7.5f);
    // Wrapping at 1 is not seen, because the wave below turns exactly once as scroll goes from 0
    // to 1.
    const auto scroll = std::fmod (0.45f * t, 1.0f);
    for (int i = 0; i < 5; ++i)
    {
        const auto c = ((float) i + 0.5f) / 5.0f;
        // Arrows left of the value's mark point forward, the others backward: at 60 the centres
        // 0.1, 0.3 and 0.5 point right, 0.7 and 0.9 left.
        const auto r = d > c ? 1.0f : -1.0f;
        const auto colour = r > 0.0f ? accentColour : violet;
        // The sign of r makes the brightness wave travel the way the arrow points, right for
        // forward and left for reversed.
        const auto b = std::sin (grainTwoPi * (1.4f * c - r * scroll));
        const auto px = x + c * w + 1.4f * b * r;
        const auto intensity = (0.72f + 0.28f * b) * f;
        const auto phase = 3.0f * (float) i;
        // Two strokes meet at the tip, px + r * size, so r alone turns the arrow round.
        drawHoloLine (g, px - r * size, cy - size, px + r * size, cy, t, colour, intensity, 2.1f, phase, 0.0f, 3, 0.88f, 1.8f);
        drawHoloLine (g, px + r * size, cy, px - r * size, cy + size, t, colour, intensity, 2.1f, phase + 1.0f, 0.0f, 3, 0.88f, 1.8f);
    }

    // The mark stands at the same share of the width that the arrows are compared with, so it
    // parts the two colours.
    const auto mx = x + d * w;
    drawHoloLine (g, mx, cy - 9.0f, mx, cy + 9.0f, t, pale, 0.9f * f, 1.6f, 45.0f, 1.2f, 3, 1.1f, 0.6f);
    drawSparkle (g, mx, cy, t, f, accentColour);

    g.setFont (getThemeFont (7.0f, true).withExtraKerningFactor (0.1f));
    g.setColour (juce::Colour (0xffb298ff).withAlpha ((juce::uint8) 0xe6));
    smallText (g, "REV", x, cy + 14.0f, 26.0f, 9.0f, juce::Justification::centredLeft);
    g.setColour (mood_colours::lightened (accentColour, 0.8333f).withAlpha (0.9f));
    smallText (g, "FWD", x + w - 26.0f, cy + 14.0f, 26.0f, 9.0f, juce::Justification::centredRight);
    drawScanlineNoise (g, a, t);
}

MoodPitchCtl::MoodPitchCtl (QuarnelleAudioProcessor* p) : MoodMiniCtl (p, ParamID::moodModify, "MODIFY") {}

juce::String MoodPitchCtl::getValueText()
{
    return mood_texts::pitchText (getDisplayValue());
}

void MoodPitchCtl::nudgeValue (int steps)
{
    // Rounds to a semitone before adding the steps, so a value between two steps cannot carry its
    // fraction along. Steps past either octave are clamped by valueOfSemitones.
    setDisplayValue (mood_texts::valueOfSemitones (mood_texts::semitonesOf (getDisplayValue()) + steps));
}

void MoodPitchCtl::mouseDrag (const juce::MouseEvent& e)
{
    // The base class moves the value first, then the result is put on the nearest semitone. A
    // press marked as a sync click is left out, so it cannot shift the pitch.
    MoodMiniCtl::mouseDrag (e);
    if (! syncClick)
        setDisplayValue (mood_texts::valueOfSemitones (mood_texts::semitonesOf (getDisplayValue())));
}

void MoodPitchCtl::drawVisual (juce::Graphics& g, juce::Rectangle<float> a)
{
    const auto [t, f] = grainClock (animationTime (0.3f));
    const auto cx = a.getCentreX(), cy = a.getCentreY(), x = a.getX(), w = a.getWidth();
    const auto s = mood_texts::semitonesOf (getDisplayValue());
    const auto half = 0.47f * w;

    // Ticks at the fifths and octaves, on the same scale as the bar below, so the bar's end meets
    // a tick at those steps.
    for (const int k : { -12, -7, 7, 12 })
    {
        const auto tx = cx + (float) k * half / 12.0f;
        drawHoloLine (g, tx, cy - 4.0f, tx, cy + 4.0f, t, accentColour, 0.24f * f, 1.0f, (float) k, 0.0f, 2, 0.88f, 1.8f);
    }
    drawHoloLine (g, cx - half, cy, cx + half, cy, t, pale, 0.15f, 3.6f, 21.0f, 0.0f, 8, 1.1f, 1.0f);

    // In a 100 px wide area, +7 semitones puts the mark 27.4 px right of the centre.
    const auto mx = cx + (float) s * half / 12.0f;
    // Without a shift, or where a step is under a pixel or so, there is no length to draw and the
    // centre mark stands alone.
    if (std::abs (mx - cx) > 1.0f)
    {
        const auto colour = s >= 0 ? accentColour : violet;
        // A wide faint pass beneath a narrow bright one makes the bar glow.
        drawHoloLine (g, cx, cy, mx, cy, t, colour, 0.22f * f, 9.0f, 22.0f, 0.0f, 8, 1.1f, 0.8f);
        drawHoloLine (g, cx, cy, mx, cy, t, colour, f, 5.2f, 22.0f, 1.2f, 8, 1.1f, 1.0f);
    }
    drawHoloLine (g, cx, cy - 8.0f, cx, cy + 8.0f, t, pale, 0.85f * f, 1.4f, 23.0f, 0.0f, 3, 1.1f, 0.5f);
    drawSparkle (g, mx, cy, t, f, accentColour);

    g.setFont (getThemeFont (6.5f, true));
    g.setColour (accentColour.withAlpha ((juce::uint8) 0x7a));
    smallText (g, "-12", x, cy + 9.0f, 20.0f, 8.0f, juce::Justification::centredLeft);
    smallText (g, "+12", x + w - 20.0f, cy + 9.0f, 20.0f, 8.0f, juce::Justification::centredRight);
    drawScanlineNoise (g, a, t);
}
