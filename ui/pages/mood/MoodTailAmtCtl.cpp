#include "dsp/common/NoteDivisionTable.h"
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/HoloDrawing.h"
#include "ui/pages/mood/MoodColours.h"
#include "ui/pages/mood/MoodControlTexts.h"
#include "ui/pages/mood/MoodParameterAccess.h"
#include "ui/pages/mood/MoodTailCtls.h"

#include <cmath>

namespace
{
constexpr float amountTwoPi = 6.2831853f;
} // namespace

MoodTailAmtCtl::MoodTailAmtCtl (QuarnelleAudioProcessor* p) : MoodMiniCtl (p, ParamID::moodAmtRev, "AMOUNT") {}

const char* MoodTailAmtCtl::getParamId()
{
    if (processor == nullptr)
        return ParamID::moodAmtRev;
    return mood_texts::tailAmountParameter (mood_params::isChop (*processor), mood_params::currentWetMode (*processor));
}

juce::String MoodTailAmtCtl::getCaption()
{
    return mood_texts::tailAmountCaption (processor != nullptr ? mood_params::currentWetMode (*processor) : 0);
}

juce::String MoodTailAmtCtl::getValueText()
{
    return mood_texts::tailAmountText (processor != nullptr ? mood_params::currentWetMode (*processor) : 0, getDisplayValue());
}

juce::String MoodTailAmtCtl::getTooltip()
{
    return mood_texts::tailAmountTooltip (processor != nullptr ? mood_params::currentWetMode (*processor) : 0);
}

void MoodTailAmtCtl::nudgeValue (int steps)
{
    if (processor == nullptr || mood_params::currentWetMode (*processor) != 2)
    {
        MoodMiniCtl::nudgeValue (steps);
        return;
    }
    const auto index = juce::jlimit (0, mood_texts::numPitchSteps - 1, mood_texts::pitchStepIndex (getDisplayValue() / 100.0f) + steps);
    setDisplayValue (mood_texts::pitchStep (index).snapValue);
}

void MoodTailAmtCtl::mouseDrag (const juce::MouseEvent& e)
{
    MoodMiniCtl::mouseDrag (e);
    if (! syncClick && processor != nullptr && mood_params::currentWetMode (*processor) == 2)
        setDisplayValue (mood_texts::nearestPitchSnap (getDisplayValue()));
}

void MoodTailAmtCtl::drawVisual (juce::Graphics& g, juce::Rectangle<float> a)
{
    const auto t = animationTime (1.0f);
    if (processor == nullptr)
        return;
    const auto f = tailFlicker (t);
    const auto u = juce::jlimit (0.0f, 1.0f, getDisplayValue() / 100.0f);
    const auto mode = mood_params::currentWetMode (*processor);
    if (mode == 1)
        drawRepeats (g, a, t, f, u);
    else if (mode == 0)
        drawDecay (g, a, t, f, u);
    else
        drawDisc (g, a, t, f, u);
    drawScanlineNoise (g, a, t);
}

// One echo appears per delay period, each lower by the feedback.
void MoodTailAmtCtl::drawRepeats (juce::Graphics& g, juce::Rectangle<float> a, float t, float f, float u)
{
    const auto x = a.getX(), w = a.getWidth(), h = a.getHeight(), base = a.getBottom() - 3.0f;
    const bool chop = mood_params::isChop (*processor);
    const auto tv = juce::jlimit (0.0f, 1.0f, mood_params::shown (*processor, chop ? ParamID::chopTimeDly : ParamID::moodTimeDly) / 100.0f);
    const auto ms = mood_params::isOn (*processor, ParamID::moodDelaySync)
                        ? noteDivisionToMs (juce::jlimit (0, 13, (int) std::round ((1.0f - tv) * 13.0f)), processor->hostBpm.load())
                        : tv * tv * 1990.0f + 10.0f;
    const auto period = juce::jlimit (0.16f, 1.1f, ms / 1000.0f);
    const auto decay = juce::jlimit (0.1f, 0.94f, 0.98f * u);
    const auto step = (w - 16.0f) / 7.0f, height = h - 22.0f;

    drawHoloLine (g, x + 2.0f, base, x + w - 2.0f, base, t, accentColour, 0.3f * f, 1.2f, 11.0f, 1.6f, 7, 0.88f, 1.8f);

    const auto n = (int) (std::fmod (t, 7.0f * period) / period);
    const auto q = std::fmod (t, period) / period;
    for (int i = 0; i <= n; ++i)
    {
        const auto ex = x + 8.0f + ((float) i + 0.5f) * step, ey = base - std::pow (decay, (float) i) * height;
        drawHoloLine (g, ex - 3.0f, ey, ex + 3.0f, ey, t, accentColour, 0.3f * f, 1.0f, 5.0f * (float) i, 0.0f, 2, 0.88f, 1.8f);
        drawHoloLine (g, ex, ey - 3.0f, ex, ey + 3.0f, t, accentColour, 0.3f * f, 1.0f, 5.0f * (float) i + 1.0f, 0.0f, 2, 0.88f, 1.8f);
    }

    const auto hx = x + 8.0f + ((float) n + q) * step;
    const auto hy = base - std::pow (decay, (float) n) * std::sin (juce::MathConstants<float>::pi * q) * height;
    drawHoloEllipse (g, hx, hy, 5.0f, 5.0f, t, mood_colours::pale, 0.9f * f, 1.3f, 3.0f);
    drawSparkle (g, hx, hy, t, f, accentColour);
}

// The decay curve with a playhead that takes as long as the tail rings.
void MoodTailAmtCtl::drawDecay (juce::Graphics& g, juce::Rectangle<float> a, float t, float f, float u)
{
    const auto x = a.getX(), w = a.getWidth(), h = a.getHeight(), base = a.getBottom() - 3.0f;
    const auto d = juce::jmax (0.45f * u, 0.02f);
    const auto curve = [&] (float m) { return base - std::pow (d, 3.2f * m) * (h - 6.0f); };

    std::vector<juce::Point<float>> points;
    for (int i = 0; i <= 44; ++i)
    {
        const auto m = (float) i / 44.0f;
        points.push_back ({ x + m * w, curve (m) });
    }
    drawHoloPolyline (g, points, t, mood_colours::pale, 0.8f * f, 1.4f, 21.0f, 1.6f, 0.88f, 1.8f);

    const bool chop = mood_params::isChop (*processor);
    const auto z = juce::jlimit (0.0f, 1.0f, mood_params::shown (*processor, chop ? ParamID::chopTimeRev : ParamID::moodTimeRev) / 100.0f);
    const auto length = juce::jlimit (2.2f, 7.0f, std::log (0.001f) / std::log (d) * (55.0f * z + 45.0f) * 2.4f / 1000.0f);
    const auto q = std::fmod (t, length) / length;
    const auto hx = x + q * w, hy = curve (q);
    drawHoloLine (g, hx, hy, hx, base, t, accentColour, 0.22f * f, 1.0f, 5.0f, 0.0f, 4, 0.88f, 1.8f);
    drawHoloEllipse (g, hx, hy, 4.5f, 4.5f, t, mood_colours::pale, 0.85f * f, 1.2f, 9.0f);
    drawSparkle (g, hx, hy, t, f, accentColour);
}

// A disc turning at the playback speed, backwards for the reversed ones, over a row of the seven speeds.
void MoodTailAmtCtl::drawDisc (juce::Graphics& g, juce::Rectangle<float> a, float t, float f, float u)
{
    const auto x = a.getX(), w = a.getWidth(), bottom = a.getBottom();
    const auto index = mood_texts::pitchStepIndex (u);
    const auto rate = mood_texts::pitchStep (index).rate;
    const bool reverse = rate < 0.0f;
    const auto rim = reverse ? mood_colours::violet : mood_colours::pale;
    const auto spokes = reverse ? mood_colours::violet : accentColour;
    const juce::Point<float> c (a.getCentreX(), a.getCentreY() - 6.0f);
    const auto radius = 0.33f * juce::jmin (w, a.getHeight());
    const auto angle = 1.7f * rate * t;
    const auto r = reverse ? -1.0f : 1.0f;
    const auto at = [&c] (float turn, float s) { return juce::Point<float> (c.x + s * std::cos (turn), c.y + 0.62f * s * std::sin (turn)); };

    drawHoloEllipse (g, c.x, c.y, radius, 0.62f * radius, t, rim, 0.8f * f, 1.4f, 3.0f);
    drawHoloEllipse (g, c.x, c.y, 0.33f * radius, 0.2046f * radius, t, spokes, 0.45f * f, 1.1f, 17.0f);
    for (int i = 0; i < 3; ++i)
    {
        const auto turn = angle + amountTwoPi * (float) i / 3.0f;
        const auto from = at (turn, 0.33f * radius), to = at (turn, radius);
        drawHoloLine (g, from.x, from.y, to.x, to.y, t, spokes, 0.34f * f, 1.0f, 7.0f * (float) i, 1.6f, 4, 0.88f, 1.8f);
    }
    for (int j = 6; j >= 1; --j)
    {
        const auto p = at (angle - 0.2f * r * (float) j, radius);
        const auto size = 2.6f - 0.28f * (float) j;
        g.setColour (rim.withAlpha ((1.0f - (float) j / 7.0f) * 0.42f * f));
        g.fillEllipse (p.x - size, p.y - size, 2.0f * size, 2.0f * size);
    }
    const auto hub = at (angle, 0.33f * radius), head = at (angle, radius);
    drawHoloLine (g, hub.x, hub.y, head.x, head.y, t, rim, 0.9f * f, 1.7f, 29.0f, 1.6f, 4, 0.88f, 1.8f);
    drawSparkle (g, head.x, head.y, t, f, accentColour);
    drawSparkle (g, c.x, c.y, t, f, accentColour);

    const auto row = bottom - 4.0f;
    for (int i = 0; i < 7; ++i)
    {
        const auto xi = x + 5.0f + (float) i * (w - 10.0f) / 6.0f;
        const auto colour = i < 3 ? mood_colours::violet : accentColour;
        if (i == index)
            drawHoloLine (g, xi, row - 4.0f, xi, row + 4.0f, t, colour, 0.95f * f, 1.7f, 4.0f * (float) i, 0.0f, 2, 0.88f, 1.8f);
        else if (holoHash (std::floor (5.0f * t) + 7.7f * (float) i) <= 0.86f)
            drawHoloLine (g, xi, row - 4.0f, xi, row + 4.0f, t, colour, 0.3f * f, 1.0f, 4.0f * (float) i, 0.0f, 2, 0.88f, 1.8f);
    }
}
