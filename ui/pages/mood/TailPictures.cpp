/*
 * Draws the small looping pictures of the tail controls. drawTailPicture picks a drawer by the
 * look's kind, hands it a flicker factor and lays scanline noise over the result. The drawers keep
 * nothing between calls: positions are worked out from the look and the clock, mostly by fmod into
 * a cycle. That lets TailPictureAhead draw a picture on its worker for a clock that has not come
 * yet.
 */
#include "ui/pages/mood/TailPictures.h"

#include "ui/kit/HoloDrawing.h"
#include "ui/pages/mood/MoodColours.h"
#include "ui/pages/mood/MoodControlTexts.h"

#include <cmath>
#include <vector>

namespace
{
constexpr float tailTwoPi = 6.2831853f;

// The tail pictures flicker more than the grain ones.
float tailFlicker (float t)
{
    // With noise in 0..1 the factor lies in 0.86..1: a slower flicker with a weaker, quicker one
    // on top.
    return 0.86f + 0.1f * valueNoise1D (7.0f * t) + 0.04f * valueNoise1D (23.0f * t);
}

// A pendulum whose swing from one end tick to the other takes one delay time.
void drawPendulum (juce::Graphics& g, juce::Rectangle<float> a, float t, float f, const TailLook& look)
{
    const juce::Colour accentColour (look.accent);
    const auto cx = a.getCentreX(), top = a.getY() + 2.0f;
    const auto ms = look.other;
    // A full swing there and back holds two delay times, hence the 2: 400 ms gives 0.8 s. Delays
    // under 110 ms or over 1300 ms swing at the limits, which also keep the divisor below from
    // being zero.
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
        // The bob reaches one end or the other every half period, and that end's tick lights up
        // while the bob is within 0.1 rad of it.
        const bool hit = std::abs (angle - end) < 0.1f;
        drawHoloLine (g, e.x, e.y - 6.0f, e.x, e.y + 6.0f, t, accentColour, (hit ? 0.95f : 0.28f) * f, hit ? 1.7f : 1.0f,
                      9.0f * (float) j + 2.0f, 0.0f, 3, 0.88f, 1.8f);
    }

    const auto bob = onArc (angle);
    drawHoloLine (g, cx, top, bob.x, bob.y, t, accentColour, 0.5f * f, 1.2f, 3.0f, 1.6f, 7, 0.88f, 1.8f);
    drawSparkle (g, cx, top, t, 0.65f * f, accentColour);

    // The dark disc has to come after the rod and before the bob's ring: it covers the rod's end,
    // which would otherwise show inside the ring.
    g.setColour (juce::Colour (0xff05070f).withAlpha ((juce::uint8) 0xe6));
    g.fillEllipse (juce::Rectangle<float> (13.0f, 13.0f).withCentre (bob));
    drawHoloEllipse (g, bob.x, bob.y, 6.0f, 6.0f, t, mood_colours::pale, 0.9f * f, 1.3f, 5.0f);
    drawSparkle (g, bob.x, bob.y, t, f, accentColour);
}

// Rings spreading from the middle: larger rooms spread wider and slower.
void drawRings (juce::Graphics& g, juce::Rectangle<float> a, float t, float f, const TailLook& look)
{
    const auto u = look.value;
    const juce::Colour accentColour (look.accent);
    const auto cx = a.getCentreX(), cy = a.getCentreY();
    // Here speed is the seconds a ring takes, since t is divided by it: value 0 gives 0.7 s and a
    // scale of 0.55, value 1 gives 1.6 s and 1.15.
    const auto speed = 0.7f + 0.9f * u, scale = 0.55f + 0.6f * u;
    for (int i = 0; i < 4; ++i)
    {
        // The rings are a quarter cycle apart, at q 0, 0.25, 0.5 and 0.75 when t is 0. Each fades
        // with 1 - q, so the jump back to the middle is not seen.
        const auto q = std::fmod (0.25f * (float) i + t / speed, 1.0f);
        const auto rx = q * 0.47f * a.getWidth() * scale, ry = q * 0.47f * a.getHeight() * scale;
        if (rx < 3.0f)
            continue;
        drawHoloEllipse (g, cx, cy, rx, ry, t, i == 0 ? mood_colours::pale : accentColour, (1.0f - q) * 0.8f * f,
                         i == 0 ? 1.4f : 1.1f, 13.0f * (float) i);
    }
    // Falls from 1 to 0 in the first fifth of the cycle and then stays at 0, so the sparkle drops
    // 11 px to the middle and rests there.
    const auto drop = juce::jmax (0.0f, 1.0f - 5.0f * std::fmod (t, speed) / speed);
    drawSparkle (g, cx, cy - 11.0f * drop, t, f, accentColour);
}

// The pitch shifter's chunk: a window sliding over a waveform.
void drawChunk (juce::Graphics& g, juce::Rectangle<float> a, float t, float f, const TailLook& look)
{
    const auto u = look.value;
    const juce::Colour accentColour (look.accent);
    const auto x = a.getX(), y = a.getY(), w = a.getWidth(), h = a.getHeight();
    // Runs from 20 to 1000 thousandths of the width, and the square gives finer steps at low
    // values: value 0.5 gives 265, or 53 px of 200. The minimum of 6 px keeps the window visible.
    auto chunk = (u * u * 980.0f + 20.0f) / 1000.0f * w;
    chunk = chunk < 6.0f ? 6.0f : juce::jmin (chunk, w);
    // Depends on X alone, so the bright stretch drawn again inside the window falls on the dim
    // waveform under it.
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

    // Slides from wholly outside on the left to wholly outside on the right, so no part of the
    // waveform is lit when it jumps back. With w 200 and a chunk of 50, p goes from -50 to 200 in
    // about 2.4 s.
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

// One echo appears per delay period, each lower by the feedback.
void drawRepeats (juce::Graphics& g, juce::Rectangle<float> a, float t, float f, const TailLook& look)
{
    const auto u = look.value;
    const juce::Colour accentColour (look.accent);
    const auto x = a.getX(), w = a.getWidth(), h = a.getHeight(), base = a.getBottom() - 3.0f;
    const auto ms = look.other;
    const auto period = juce::jlimit (0.16f, 1.1f, ms / 1000.0f);
    const auto decay = juce::jlimit (0.1f, 0.94f, 0.98f * u);
    const auto step = (w - 16.0f) / 7.0f, height = h - 22.0f;

    drawHoloLine (g, x + 2.0f, base, x + w - 2.0f, base, t, accentColour, 0.3f * f, 1.2f, 11.0f, 1.6f, 7, 0.88f, 1.8f);

    // n is the slot the ball is in and q how far through it the ball has come: with a period of
    // 0.5 s, t 1.7 gives n 3 and q 0.4. After seven periods the row starts again from one echo.
    const auto n = (int) (std::fmod (t, 7.0f * period) / period);
    const auto q = std::fmod (t, period) / period;
    for (int i = 0; i <= n; ++i)
    {
        const auto ex = x + 8.0f + ((float) i + 0.5f) * step, ey = base - std::pow (decay, (float) i) * height;
        drawHoloLine (g, ex - 3.0f, ey, ex + 3.0f, ey, t, accentColour, 0.3f * f, 1.0f, 5.0f * (float) i, 0.0f, 2, 0.88f, 1.8f);
        drawHoloLine (g, ex, ey - 3.0f, ex, ey + 3.0f, t, accentColour, 0.3f * f, 1.0f, 5.0f * (float) i + 1.0f, 0.0f, 2, 0.88f, 1.8f);
    }

    const auto hx = x + 8.0f + ((float) n + q) * step;
    // The hop peaks at q 0.5, halfway through the slot and at decay to the power n of the height,
    // which is just where that echo's cross stands.
    const auto hy = base - std::pow (decay, (float) n) * std::sin (juce::MathConstants<float>::pi * q) * height;
    drawHoloEllipse (g, hx, hy, 5.0f, 5.0f, t, mood_colours::pale, 0.9f * f, 1.3f, 3.0f);
    drawSparkle (g, hx, hy, t, f, accentColour);
}

// The decay curve with a playhead that takes as long as the tail rings.
void drawDecay (juce::Graphics& g, juce::Rectangle<float> a, float t, float f, const TailLook& look)
{
    const auto u = look.value;
    const juce::Colour accentColour (look.accent);
    const auto x = a.getX(), w = a.getWidth(), h = a.getHeight(), base = a.getBottom() - 3.0f;
    // For values in 0..1 this stays in 0.02..0.45, which keeps log (d) finite and away from 0, as
    // it is a divisor below.
    const auto d = juce::jmax (0.45f * u, 0.02f);
    const auto curve = [&] (float m) { return base - std::pow (d, 3.2f * m) * (h - 6.0f); };

    std::vector<juce::Point<float>> points;
    for (int i = 0; i <= 44; ++i)
    {
        const auto m = (float) i / 44.0f;
        points.push_back ({ x + m * w, curve (m) });
    }
    drawHoloPolyline (g, points, t, mood_colours::pale, 0.8f * f, 1.4f, 21.0f, 1.6f, 0.88f, 1.8f);

    const auto z = look.other;
    const auto length = juce::jlimit (2.2f, 7.0f, std::log (0.001f) / std::log (d) * (55.0f * z + 45.0f) * 2.4f / 1000.0f);
    const auto q = std::fmod (t, length) / length;
    const auto hx = x + q * w, hy = curve (q);
    drawHoloLine (g, hx, hy, hx, base, t, accentColour, 0.22f * f, 1.0f, 5.0f, 0.0f, 4, 0.88f, 1.8f);
    drawHoloEllipse (g, hx, hy, 4.5f, 4.5f, t, mood_colours::pale, 0.85f * f, 1.2f, 9.0f);
    drawSparkle (g, hx, hy, t, f, accentColour);
}

// A disc turning at the playback speed, backwards for the reversed ones, over a row of the seven speeds.
void drawDisc (juce::Graphics& g, juce::Rectangle<float> a, float t, float f, const TailLook& look)
{
    const auto u = look.value;
    const juce::Colour accentColour (look.accent);
    const auto x = a.getX(), w = a.getWidth(), bottom = a.getBottom();
    const auto index = mood_texts::pitchStepIndex (u);
    const auto rate = mood_texts::pitchStep (index).rate;
    const bool reverse = rate < 0.0f;
    const auto rim = reverse ? mood_colours::violet : mood_colours::pale;
    const auto spokes = reverse ? mood_colours::violet : accentColour;
    const juce::Point<float> c (a.getCentreX(), a.getCentreY() - 6.0f);
    const auto radius = 0.33f * juce::jmin (w, a.getHeight());
    // A negative rate turns the disc backwards; at rate 1 a turn takes 2 pi / 1.7, about 3.7 s.
    const auto angle = 1.7f * rate * t;
    const auto r = reverse ? -1.0f : 1.0f;
    // The 0.62 flattens circles into ellipses, like a disc seen at a slant. The two ellipses below
    // use the same factor (0.2046 is 0.33 * 0.62) and must change with it, or the spokes would
    // miss them.
    const auto at = [&c] (float turn, float s) { return juce::Point<float> (c.x + s * std::cos (turn), c.y + 0.62f * s * std::sin (turn)); };

    drawHoloEllipse (g, c.x, c.y, radius, 0.62f * radius, t, rim, 0.8f * f, 1.4f, 3.0f);
    drawHoloEllipse (g, c.x, c.y, 0.33f * radius, 0.2046f * radius, t, spokes, 0.45f * f, 1.1f, 17.0f);
    for (int i = 0; i < 3; ++i)
    {
        const auto turn = angle + tailTwoPi * (float) i / 3.0f;
        const auto from = at (turn, 0.33f * radius), to = at (turn, radius);
        drawHoloLine (g, from.x, from.y, to.x, to.y, t, spokes, 0.34f * f, 1.0f, 7.0f * (float) i, 1.6f, 4, 0.88f, 1.8f);
    }
    // A trail of dots, which r keeps behind the head in either direction. The farthest, 0.92 px in
    // radius, is drawn first and the nearest, 2.32 px, last, so the brighter ones lie on top.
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
        // Tested before the hash, so the chosen speed's tick stays lit while the others drop out,
        // decided anew five times a second. An index outside 0..6 would light none.
        if (i == index)
            drawHoloLine (g, xi, row - 4.0f, xi, row + 4.0f, t, colour, 0.95f * f, 1.7f, 4.0f * (float) i, 0.0f, 2, 0.88f, 1.8f);
        else if (holoHash (std::floor (5.0f * t) + 7.7f * (float) i) <= 0.86f)
            drawHoloLine (g, xi, row - 4.0f, xi, row + 4.0f, t, colour, 0.3f * f, 1.0f, 4.0f * (float) i, 0.0f, 2, 0.88f, 1.8f);
    }
}

} // namespace

// Whatever a drawer comes to read besides the clock belongs in TailLook and its operator==:
// TailPictureAhead compares looks to decide whether a picture still fits, and would otherwise lay
// an outdated one.
void drawTailPicture (juce::Graphics& g, const TailLook& look, double clock)
{
    const auto t = (float) clock;
    const auto area = look.area;
    const auto f = tailFlicker (t);
    switch (look.kind)
    {
        case TailLook::Kind::rings: drawRings (g, area, t, f, look); break;
        case TailLook::Kind::pendulum: drawPendulum (g, area, t, f, look); break;
        case TailLook::Kind::chunk: drawChunk (g, area, t, f, look); break;
        case TailLook::Kind::decay: drawDecay (g, area, t, f, look); break;
        case TailLook::Kind::repeats: drawRepeats (g, area, t, f, look); break;
        case TailLook::Kind::disc: drawDisc (g, area, t, f, look); break;
    }
    drawScanlineNoise (g, area, t);
}
