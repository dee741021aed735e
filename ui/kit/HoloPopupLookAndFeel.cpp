/*
 * Paints popup menus from one accent colour: first the panel with its scan lines, sweeping band,
 * border and dust, then each row and section heading on top. The drawing methods keep nothing
 * between calls; the band takes its place from the clock and the dust from a constant seed. A
 * row's text also carries meaning, because a leading star character is cut off and drawn as a gold
 * shape instead.
 */
#include "ui/kit/HoloPopupLookAndFeel.h"

#include <cmath>

namespace
{
const juce::juce_wchar favouriteStar = 0x2605;

// Builds a five-pointed star by alternating tips at radius 5 with notches at radius 2.2, each
// notch 36 degrees after its tip. Subtracting a quarter turn puts the first tip straight up, at
// (x, y - 5), because y grows downwards.
juce::Path makeStar (juce::Point<float> centre)
{
    juce::Path star;
    const auto step = juce::MathConstants<float>::twoPi / 5.0f;

    for (int i = 0; i < 5; ++i)
    {
        const auto outer = (float) i * step - juce::MathConstants<float>::halfPi;
        const auto inner = outer + juce::MathConstants<float>::pi / 5.0f;
        const juce::Point<float> p { centre.x + 5.0f * std::cos (outer), centre.y + 5.0f * std::sin (outer) };
        const juce::Point<float> q { centre.x + 2.2f * std::cos (inner), centre.y + 2.2f * std::sin (inner) };

        if (i == 0)
            star.startNewSubPath (p);
        else
            star.lineTo (p);

        star.lineTo (q);
    }

    star.closeSubPath();
    return star;
}
} // namespace

void HoloPopupLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    const auto w = (float) width, h = (float) height;
    const auto a = accentColour;
    const juce::Rectangle<float> box (0.0f, 0.0f, w, h);

    // The square fill comes first because the rounded fills after it do not reach the corners,
    // which would otherwise be left unpainted.
    g.setColour (juce::Colour (0xff080604));
    g.fillRect (box);

    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff0c0a08), 0.0f, juce::Colour (0xff080604), h));
    g.fillRoundedRectangle (box, 5.0f);
    g.setColour (a.withAlpha ((juce::uint8) 0x08));
    g.fillRoundedRectangle (box, 5.0f);

    // Darkens towards the edges: clear in the middle, about 12% black from 0.55 of the width
    // outwards. The radius follows the width alone, so a tall menu is evenly dark near its top and
    // bottom.
    g.setGradientFill (juce::ColourGradient (juce::Colours::transparentBlack, w * 0.5f, h * 0.5f,
                                             juce::Colours::black.withAlpha ((juce::uint8) 0x1f), w * 0.5f + 0.55f * w,
                                             h * 0.5f, true));
    g.fillRoundedRectangle (box, 5.0f);

    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x0a));
    for (int y = 0; y < height; y += 3)
        g.fillRect (0, y, width, 1);

    // The band only moves when JUCE repaints the menu (mouse movement); that is enough.
    const auto s = (float) (juce::Time::currentTimeMillis() % 4000) / 4000.0f * (h + 40.0f) - 20.0f;
    // The centre s runs from -20 to h + 20 in four seconds, and the band reaches 20 pixels either
    // side of it. With h = 200, one second in gives 0.25 * 240 - 20 = 40, so the band covers 20 to
    // 60. At both ends of the run it lies wholly outside the panel, which hides the jump back to
    // the start.
    juce::ColourGradient band (juce::Colours::transparentBlack, 0.0f, s - 20.0f, juce::Colours::transparentBlack, 0.0f,
                               s + 20.0f, false);
    band.addColour (0.3, a.withAlpha ((juce::uint8) 0x0a));
    band.addColour (0.5, a.brighter (0.3f).withAlpha ((juce::uint8) 0x12));
    band.addColour (0.7, a.withAlpha ((juce::uint8) 0x0a));
    // Both end colours are transparent and a gradient holds its end colours beyond its ends, so
    // filling the whole panel tints only the band.
    g.setGradientFill (band);
    g.fillRoundedRectangle (box, 5.0f);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x0a));
    g.fillRect (4.0f, s - 0.5f, w - 8.0f, 1.0f);

    g.setColour (a.withAlpha ((juce::uint8) 0x40));
    g.drawRoundedRectangle (0.5f, 0.5f, w - 1.0f, h - 1.0f, 5.0f, 1.0f);
    g.setColour (a.withAlpha ((juce::uint8) 0x0a));
    g.drawRoundedRectangle (-1.0f, -1.0f, w + 2.0f, h + 2.0f, 6.0f, 1.5f);

    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x0d));
    g.drawLine (6.0f, 1.0f, w - 6.0f, 1.0f, 0.5f);

    // Fixed seed: the dust sits still from paint to paint.
    if (width > 0 && height > 0)
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x02));
        juce::uint32 seed = 7919;
        // Unsigned overflow wraps by definition and the mask keeps 31 bits, so the sequence
        // repeats exactly. The draws alternate x and y; an extra draw in the loop would move the
        // specks. The size check above also keeps the modulo from dividing by zero.
        const auto next = [&seed] { return seed = (seed * 1103515245u + 12345u) & 0x7fffffffu; };

        for (int i = 0; i < 30; ++i)
        {
            const auto x = (int) (next() % (juce::uint32) width);
            const auto y = (int) (next() % (juce::uint32) height);
            g.fillRect (x, y, 1, 1);
        }
    }
}

// Draws one row in layers: highlight, tick, optional star, text. The submenu flag, shortcut text,
// icon and custom text colour are ignored, so a menu that sets them shows no sign of them here.
void HoloPopupLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                              bool isActive, bool isHighlighted, bool isTicked, bool,
                                              const juce::String& text, const juce::String&, const juce::Drawable*,
                                              const juce::Colour*)
{
    const auto a = accentColour;
    const auto x = (float) area.getX(), y = (float) area.getY(), w = (float) area.getWidth(), h = (float) area.getHeight();
    const auto cy = y + h * 0.5f;

    if (isSeparator)
    {
        juce::ColourGradient line (a.withAlpha (0.0f), x + 8.0f, cy, a.withAlpha (0.0f), x + w - 8.0f, cy, false);
        line.addColour (0.2, a.withAlpha ((juce::uint8) 0x1f));
        line.addColour (0.5, a.withAlpha ((juce::uint8) 0x2e));
        line.addColour (0.8, a.withAlpha ((juce::uint8) 0x1f));
        g.setGradientFill (line);
        g.fillRect (x + 8.0f, cy - 0.5f, w - 16.0f, 1.0f);
        return;
    }

    // A disabled row gets no highlight plate, even with the pointer on it.
    if (isHighlighted && isActive)
    {
        const auto r = area.toFloat().reduced (4.0f, 1.0f);
        g.setGradientFill (juce::ColourGradient::vertical (a.withAlpha ((juce::uint8) 0x1f), r.getY(),
                                                           a.withAlpha ((juce::uint8) 0x0f), r.getBottom()));
        g.fillRoundedRectangle (r, 3.0f);
        g.setColour (a.withAlpha ((juce::uint8) 0x40));
        g.drawRoundedRectangle (r, 3.0f, 0.8f);
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x0a));
        g.drawLine (r.getX() + 3.0f, r.getY() + 0.5f, r.getRight() - 3.0f, r.getY() + 0.5f, 0.5f);
        g.setColour (a.withAlpha ((juce::uint8) 0x99));
        g.fillRoundedRectangle (r.getX(), r.getY() + 3.0f, 2.5f, r.getHeight() - 6.0f, 1.0f);
    }

    // Dropping the fraction puts the tick and star centres on a whole pixel: a row at y = 10 with
    // height 25 gives 22, not 22.5.
    const auto icy = (float) (int) cy;

    if (isTicked)
    {
        const juce::Point<float> c (x + 10.0f, icy);
        g.setColour (a.withAlpha ((juce::uint8) 0x26));
        g.fillEllipse (juce::Rectangle<float> (10.0f, 10.0f).withCentre (c));
        g.setColour (a.withAlpha ((juce::uint8) 0xe6));
        g.fillEllipse (juce::Rectangle<float> (5.0f, 5.0f).withCentre (c));
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x99));
        g.fillEllipse (juce::Rectangle<float> (2.0f, 2.0f).withCentre (c));
    }

    const auto textColour = isHighlighted ? juce::Colours::white
                                          : (isActive ? Theme::iceText.withAlpha ((juce::uint8) 0xf2)
                                                      : Theme::steelBlue.withAlpha ((juce::uint8) 0xb2));

    // The columns are fixed offsets from the row's left edge: the tick spans 5 to 15, the star's
    // disc 19 to 33. Text starts at 38 after a star and at 20 without one, so moving an icon means
    // moving these too.
    auto textArea = area;
    auto shown = text;

    // For an empty text this reads the terminating null, so the row takes the plain branch.
    if (text[0] == favouriteStar)
    {
        const juce::Point<float> c (x + 26.0f, icy);
        g.setColour (Theme::gold.withAlpha ((juce::uint8) 0x1a));
        g.fillEllipse (juce::Rectangle<float> (14.0f, 14.0f).withCentre (c));
        g.setColour (Theme::gold.withAlpha ((juce::uint8) 0xe6));
        g.fillPath (makeStar (c));

        // Drops the star and the one character after it, so a text without the space would lose
        // its first letter.
        shown = text.substring (2);
        textArea.removeFromLeft (38);
    }
    else
    {
        textArea.removeFromLeft (20);
    }

    // Must stay the same font as getPopupMenuFont() returns, since JUCE measures the rows with
    // that one; a wider font here would cut texts short.
    g.setFont (getThemeFontPlain (14.5f, true));
    g.setColour (textColour);
    g.drawText (shown, textArea, juce::Justification::centredLeft, true);
}

void HoloPopupLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                       const juce::String& sectionName)
{
    // The bold stored face stands for "regular plus the bold flag": JUCE 7 would drop a typeface
    // whose style flags change and look the family up by name instead.
    g.setColour (findColour (juce::PopupMenu::headerTextColourId));
    g.setFont (getThemeFontPlain (13.0f, true));
    // Using only the top 80% of the row and aligning to its bottom leaves a gap under the heading:
    // a 25 pixel row puts the text in the upper 20.
    g.drawFittedText (sectionName, area.getX() + 12, area.getY(), area.getWidth() - 16, (int) (area.getHeight() * 0.8f),
                      juce::Justification::bottomLeft, 1);
}
