/*
 * Draws one stomp box and turns clicks into toggle and menu callbacks. resized() places the
 * footswitch square that mouseDown() hit-tests and paint() draws, so the clickable area and the
 * picture stay in step. The timer advances animPhase and asks for a repaint, and paint() derives
 * its pulse from that phase. kind picks both look and behaviour: 2 gets a level meter and ignores
 * left clicks, while the others get the footswitch.
 */
#include "ui/pages/texture/TexturePedal.h"

#include "ui/kit/EditorClock.h"
#include "ui/kit/Theme.h"
#include "ui/kit/ThemeFonts.h"
#include "ui/kit/VisibilityTimerHooks.h"

#include <cmath>

TexturePedal::TexturePedal (const juce::String& pedalName, const juce::String& stageName, int pedalKind)
    : name (pedalName), stage (stageName), kind (pedalKind)
{
    // Child components get no clicks of their own; a press anywhere on the pedal lands in
    // mouseDown().
    setInterceptsMouseClicks (true, false);
}

void TexturePedal::setOn (bool on)
{
    // onToggle is not called here, so an owner can push a state in without hearing its own change
    // back.
    isOn = on;
    repaint();
}

void TexturePedal::resized()
{
    // An empty size leaves the previous footswitch bounds in place and does not start the timer.
    if (getWidth() <= 0 || getHeight() <= 0)
        return;
    // A 26 px square kept 8 px from the right edge and 14 px from the bottom, in the pedal's own
    // coordinates.
    footswitchBounds = { getWidth() - 34, getHeight() - 40, 26, 26 };
    // A hidden pedal runs no timer.
    if (isShowing() && ! isTimerRunning())
        startTimer (VisibilityTimer::intervalMs);
}

void TexturePedal::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
    {
        if (onRightClick)
            onRightClick();
        // Returns even without a handler, so a right click on the footswitch cannot toggle the
        // pedal.
        return;
    }
    if (kind == 2 || ! footswitchBounds.contains (e.getPosition()))
        return;
    // The handler receives the state before the click, while isOn already holds the new one. A
    // setOn() made inside the handler therefore wins. The handler must not destroy the pedal,
    // because repaint() still runs on it afterwards.
    const bool wasOn = isOn;
    isOn = ! isOn;
    if (onToggle)
        onToggle (wasOn);
    repaint();
}

void TexturePedal::visibilityChanged()
{
    VisibilityTimer::followVisibleFlag (*this, *this);
}

void TexturePedal::parentHierarchyChanged()
{
    VisibilityTimer::followShowing (*this, *this);
}

void TexturePedal::timerCallback()
{
    // Leaving here holds the phase and requests no repaint, so the pulse and the meter's fall
    // pause together.
    if (! isEditorWindowFocused (this))
        return;
    animPhase += 0.025f;
    if (animPhase > 100.0f)
        animPhase = 0.0f;
    repaint();
}

void TexturePedal::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    if (w < 10.0f || h < 10.0f)
        return;
    const auto accent = Theme::textureAccent;
    const auto a = [accent] (float alpha) { return accent.withAlpha (juce::jlimit (0.0f, 1.0f, alpha)); };
    // Maps the sine from -1..1 to 0..1, so the alphas below can add a share of p without going
    // negative.
    const float p = 0.5f + 0.5f * std::sin (2.0f * animPhase);
    const bool plain = kind == 0;

    if (! plain)
    {
        g.setColour (a (0.18f + 0.07f * p));
        g.drawRoundedRectangle (-2.0f, -2.0f, w + 4.0f, h + 4.0f, 10.0f, 1.5f);
    }
    g.setColour (juce::Colour (kind == 2 ? 0xf20d111d : 0xf211151f));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 8.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.06f), 0.0f, 0.0f, juce::Colours::black.withAlpha (0.18f), 0.0f, h, false));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 8.0f);

    g.setColour (plain ? a (0.55f) : a (1.0f));
    g.drawRoundedRectangle (0.7f, 0.7f, w - 1.4f, h - 1.4f, 8.0f, plain ? 1.0f : 1.6f);
    g.setColour (a (plain ? 0.22f : 0.4f));
    g.drawRoundedRectangle (3.5f, 3.5f, w - 7.0f, h - 7.0f, 6.0f, 0.5f);

    g.setColour (a (plain ? 0.35f : 0.55f));
    for (auto c : { juce::Point<float> (8.0f, 8.0f), { w - 8.0f, 8.0f }, { 8.0f, h - 8.0f }, { w - 8.0f, h - 8.0f } })
        g.fillEllipse (c.x - 1.5f, c.y - 1.5f, 3.0f, 3.0f);

    g.setColour (juce::Colours::white.withAlpha (plain ? 0.18f : 0.28f));
    const juce::Rectangle<float> brackets[] { { 5.0f, 5.0f, 4.0f, 0.6f },     { 5.0f, 5.0f, 0.6f, 4.0f },
                                              { w - 9.0f, 5.0f, 4.0f, 0.6f }, { w - 5.6f, 5.0f, 0.6f, 4.0f },
                                              { 5.0f, h - 5.6f, 4.0f, 0.6f }, { 5.0f, h - 9.0f, 0.6f, 4.0f },
                                              { w - 9.0f, h - 5.6f, 4.0f, 0.6f }, { w - 5.6f, h - 9.0f, 0.6f, 4.0f } };
    for (const auto& r : brackets)
        g.fillRect (r);

    const juce::Rectangle<float> captionBox (10.0f, 14.0f, juce::jmin (w - 20.0f, 88.0f), 12.0f);
    g.setColour (a (plain ? 0.4f : 0.55f));
    g.drawRoundedRectangle (captionBox, 2.0f, 0.5f);
    g.setColour (a (plain ? 0.6f : 0.8f));
    g.setFont (getThemeFontStyled (7.5f, 0));
    g.drawText (stage, captionBox, juce::Justification::centred, false);

    g.setColour (accent);
    // The master gets the largest name; elsewhere a name of up to 8 characters uses 14 and a
    // longer one drops to 11 to fit the width.
    g.setFont (getThemeFontStyled (kind == 2 ? 16.0f : name.length() <= 8 ? 14.0f : 11.0f, 1));
    g.drawText (name, 0, (int) (0.62f * h), (int) w, 18, juce::Justification::centred, false);

    // Halo and core share the centre (28, h - 35). Only the halo pulses, between alpha 0.4 and 0.7
    // while on.
    g.setColour (isOn ? a (0.4f + 0.3f * p) : a (0.15f));
    g.fillEllipse (19.0f, h - 44.0f, 18.0f, 18.0f);
    g.setColour (isOn ? accent : a (0.15f));
    g.fillEllipse (25.0f, h - 38.0f, 6.0f, 6.0f);
    g.setColour (a (isOn ? 0.6f : 0.3f));
    g.setFont (getThemeFontStyled (6.5f, 0));
    g.drawText (isOn ? "ON" : "OFF", juce::Rectangle<float> (16.0f, h - 27.0f, 24.0f, 8.0f), juce::Justification::centred, false);

    // levelShown moves inside paint(), so its fall depends on how often the pedal repaints. With a
    // target of 0 it goes 1.0, 0.95, 0.9025, losing 5% of the remaining gap each time.
    if (kind == 2)
    {
        // The meter shows a rise at once and lets a fall fade.
        levelShown = levelTarget > levelShown ? levelTarget : levelShown + (levelTarget - levelShown) * 0.05f;
        const float mw = w - 40.0f, my = h - 32.0f;
        if (mw > 0.0f)
        {
            g.setColour (a (0.55f));
            g.setFont (getThemeFontStyled (6.5f, 0));
            g.drawText ("OUT", juce::Rectangle<float> (20.0f, my - 10.0f, 20.0f, 8.0f), juce::Justification::centredLeft, false);
            g.setColour (juce::Colour (0xff0a0d18));
            g.fillRoundedRectangle (20.0f, my, mw, 8.0f, 1.0f);
            g.setColour (a (0.6f));
            g.drawRoundedRectangle (20.0f, my, mw, 8.0f, 1.0f, 0.5f);
            // The square root lifts quiet levels: 0.25 fills half the track. With mw = 100 that
            // gives a bar of 100 * 0.5 - 2 = 48 px, inset by 1 px at both ends.
            const float s = std::sqrt (juce::jlimit (0.0f, 1.0f, levelShown));
            if (mw * s > 1.0f)
            {
                g.setColour (a (0.55f + 0.4f * s));
                g.fillRoundedRectangle (21.0f, my + 1.0f, juce::jmax (mw * s - 2.0f, 0.0f), 6.0f, 1.0f);
            }
            if (levelShown > 0.95f)
            {
                g.setColour (juce::Colour (0xffffaa00));
                g.fillRect (mw + 17.0f, my, 2.0f, 8.0f);
            }
        }
    }
    else if (footswitchBounds.getWidth() > 0)
    {
        // The bounds stay empty until the first resize with a real size, hence the width test
        // before drawing.
        const auto fb = footswitchBounds.toFloat();
        g.setColour (juce::Colour (0xff0a0d18));
        g.fillEllipse (fb);
        g.setColour (a (0.85f));
        g.drawEllipse (fb.reduced (0.5f), 1.5f);
        const float cap = 1.4f * fb.getWidth() / 2.0f;
        const auto capBox = juce::Rectangle<float> (cap, cap).withCentre (fb.getCentre());
        g.setColour (juce::Colour (0xff1a1f2e));
        g.fillEllipse (capBox);
        g.setColour (a (0.55f));
        g.drawEllipse (capBox, 0.5f);
    }
}
