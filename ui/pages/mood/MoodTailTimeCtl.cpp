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
constexpr float tailTwoPi = 6.2831853f;
} // namespace

float tailFlicker (float t)
{
    return 0.86f + 0.1f * valueNoise1D (7.0f * t) + 0.04f * valueNoise1D (23.0f * t);
}

MoodTailTimeCtl::MoodTailTimeCtl (QuarnelleAudioProcessor* p) : MoodMiniCtl (p, ParamID::moodTimeRev, "TIME") {}

const char* MoodTailTimeCtl::getParamId()
{
    if (processor == nullptr)
        return ParamID::moodTimeRev;
    return mood_texts::tailTimeParameter (mood_params::isChop (*processor), mood_params::currentWetMode (*processor));
}

juce::String MoodTailTimeCtl::getCaption()
{
    return mood_texts::tailTimeCaption (processor != nullptr ? mood_params::currentWetMode (*processor) : 0);
}

juce::String MoodTailTimeCtl::getValueText()
{
    return mood_texts::tailTimeText (processor != nullptr ? mood_params::currentWetMode (*processor) : 0, getDisplayValue(), isSynced());
}

juce::String MoodTailTimeCtl::getTooltip()
{
    return mood_texts::tailTimeTooltip (processor != nullptr ? mood_params::currentWetMode (*processor) : 0);
}

bool MoodTailTimeCtl::hasSync()
{
    return processor != nullptr && mood_params::currentWetMode (*processor) == 1;
}

bool MoodTailTimeCtl::isSynced()
{
    return processor != nullptr && mood_params::isOn (*processor, ParamID::moodDelaySync);
}

void MoodTailTimeCtl::toggleSync()
{
    if (processor != nullptr)
        mood_params::writeNormalised (*processor, gesture, ParamID::moodDelaySync, isSynced() ? 0.0f : 1.0f, true);
}

int MoodTailTimeCtl::divisionIndex()
{
    return mood_texts::tailDivisionIndex (getDisplayValue());
}

void MoodTailTimeCtl::drawVisual (juce::Graphics& g, juce::Rectangle<float> a)
{
    const auto t = animationTime (1.0f);
    const auto f = tailFlicker (t);
    const auto u = juce::jlimit (0.0f, 1.0f, getDisplayValue() / 100.0f);
    const auto mode = processor != nullptr ? mood_params::currentWetMode (*processor) : 0;
    if (mode == 1)
        drawPendulum (g, a, t, f, u);
    else if (mode == 0)
        drawRings (g, a, t, f, u);
    else
        drawChunk (g, a, t, f, u);
    drawScanlineNoise (g, a, t);
}

// A pendulum whose swing from one end tick to the other takes one delay time.
void MoodTailTimeCtl::drawPendulum (juce::Graphics& g, juce::Rectangle<float> a, float t, float f, float u)
{
    const auto cx = a.getCentreX(), top = a.getY() + 2.0f;
    const auto ms = isSynced() ? noteDivisionToMs (divisionIndex(), processor->hostBpm.load()) : u * u * 1990.0f + 10.0f;
    const auto period = juce::jlimit (0.22f, 2.6f, 2.0f * ms / 1000.0f);
    const auto radius = juce::jmax (a.getHeight() - 12.0f, 12.0f);
    const auto angle = 0.62f * std::sin (tailTwoPi * std::fmod (t, period) / period);
    const auto onArc = [&] (float at) { return juce::Point<float> (cx + radius * std::sin (at), top + radius * std::cos (at)); };

    std::vector<juce::Point<float>> arc;
    for (int i = 0; i <= 22; ++i)
        arc.push_back (onArc (1.24f * (float) i / 22.0f - 0.62f));
    drawHoloPolyline (g, arc, t, accentColour, 0.18f * f, 1.0f, 7.0f, 1.6f, 0.88f, 1.8f);

    for (int j = 0; j < 2; ++j)
    {
        const auto end = j == 0 ? -0.62f : 0.62f;
        const auto e = onArc (end);
        const bool hit = std::abs (angle - end) < 0.1f;
        drawHoloLine (g, e.x, e.y - 6.0f, e.x, e.y + 6.0f, t, accentColour, (hit ? 0.95f : 0.28f) * f, hit ? 1.7f : 1.0f,
                      9.0f * (float) j + 2.0f, 0.0f, 3, 0.88f, 1.8f);
    }

    const auto bob = onArc (angle);
    drawHoloLine (g, cx, top, bob.x, bob.y, t, accentColour, 0.5f * f, 1.2f, 3.0f, 1.6f, 7, 0.88f, 1.8f);
    drawSparkle (g, cx, top, t, 0.65f * f, accentColour);

    g.setColour (juce::Colour (0xff05070f).withAlpha ((juce::uint8) 0xe6));
    g.fillEllipse (juce::Rectangle<float> (13.0f, 13.0f).withCentre (bob));
    drawHoloEllipse (g, bob.x, bob.y, 6.0f, 6.0f, t, mood_colours::pale, 0.9f * f, 1.3f, 5.0f);
    drawSparkle (g, bob.x, bob.y, t, f, accentColour);
}

// Rings spreading from the middle: larger rooms spread wider and slower.
void MoodTailTimeCtl::drawRings (juce::Graphics& g, juce::Rectangle<float> a, float t, float f, float u)
{
    const auto cx = a.getCentreX(), cy = a.getCentreY();
    const auto speed = 0.7f + 0.9f * u, scale = 0.55f + 0.6f * u;
    for (int i = 0; i < 4; ++i)
    {
        const auto q = std::fmod (0.25f * (float) i + t / speed, 1.0f);
        const auto rx = q * 0.47f * a.getWidth() * scale, ry = q * 0.47f * a.getHeight() * scale;
        if (rx < 3.0f)
            continue;
        drawHoloEllipse (g, cx, cy, rx, ry, t, i == 0 ? mood_colours::pale : accentColour, (1.0f - q) * 0.8f * f,
                         i == 0 ? 1.4f : 1.1f, 13.0f * (float) i);
    }
    const auto drop = juce::jmax (0.0f, 1.0f - 5.0f * std::fmod (t, speed) / speed);
    drawSparkle (g, cx, cy - 11.0f * drop, t, f, accentColour);
}

// The pitch shifter's chunk: a window sliding over a waveform.
void MoodTailTimeCtl::drawChunk (juce::Graphics& g, juce::Rectangle<float> a, float t, float f, float u)
{
    const auto x = a.getX(), y = a.getY(), w = a.getWidth(), h = a.getHeight();
    auto chunk = (u * u * 980.0f + 20.0f) / 1000.0f * w;
    chunk = chunk < 6.0f ? 6.0f : juce::jmin (chunk, w);
    const auto wave = [&] (float X)
    { return y + 0.5f * h + 0.36f * h * std::sin (0.07f * X + 1.2f) * std::sin (0.34f * X) * std::sin (0.021f * X); };
    const auto points = [&] (float from, float to)
    {
        std::vector<juce::Point<float>> p;
        for (auto X = from; X <= to; X += 2.4f)
            p.push_back ({ x + X, wave (X) });
        return p;
    };

    drawHoloPolyline (g, points (0.0f, w), t, accentColour, 0.34f * f, 1.0f, 31.0f, 1.6f, 0.88f, 1.8f);

    const auto p = std::fmod (0.42f * t, 1.0f) * (w + chunk) - chunk;
    const auto x0 = juce::jmax (p, 0.0f), x1 = juce::jmin (p + chunk, w);
    if (x0 <= x1)
        drawHoloPolyline (g, points (x0, x1), t, mood_colours::pale, 0.95f * f, 1.5f, 31.0f, 1.6f, 0.88f, 1.8f);

    const auto left = x + p, right = left + chunk, top = y + 2.0f, bottom = y + h - 2.0f;
    const auto edge = [&] (float x1e, float y1e, float x2e, float y2e, float phase, int steps)
    { drawHoloLine (g, x1e, y1e, x2e, y2e, t, accentColour, 0.55f * f, 1.1f, phase, 1.6f, steps, 0.88f, 1.8f); };
    edge (left, top, right, top, 17.0f, 6);
    edge (right, top, right, bottom, 18.0f, 4);
    edge (right, bottom, left, bottom, 19.0f, 6);
    edge (left, bottom, left, top, 20.0f, 4);
}
