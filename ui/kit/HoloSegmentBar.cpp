/*
 * Draws equal segments and keeps one selected index. Clicks and wheel steps both end in select(),
 * which ignores a repeat and reports a change through onChange, while setSelectedIndex() changes
 * the index silently. Painting takes its label fonts from a cache and reuses kept shapes for the
 * leading segments, which keeps frequent repaints cheap.
 */
#include "ui/kit/HoloSegmentBar.h"

#include "ui/kit/Juce7Compat.h"
#include "ui/kit/ThemeFonts.h"

// Leaves selectedIndex alone: after a shorter list, the caller has to set a valid one.
void HoloSegmentBar::setItems (const juce::StringArray& newItems)
{
    items = newItems;
    repaint();
}

void HoloSegmentBar::setSelectedIndex (int index)
{
    if (index == selectedIndex)
        return;
    selectedIndex = index;
    repaint();
}

int HoloSegmentBar::segmentAt (float x) const
{
    const auto n = items.size();
    // Needs at least one item, which the callers here check first. With 3 items on 300 pixels, x =
    // 150 gives segment 1 and x = 310 is clamped to 2. The floor of 1 avoids dividing by a zero
    // width.
    const auto segmentWidth = juce::jmax ((float) getWidth() / (float) n, 1.0f);
    return juce::jlimit (0, n - 1, (int) (x / segmentWidth));
}

void HoloSegmentBar::select (int index)
{
    if (index == selectedIndex)
        return;
    selectedIndex = index;
    repaint();
    if (onChange)
        onChange (index);
}

void HoloSegmentBar::mouseDown (const juce::MouseEvent& e)
{
    if (items.isEmpty())
        return;
    select (segmentAt (e.position.x));
}

void HoloSegmentBar::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // The wheel is never handed on: scrolling over the bar must not scroll the page as well.
    const auto n = items.size();
    if (n == 0 || wheel.deltaY == 0.0f)
        return;
    // Wheel down moves right, and a reversed wheel flips that. The clamp below stops at the ends
    // without wrapping, and select() then stays silent.
    const auto step = (wheel.deltaY < 0.0f) != wheel.isReversed ? 1 : -1;
    select (juce::jlimit (0, n - 1, selectedIndex + step));
}

juce::String HoloSegmentBar::getTooltip()
{
    return getTooltipAt ((float) getMouseXYRelative().x);
}

juce::String HoloSegmentBar::getTooltipAt (float x)
{
    if (segmentTooltips.isEmpty() || items.isEmpty())
        return juce::SettableTooltipClient::getTooltip();

    const auto i = segmentAt (x);
    return i < segmentTooltips.size() ? segmentTooltips[i] : juce::SettableTooltipClient::getTooltip();
}

const juce::Array<juce::Font>& HoloSegmentBar::labelFonts (float segmentWidth)
{
    // Comparing the items themselves also catches a direct write to the public list, not just
    // setItems().
    if (segmentWidth == fontsWidth && items == fontsItems)
        return fonts;
    fontsWidth = segmentWidth;
    fontsItems = items;
    fonts.clearQuick();
    for (const auto& item : items)
    {
        // Long labels shrink to fit, but never below a readable 6.5.
        auto font = getThemeFont (9.2f, true);
        const auto labelWidth = compat::stringWidth (font, item);
        // Keeps 6 pixels free. In a 46 pixel segment a 50 pixel label gets 40 * 9.2 / 50 = 7.36; a
        // 60 pixel one would need 6.13 and stops at 6.5.
        if (labelWidth > segmentWidth - 6.0f && labelWidth > 0.1f)
            font = getThemeFont (juce::jmax (6.5f, (segmentWidth - 6.0f) * 9.2f / labelWidth), true);
        fonts.add (font);
    }
    return fonts;
}

void HoloSegmentBar::paint (juce::Graphics& g)
{
    const auto n = items.size();
    if (n == 0)
        return;

    const auto w = (float) getWidth(), h = (float) getHeight();
    // The gaps come off first: 306 pixels and 3 segments give (306 - 6) / 3 = 100 each, starting
    // at 0, 103 and 206.
    const auto c = (w - 3.0f * (float) (n - 1)) / (float) n;
    const auto& labelFont = labelFonts (c);

    for (int i = 0; i < n; ++i)
    {
        const auto x = (float) i * (c + 3.0f);
        const auto selected = i == selectedIndex;
        // Segments past the kept arrays are drawn directly, so a longer list still works.
        const bool kept = i < keptSegments;
        if (selected)
        {
            g.setColour (accent.withAlpha ((juce::uint8) 41));
            juce::Path fill;
            fill.addRoundedRectangle (x, 0.0f, c, h, 4.0f);
            if (kept)
                fills[(size_t) i].fill (g, fill);
            else
                g.fillPath (fill);
        }
        g.setColour (accent.withAlpha (selected ? 0.85f : 0.28f));
        juce::Path outline;
        outline.addRoundedRectangle (x + 0.5f, 0.5f, juce::jmax (c - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f), 4.0f);
        if (kept)
            outlines[(size_t) i].stroke (g, outline, juce::PathStrokeType (1.0f));
        else
            g.strokePath (outline, juce::PathStrokeType (1.0f));

        g.setFont (labelFont[i]);
        g.setColour (selected ? juce::Colour (0xffeaf6ff) : accent.withAlpha ((juce::uint8) 204));
        g.drawText (items[i], juce::roundToInt (x), 0, juce::roundToInt (c), juce::roundToInt (h),
                    juce::Justification::centred, false);
    }
}
