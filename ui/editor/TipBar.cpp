/*
 * Draws a title, a body and a hint, and fades a new tip in over repeated ticks. setTip stores the
 * texts and zeroes fade, stepFade raises it call by call, and paint chooses between drawing the
 * text directly and layFading, which blends two cached pictures until fade has settled. Both
 * routes draw through paintText, so they share one layout. TipBarHold counts down how long a
 * report stays, and splitTooltip cuts a tooltip into title and body.
 */
#include "ui/editor/TipBar.h"

#include "ui/kit/ThemeFonts.h"
#include "ui/render/ClipAndDevice.h"
#include "ui/render/WindowLayers.h"

#include <cmath>

TipBar::TipBar()
{
    setInterceptsMouseClicks (false, false);
}

void TipBar::changed()
{
    // With a handler set the bar doesn't repaint itself: the handler has to see to the redraw.
    if (onTipChanged)
        onTipChanged();
    else
        repaint();
}

void TipBar::setTip (const juce::String& newTitle, const juce::String& newBody, const juce::String& newHint)
{
    // Setting the same tip again must not restart the fade, or a caller that repeats it would hold
    // the text near invisible.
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
    // Each step below closes a quarter of the gap to 1 (0, 0.25, 0.4375 and so on), hence a
    // threshold instead of a test for 1. From 0 it takes 25 steps, and fade then rests near
    // 0.9992.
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
    if (f < 0.999f && layFading (g, f, pulse))
        return;
    paintText (g, f, pulse, true, true);
}

void TipBar::paintText (juce::Graphics& g, float f, float pulse, bool steady, bool withTitle) const
{
    const int dw = (int) ((float) getWidth() - 4.0f);
    const juce::Colour titleColour (0xff9fe8ff);

    g.setFont (getThemeFont (12.0f, true).withExtraKerningFactor (0.16f));
    if (steady)
    {
        // Four faint copies, one pixel left, right, above and below the title's place at (2, 1),
        // make a glow. It follows the fade but not the pulse, so it belongs to the steady part.
        g.setColour (titleColour.withAlpha (f * 0.16f));
        for (const auto& at : { juce::Point<int> (1, 1), juce::Point<int> (3, 1), juce::Point<int> (2, 0), juce::Point<int> (2, 2) })
            g.drawText (title, at.x, at.y, dw, 18, juce::Justification::centredLeft, false);
    }
    if (withTitle)
    {
        g.setColour (titleColour.withAlpha (f * 0.95f * pulse));
        g.drawText (title, 2, 1, dw, 18, juce::Justification::centredLeft, false);
    }
    if (! steady)
        return;

    // A hint takes 15 pixels at the bottom and cuts the body to two lines. At height 80 the body
    // box then runs from 21 to 63 and the hint starts at 65.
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

namespace
{
// The pixels of a picture that hold anything: what laying it has to blend.
juce::Rectangle<int> inkOf (const juce::Image& image)
{
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    const int w = image.getWidth(), stride = pixels.pixelStride;
    int x0 = w, y0 = -1, x1 = 0, y1 = 0;
    for (int y = 0; y < image.getHeight(); ++y)
    {
        const auto* alpha = pixels.getLinePointer (y) + juce::PixelARGB::indexA;
        int first = 0, last = w;
        while (first < w && alpha[first * stride] == 0)
            ++first;
        if (first == w)
            continue;
        // Needs no bounds test: the pixel at first is non-zero, so the scan stops there at the
        // latest. last is exclusive: ink in columns 3 to 5 gives first 3 and last 6.
        while (alpha[(last - 1) * stride] == 0)
            --last;
        x0 = juce::jmin (x0, first);
        x1 = juce::jmax (x1, last);
        y0 = y0 < 0 ? y : y0;
        y1 = y + 1;
    }
    return y0 >= 0 ? juce::Rectangle<int>::leftTopRightBottom (x0, y0, x1, y1) : juce::Rectangle<int>();
}
} // namespace

bool TipBar::layFading (juce::Graphics& g, float f, float pulse)
{
    DevicePixels device (g, true);
    if (! device.active())
        return false;
    const device_laid::Place place { device.scale(), device.fraction() };
    const auto area = getLocalBounds();
    auto& l = fading;
    // f and pulse are not part of the key: the pictures are drawn at full strength and take both
    // as opacity when laid, so a tick of the fade reuses them.
    if (l.title != title || l.body != body || l.hint != hint || l.bounds != area || l.scale != place.scale || l.fraction != place.fraction)
    {
        l.title = title;
        l.body = body;
        l.hint = hint;
        l.bounds = area;
        l.scale = place.scale;
        l.fraction = place.fraction;
        device_laid::paintInto (l.steady, area, place, [this] (juce::Graphics& lg) { paintText (lg, 1.0f, 1.0f, true, false); });
        device_laid::paintInto (l.pulsing, area, place, [this] (juce::Graphics& lg) { paintText (lg, 1.0f, 1.0f, false, true); });
        l.steadyInk = inkOf (l.steady);
        l.pulsingInk = inkOf (l.pulsing);
    }
    const auto box = layerPixelsOf (area, place.scale, place.fraction);
    const auto lay = [&g, box] (const juce::Image& layer, juce::Rectangle<int> ink, float opacity)
    {
        if (ink.isEmpty())
            return;
        g.setOpacity (opacity);
        // Blended four pixels at a time where the renderer would take a host's ARGB window pixel by pixel.
        const auto at = box.getPosition() + ink.getPosition();
        if (! ShadeOverlay::blendImageAtOpacity (g, layer, ink, at))
            g.drawImageAt (layer.getClippedImage (ink), at.x, at.y);
    };
    lay (l.steady, l.steadyInk, f);
    lay (l.pulsing, l.pulsingInk, f * pulse);
    g.setOpacity (1.0f);
    return true;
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
    // A gap of three seconds counts as 100 ms, and a clock that went back counts as 0 instead of
    // lengthening the hold.
    remainingMs -= juce::jlimit (0.0, longestStepMs, nowMs - lastMs);
    lastMs = nowMs;
    return remainingMs > 0.0;
}

TooltipParts splitTooltip (const juce::String& tooltip)
{
    // Trimmed before the search, so the dash in "Gain - " is no separator and "Gain -" becomes the
    // title.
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
    // The pair is replaced first, or each CRLF would become two spaces.
    parts.body = parts.body.trim().replace ("\r\n", " ").replace ("\n", " ").replace ("\r", " ");
    return parts;
}
