/*
 * Flickering hologram shapes, scanline noise, shrink-to-fit text and pulsing highlights, all drawn
 * without stored state. Randomness comes from hashing the time and an index, so the same arguments
 * give the same picture, and motion needs a new time on each repaint. The ellipse and line helpers
 * only build points; drawHoloPolyline turns them into one or two strokeHoloPass calls. The gesture
 * highlights take no time argument and read the editor's clock through their component.
 */
#include "ui/kit/HoloDrawing.h"

#include "ui/kit/EditorClock.h"
#include "ui/kit/Juce7Compat.h"
#include "ui/kit/ThemeFonts.h"
#include "ui/render/WindowLayers.h"

#include <cmath>

float holoHash (float k)
{
    const auto v = std::sin (k) * 43758.547f;
    return v - std::floor (v);
}

float valueNoise1D (float x)
{
    // Blends the hashes of the two whole numbers around x. The curve s is flat at both ends, so
    // the noise has no kinks there; at x = 2.5, s is 0.5 and the result is the plain average of
    // the hashes of 2 and 3.
    const auto n = std::floor (x);
    const auto t = x - n;
    const auto s = t * t * (3.0f - 2.0f * t);
    return holoHash (n) * (1.0f - s) + holoHash (n + 1.0f) * s;
}

void strokeHoloPass (juce::Graphics& g, const std::vector<juce::Point<float>>& points, float time, float phase,
                     float gapThreshold, float jitter, float xShift, juce::Colour colour, float width)
{
    juce::Path path;
    bool penDown = false;
    // Rounded down so that a gap pattern holds for an eighth of a time unit instead of changing on
    // every frame.
    const auto gapBase = std::floor (time * 8.0f);

    for (size_t i = 0; i < points.size(); ++i)
    {
        const auto index = (float) i;

        // A dropped point breaks the line, which is what makes it flicker.
        if (holoHash (gapBase + index * 17.3f) > gapThreshold)
        {
            // With the pen up, the next kept point opens a new subpath instead of bridging the
            // gap. If only point 5 of 0 to 9 is dropped, the pieces are 0 to 4 and 6 to 9.
            penDown = false;
            continue;
        }

        // The index makes neighbouring points wobble differently, and the 50 added for y below
        // reads another stretch of the noise, so x and y do not move together. A point strays by
        // at most half of jitter: 0.9 for 1.8.
        const auto u = time * 2.2f + index * 3.1f + phase;
        const juce::Point<float> p { points[i].x + xShift + (valueNoise1D (u) - 0.5f) * jitter,
                                     points[i].y + (valueNoise1D (u + 50.0f) - 0.5f) * jitter };

        if (penDown)
            path.lineTo (p);
        else
            path.startNewSubPath (p);

        penDown = true;
    }

    g.setColour (colour);
    bounded_fill::strokePath (g, path, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void drawHoloPolyline (juce::Graphics& g, const std::vector<juce::Point<float>>& points, float time, juce::Colour colour,
                       float intensity, float width, float phase, float ghostOffset, float gapThreshold, float jitter)
{
    if (points.size() < 2)
        return;

    intensity = juce::jlimit (0.0f, 1.0f, intensity);

    // The blue ghost goes first so that the main line lies on top. Both passes share time and
    // phase, so they have the same gaps and wobble and differ in place only by the sideways shift.
    if (ghostOffset > 0.0f)
        strokeHoloPass (g, points, time, phase, gapThreshold, jitter, ghostOffset,
                        juce::Colour (30, 90, 220).withAlpha (0.42f * intensity), width + 0.9f);

    strokeHoloPass (g, points, time, phase, gapThreshold, jitter, 0.0f, colour.withAlpha (intensity), width);
}

void drawHoloEllipse (juce::Graphics& g, float cx, float cy, float rx, float ry, float time, juce::Colour colour,
                      float intensity, float width, float phase)
{
    std::vector<juce::Point<float>> points;
    points.reserve (41);
    // A little past a full turn, so the ring closes over itself.
    for (int i = 0; i <= 40; ++i)
    {
        // Forty steps of 0.16 reach 6.4 radians, against about 6.28 for a full turn.
        const auto a = 0.16f * (float) i;
        points.push_back ({ cx + std::cos (a) * rx, cy + std::sin (a) * ry });
    }
    drawHoloPolyline (g, points, time, colour, intensity, width, phase, 1.6f, 0.88f, 1.8f);
}

void drawHoloLine (juce::Graphics& g, float x1, float y1, float x2, float y2, float time, juce::Colour colour, float intensity,
                   float width, float phase, float ghostOffset, int steps, float gapThreshold, float jitter)
{
    // Also keeps the division by steps below from being by zero. The loop includes both ends, so 4
    // steps make 5 points.
    if (steps < 1)
        return;

    std::vector<juce::Point<float>> points;
    points.reserve ((size_t) steps + 1);
    for (int i = 0; i <= steps; ++i)
    {
        const auto f = (float) i / (float) steps;
        points.push_back ({ x1 + (x2 - x1) * f, y1 + (y2 - y1) * f });
    }
    drawHoloPolyline (g, points, time, colour, intensity, width, phase, ghostOffset, gapThreshold, jitter);
}

void drawSparkle (juce::Graphics& g, float x, float y, float phase, float intensity, juce::Colour colour)
{
    // The brightness factor lies between 0.5 and 1 and jumps each time 13 * phase passes a whole
    // number, so a fixed phase gives a steady sparkle.
    const auto twinkle = 0.5f + 0.5f * holoHash (std::floor (13.0f * phase));
    g.setColour (juce::Colour (0xffeaf6ff).withAlpha (juce::jlimit (0.0f, 1.0f, twinkle * intensity)));
    g.fillRect (x - 1.3f, y - 1.3f, 2.6f, 2.6f);

    g.setColour (colour.withAlpha (juce::jlimit (0.0f, 1.0f, 0.18f * intensity)));
    g.fillEllipse (x - 6.0f, y - 6.0f, 12.0f, 12.0f);
}

void drawScanlineNoise (juce::Graphics& g, juce::Rectangle<float> area, float t)
{
    // Restores the caller's clip region on return, as the next line narrows it.
    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (area.toNearestInt());

    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    const auto k1 = std::floor (t * 6.0f), k2 = std::floor (t * 1.5f);
    // The first row slides from 0 to 3 and wraps by exactly one row spacing, so the lines seem to
    // drift down without a jump. The 3s must change together.
    for (auto row = y + std::fmod (t * 18.0f, 3.0f); row < y + h; row += 3.0f)
    {
        // About 3.5 per cent of the rows pass this threshold and are drawn at double thickness.
        const auto thickness = holoHash (row * 3.1f + k2) > 0.965f ? 2.0f : 1.0f;
        g.setColour (juce::Colours::black.withAlpha (holoHash (row * 1.7f + k1) * 0.07f + 0.05f));
        g.fillRect (x, row, w, thickness);
    }

    // The specks hold still for 1/24 of a time unit, then all jump. The different factors for x
    // and y keep them from lining up on a diagonal.
    const auto k = std::floor (t * 24.0f);
    for (int i = 0; i < 40; ++i)
    {
        const auto fi = (float) i;
        g.setColour (juce::Colours::white.withAlpha (holoHash (fi + k) * 0.04f + 0.012f));
        g.fillRect (x + holoHash (fi * 7.1f + k) * w, y + holoHash (fi * 13.7f + k + 99.0f) * h, 1.0f, 1.0f);
    }
}

float shrunkFontSize (const juce::String& text, float boxWidth, float size, float minimumSize)
{
    const auto width = compat::stringWidth (getThemeFont (size, true), text);
    // Width is taken to scale with font size: text 120 wide at size 12 gets size 10 in a box of
    // 100. With a minimum of 11 it stays at 11 and is wider than the box.
    if (width > boxWidth && width > 0.1f)
        return juce::jmax (boxWidth * size / width, minimumSize);
    return size;
}

void drawTextShrunkToFit (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> box, juce::Justification justification,
                          float size, float minimumSize)
{
    g.setFont (getThemeFont (shrunkFontSize (text, (float) box.getWidth(), size, minimumSize), true));
    g.drawText (text, box.toFloat(), justification, false);
}

namespace
{
float gesturePulse (const juce::Component& component)
{
    // Maps the sine from -1..1 to 0..1, so the callers can add it to a base alpha: the dot below
    // runs from 0.9 to 1.
    return 0.5f + 0.5f * (float) std::sin (2.2 * editorAnimationTime (&component));
}
} // namespace

void drawGestureDot (const juce::Component& component, juce::Graphics& g, float cx, float cy, float radius)
{
    g.setColour (juce::Colours::white.withAlpha (0.9f + 0.1f * gesturePulse (component)));
    g.fillEllipse (cx - radius, cy - radius, radius * 2.0f, radius * 2.0f);
}

void drawGestureFrame (const juce::Component& component, juce::Graphics& g, juce::Rectangle<float> area, float cornerSize,
                       float widthScale)
{
    const auto p = gesturePulse (component);
    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();

    g.setColour (juce::Colours::white.withAlpha (0.14f + 0.18f * p));
    // Both outlines lie outside area. At widthScale 1 the soft one is 3 wide and centred 2.5 out,
    // so it reaches 4 past the edge and needs that much room inside the clip.
    g.drawRoundedRectangle (x - 2.5f, y - 2.5f, juce::jmax (0.0f, w + 5.0f), juce::jmax (0.0f, h + 5.0f), cornerSize + 2.5f,
                            widthScale * 3.0f);
    g.setColour (juce::Colours::white.withAlpha (0.55f + 0.35f * p));
    g.drawRoundedRectangle (x - 0.5f, y - 0.5f, juce::jmax (0.0f, w + 1.0f), juce::jmax (0.0f, h + 1.0f), cornerSize,
                            widthScale * 1.3f);
}
