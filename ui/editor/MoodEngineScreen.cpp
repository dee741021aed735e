/*
 * Draws one screen as a stack of translucent layers, worked out afresh from a running clock, the
 * mouse and an output level. Narrow areas go to the wave painter; wide ones run through a fixed
 * back-to-front sequence in which a later layer tints what is already down, so the order of the
 * blocks is part of the picture. Positions and pulses are plain functions of the clock; only the
 * level, glow and power carry over from one paint to the next. They are eased once near the top,
 * before the layers that read them.
 */
#include "ui/editor/MoodEngineScreen.h"

#include "ui/editor/MainPageMath.h"
#include "ui/editor/MoodCardWaves.h"
#include "ui/kit/ThemeFonts.h"

#include <cmath>

namespace mood_screen
{
namespace
{
using P = juce::Point<float>;
const juce::Colour cyan (0xff00d4ff), gridBlue (0xff123a5a);

// The static, written straight into an image the size of the area that is reused from frame to frame.
void paintStatic (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour a, float t, juce::Image& image)
{
    const int w = area.getWidth(), h = area.getHeight();
    // A new image starts clear, and a reused one must be cleared because only the dots that pass
    // the threshold are written: last frame's would otherwise stay.
    if (image.getWidth() != w || image.getHeight() != h)
        image = juce::Image (juce::Image::ARGB, w, h, true);
    else
        image.clear (image.getBounds());

    const int frame = (int) (30.0f * t);
    {
        // The inner block ends the pixel access before the image is drawn below.
        juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
        // Dots sit three pixels apart. The noise is asked for at the area's own coordinates, while
        // px and py count from the image's corner.
        for (int y = area.getY(), py = 0; py < h; y += 3, py += 3)
        {
            for (int x = area.getX(), px = 0; px < w; x += 3, px += 3)
            {
                const float v = main_page::moodNoise (x, y, frame);
                // Only noise above 0.55 leaves a dot, and its alpha grows from zero there: 0.95
                // gives 0.22 x 0.4 = 0.088.
                if (v <= 0.55f)
                    continue;
                juce::PixelARGB pixel = a.withAlpha (0.22f * (v - 0.55f)).getPixelARGB();
                pixel.premultiply();
                *reinterpret_cast<juce::PixelARGB*> (pixels.getPixelPointer (px, py)) = pixel;
            }
        }
    }
    // An image is laid down at the current colour's opacity, and the layer before this one leaves
    // a nearly transparent colour set.
    g.setOpacity (1.0f);
    g.drawImageAt (image, area.getX(), area.getY());
}

// Expects a non-empty area, as it divides by the width and height and wraps positions by them.
void paintFullScreen (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour a, CardState& cards, BackdropCache& cache,
                      const Inputs& in)
{
    const float x0 = (float) area.getX(), y0 = (float) area.getY(), w = (float) area.getWidth(), h = (float) area.getHeight();
    const float t = in.animClock;
    const auto rect = area.toFloat();

    follow (cards.moodScreenLevel, in.outputLevel, 0.35f, 0.05f);
    // Capped at a level of 0.7, so c runs from 0 to 0.98.
    const float c = 1.4f * juce::jlimit (0.0f, 0.7f, cards.moodScreenLevel);
    const float drift = 0.5f + 0.18f * std::sin (0.31f * t) + 0.12f * std::sin (0.53f * t + 1.7f) + 0.08f * std::sin (0.79f * t + 3.1f);
    const float flicker = std::sin (4.1f * t + 0.5f) * std::sin (2.7f * t);
    // The target can pass 1: drift peaks at 0.88, flicker adds up to 8% and a loud level up to
    // 29%, about 1.23 together. That is why alphas built on glow are clamped.
    const float glow = follow (cards.moodScreenGlow, (0.08f * flicker + 1.0f) * drift * (0.3f * c + 1.0f), 0.15f, 0.06f);
    // Bypass fades the screen out at half the rate it comes back. The rates are per paint, so the
    // time taken depends on the frame rate.
    follow (cards.moodScreenPower, in.moodBypassed ? 0.0f : 1.0f, 0.08f, 0.04f);
    cards.moodScreenPower = juce::jlimit (0.0f, 1.0f, cards.moodScreenPower);
    const float power = cards.moodScreenPower;
    const float p1 = 0.5f * std::sin (0.8f * t) + 0.5f, p2 = 0.5f * std::sin (0.5f * t + 2.0f) + 0.5f;

    // Offset from the centre, -1 to 1 between the edges and held there when the mouse is outside.
    const float nx = juce::jlimit (-1.0f, 1.0f, (in.mouse.x - (x0 + w * 0.5f)) / (w * 0.5f));
    const float ny = juce::jlimit (-1.0f, 1.0f, (in.mouse.y - (y0 + h * 0.5f)) / (h * 0.5f));
    // Parallax: layers multiply this shared shift by their own factor, 0.5 for the grid and 3.5
    // across for the particles, so with the mouse at the right edge they move about 0.35 and 2.45
    // pixels.
    const float px = 0.09f * std::sin (0.12f * t) + 0.7f * nx, py = 0.06f * std::cos (0.09f * t) + 0.7f * ny;

    g.setColour (juce::Colour (0xff02060a));
    g.fillRect (rect);
    // From the innermost, inset by 0.09 of the width at alpha 0.045, out to the full area at 0.18.
    // The middle lies under all four and ends up lightest.
    for (int i = 1; i <= 4; ++i)
    {
        g.setColour (juce::Colour (0xff081626).withAlpha (0.045f * (float) i));
        g.fillRoundedRectangle (rect.reduced ((1.0f - 0.25f * (float) i) * 0.12f * w), 8.0f);
    }

    {
        const float radius = 0.6f * h;
        const P centre (x0 + w * 0.5f, y0 + 0.35f * h);
        juce::Graphics::ScopedSaveState saved (g);
        // The gradient is fully transparent from its radius outwards, so clipping to its square
        // changes no pixel and spares the fill the rest of the area. The saved state keeps this
        // clip from cutting the later layers.
        g.reduceClipRegion (juce::Rectangle<float> (centre.x - radius, centre.y - radius, 2 * radius, 2 * radius).getSmallestIntegerContainer());
        g.setGradientFill (juce::ColourGradient (a.withAlpha ((0.03f * p1 + 0.06f) * power), centre, a.withAlpha (0.0f),
                                                 centre + P (radius, 0), true));
        g.fillRect (rect);
    }

    for (int j = 0; j < 2; ++j)
    {
        const float y = y0 + (0.45f * (float) j + 0.25f) * h + 0.75f * py;
        const float alpha = 0.015f * std::sin (0.2f * t + 2.3f * (float) j) + 0.02f;
        g.setColour (a.withAlpha (alpha));
        g.fillRect (x0, y - 0.5f, w, 2.0f);
        g.setColour (a.withAlpha (0.3f * alpha));
        g.fillRect (x0, y - 4.0f, w, 9.0f);
    }

    const float gridLevel = (0.5f * std::sin (0.4f * t) + 0.5f) * power;
    const auto gridLine = gridBlue.withAlpha (0.04f * gridLevel + 0.15f), gridGlow = a.withAlpha (0.015f * gridLevel + 0.03f);
    for (float x = x0 + 0.5f * px; x < x0 + w; x += 40.0f)
    {
        g.setColour (gridLine);
        // The core line is snapped to a whole coordinate to stay crisp; the wider glow keeps the
        // fractional position and so slides smoothly.
        g.fillRect ((float) (int) x, y0, 1.0f, h);
        g.setColour (gridGlow);
        g.fillRect (x - 2.0f, y0, 5.0f, h);
    }
    for (float y = y0 + 0.5f * py; y < y0 + h; y += 40.0f)
    {
        g.setColour (gridLine);
        g.fillRect (x0, (float) (int) y, w, 1.0f);
        g.setColour (gridGlow);
        g.fillRect (x0, y - 2.0f, w, 5.0f);
    }

    // The beam moves down 3 pixels per clock unit and wraps at the bottom. This and the particles
    // count on a clock of zero or more, since fmod keeps the sign of its input.
    const float yb = std::fmod (3.0f * t, h) + y0;
    for (int d = -40; d <= 40; d += 4)
    {
        // Brightness falls off as a parabola: full at the centre, 0.75 at 20 pixels, nothing at
        // 40.
        const float r = (float) d / 40.0f;
        g.setColour (cyan.withAlpha (juce::jlimit (0.0f, 1.0f, 0.18f * glow * (1.0f - r * r))));
        g.fillRect (x0, (float) (int) (yb + (float) d), w, 1.0f);
    }
    g.setColour (juce::Colour (0xffb8f0ff).withAlpha (juce::jlimit (0.0f, 1.0f, 0.12f * glow)));
    g.fillRect (x0, (float) (int) yb, w, 1.0f);

    // Same start as the grid at twice its spacing, so the dots stay on every second crossing.
    // Their position feeds the phase, which makes the pulse travel as a ripple.
    for (float y = y0 + 0.5f * py; y < y0 + h; y += 80.0f)
    {
        for (float x = x0 + 0.5f * px; x < x0 + w; x += 80.0f)
        {
            const float q = 0.5f * std::sin (0.5f * t + 0.03f * x + 0.02f * y) + 0.5f;
            g.setColour (a.withAlpha (juce::jlimit (0.0f, 1.0f, (0.025f * q + 0.03f) * glow)));
            g.fillEllipse (x - 4.0f, y - 4.0f, 8.0f, 8.0f);
            g.setColour (cyan.withAlpha (juce::jlimit (0.0f, 1.0f, (0.12f * q + 0.12f) * glow)));
            g.fillEllipse (x - 1.2f, y - 1.2f, 2.8f, 2.8f);
        }
    }

    const float u = std::fmod (0.8f * t, 2.0f);
    // Folds the 0 to 2 ramp into a there-and-back sweep: u = 1.5 gives 0.5, half way down on the
    // return.
    const float ys = y0 + h * (u < 1.0f ? u : 2.0f - u);
    g.setColour (a.withAlpha (6.0f / 255.0f));
    g.drawLine (x0, ys, x0 + w, ys - 0.3f * h, 1.0f);
    g.setColour (a.withAlpha (4.0f / 255.0f));
    g.drawLine (x0, ys + 20.0f, x0 + w, ys + 20.0f - 0.3f * h, 3.0f);

    if (w > 30.0f)
    {
        g.setColour (gridBlue.withAlpha (51.0f / 255.0f));
        g.fillRect (x0 + 15.0f, (float) (int) (y0 + h - 28.0f), w - 30.0f, 1.0f);
    }

    g.setColour (a.brighter (0.3f).withAlpha (0.4f));
    // The text scales with the screen: 9 at a width of 620, about 5.8 at 400.
    g.setFont (getThemeFont (w / 620.0f * 9.0f, true));
    g.drawText ("QUARNELLE // MOOD ENGINE v2.0", juce::Rectangle<float> (x0, (float) (int) (y0 + h - 22.0f), w, 14.0f),
                juce::Justification::centred, true);

    // Starts at a smoothed level of about 0.18 and grows from zero alpha there, so the tint comes
    // in without a step.
    if (c > 0.25f)
    {
        g.setColour (cyan.withAlpha (0.0266f * (c - 0.25f)));
        g.fillRect (rect);
    }

    for (float y = y0; y < y0 + h; y += 2.0f)
    {
        g.setColour (juce::Colours::black.withAlpha (0.02f * std::sin (0.3f * y + 0.5f * t) + 0.03f));
        g.fillRect (x0, (float) (int) y, w, 1.0f);
    }

    // The step changes five times per clock unit; between changes the glitch line holds its row.
    const int k = (int) (5.0f * t);
    if (main_page::moodGlitchLineShows (k))
    {
        const float y = (float) main_page::moodGlitchLineRow (k, (int) h) + y0;
        g.setColour (cyan.withAlpha (64.0f / 255.0f));
        g.fillRect (x0, (float) (int) y, w, 1.0f);
        g.setColour (a.withAlpha (26.0f / 255.0f));
        g.fillRect (x0, (float) (int) (y + 1.0f), w, 1.0f);
    }

    // Goes over the layers so far but under the particles, borders and darkening that follow.
    paintStatic (g, area, a, t, cache.moodStatic);

    for (int n = 0; n < 35; ++n)
    {
        const float fk = (float) n;
        // Index sets both speed and starting place: at t = 0 and a width of 620, particle 1 starts
        // at 691.61 - 620 = 71.61. The parallax is added after the wrap, so it can carry a
        // particle up to about 3 pixels past the edge.
        const float x = std::fmod ((0.4f * fk + 2.5f) * t + 691.61f * fk, w) + x0 + 3.5f * px;
        const float y = std::fmod ((0.25f * fk + 1.2f) * t + 377.89f * fk, h) + y0 + 2.8f * py;
        const float e = 0.5f * std::sin (0.7f * t + 7.13f * fk) + 0.5f;
        g.setColour (a.withAlpha (0.03f * e));
        g.fillEllipse (x - 3.0f, y - 3.0f, 6.0f, 6.0f);
        g.setColour (cyan.withAlpha (0.2f * e + 0.15f));
        g.fillEllipse (x - 0.8f, y - 0.8f, 2.0f, 2.0f);
    }

    g.setColour (a.withAlpha (0.08f * p2 + 0.06f));
    g.drawRect (x0 + 2.0f, y0 + 2.0f, w - 4.0f, h - 4.0f, 2.0f);
    g.setColour (a.withAlpha (0.04f * p2 + 0.03f));
    g.drawRect (area, 3);

    for (int n = 1; n < 3; ++n)
    {
        const float cc = 0.5f * (float) n, inset = 0.06f * w * cc;
        juce::Path ring;
        ring.addRectangle (rect);
        ring.addRoundedRectangle (rect.reduced (inset), 0.25f * (w - 2.0f * inset));
        // Even-odd filling leaves the rounded inside empty and darkens only the rim between the
        // two outlines. The cube makes the wider ring far stronger: alpha 0.22 against 0.0275.
        ring.setUsingNonZeroWinding (false);
        g.setColour (juce::Colours::black.withAlpha (0.22f * cc * cc * cc));
        g.fillPath (ring);
    }

    // Easing only creeps towards 1, so the veil is dropped from 0.95 on instead of costing a full
    // fill in every frame. After a bypass from full power it begins on the second paint, at
    // 0.9216.
    if (power < 0.95f)
    {
        g.setColour (juce::Colour (0xff020408).withAlpha (0.55f * (1.0f - power)));
        g.fillRect (rect);
    }

    for (int l = 0; l < 3; ++l)
    {
        const float fl = (float) l;
        // The three lines fall at 3, 5 and 7% of the height per clock unit, so their spacing keeps
        // changing.
        const float y = std::fmod ((0.2f * fl + 0.3f) * 0.1f * t * h + 157.0f * fl, h) + y0;
        const float e = std::sin (0.2f * t + fl) + 2.0f, s = 1.2f * std::sin (2.3f * fl + 0.3f * t);
        const float alpha = 0.01f * std::sin (1.7f * fl + 0.4f * t) + 0.02f;
        g.setColour (a.withAlpha (alpha));
        g.fillRect (x0 + s, y, w, e);
        g.setColour (juce::Colour (0xff2244aa).withAlpha (0.4f * alpha));
        // The blue copy is shifted the opposite way, which gives the line a colour fringe.
        g.fillRect (x0 - 0.3f * s, y + 0.5f, w, e * 0.5f);
    }

    const auto tear = main_page::moodTearCode ((int) (2.0f * t));
    // The height check keeps the modulus below from being zero. A code of 160 on a height of 100
    // puts the lines at rows 60 and 63.
    if (tear % 80u == 0 && h >= 1.0f)
    {
        for (int d = 0; d < 2; ++d)
        {
            const float y = 3.0f * (float) d + (float) (tear % (juce::uint32) (int) h) + y0;
            if (y < y0 || y >= y0 + h)
                continue;
            g.setColour (cyan.withAlpha (0.02f * (float) d + 0.04f));
            g.fillRect (x0 + (float) ((tear >> (3 * d)) % 5u) - 2.0f, y, w * 0.5f, 1.0f);
        }
    }

    // The product of two sines passes 0.8 either way only when both are near their peaks, so the
    // whole-screen flicker comes in brief moments.
    const float z = std::sin (1.9f * t) * std::sin (1.2f * t);
    if (z > 0.8f)
    {
        g.setColour (a.withAlpha (1.0f / 255.0f));
        g.fillRect (rect);
    }
    else if (z < -0.8f)
    {
        g.setColour (juce::Colours::black.withAlpha (2.0f / 255.0f));
        g.fillRect (rect);
    }

    for (int m = 0; m < 8; ++m)
    {
        const float fm = (float) m;
        // Position along the border, one unit per side, clockwise from the top left: 2.5 is half
        // way along the bottom, heading left.
        const float e = std::fmod (0.6f * t + 13.7f * fm, 4.0f);
        P at = e < 1.0f ? P (x0 + e * w, y0)
             : e < 2.0f ? P (x0 + w, y0 + (e - 1.0f) * h)
             : e < 3.0f ? P (x0 + (3.0f - e) * w, y0 + h)
                        : P (x0, y0 + (4.0f - e) * h);
        const float jitter = 0.4f * std::sin (41.1f * fm + 0.48f * t);
        g.setColour (a.withAlpha (juce::jlimit (0.0f, 1.0f, 0.03f * std::sin (13.7f * fm + 0.3f * t) + 0.03f)));
        g.fillRect (at.x + jitter - 0.8f, at.y + jitter - 0.8f, 2.0f, 2.0f);
    }
}
} // namespace

float follow (float& state, float target, float up, float down)
{
    // Moves by a fraction of the remaining gap: from 0.2 towards 1 at 0.35 gives 0.48. Rates
    // between 0 and 1 cannot overshoot. Calling it twice in a frame for the same state would speed
    // up the easing.
    state += (target - state) * (target > state ? up : down);
    return state;
}

void paintMoodEngineScreen (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour accent, CardState& cards,
                            BackdropCache& cache, const Inputs& in)
{
    if (area.isEmpty())
        return;
    // The narrow branch leaves the smoothed values in cards untouched, so they resume from where
    // they stood when the screen is wide again.
    if (main_page::isFullMoodScreen (area.getWidth()))
        paintFullScreen (g, area, accent, cards, cache, in);
    else
        paintWaves (g, area, accent, in.animClock, cache.screenScratch);
}
} // namespace mood_screen
