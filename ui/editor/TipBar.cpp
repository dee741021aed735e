#include "ui/editor/TipBar.h"

#include "ui/kit/ThemeFonts.h"

#include <cmath>

TipBar::TipBar()
{
    setInterceptsMouseClicks (false, false);
}

void TipBar::changed()
{
    if (onTipChanged)
        onTipChanged();
    else
        repaint();
}

void TipBar::setTip (const juce::String& newTitle, const juce::String& newBody, const juce::String& newHint)
{
    if (newTitle == title && newBody == body && newHint == hint)
        return;
    title = newTitle;
    body = newBody;
    hint = newHint;
    fade = 0.0f;
    changed();
}

bool TipBar::stepFade()
{
    if (fade >= 0.999f)
        return false;
    fade += (1.0f - fade) * 0.25f;
    changed();
    return true;
}

void TipBar::paint (juce::Graphics& g)
{
    const float f = juce::jlimit (0.0f, 1.0f, fade);
    const float pulse = std::sin (phase * 1.7f) * 0.1f + 0.9f;
    const int dw = (int) ((float) getWidth() - 4.0f);
    const juce::Colour titleColour (0xff9fe8ff);

    g.setFont (getThemeFont (12.0f, true).withExtraKerningFactor (0.16f));
    g.setColour (titleColour.withAlpha (f * 0.16f));
    for (const auto& at : { juce::Point<int> (1, 1), juce::Point<int> (3, 1), juce::Point<int> (2, 0), juce::Point<int> (2, 2) })
        g.drawText (title, at.x, at.y, dw, 18, juce::Justification::centredLeft, false);
    g.setColour (titleColour.withAlpha (f * 0.95f * pulse));
    g.drawText (title, 2, 1, dw, 18, juce::Justification::centredLeft, false);

    const int hintHeight = hint.isNotEmpty() ? 15 : 0;
    g.setFont (getThemeFont (11.5f, false).withExtraKerningFactor (0.04f));
    g.setColour (juce::Colour (0xff6fb6d8).withAlpha (f * 0.96f));
    g.drawFittedText (body, 2, 21, dw, getHeight() - 23 - hintHeight, juce::Justification::topLeft, hint.isNotEmpty() ? 2 : 3, 1.0f);

    if (hint.isNotEmpty())
    {
        const int y = getHeight() - 15;
        g.setFont (getThemeFont (9.5f, true).withExtraKerningFactor (0.03f));
        g.setColour (juce::Colours::white.withAlpha (f * 0.18f));
        g.drawFittedText (hint, 2, y - 1, dw, 15, juce::Justification::topLeft, 1, 0.8f);
        g.drawFittedText (hint, 3, y, dw, 15, juce::Justification::topLeft, 1, 0.8f);
        g.setColour (juce::Colours::white.withAlpha (f * 0.97f));
        g.drawFittedText (hint, 2, y, dw, 15, juce::Justification::topLeft, 1, 0.8f);
    }
}

void TipBarHold::start (double nowMs)
{
    remainingMs = holdMs;
    lastMs = nowMs;
}

bool TipBarHold::holds (double nowMs)
{
    if (remainingMs <= 0.0)
        return false;
    remainingMs -= juce::jlimit (0.0, longestStepMs, nowMs - lastMs);
    lastMs = nowMs;
    return remainingMs > 0.0;
}

TooltipParts splitTooltip (const juce::String& tooltip)
{
    const auto t = tooltip.trim();
    TooltipParts parts;

    if (t.contains (" - "))
    {
        parts.title = t.upToFirstOccurrenceOf (" - ", false, false);
        parts.body = t.fromFirstOccurrenceOf (" - ", false, false);
    }
    else if (t.contains (": ") && t.upToFirstOccurrenceOf (":", false, false).length() <= 20)
    {
        parts.title = t.upToFirstOccurrenceOf (":", false, false);
        parts.body = t.fromFirstOccurrenceOf (": ", false, false);
    }
    else if (t.containsAnyOf ("\r\n"))
    {
        const int lineEnd = t.indexOfAnyOf ("\r\n");
        parts.title = t.substring (0, lineEnd);
        parts.body = t.substring (lineEnd);
    }
    else
    {
        parts.title = t;
    }

    parts.title = parts.title.trim();
    parts.body = parts.body.trim().replace ("\r\n", " ").replace ("\n", " ").replace ("\r", " ");
    return parts;
}
