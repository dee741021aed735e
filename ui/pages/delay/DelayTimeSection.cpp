/*
 * Draws the time, feedback and switch readouts from the bound parameters, with the wording and dot
 * levels supplied by delay_time_text. Motion is a function of pageClock alone and no state is kept
 * between paints, so a partial repaint draws the same frame as a full one. The clock advances in
 * tick() only while the window has focus, so the pulses hold still without it.
 */
#include "ui/pages/delay/DelayTerminalUI.h"

#include "ui/kit/ThemeFonts.h"
#include "ui/pages/delay/DelayPaintKit.h"
#include "ui/pages/delay/DelayTimeText.h"

#include <cmath>

namespace
{
using delay_paint::white, delay_paint::accent;

// Pulse runs from 0 to 1 and shows only when the switch is on; an off switch gets a flat fill, a
// faint frame and dimmer text.
void drawSwitch (juce::Graphics& g, juce::Rectangle<float> r, bool on, float pulse, const juce::String& name, float s)
{
    g.setColour (on ? accent.withAlpha (0.15f) : white.withAlpha (0.03f));
    g.fillRect (r);
    if (on)
    {
        // The saved state ends with this block, so the clip does not cut into the frame drawn
        // afterwards.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (r.toNearestInt());
        g.setGradientFill ({ accent.withAlpha (0.15f + 0.18f * pulse), r.getCentre(), accent.withAlpha (0.0f), r.getBottomRight(), true });
        g.fillRect (r);
        g.setColour (accent.withAlpha (0.03f + 0.06f * pulse));
        g.fillRect (r);
        g.setColour (white.withAlpha (0.05f + 0.06f * pulse));
        g.fillRect (r.withHeight (r.getHeight() * 0.35f));
    }
    g.setColour (on ? accent.withAlpha (0.4f) : white.withAlpha (0.1f));
    g.drawRect (r, 0.8f);
    g.setFont (getThemeFont (10.0f * s, false));
    g.setColour (white.withAlpha (on ? 1.0f : 0.78f));
    g.drawText (name + (on ? " ON" : " OFF"), r.toNearestInt(), juce::Justification::centred, true);
}
} // namespace

// The box frame and title sit in the still layer; this draws what moves and what the values say.
void DelayTerminalUI::drawDelayTimeSection (juce::Graphics& g, float s)
{
    // Positions are design units times s; H2 is the width of one half, so X + H2 is the divider
    // between time and feedback.
    const float X = 404 * s, Y = 108 * s, H2 = 125 * s, t = pageClock;
    const bool synced = syncOn();
    const bool pingPong = bindings.pingPong != nullptr && bindings.pingPong->getValue() > 0.5f;
    const float feedback = getDisplayPlainValue (bindings.feedback);
    // The same parameter is read twice: the plain percentage feeds the text, dot colour and LOOP
    // test, the 0..1 proportion feeds the dot levels.
    const float proportion = getDisplayValue (bindings.feedback);

    g.setColour (white.withAlpha (0.25f));
    g.drawLine (X + H2, Y + 14 * s, X + H2, Y + 50 * s, 0.8f * s);

    g.setColour (white);
    g.setFont (getThemeFont (20.0f * s, true));
    g.drawText (delay_time_text::timeText (synced, getChoiceIndex (bindings.noteDivision), getDisplayPlainValue (bindings.delayTime)),
                juce::Rectangle<float> (X, Y + 18 * s, H2, 28 * s).toNearestInt(), juce::Justification::centred, true);

    g.setFont (getThemeFont (10.0f * s, true));
    g.setColour (white.withAlpha (0.9f));
    g.drawText ("FEEDBACK", juce::Rectangle<float> (X + H2 + 5 * s, Y + 2 * s, 70 * s, 14 * s).toNearestInt(),
                juce::Justification::centredLeft, true);
    // The percentage follows the word at its measured width: the theme font is wider than 70 units.
    const float valueX = X + H2 + 5 * s + g.getCurrentFont().getStringWidthFloat ("FEEDBACK") + 6 * s;
    g.drawText (delay_time_text::feedbackText (feedback), juce::Rectangle<float> (valueX, Y + 2 * s, 40 * s, 14 * s).toNearestInt(),
                juce::Justification::centredLeft, true);

    const float bx = X + 141 * s, bw = 97 * s, by = Y + 34 * s;
    // Dots keep the accent colour up to 90 %, then blend to white at 100 %; 95 % is halfway.
    const auto dot = accent.interpolatedWith (white, juce::jlimit (0.0f, 1.0f, (feedback - 90.0f) / 10.0f));
    g.setColour (white.withAlpha (0.06f));
    for (int i = 0; i < (int) (bw / (4 * s)); ++i)
        g.fillRect (bx + (float) i * 4 * s, by - 0.5f * s, 2 * s, 1 * s);

    // One pulse cycle takes 2 units of pageClock. The dot whose i / 7 equals q is brightest, so
    // the pulse travels from left to right.
    const float q = std::fmod (0.5f * t, 1.0f);
    const int dots = delay_time_text::repeatDotCount (proportion);
    for (int i = 0; i < dots; ++i)
    {
        const float d = delay_time_text::repeatDotLevel (proportion, i);
        // Dividing by 7 puts the eighth dot exactly on the end of the track.
        const float x = bx + bw * (float) i / 7.0f;
        float phase = std::fmod ((float) i / 7.0f - q, 1.0f);
        if (phase < 0.0f)
            phase += 1.0f;
        const float n = 0.5f + 0.5f * std::cos (juce::MathConstants<float>::twoPi * phase);
        const float o = 0.7f + 0.3f * n * n;
        // The level sets the size as well as the opacity: a first dot (d = 1) at its peak has a
        // radius of 3.7 units, its halo twice that.
        const float e = (2.5f * d + 1.2f) * o * s;
        g.setColour (dot.withAlpha (0.22f * 0.8f * d * o));
        g.fillEllipse (x - 2 * e, by - 2 * e, 4 * e, 4 * e);
        g.setColour (dot.withAlpha (0.8f * d * o));
        g.fillEllipse (x - e, by - e, 2 * e, 2 * e);
        if (d > 0.3f)
        {
            g.setColour (white.withAlpha (0.4f * d * o));
            g.fillEllipse (x - 0.3f * e, by - 0.3f * e, 0.6f * e, 0.6f * e);
        }
    }

    if (delay_time_text::showsLoop (feedback))
    {
        // Five nested ellipses, largest first, overlap so that the glow builds towards the middle;
        // each is very faint because their opacities add up there.
        const float k = 0.5f + 0.5f * std::sin (2.5f * t), m = 0.006f + 0.005f * k;
        for (int j = 1; j <= 5; ++j)
        {
            const float r = ((15.0f - 3.0f * (float) j) + 4.0f * k) * s + 0.3f * bw;
            g.setColour (white.withAlpha ((float) j * m / 5.0f));
            g.fillEllipse (bx + bw / 2 - r, by - 0.6f * r, 2 * r, 1.2f * r);
        }
        g.setFont (getThemeFont (6.0f * s, false));
        // Same sine as the halo, so word and glow swell together; the word fades out completely at
        // the trough.
        g.setColour (white.withAlpha (0.4f + 0.4f * std::sin (2.5f * t)));
        g.drawText ("LOOP", juce::Rectangle<float> (bx + bw / 2 - 14 * s, by + 10 * s, 28 * s, 8 * s).toNearestInt(),
                    juce::Justification::centred, true);
    }

    drawSwitch (g, { X + 4 * s, Y + 54 * s, H2 - 6 * s, 18 * s }, synced, 0.5f + 0.5f * std::sin (3.5f * t), "SYNC", s);
    // The offset of 1 radian keeps the two switches from pulsing in unison.
    drawSwitch (g, { X + H2 + 2 * s, Y + 54 * s, H2 - 6 * s, 18 * s }, pingPong, 0.5f + 0.5f * std::sin (3.5f * t + 1.0f), "PPONG", s);
}
