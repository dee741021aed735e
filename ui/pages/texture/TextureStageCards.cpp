/*
 * Draws the terminal's stage cards, each a frame with a small animated picture and a value bar.
 * drawStageCard() clamps the value to a 0..1 strength f and hands a fixed 95 by 50 box to
 * drawStageVisual(), which picks the picture by k. Motion comes from the clock c, while t and
 * phase go on to the holo drawing helpers. Random-looking detail is hashed from a floored multiple
 * of c, so it holds still within a step and then jumps, with no state kept between frames.
 */
#include "ui/pages/texture/TextureStageCards.h"

#include "ui/kit/HoloDrawing.h"
#include "ui/kit/Juce7Compat.h"
#include "ui/pages/texture/TerminalDrawing.h"

#include <cmath>
#include <vector>

using terminal_drawing::at;

namespace stage_cards
{
namespace
{
using terminal_drawing::colours::bright;
constexpr float twoPi = 6.283f;

float hash (float n) noexcept
{
    return holoHash (n);
}

void drawSwell (juce::Graphics& g, float x, float y, float w, float h, float f, juce::Colour colour, float c)
{
    // One bar per 1.5 px: a width of 95 gives 63 bars. A width under 1.5 gives none, so the
    // division by n below is not reached.
    const int n = (int) std::floor (w / 1.5f);
    const float mid = y + h / 2.0f;
    for (int i = 0; i < n; ++i)
    {
        const float u = (float) i / (float) n;
        const float H = swellHalfHeight (i, n, f, c, h);
        g.setColour (at (colour, 0.3f));
        g.fillRect (x + u * w, mid - H, 1.0f, 2.0f * H);
        // The bright core takes a share of the faint bar's height and is rolled again 14 times per
        // unit of c, which makes it flicker.
        const float core = H * (0.35f + 0.3f * hash (std::floor (14.0f * c) + 3.1f * (float) i));
        g.setColour (at (colour, 0.95f));
        g.fillRect (x + u * w, mid - core, 1.0f, 2.0f * core);
    }
}

void drawCrunch (juce::Graphics& g, float x, float y, float w, float h, float f, juce::Colour cardColour, float phase, float c, float t)
{
    // Drive runs from 1 to 10. Dividing by tanh (drive) in clipped keeps the peaks at 1, so more
    // drive flattens the wave towards a square without making it taller.
    const float drive = 9.0f * f + 1.0f, mid = y + h / 2.0f;
    const auto wave = cardColour.interpolatedWith (juce::Colour (0xffffe6f2), f * 0.55f);
    // Restores the transform on return; otherwise the shake would also move what the caller draws
    // next, such as the value bar.
    juce::Graphics::ScopedSaveState saved (g);
    const auto shake = crunchShake (f, c);
    g.addTransform (juce::AffineTransform::translation (shake.x, shake.y));
    if (crunchFlash (f, c))
    {
        g.setColour (at (juce::Colours::white, f * 0.05f));
        g.fillRect (x - 6.0f, y - 6.0f, w + 12.0f, h + 12.0f);
    }
    const auto clipped = [&] (float u) { return std::tanh (drive * std::sin (2.2f * (twoPi * u) + 2.2f * c)) / std::tanh (drive); };
    std::vector<juce::Point<float>> points;
    points.reserve (49);
    juce::Path area;
    // Starting and ending on the centre line makes the fill lie between that line and the curve.
    area.startNewSubPath (x, mid);
    for (int i = 0; i <= 48; ++i)
    {
        const float u = (float) i / 48.0f;
        points.push_back ({ x + u * w, mid - 0.42f * h * clipped (u) });
        area.lineTo (points.back());
    }
    area.lineTo (x + w, mid);
    area.closeSubPath();
    g.setColour (at (wave, 0.3f * f + 0.1f));
    g.fillPath (area);
    drawHoloPolyline (g, points, t, wave, 0.98f, 1.5f, phase, 0.0f, 0.93f, 1.1f);

    const int sparks = crunchSparks (f);
    for (int i = 0; i < sparks; ++i)
    {
        const float p = hash (std::floor (7.0f * c) + 7.7f * (float) i);
        const float s = clipped (p);
        // Sparks appear only near the wave's peaks, so a strong drive with its wide flat tops
        // shows more of them.
        if (std::abs (s) < 0.9f)
            continue;
        // Screen y grows downwards, so a positive peak lies above the centre and its spark needs a
        // negative offset to fly outwards.
        const float sign = s > 0.0f ? -1.0f : 1.0f;
        const float sx = x + p * w + 5.0f * (hash (13.0f * (float) i) - 0.5f);
        const float sy = (mid - 0.42f * h * s) + sign * (1.0f + 6.0f * f * hash (std::floor (7.0f * c) + 3.3f * (float) i));
        if (i % 3 == 0)
            g.setColour (at (bright, 0.5f + 0.4f * hash ((float) i)));
        else
            g.setColour (at (wave, (0.5f + 0.5f * hash (std::floor (7.0f * c) + (float) i)) * wave.getFloatAlpha()));
        g.fillRect (sx, sy, 1.4f, 1.4f);
    }
}

void drawDarkness (juce::Graphics& g, float x, float y, float w, float h, float f, juce::Colour colour, float phase, float c, float t)
{
    // As f rises the picture slows and dims: the clock rate falls from 2 to 0.5 times c, and B
    // from 1 to 0.38.
    const float d = 1.0f - f, a = c * (1.5f * d + 0.5f), B = 1.0f - 0.62f * std::pow (f, 1.6f);
    const auto lineY = [&] (float u)
    {
        // Finer waves carry higher powers of d, so they vanish first, as under a low-pass filter.
        // At f = 0.5 the weights are 0.5, 0.14, 0.0425 and about 0.069; at f = 1 just the slow
        // wave is left.
        return (y + 0.34f * h)
               - 0.3f * h
                     * (0.5f * std::sin (twoPi * u * 1.1f + 1.6f * a) + 0.28f * d * std::sin (twoPi * u * 3.3f + 2.9f * a)
                        + 0.17f * d * d * std::sin (twoPi * u * 7.1f + 4.2f * a)
                        + 0.55f * d * d * d * (hash (7.7f * std::floor (54.0f * u) + std::floor (9.0f * a)) - 0.5f));
    };
    std::vector<juce::Point<float>> points;
    points.reserve (73);
    juce::Path area;
    area.startNewSubPath (x, y + h);
    for (int i = 0; i <= 72; ++i)
    {
        const float u = (float) i / 72.0f;
        points.push_back ({ x + u * w, lineY (u) });
        area.lineTo (points.back());
    }
    area.lineTo (x + w, y + h);
    area.closeSubPath();
    g.setGradientFill (juce::ColourGradient (at (colour, 0.34f * B + 0.08f), x, y, at (colour, 0.05f), x, y + h, false));
    g.fillPath (area);
    drawHoloPolyline (g, points, t, colour, 0.63f * B + 0.35f, 1.3f, phase + 2.0f, 0.0f, 0.93f, 1.1f);

    // 14 candidates at f = 0 and none at f = 1; the gate below hides some of them at each step.
    const int motes = (int) std::floor (14.0f * d);
    for (int i = 0; i < motes; ++i)
    {
        const float gate = hash (std::floor (8.0f * a) + 5.1f * (float) i);
        if (gate < 0.35f)
            continue;
        const float hx = hash (std::floor (2.0f * a) + 11.3f * (float) i);
        g.setColour (at (bright, d * (0.6f * gate + 0.25f)));
        g.fillRect (x + w * hx, lineY (hx) - (2.0f + 4.0f * hash (3.7f * (float) i)), 1.4f, 1.4f);
    }
}

void drawWarp (juce::Graphics& g, float x, float y, float w, float h, float f, juce::Colour colour, float phase, float c, float t)
{
    // The three lines fan out with f and reach full spread at about f = 0.45.
    const float mid = y + h / 2.0f, amp = h * (0.33f * f + 0.05f), spread = juce::jmin (2.2f * f, 1.0f);
    const float glow = juce::jmax (1.7f * (f - 0.12f), 0.0f), links = warpLinks (f);
    const auto wave = [&] (float u, float b) { return amp * std::sin (1.9f * c + twoPi * u * 1.35f + 0.9f * b) * std::sin (3.1f * u + 0.6f + b); };
    if (links > 0.0f)
    {
        g.setColour (at (colour, 0.22f * links));
        for (int i = 0; i <= 12; ++i)
        {
            const float u = (float) i / 12.0f;
            const float top = mid - 0.3f * spread * h + wave (u, 0.0f), bottom = mid + 0.3f * spread * h + wave (u, 2.0f);
            // The outer lines can cross, so the smaller y is the top and the height is made
            // positive.
            g.fillRect (x + w * u, std::min (top, bottom), 1.0f, std::abs (bottom - top));
        }
    }
    std::vector<juce::Point<float>> points (41);
    for (int i = 0; i < 3; ++i)
    {
        const float o = 0.3f * spread * (float) (i - 1) * h, S = i == 1 ? 1.0f : spread;
        // Near f = 0 the outer lines would sit almost on the middle one, so only the middle line
        // is drawn.
        if (i != 1 && spread < 0.03f)
            continue;
        if (glow > 0.0f && S > 0.2f)
        {
            juce::Path halo;
            for (int j = 0; j <= 40; ++j)
            {
                const float u = (float) j / 40.0f;
                const juce::Point<float> p { x + u * w, mid + o + amp * std::sin (1.5f * std::sin (0.5f * c) + 2.6f + 0.9f * (float) i + twoPi * u * 1.35f + 1.9f * c)
                                                                    * std::sin ((float) i + 3.1f * u + 0.6f) };
                if (j == 0)
                    halo.startNewSubPath (p);
                else
                    halo.lineTo (p);
            }
            g.setColour (at (colour, S * 0.3f * glow));
            g.strokePath (halo, juce::PathStrokeType (1.0f));
        }
        for (int j = 0; j <= 40; ++j)
        {
            const float u = (float) j / 40.0f;
            points[(size_t) j] = { x + u * w, mid + o + wave (u, (float) i) };
        }
        strokeHoloPass (g, points, t, phase + 4.0f * (float) i, 0.93f, 1.1f, 0.0f, at (colour, juce::jmin (0.95f * S, 1.0f)), 1.3f);
    }
    const int dots = (int) std::floor (10.0f * f);
    for (int j = 0; j < dots; ++j)
    {
        g.setColour (at (bright, 0.25f + 0.45f * hash (std::floor (3.0f * c) + (float) j)));
        g.fillRect (x + w * hash (11.0f * (float) j + std::floor (3.0f * c)), mid + 0.8f * h * (hash (5.0f * (float) j) - 0.5f), 1.3f, 1.3f);
    }
}
} // namespace

float fontSize (const juce::String& name, const juce::String& valueText)
{
    // Tries 11 down to 9 in half steps until name and value together fit in 93 px. The final 8.5
    // is returned without measuring, so very long texts can still be wider.
    float s = 11.0f;
    while (s > 8.5f)
    {
        const auto font = terminal_drawing::terminalTextFont (s, true);
        if (compat::stringWidth (font, name) + compat::stringWidth (font, valueText) <= 93.0f)
            break;
        s -= 0.5f;
    }
    return s;
}

float swellAttack (float f) noexcept
{
    // The share of the width over which the bars rise: 0.06 at f = 0, 0.92 at f = 1. The lower
    // limit keeps the division in swellHalfHeight() away from zero for negative f.
    return juce::jmax (0.86f * f + 0.06f, 0.001f);
}

float swellHalfHeight (int i, int n, float f, float c, float h) noexcept
{
    // n must not be 0. The hash in b depends on i alone, giving each bar a fixed height, while r
    // makes it shimmer over time. Halfway through the rise, e is 0.5 to the power 1.6, about 0.33.
    // The 0.5 minimum keeps a bar at least 1 px tall.
    const float u = (float) i / (float) n;
    const float b = 0.25f + 0.75f * std::pow (hash (7.7f * (float) i), 0.6f);
    const float r = 0.55f + 0.45f * (0.5f + 0.5f * std::sin (9.0f * c + 47.0f * u));
    const float e = std::pow (juce::jmin (u / swellAttack (f), 1.0f), 1.6f);
    return juce::jmax (0.5f, b * r * e * h * 0.48f);
}

juce::Point<float> crunchShake (float f, float c) noexcept
{
    // The offset changes 28 times per unit of c. Squaring f keeps low settings nearly still: half
    // strength shakes a quarter as far.
    const float k = std::floor (28.0f * c);
    return { f * f * 2.0f * (hash (k) - 0.5f), f * f * 1.2f * (hash (k + 7.0f) - 0.5f) };
}

bool crunchFlash (float f, float c) noexcept
{
    return f > 0.65f && hash (std::floor (9.0f * c)) > 0.8f;
}

int crunchSparks (float f) noexcept
{
    // Gives 22 at f = 1 but 8 at f = 0.5, before drawCrunch() drops those away from the peaks.
    return (int) std::floor (std::pow (f, 1.4f) * 22.0f);
}

float warpLinks (float f) noexcept
{
    // Zero up to f = 0.3, then rising to 1.54 at f = 1, so rungs appear once the lines have
    // spread.
    return juce::jmax (2.2f * (f - 0.3f), 0.0f);
}

void drawStageVisual (juce::Graphics& g, int k, float x, float y, float w, float h, float f, juce::Colour colour, float phase,
                      float c, float t)
{
    // This order differs from the slots in pedal_values: here 1 is crunch and 3 is warp. Any other
    // k draws nothing.
    switch (k)
    {
        case 0: drawSwell (g, x, y, w, h, f, colour, c); break;
        case 1: drawCrunch (g, x, y, w, h, f, colour, phase, c, t); break;
        case 2: drawDarkness (g, x, y, w, h, f, colour, phase, c, t); break;
        case 3: drawWarp (g, x, y, w, h, f, colour, phase, c, t); break;
        default: break;
    }
}
} // namespace stage_cards

//==============================================================================
#include "ui/pages/texture/TerminalShapes.h"

void terminal_shapes::drawStageCard (juce::Graphics& g, const TerminalPaintValues& values, int k, juce::Point<float> spot,
                                     const char* id, float v)
{
    using namespace terminal_drawing;
    // k is used as an index without a check, so the caller must pass one that stageColours covers.
    const auto colour = colours::stageColours[(size_t) k];
    const float x = spot.x, y = spot.y;
    drawHoloBox (g, x, y, 115, 88, values.t, colour, 0.55f, 1.0f, 311.0f + 20.0f * (float) k);
    // The clamp keeps the bar inside its 103 px track; a value of 50 fills 51.5 px.
    const float f = juce::jlimit (0.0f, 1.0f, v / 100.0f);
    stage_cards::drawStageVisual (g, k, x + 10, y + 24, 95, 50, f, colour, 311.0f + 7.0f * (float) k, values.c, values.t);
    g.setColour (at (colour, 0.25f));
    g.fillRect (x + 6, y + 82, 103.0f, 2.0f);
    g.setColour (at (colour, 0.95f));
    g.fillRect (x + 6, y + 82, f * 103.0f, 2.0f);
    // The ring surrounds the 115 by 88 card with 2 px to spare on every side.
    drawGestureRing (g, values, id, x - 2, y - 2, 119, 92);
}
