/*
 * Paints the key and scale picker: a one-octave keyboard above five scale rows. Key and scale are
 * read afresh from the parameters on each paint, and each piano key is then drawn as the current
 * root, a member of the scale or a non-member. Placement comes from key_picker::geometryFor and
 * the pulsing from pageTime, so painting stores nothing between frames. White keys go before black
 * ones, which therefore end on top where they overlap.
 */
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/pages/harmonic/HarmonicNames.h"
#include "ui/pages/harmonic/HarmonicPS2Panel.h"
#include "ui/pages/harmonic/HarmonicPaint.h"
#include "ui/pages/harmonic/KeyScalePicker.h"

using namespace harmonic_paint;

namespace
{
void drawKeyGlow (juce::Graphics& g, juce::Rectangle<float> key, float P)
{
    for (int n = 4; n >= 1; --n)
    {
        g.setColour (juce::Colours::white.withAlpha ((0.032f + 0.022f * P) / (float) n));
        g.fillRoundedRectangle (key.expanded (2.0f * (float) n), (float) n + 4.0f);
    }
}

// Fakes a glow with four translucent copies, each shifted by one unit in one direction. The solid
// white text goes last so that its edges stay sharp.
void drawGlowText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box, float size)
{
    g.setFont (font (size, true));
    g.setColour (juce::Colours::white.withAlpha (0.28f));
    for (auto d : { juce::Point<float> (-1, 0), { 1, 0 }, { 0, -1 }, { 0, 1 } })
        g.drawText (text, box + d, juce::Justification::centred, false);
    g.setColour (juce::Colours::white);
    g.drawText (text, box, juce::Justification::centred, false);
}

void drawKeyBadge (juce::Graphics& g, juce::Rectangle<float> box, float size, float P)
{
    g.setFont (font (size, true, 0.18f));
    g.setColour (juce::Colours::white.withAlpha (0.55f + 0.35f * P));
    g.drawText ("KEY", box, juce::Justification::centred, false);
}
} // namespace

void HarmonicPS2Panel::paintKeyScalePicker (juce::Graphics& g, juce::Rectangle<int> area)
{
    if (processor == nullptr)
        return;
    const double t = pageTime;
    // Raw parameter values are floats: the cast drops any fraction, and the clamp holds k to the
    // twelve pitch classes and s to the five rows drawn below.
    const int k = juce::jlimit (0, 11, (int) processor->apvts.getRawParameterValue (ParamID::harmKey)->load());
    const int s = juce::jlimit (0, 4, (int) processor->apvts.getRawParameterValue (ParamID::harmScale)->load());
    // Maps the sine from -1..1 to 0..1, so adding a share of P to an alpha only ever raises it
    // above its base. Pc and Pr are built the same way.
    const float P = 0.5f + 0.5f * (float) std::sin (2.4 * t);
    const auto geo = key_picker::geometryFor (area);
    const float px = (float) area.getX(), py = (float) area.getY(), pw = (float) area.getWidth();
    const float T = geo.top, kw = geo.kw, bw = geo.bw;

    g.setFont (font (11.0f, true));
    g.setColour (at (juce::Colour (0xff46ffff), 0.55f));
    g.drawText ("SELECT KEY", juce::Rectangle<float> (px + 10, py + 6, 100, 14), juce::Justification::centredLeft, false);

    for (int i = 0; i < 7; ++i)
    {
        const int c = key_picker::whitePitch[i];
        const auto key = geo.whiteKey (i);
        const float x = geo.left + (float) i * kw;
        const auto C = harmonic_names::pickerPitchColour (c);
        // The phase moves on by 0.4 radians per semitone, so the keys brighten one after another
        // instead of together. The black keys use the same formula, which carries the wave across
        // both loops.
        const float Pc = 0.5f + 0.5f * (float) std::sin (0.4 * c + 2.0 * t);
        const bool current = c == k, member = key_picker::inScale (c, k, s);
        // The current key paints its whole look here, label included, and skips the rest of the
        // body; falling through would put a second look and a plain label on top.
        if (current)
        {
            drawKeyGlow (g, key, P);
            g.setColour (at (C, 0.55f + 0.12f * Pc));
            g.fillRoundedRectangle (key, 3.0f);
            fillAndOutline (g, key, 3.0f, juce::Colours::white.withAlpha (0.1f + 0.06f * P), juce::Colours::white.withAlpha (juce::jmin (1.0f, 0.85f + 0.15f * P)), 2.6f);
            drawKeyBadge (g, { x + 1, T + 3, kw - 2, 12 }, 7.0f, P);
            g.setColour (juce::Colours::white.withAlpha (0.88f + 0.12f * P));
            g.fillEllipse (x + kw / 2 - 4, T + 45, 8, 8);
            drawGlowText (g, harmonic_names::keyName (c), { x + 1, T + 55, kw - 2, 18 }, 15.0f);
            continue;
        }
        if (member)
        {
            fillAndOutline (g, key, 3.0f, at (C, 0.22f + 0.05f * Pc), at (C, 0.5f + 0.1f * Pc), 1.2f);
            g.setColour (at (lightened (C, 1.3f), 0.1f));
            g.fillRoundedRectangle ({ x + 3, T + 1, kw - 6, 3 }, 2.0f);
            g.setColour (at (C, 0.65f + 0.2f * Pc));
            g.fillEllipse (x + kw / 2 - 3.5f, T + 49, 7, 7);
            g.setColour (juce::Colours::white.withAlpha (0.25f));
            g.fillEllipse (x + kw / 2 - 1.5f, T + 51, 3, 3);
        }
        else
        {
            fillAndOutline (g, key, 3.0f, at (juce::Colour (0xff231e46), 0.65f), at (juce::Colour (0xff6455c8), 0.1f), 0.4f);
        }
        g.setFont (font (12.0f, member));
        g.setColour (juce::Colours::white.withAlpha (member ? 0.8f : 0.32f));
        g.drawText (harmonic_names::keyName (c), juce::Rectangle<float> (x + 1, T + 55, kw - 2, 18), juce::Justification::centred, false);
    }

    for (int j = 0; j < 5; ++j)
    {
        const int c = key_picker::blackPitch[j];
        const auto key = geo.blackKey (j);
        const float left = key.getX();
        const auto C = harmonic_names::pickerPitchColour (c);
        const float Pc = 0.5f + 0.5f * (float) std::sin (0.4 * c + 2.0 * t);
        const bool current = c == k, member = key_picker::inScale (c, k, s);
        if (current)
        {
            drawKeyGlow (g, key, P);
            g.setColour (at (C, 0.6f + 0.15f * Pc));
            g.fillRoundedRectangle (key, 3.0f);
            fillAndOutline (g, key, 3.0f, juce::Colours::white.withAlpha (0.1f + 0.06f * P), juce::Colours::white.withAlpha (juce::jmin (1.0f, 0.85f + 0.15f * P)), 2.4f);
            drawKeyBadge (g, { left, T + 2, bw, 11 }, 6.5f, P);
            g.setColour (juce::Colours::white.withAlpha (0.88f + 0.12f * P));
            g.fillEllipse (left + bw / 2 - 3.5f, T + 16.5f, 7, 7);
            drawGlowText (g, harmonic_names::keyName (c), { left, T + 26, bw, 16 }, 15.0f);
            continue;
        }
        if (member)
        {
            fillAndOutline (g, key, 3.0f, at (C, 0.28f + 0.05f * Pc), at (C, 0.5f + 0.1f * Pc), 1.0f);
            g.setColour (at (C, 0.6f + 0.2f * Pc));
            g.fillEllipse (left + bw / 2 - 3, T + 19.5f, 6, 6);
            g.setColour (juce::Colours::white.withAlpha (0.2f));
            g.fillEllipse (left + bw / 2 - 1.5f, T + 20.5f, 3, 3);
        }
        else
        {
            fillAndOutline (g, key, 3.0f, at (juce::Colour (0xff0a0819), 0.88f), at (juce::Colour (0xff463c8c), 0.1f), 0.4f);
        }
        g.setFont (font (12.0f, member));
        g.setColour (juce::Colours::white.withAlpha (member ? 0.85f : 0.75f));
        // The label box reaches 3 units past the key on both sides, giving the name more room than
        // the key's own width.
        g.drawText (harmonic_names::keyName (c), juce::Rectangle<float> (left - 3, T + 26, bw + 6, 16), juce::Justification::centred, false);
    }

    g.setColour (at (juce::Colour (0xff7864e6), 0.1f));
    g.drawLine (px + 10, T + 83, px + pw - 10, T + 83, 0.5f);
    g.setFont (font (11.0f, true));
    g.setColour (at (juce::Colour (0xffc878ff), 0.55f));
    g.drawText ("SELECT SCALE", juce::Rectangle<float> (px + 10, T + 87, 120, 14), juce::Justification::centredLeft, false);

    // Integer layout: the width less 40 is split into twelve columns, and the first dot is set in
    // by about half a column. For a width of 298, dotStep is 258 / 12 = 21 and dotStart is x + 15
    // + 10, so the last dot spans x + 256 to x + 262.
    const int dotStep = (area.getWidth() - 40) / 12, dotStart = area.getX() + 15 + (area.getWidth() - 40) / 24;
    for (int r = 0; r < 5; ++r)
    {
        const auto row = geo.scaleRow (r).toFloat();
        const float Pr = 0.5f + 0.5f * (float) std::sin (1.5 * t + 0.5 * r);
        // The selected look wins when the pointer is on the selected row. Only row indices are
        // compared with keyPickerHoverItem, so the piano keys have no hover look.
        const bool selected = r == s, hovered = ! selected && r == keyPickerHoverItem;
        const juce::Colour violet (0xffc878ff), lilac (0xffa082f0);
        if (selected)
        {
            fillAndOutline (g, row, 4.0f, at (violet, 0.12f + 0.05f * Pr), at (violet, 0.45f + 0.15f * Pr), 1.0f);
            g.setColour (at (violet, 0.5f + 0.3f * Pr));
            g.fillRect (px + 10, row.getY() + 4, 2.0f, 28.0f);
        }
        else if (hovered)
        {
            fillAndOutline (g, row, 4.0f, at (lilac, 0.08f), at (lilac, 0.2f), 0.8f);
            g.setColour (at (lilac, 0.3f));
            g.fillRect (px + 10, row.getY() + 4, 2.0f, 28.0f);
        }
        else
        {
            fillAndOutline (g, row, 4.0f, at (juce::Colour (0xff14122d), 0.55f), at (juce::Colour (0xff5a4bb4), 0.08f), 0.5f);
        }
        g.setFont (font (selected ? 12.0f : 11.0f, true));
        g.setColour (selected ? at (juce::Colour (0xfff0e6ff), 0.92f)
                              : hovered ? at (juce::Colour (0xffdcd2f5), 0.7f) : at (juce::Colour (0xffb4aadc), 0.45f));
        g.drawText (harmonic_names::scaleName (r), juce::Rectangle<float> (px + 18, row.getY() + 2, pw - 36, 16),
                    juce::Justification::centredLeft, false);
        for (int p = 0; p < 12; ++p)
        {
            // Tests the row's own scale r, not the selected s, on the current root k, so each row
            // previews what choosing it would give. Column p stands for the same pitch class in
            // every row; the dots don't start from the root.
            const bool member = key_picker::inScale (p, k, r);
            g.setColour (member ? at (harmonic_names::pickerPitchColour (p), selected ? 0.6f + 0.15f * Pr : hovered ? 0.4f : 0.25f)
                                : at (juce::Colour (0xff282346), 0.25f));
            g.fillEllipse ((float) (dotStart + p * dotStep), row.getY() + 19, 6, 6);
        }
    }
}
