/*
 * Paints the capture panel from values the processor publishes: a state number, fill, position,
 * length and a waveform overview. Drawing runs from back to front, so order matters: body, header,
 * grid, the clipped waveform with its effects, the row of length boxes and last the edges. The
 * paint also changes members: it eases overviewGain, advances the random generator and stores the
 * rectangles of the length boxes.
 */
#include "ui/pages/diffusion/DiffusionFieldUI.h"

#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/pages/diffusion/DiffusionFonts.h"
#include "ui/pages/diffusion/DiffusionTexts.h"

#include <cmath>

void DiffusionFieldUI::paintCapturePanel (juce::Graphics& g, juce::Rectangle<float> P)
{
    const auto accentC = getAccentColour();
    const auto t = clock;
    // Each value is loaded once and reused through the whole paint. Relaxed loads do not tie them
    // together, so a state may be paired with a fill from a slightly different moment.
    const auto state = processor->freezeState.load (std::memory_order_relaxed);
    const auto fill = processor->freezeFill.load (std::memory_order_relaxed);
    const auto position = processor->freezePosition.load (std::memory_order_relaxed);
    const auto seconds = processor->freezeLengthSeconds.load (std::memory_order_relaxed);
    // Stays on the first box when the parameter cannot be found.
    int lengthIndex = 0;
    if (auto* raw = processor->apvts.getRawParameterValue (ParamID::diffFreezeLen))
        lengthIndex = DiffusionTexts::captureLengthBox (raw->load());
    const auto lofi = bindings.lofi != nullptr ? bindings.lofi->getValue() : 0.0f;
    // These two states show the waveform at full strength: 2 adds a line at the fill point, 3 a
    // playhead at the position. The others show a moving idle line over a dimmer waveform.
    const bool active = state == 2 || state == 3;

    g.setGradientFill ({ juce::Colour (0xff0e0e16), P.getCentreX(), P.getY(), juce::Colour (0xff1c1c28), P.getCentreX(), P.getBottom(), false });
    g.fillRoundedRectangle (P, 5.0f);
    {
        // The saved state drops the rounded clip at the end of this block. The clip keeps the
        // square shading bands from covering the panel's rounded corners.
        juce::Graphics::ScopedSaveState save (g);
        juce::Path clip;
        clip.addRoundedRectangle (P, 5.0f);
        g.reduceClipRegion (clip);
        const auto topBand = 0.34f * P.getHeight();
        g.setGradientFill ({ juce::Colours::black.withAlpha (0.72f), 0, P.getY(), juce::Colours::transparentBlack, 0, P.getY() + topBand, false });
        g.fillRect (P.withHeight (topBand));
        const auto bottomBand = 0.16f * P.getHeight();
        g.setGradientFill ({ juce::Colours::black.withAlpha (0.28f), 0, P.getBottom(), juce::Colours::transparentBlack, 0, P.getBottom() - bottomBand, false });
        g.fillRect (P.withTrimmedTop (P.getHeight() - bottomBand));
    }

    const auto header = P.reduced (7.0f, 0.0f).withHeight (13.5f).translated (0.0f, 2.0f);
    g.setFont (makeDiffusionSpacedFont (8.8f, true));
    g.setColour (accentC.withAlpha (0.95f));
    g.drawText ("CAPTURE", header, juce::Justification::centredLeft, true);
    g.setColour (accentC.withAlpha (state >= 1 && state <= 3 ? 0.9f : 0.78f));
    g.drawText (DiffusionTexts::captureStatus (state, fill), header, juce::Justification::centredRight, true);

    // Leaves 15 pixels each for header and footer. A panel 100 high gives a display 70 high and
    // half = 29.4, so a full-scale wave stops 5.6 pixels short of the edges.
    const auto A = P.reduced (7.0f, 0.0f).withTrimmedTop (15.0f).withTrimmedBottom (15.0f);
    const auto cy = A.getCentreY(), half = A.getHeight() * 0.42f;
    g.setColour (accentC.withAlpha (0.07f));
    // The casts to int put the one-pixel lines on whole coordinates, so they are not smeared over
    // two. Seven and three lines make eight columns and four rows.
    for (int j = 1; j <= 7; ++j)
        g.fillRect ((float) (int) (A.getX() + A.getWidth() * (float) j * 0.125f), A.getY(), 1.0f, A.getHeight());
    for (int k = 1; k <= 3; ++k)
        g.fillRect (A.getX(), (float) (int) (A.getY() + A.getHeight() * (float) k * 0.25f), A.getWidth(), 1.0f);
    g.setColour (accentC.withAlpha (0.13f));
    g.fillRect ((float) (int) A.getCentreX(), A.getY(), 1.0f, A.getHeight());
    g.fillRect (A.getX(), (float) (int) cy, A.getWidth(), 1.0f);
    if (active)
    {
        // q swings between 0 and 1, so the glow's alpha moves between 0.096 and 0.16.
        const auto q = std::sin (t * 1.6f) * 0.5f + 0.5f;
        g.setGradientFill ({ accentC.withAlpha ((q * 0.4f + 0.6f) * 0.16f), A.getCentre(), accentC.withAlpha (0.0f), A.getTopLeft(), true });
        g.fillRect (A);
    }

    {
        juce::Graphics::ScopedSaveState save (g);
        // The shifted copies, sparks and playhead below can reach past the display; this clip
        // keeps them off the header and footer.
        g.reduceClipRegion (A.toNearestInt());

        // Starting above zero keeps the division for the gain finite when the overview is empty.
        float peak = 0.0001f;
        std::array<float, EditorFields::freezeOverviewSize> overview {};
        // The assignment inside jmax also fills the local copy, so the peak and both outlines use
        // the same samples.
        for (size_t i = 0; i < overview.size(); ++i)
            peak = juce::jmax (peak, overview[i] = processor->freezeOverview[i].load (std::memory_order_relaxed));
        // A peak of 0.46 asks for a gain of 2, while 0.1 would ask for 9.2 and is held at 6.
        // Easing from 1 towards 2 gives 1.2 after one step and 1.36 after two.
        const auto target = active ? juce::jlimit (1.0f, 6.0f, 0.92f / peak) : 1.0f;
        // Paints that passed over the panel still count, so the gain eases at the same speed.
        for (int step = 0; step <= capturePaintsSkipped; ++step)
            overviewGain += (target - overviewGain) * 0.2f;
        g.setColour (accentC.withAlpha (0.1f));
        g.fillRect (A.getX(), (float) (int) cy, A.getWidth(), 1.0f);

        if (! active)
        {
            // In state 1 the factor breathes between 0.2 and 1; otherwise the height is fixed at
            // half.
            const auto a = half * 0.07f * (state == 1 ? std::sin (t * 3.0f) * 0.4f + 0.6f : 0.5f);
            juce::Path idle;
            for (int m = 0; m <= 96; ++m)
            {
                const auto u = (float) m / 96.0f;
                const juce::Point<float> pt (A.getX() + A.getWidth() * u,
                                             cy + std::sin (u * 9.0f + t * 1.1f) * a * (std::sin (u * 3.0f - t * 0.6f) * 0.6f + 0.4f));
                m == 0 ? idle.startNewSubPath (pt) : idle.lineTo (pt);
            }
            g.setColour (accentC.withAlpha (state == 1 ? 0.32f : 0.2f));
            g.strokePath (idle, juce::PathStrokeType (1.2f));
        }

        const auto dx = A.getWidth() / (float) overview.size();
        // Traces the upper edge left to right, then the mirrored lower edge back, so the closed
        // path can be filled. Samples are limited after the gain, which keeps peaks inside the
        // display while the gain is still easing down.
        auto shape = [&] (float scale) {
            juce::Path path;
            path.startNewSubPath (A.getX(), cy);
            for (size_t i = 0; i < overview.size(); ++i)
                path.lineTo (A.getX() + (float) i * dx, cy - juce::jlimit (0.0f, 1.0f, overview[i] * overviewGain) * half * scale);
            // Testing before decrementing lets the unsigned index reach 0 and stop without
            // wrapping round.
            for (size_t i = overview.size(); i-- > 0;)
                path.lineTo (A.getX() + (float) i * dx, cy + juce::jlimit (0.0f, 1.0f, overview[i] * overviewGain) * half * scale);
            path.closeSubPath();
            return path;
        };
        const auto outer = shape (1.0f), inner = shape (0.32f);
        // Random and sine parts weigh half each, so the shift stays within 2.4 pixels at full lofi
        // and is 0 without it.
        const auto j = ((random.nextFloat() * 2.0f - 1.0f) * 0.5f + std::sin (t * 7.3f) * 0.5f) * lofi * 2.4f;
        const bool split = active && lofi > 0.02f;
        if (split)
        {
            // The cyan and red copies go under the main fill, so they show mainly as fringes at
            // its sides, 3 pixels out at full lofi.
            g.setColour (juce::Colour (0xff50e6ff).withAlpha (lofi * 0.5f));
            g.fillPath (outer, juce::AffineTransform::translation (j - lofi * 3.0f, 0.0f));
            g.setColour (juce::Colour (0xffff4678).withAlpha (lofi * 0.5f));
            g.fillPath (outer, juce::AffineTransform::translation (j + lofi * 3.0f, 0.0f));
        }
        const auto w = state == 3 ? 0.92f : (state == 2 ? 0.72f : 0.28f);
        g.setColour (accentC.withAlpha (w));
        g.fillPath (outer, juce::AffineTransform::translation (j, 0.0f));
        g.setColour (juce::Colours::white.withAlpha (w * 0.5f));
        g.fillPath (inner, juce::AffineTransform::translation (j, 0.0f));
        if (split)
        {
            g.setColour (juce::Colours::white.withAlpha (lofi * 0.12f));
            // fmod sends the bright bar back to the top once it has travelled the display's
            // height.
            g.fillRect (A.getX(), A.getY() + std::fmod (t * 34.0f, A.getHeight()), A.getWidth(), 4.0f);
        }

        for (auto& spark : sparks)
        {
            if (spark.life <= 0.0f)
                continue;
            const auto L = spark.life, x = A.getX() + A.getWidth() * spark.x;
            juce::ColourGradient column (juce::Colours::white.withAlpha (L * 0.65f), 0, A.getY(), accentC.withAlpha (0.0f), 0, A.getBottom(), false);
            column.addColour (0.5, accentC.withAlpha (L * 0.5f));
            g.setGradientFill (column);
            g.fillRect (x - 1.2f, A.getY(), 2.4f, A.getHeight());
            // The dot grows as it fades: radius 2.5 at a life of 1, nearly 6.5 close to 0.
            const auto radius = (1.0f - L) * 4.0f + 2.5f;
            g.setColour (juce::Colours::white.withAlpha (L * 0.85f));
            g.fillEllipse (x - radius, cy - radius, radius * 2.0f, radius * 2.0f);
        }

        if (state == 3)
        {
            // Adding j makes the playhead shake together with the waveform.
            const auto x = A.getX() + A.getWidth() * position + j;
            // Draws a trail of up to 28 one-pixel columns, fading to the left and stopping at the
            // display's edge.
            for (int i = 0; i < 28 && x - (float) i >= A.getX(); ++i)
            {
                g.setColour (accentC.withAlpha ((1.0f - (float) i / 28.0f) * 0.14f));
                g.fillRect (x - (float) i, A.getY(), 1.0f, A.getHeight());
            }
            g.setColour (accentC.withAlpha (0.22f));
            g.fillRect (x - 4.0f, A.getY(), 8.0f, A.getHeight());
            g.setColour (juce::Colours::white.withAlpha (0.92f));
            g.fillRect (x - 0.7f, A.getY(), 1.5f, A.getHeight());
        }
        else if (state == 2)
        {
            g.setColour (accentC.withAlpha (0.95f));
            g.fillRect (A.getX() + A.getWidth() * fill - 0.7f, A.getY(), 1.5f, A.getHeight());
        }

        if (split)
        {
            g.setGradientFill ({ juce::Colours::transparentBlack, A.getCentre(), juce::Colours::black.withAlpha (lofi * 0.5f), A.getTopLeft(), true });
            g.fillRect (A);
        }
        // The scan lines come last inside the clip, so they darken everything in the display;
        // their alpha runs from 0.22 to 0.52 with lofi.
        g.setColour (juce::Colour::fromFloatRGBA (0.02f, 0.02f, 0.05f, lofi * 0.3f + 0.22f));
        for (auto y = A.getY(); y < A.getBottom(); y += 3.0f)
            g.fillRect (A.getX(), y, A.getWidth(), 1.0f);
    }
    g.setColour (accentC.withAlpha (0.26f));
    g.drawRect (A, 1.0f);

    const auto footer = P.reduced (7.0f, 0.0f).withTrimmedTop (P.getHeight() - 13.0f).translated (0.0f, -1.0f);
    auto barsFont = makeDiffusionSpacedFont (7.6f, true);
    // Measured with the font that draws the word, so the first box starts 5 pixels after it.
    const auto labelW = barsFont.getStringWidthFloat ("BARS") + 5.0f;
    g.setFont (barsFont);
    g.setColour (accentC.withAlpha (0.62f));
    g.drawText ("BARS", footer.withWidth (labelW), juce::Justification::centredLeft, true);
    // 66 is four boxes of 15 plus three gaps of 2. The seconds text below uses the same number, so
    // a change of box size or count must reach both.
    const juce::Rectangle<float> group (footer.getX() + labelW, footer.getY(), 66.0f, footer.getHeight());
    static const char* const labels[] = { "1", "2", "4", "8" };
    g.setFont (makeDiffusionSpacedFont (8.2f, true));
    for (int k = 0; k < 4; ++k)
    {
        const juce::Rectangle<float> b (group.getX() + 17.0f * (float) k, group.getY(), 15.0f, group.getHeight());
        // One extra pixel on each side closes the 2 pixel gaps: neighbouring hit areas meet
        // without overlapping.
        const auto hit = b.expanded (1.0f, 3.0f);
        // Stored on every paint, so the rectangles match what was last drawn.
        captureLengthBoxes[(size_t) k] = hit;
        const bool hovered = hit.contains (mouse), selected = k == lengthIndex;
        g.setColour (accentC.withAlpha (selected ? 0.42f : (hovered ? 0.22f : 0.1f)));
        g.fillRoundedRectangle (b, 2.5f);
        g.setColour (accentC.withAlpha (selected ? 0.95f : (hovered ? 0.78f : 0.38f)));
        g.drawRoundedRectangle (b, 2.5f, selected ? 1.3f : 0.9f);
        g.setColour (selected ? juce::Colours::white.withAlpha (0.95f) : accentC.withAlpha (hovered ? 0.95f : 0.7f));
        g.drawText (labels[k], b, juce::Justification::centred, true);
    }
    // Reaches one pixel further sideways than the outer hit areas, so it encloses all four.
    captureLengthArea = group.expanded (2.0f, 3.0f);
    g.setFont (makeDiffusionSpacedFont (8.0f, true));
    g.setColour (accentC.withAlpha (0.8f));
    g.drawText (juce::String (seconds, 2) + "s", footer.withTrimmedLeft (labelW + 66.0f), juce::Justification::centredRight, true);

    g.setColour (accentC.withAlpha (0.18f));
    g.drawRoundedRectangle (P, 5.0f, 1.0f);
    g.setColour (accentC.interpolatedWith (juce::Colours::white, 0.55f).withAlpha (0.3f));
    // This highlight and the one on the right lie just outside P, so a clip set to P would cut
    // them off; the dark lines after them fall inside and complete the raised edge.
    g.fillRect (P.getX() + 4.0f, P.getY() - 1.4f, P.getWidth() - 8.0f, 1.4f);
    g.fillRect (P.getRight(), P.getY() + 4.0f, 1.4f, P.getHeight() - 8.0f);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.fillRect (P.getX() + 2.0f, P.getY() + 1.2f, P.getWidth() - 4.0f, 1.6f);
    g.fillRect (P.getRight() - 2.6f, P.getY() + 2.0f, 1.6f, P.getHeight() - 4.0f);
}
