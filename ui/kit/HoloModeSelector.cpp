/*
 * Keeps an index into a list of mode names, lets the mouse change it and draws the current name in
 * one of two looks. A click either steps the index or opens a menu whose result goes through
 * applyMenuResult; both routes end in select, which stores the index and calls onChange. The
 * setters store and repaint without calling onChange. The "moodCRT" property is read afresh on
 * each paint and menu opening, so it can change at run time. Both looks move with animationTime,
 * which the owner has to advance, repainting as it does.
 */
#include "ui/kit/HoloModeSelector.h"

#include "ui/kit/BypassGrey.h"
#include "ui/kit/ChoiceMenu.h"
#include "ui/kit/Theme.h"
#include "ui/kit/ThemeDrawing.h"
#include "ui/kit/WidgetDrawing.h"

#include <cmath>

namespace
{
void fillTriangle (juce::Graphics& g, float x1, float y1, float x2, float y2, float x3, float y3)
{
    juce::Path p;
    p.addTriangle (x1, y1, x2, y2, x3, y3);
    g.fillPath (p);
}
} // namespace

// Stores the index unchecked; getShownText and mouseDown deal with one that is out of range.
void HoloModeSelector::setSelectedIndex (int index)
{
    selectedIndex = index;
    repaint();
}

// The selected index is left alone, so after a switch to a shorter list it may lie past the end
// until it is set again.
void HoloModeSelector::setItems (const juce::StringArray& newItems)
{
    items = newItems;
    repaint();
}

juce::PopupMenu HoloModeSelector::createMenu() const
{
    return makeChoiceMenu (items, selectedIndex);
}

void HoloModeSelector::applyMenuResult (int result)
{
    // Menu results count from 1 and indices from 0, so result 3 selects item 2. Results beyond the
    // current list are ignored.
    if (result >= 1 && result <= items.size())
        select (result - 1);
}

// The index is stored before the callback, so a listener that asks for getSelectedIndex sees the
// new value. Picking the current item again still calls onChange. The callback must not delete the
// selector, which is repainted afterwards.
void HoloModeSelector::select (int index)
{
    selectedIndex = index;
    if (onChange)
        onChange (selectedIndex);
    repaint();
}

void HoloModeSelector::mouseEnter (const juce::MouseEvent&)
{
    // Affects paintNormal only; the CRT look does not read it.
    hover = true;
    repaint();
}

void HoloModeSelector::mouseExit (const juce::MouseEvent&)
{
    hover = false;
    repaint();
}

void HoloModeSelector::mouseDown (const juce::MouseEvent& e)
{
    const auto n = items.size();
    // With fewer than two items there is nothing to step to, and the whole field opens the menu.
    // The test also keeps n = 0 away from the modulo.
    if (showArrows && n > 1)
    {
        // Modulo of a negative index would step to the wrong item after a bad setSelectedIndex.
        const auto current = juce::jlimit (0, n - 1, selectedIndex);
        // On a field narrower than both zones together they overlap, and the left one wins.
        if (e.x < arrowZone)
        {
            // Adding n keeps the sum from going negative: with four items, stepping back from 0
            // gives (0 + 4 - 1) % 4 = 3.
            select ((current + n - 1) % n);
            return;
        }
        if (e.x > getWidth() - arrowZone)
        {
            select ((current + 1) % n);
            return;
        }
    }

    // The casts give both branches a common type, which the two look-and-feel classes lack by
    // themselves. The menu and its callback refer to this object, so neither may be used after it
    // is gone.
    auto& menuLook = (bool) getProperties()["moodCRT"] ? static_cast<juce::LookAndFeel&> (terminalLookAndFeel)
                                                          : static_cast<juce::LookAndFeel&> (holoLookAndFeel);
    showChoiceMenu (createMenu(), *this, menuLook, [this] (int result) { applyMenuResult (result); });
}

juce::String HoloModeSelector::getShownText() const
{
    // An empty list fails this test for any index and falls through to the default text.
    if (juce::isPositiveAndBelow (selectedIndex, items.size()))
        return items[selectedIndex];
    return (bool) getProperties()["moodCRT"] ? juce::String() : juce::String ("DIGITAL");
}

void HoloModeSelector::paint (juce::Graphics& g)
{
    if ((bool) getProperties()["moodCRT"])
        paintCrt (g, getShownText());
    else
        paintNormal (g, getShownText());
}

void HoloModeSelector::paintCrt (juce::Graphics& g, const juce::String& text) const
{
    const auto w = (float) getWidth(), h = (float) getHeight(), t = animationTime;
    // f and x2 run between 0 and 1 at different rates, so the frame and the text do not pulse in
    // step.
    const auto f = std::sin (t) * 0.5f + 0.5f, x2 = std::sin (0.7f * t + 1.2f) * 0.5f + 0.5f;
    constexpr float swing = 2.0f, glowOutset = 1.0f, glowWidth = 4.0f;
    const auto q = swing * std::sin (0.8f * t);
    const auto a = greyWhenBypassed (accent);
    const auto bracket = a.interpolatedWith (juce::Colour (0xff00d4ff), 0.5f * f);
    const auto m = 0.3f * juce::jmin (w, h);

    g.setColour (a.withAlpha (0.03f + 0.04f * f));
    g.fillRect (0.0f, 0.0f, w, h);
    // Kept inside: brackets breathing past the edge are clipped away.
    const auto b = breathingBracketFrame (getLocalBounds().toFloat(), q, swing, glowOutset, glowWidth);
    // Arms take 30% of the shorter side but at most half the frame, so facing brackets cannot
    // overlap.
    const auto arm = juce::jmin (m, 0.5f * b.getWidth(), 0.5f * b.getHeight());
    g.setColour (bracket.withAlpha (0.7f + 0.25f * f));
    drawCornerBrackets (g, b.getX(), b.getY(), b.getRight(), b.getBottom(), arm, 1.5f);
    g.setColour (bracket.withAlpha (0.07f + 0.06f * f));
    drawCornerBrackets (g, b.getX(), b.getY(), b.getRight(), b.getBottom(), arm, glowWidth, glowOutset, 3.0f);

    g.setFont (getThemeFont (11.0f, true));
    g.setColour (juce::Colour (0xffb8f0ff).withAlpha (0.92f + 0.08f * x2));
    g.drawText (text, 8, 0, juce::jmax (getWidth() - 16, 0), getHeight(), juce::Justification::centred, false);

    g.setColour (bracket.withAlpha (0.6f + 0.25f * f));
    fillTriangle (g, w - 13.0f, h / 2.0f - 2.0f, w - 7.0f, h / 2.0f - 2.0f, w - 10.0f, h / 2.0f + 3.0f);
}

void HoloModeSelector::paintNormal (juce::Graphics& g, const juce::String& text) const
{
    const auto w = (float) getWidth(), h = (float) getHeight(), t = animationTime;
    // In bypass the pulse rests at 0; the sweep further down follows t directly.
    const auto f = themeBypassGrey ? 0.0f : std::sin (2.0f * t) * 0.5f + 0.5f;
    // Hover as a number, so the alphas and widths below can add their hover share without
    // branching.
    const auto gv = hover ? 1.0f : 0.0f;
    const auto a = greyWhenBypassed (accent);
    const auto base = greyWhenBypassed (juce::Colour (0xff071420));
    const juce::Rectangle<float> box (0.0f, 0.0f, w, h);

    g.setColour (Theme::black.withAlpha (0.15f + 0.05f * gv));
    g.fillRoundedRectangle (1.0f, 2.0f, w, h, 5.0f);

    // glow lies between 0.06 and 0.12, so the 0.02 taken off for the bottom colour never makes the
    // blend negative.
    const auto glow = 0.06f + 0.02f * f + 0.04f * gv;
    g.setGradientFill ({ base.interpolatedWith (a, glow + 0.02f), 0.0f, 0.0f,
                         base.interpolatedWith (a, glow - 0.02f), 0.0f, h, false });
    g.fillRoundedRectangle (box, 5.0f);
    g.setGradientFill ({ Theme::black.withAlpha ((juce::uint8) 20), 0.0f, 0.0f, Theme::black.withAlpha (0.0f), 0.0f,
                         0.4f * h, false });
    g.fillRoundedRectangle (box, 5.0f);

    if (hover)
    {
        g.setGradientFill (radialFade (a.withAlpha (0.06f), w / 2.0f, h / 2.0f, w / 2.0f));
        g.fillRoundedRectangle (box, 5.0f);
    }

    {
        const juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (getLocalBounds());
        // The band crosses the field once per 4 units of animationTime: t = 5 gives a fraction of
        // 0.25, so its centre is a quarter of the way along. It is 0.6 w wide and fades to nothing
        // at both ends.
        const auto s = std::fmod (0.25f * t, 1.0f) * w;
        juce::ColourGradient sweep (a.withAlpha (0.0f), s - 0.3f * w, h / 2.0f, a.withAlpha (0.0f), s + 0.3f * w, h / 2.0f,
                                    false);
        sweep.addColour (0.3, a.withAlpha (0.03f + 0.02f * gv));
        sweep.addColour (0.5, Theme::white.withAlpha (0.04f + 0.03f * gv));
        sweep.addColour (0.7, a.withAlpha (0.03f + 0.02f * gv));
        g.setGradientFill (sweep);
        g.fillRoundedRectangle (box, 5.0f);
    }

    g.setColour (Theme::white.withAlpha (0.05f + 0.02f * gv));
    g.drawLine (5.0f, 0.5f, w - 5.0f, 0.5f, 0.5f);
    g.setColour (Theme::black.withAlpha (0.06f));
    g.drawLine (5.0f, h - 0.5f, w - 5.0f, h - 0.5f, 0.5f);

    g.setColour (a.withAlpha (0.2f + 0.06f * f + 0.12f * gv));
    g.drawRoundedRectangle (box, 5.0f, 0.8f + 0.3f * gv);
    g.setColour (a.withAlpha (0.03f + 0.04f * gv));
    g.drawRoundedRectangle (-1.5f, -1.5f, juce::jmax (w + 3.0f, 0.0f), juce::jmax (h + 3.0f, 0.0f), 6.0f, 1.5f);

    // The wider inset keeps the text clear of the arrows, which end 14 px from each edge. A 120 px
    // field leaves 72 px for text with arrows and 112 px without.
    const auto inset = showArrows ? 24 : 4;
    const auto textWidth = juce::jmax (getWidth() - 2 * inset, 0);
    g.setFont (getThemeFontPlain (11.0f, true));
    if (hover)
    {
        g.setColour (a.withAlpha (0.15f));
        g.drawText (text, inset, 1, textWidth, getHeight(), juce::Justification::centred, false);
    }
    // The alpha terms add up to 1.1 at full pulse with hover, hence the cap.
    drawGlowText (g, text, inset, 0, textWidth, getHeight(), juce::Justification::centred,
                  a.withAlpha (juce::jmin (1.0f, 0.85f + 0.15f * f + 0.1f * gv)),
                  themeBypassGrey ? 0.1f : 0.35f + 0.15f * gv);

    if (showArrows)
    {
        g.setColour (a.withAlpha (0.6f + 0.2f * gv));
        // Both arrows lie 6 to 14 px from their edge, inside the 20 px zones that mouseDown tests.
        fillTriangle (g, 6.0f, h / 2.0f, 14.0f, h / 2.0f - 5.0f, 14.0f, h / 2.0f + 5.0f);
        fillTriangle (g, w - 6.0f, h / 2.0f, w - 14.0f, h / 2.0f - 5.0f, w - 14.0f, h / 2.0f + 5.0f);
    }
    else
    {
        g.setColour (a.withAlpha (0.5f + 0.2f * gv));
        fillTriangle (g, w - 15.0f, h / 2.0f - 2.0f, w - 9.0f, h / 2.0f - 2.0f, w - 12.0f, h / 2.0f + 3.0f);
        if (hover)
        {
            g.setColour (a.withAlpha (0.1f));
            g.fillEllipse (w - 17.0f, h / 2.0f - 4.0f, 10.0f, 10.0f);
        }
    }
}
