/*
 * Paints the gate display from two smoothed levels kept in members between frames.
 * paintGateDisplay steps them from the processor's meters, then makes one frame and passes it to
 * the painters. They take accent, time and levels from that frame, so the picture and the texts
 * agree. The body goes down first, the moving screen over it and the texts last.
 */
#include "ui/pages/diffusion/DiffusionFieldUI.h"

#include "processor/QuarnelleAudioProcessor.h"
#include "ui/pages/diffusion/DiffusionFonts.h"
#include "ui/pages/diffusion/DiffusionGateLevels.h"

#include <cmath>

namespace
{
using juce::Colours::white, juce::Colours::black;

// Moves each channel a third of the way to white and keeps the alpha: 0 becomes 85, 105 becomes
// 155, and 255 stays.
juce::Colour lightAccent (juce::Colour c)
{
    auto channel = [] (juce::uint8 v) { return (juce::uint8) (int) (255.0f - (255.0f - (float) v) * 2.0f / 3.0f); };
    return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
}
} // namespace

// Moves the stored levels on by one step per call, so an extra call in a frame would hurry them. A
// display under 24 by 12 returns false and leaves them unchanged.
bool DiffusionFieldUI::stepGateLevels (juce::Rectangle<float> D)
{
    if (D.getWidth() < 24.0f || D.getHeight() < 12.0f)
        return false;
    // Relaxed loads are enough, as each meter is a lone number that guards no other data; the two
    // may come from slightly different moments. Without a processor both are 0, and the levels
    // step towards silence.
    const auto in = processor != nullptr ? processor->diffusionMeters[2].load (std::memory_order_relaxed) : 0.0f;
    const auto out = processor != nullptr ? processor->diffusionMeters[3].load (std::memory_order_relaxed) : 0.0f;
    DiffusionGate::Levels levels { gateInLevel, gateOutLevel };
    levels.step (in, out);
    gateInLevel = levels.in;
    gateOutLevel = levels.out;
    return true;
}

void DiffusionFieldUI::paintGateDisplay (juce::Graphics& g, const DiffusionFieldLayout& L)
{
    const auto D = L.gateDisplay;
    // The step comes before the frame is made, and a display that is too small gets no painting at
    // all.
    if (! stepGateLevels (D))
        return;
    const auto frame = makeGritFrame();
    paintGateVisuals (g, D, frame);
    paintGateTexts (g, D, frame);
}

void DiffusionFieldUI::paintGateVisuals (juce::Graphics& g, juce::Rectangle<float> D, const GritFrame& frame)
{
    paintGateBody (g, D, frame.accent);
    paintGateScreen (g, D, frame);
}

// Draws the part that depends on neither time nor levels: the same rectangle and accent give the
// same picture.
void DiffusionFieldUI::paintGateBody (juce::Graphics& g, juce::Rectangle<float> D, juce::Colour A)
{
    // Sizes are designed for a height of 50. A display 100 high gives 2, while one 25 high would
    // give 0.5 and is held at 0.7.
    const auto s = juce::jmax (0.7f, D.getHeight() / 50.0f);
    const auto x = D.getX(), y = D.getY(), w = D.getWidth(), h = D.getHeight();
    g.setGradientFill ({ juce::Colour (0xff0c0a16), 0.0f, y, juce::Colour (0xff16121f), 0.0f, D.getBottom(), false });
    g.fillRoundedRectangle (D, 6.0f * s);
    {
        // The shading below is made of square rectangles, and this clip keeps them out of the
        // rounded corners.
        juce::Graphics::ScopedSaveState save (g);
        juce::Path clip;
        clip.addRoundedRectangle (D, 6.0f * s);
        g.reduceClipRegion (clip);
        g.setGradientFill ({ black.withAlpha (0.72f), 0.0f, y, black.withAlpha (0.0f), 0.0f, y + 0.44f * h, false });
        g.fillRect (x, y, w, 0.44f * h);
        g.setGradientFill ({ black.withAlpha (0.32f), D.getRight(), 0.0f, black.withAlpha (0.0f), D.getRight() - 0.12f * w, 0.0f, false });
        g.fillRect (D.getRight() - 0.12f * w, y, 0.12f * w, h);
        g.setGradientFill ({ black.withAlpha (0.18f), x, 0.0f, black.withAlpha (0.0f), x + 0.09f * w, 0.0f, false });
        g.fillRect (x, y, 0.09f * w, h);
    }
    g.setColour (A.withAlpha (0.3f));
    g.drawRoundedRectangle (D, 6.0f * s, 1.0f);
    {
        juce::Graphics::ScopedSaveState save (g);
        juce::Path clip;
        // Slightly larger than the body, so that the edge lines keep their full thickness.
        clip.addRoundedRectangle (D.expanded (1.5f), 7.0f * s);
        g.reduceClipRegion (clip);
        const auto E = D.reduced (0.5f);
        g.setColour (A.interpolatedWith (white, 0.5f).withAlpha (0.22f));
        g.drawLine (E.getX() + 6.0f * s, E.getY(), E.getRight() - 6.0f * s, E.getY(), 1.2f);
        g.drawLine (E.getRight(), E.getY() + 6.0f * s, E.getRight(), E.getBottom() - 6.0f * s, 1.2f);
        g.setColour (black.withAlpha (0.5f));
        g.drawLine (E.getX() + 6.0f * s, E.getY() + 2.0f, E.getRight() - 6.0f * s, E.getY() + 2.0f, 1.4f);
    }
    juce::Graphics::ScopedSaveState save (g);
    juce::Path clip;
    clip.addRoundedRectangle (D, 6.0f * s);
    g.reduceClipRegion (clip);
    // The plot inside the body: 200 by 50 gives s = 1 and a plot 190 wide and 31 high. At a height
    // of 12, s is 0.7 and F falls to -1.3, hence the test below.
    const auto I = x + 5.0f * s, J = y + 15.0f * s, PW = w - 10.0f * s, F = h - 19.0f * s;
    if (F > 0.0f)
    {
        g.setColour (A.withAlpha (0.09f));
        for (auto gx = I + 20.0f * s; gx < I + PW; gx += 26.0f * s)
            g.fillRect ((float) (int) gx, J, 1.0f, F);
    }
    g.setColour (A.withAlpha (0.13f));
    const float dashes[] = { 3.0f * s, 3.0f * s };
    g.drawDashedLine ({ I, J + 0.55f * F, I + PW, J + 0.55f * F }, dashes, 2, 1.0f);
}

// Draws the moving part, back to front: glow, input level, bars, the cut-off band, then the screen
// effects over all of them.
void DiffusionFieldUI::paintGateScreen (juce::Graphics& g, juce::Rectangle<float> D, const GritFrame& frame)
{
    const auto A = frame.accent;
    const double t = frame.t;
    const auto s = juce::jmax (0.7f, D.getHeight() / 50.0f);
    const auto x = D.getX(), y = D.getY(), w = D.getWidth(), h = D.getHeight();
    const DiffusionGate::Levels levels { frame.gateIn, frame.gateOut };
    // Hides the member of the same name, so the drawing follows the frame's value.
    const auto gateInLevel = frame.gateIn;
    const auto floor = levels.floor(), reduction = levels.reduction();
    const bool open = levels.isOpen();
    {
        juce::Graphics::ScopedSaveState save (g);
        juce::Path clip;
        clip.addRoundedRectangle (D, 6.0f * s);
        g.reduceClipRegion (clip);
        // The same plot as in paintGateBody; the two must change together, or bars and grid drift
        // apart.
        const auto I = x + 5.0f * s, J = y + 15.0f * s, PW = w - 10.0f * s, F = h - 19.0f * s, PB = J + F;
        if (open)
        {
            g.setGradientFill ({ A.withAlpha (0.14f * (0.6f + 0.4f * (float) std::sin (1.6 * t))), 0.0f, PB, A.withAlpha (0.0f), 0.0f, J, false });
            g.fillRect (I, J, PW, F);
        }
        g.setColour (A.withAlpha (0.13f));
        g.fillRect (I, PB - F * gateInLevel, PW, F * gateInLevel);

        g.setColour (A.withAlpha (0.92f));
        const auto bars = (int) std::floor (PW / (3.0f * s));
        for (int i = 0; i < bars; ++i)
        {
            const auto bx = 3.0f * s * (float) i;
            // Each bar swings between 0.32 and 1.0 of the floor height: with floor 0.5 and F = 31,
            // between about 5 and 15.5. The inner jmax keeps the upper limit from dropping below 0
            // when F is negative.
            const auto bh = juce::jlimit (0.0f, juce::jmax (0.0f, F), (0.66f + 0.34f * (float) std::sin (0.3 * bx + 5.0 * t)) * floor * F);
            if (bh > 0.0f)
                g.fillRect (I + bx, PB - bh, 2.0f * s, bh);
        }

        // The stretch between the input level and the floor: levels 0.8 and 0.3 with F = 31 give
        // 15.5. Thin bands are left out, as hatching would not fit in them.
        const auto band = F * (gateInLevel - floor);
        if (reduction > 0.02f && band > 1.5f)
        {
            const auto top = PB - F * gateInLevel;
            g.setColour (juce::Colour (0x800a0712));
            g.fillRect (I, top, PW, band);
            g.setColour (A.withAlpha (0.18f));
            for (auto hy = top; hy < top + band; hy += 4.0f * s)
                g.fillRect (I, (float) (int) hy, PW, 1.0f);
            g.setColour (lightAccent (A).withAlpha (0.9f));
            g.fillRect (I, PB - F * floor - 0.75f * s, PW, 1.5f * s);
        }

        // A radial glow centred on the right edge, fading to nothing at the middle of the display.
        g.setGradientFill ({ A.interpolatedWith (white, 0.45f).withAlpha (0.15f), x + w, y + h / 2.0f, A.withAlpha (0.0f), x + w / 2.0f, y + h / 2.0f, true });
        g.fillRect (D);

        const auto b = 0.44f * h;
        const auto sweep = 0.22 * t;
        // The beam starts wholly above the display and ends wholly below it, so its jump back to
        // the top is not seen. One pass takes about 4.5 units of t.
        const auto top = y - b + (float) (sweep - std::floor (sweep)) * (h + b);
        const auto beam = A.interpolatedWith (white, 0.5f);
        juce::ColourGradient beamFill (beam.withAlpha ((juce::uint8) 0), 0.0f, top, beam.withAlpha ((juce::uint8) 0), 0.0f, top + b, false);
        beamFill.addColour (0.5, beam.withAlpha ((juce::uint8) 11));
        g.setGradientFill (beamFill);
        g.fillRect (x, top, w, b);

        g.setColour (black.withAlpha (0.2f));
        for (auto yy = y; yy < y + h; yy += 2.2f * s)
            g.fillRect (x, yy, w, s);

        // The seed changes 24 times per unit of t, so repaints within one step show the same
        // specks. The product is unsigned because it may wrap, which is undefined for signed
        // numbers.
        juce::Random noise ((juce::int64) ((juce::uint64) (juce::int64) (24.0 * t) * 2654435761ull));
        g.setColour (white.withAlpha (0.05f));
        for (int i = 0; i < 40; ++i)
        {
            const auto nx = x + noise.nextFloat() * w;
            const auto ny = y + noise.nextFloat() * h;
            g.fillRect (nx, ny, s, s);
        }
        g.setColour (black.withAlpha (0.03f * (0.5f + 0.5f * (float) std::sin (13.0 * t))));
        g.fillRect (D);
    }

}

// Goes over the finished screen, so the beam and the noise don't dim the letters.
void DiffusionFieldUI::paintGateTexts (juce::Graphics& g, juce::Rectangle<float> D, const GritFrame& frame)
{
    const auto A = frame.accent;
    const auto s = juce::jmax (0.7f, D.getHeight() / 50.0f);
    const auto x = D.getX(), y = D.getY(), w = D.getWidth();
    const bool open = DiffusionGate::Levels { frame.gateIn, frame.gateOut }.isOpen();
    // Cuts positions and sizes to whole numbers, so 10.7 becomes 10 and the text doesn't sit
    // between units.
    const auto box = [] (float bx, float by, float bw, float bh) { return juce::Rectangle<float> ((float) (int) bx, (float) (int) by, (float) (int) bw, (float) (int) bh); };
    g.setColour (juce::Colour (0xfff5e0f2));
    g.setFont (makeDiffusionSpacedFont (8.0f * s, true));
    g.drawText ("GATE", box (x + 9.0f * s, y + 3.0f * s, 60.0f * s, 11.0f * s), juce::Justification::left, false);
    const auto statusFont = makeDiffusionSpacedFont (9.5f * s, false);
    g.setFont (statusFont);
    g.setColour (open ? juce::Colour (0xff7ce0b0) : A.withAlpha (0.6f));
    // The circle is written as UTF-8 bytes and must be decoded as such. The box ends 54 * s from
    // the right edge and the threshold's starts at 52 * s, so the two texts don't touch.
    g.drawText (juce::String::fromUTF8 (open ? "\xe2\x97\x8f OPEN" : "\xe2\x97\x8b SHUT"), box (x + w - 130.0f * s, y + 2.0f * s, 76.0f * s, 12.0f * s),
                juce::Justification::right, false);
    g.setColour (juce::Colour (0xfff5e0f2));
    g.drawText (juce::String (DiffusionGate::thresholdDb (frame.senseParameter)) + "dB", box (x + w - 52.0f * s, y + 2.0f * s, 46.0f * s, 12.0f * s),
                juce::Justification::right, false);
}
