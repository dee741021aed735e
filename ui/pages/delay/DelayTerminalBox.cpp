/*
 * Paints a terminal box from back to front and, separately, the scan lines and grain that lie over
 * a screen. In drawTerminalBox a corner radius c above zero selects the rounded form, which also
 * records its rectangle in textureRects; zero selects the square form with corner ticks. Shadow,
 * body and edge strength all follow the box's horizontal position on the page.
 */
#include "ui/pages/delay/DelayTerminalUI.h"

#include "ui/kit/ThemeFonts.h"
#include "ui/pages/delay/DelayPaintKit.h"

namespace
{
using delay_paint::white, delay_paint::black;

// Shrinks text in one step, since its width grows about in proportion to the font height: 80 wide
// in a room of 58 turns height 10 into 7.25. It never enlarges. The lower limit keeps the height
// positive when a narrow box leaves no room.
juce::Font fittedFont (const juce::String& text, float height, float room)
{
    auto font = getThemeFont (height, true);
    const auto width = font.getStringWidthFloat (text);
    if (width > room && width > 0.0f)
        font = font.withHeight (juce::jlimit (0.1f, 10000.0f, font.getHeight() * room / width));
    return font;
}
} // namespace

void DelayTerminalUI::drawTerminalBox (juce::Graphics& g, float x, float y, float w, float h, const juce::String& title,
                                       const juce::String& subtitle, float s, float c)
{
    // From the page's left edge to its right, n runs 0 to 1, d 0.55 to 1.2 and the shadow offset o
    // 5s to 12s. A box centred mid-page gets d = 0.875 and o = 8.5s.
    const float n = juce::jlimit (0.0f, 1.0f, (x + w / 2) / juce::jmax (1.0f, (float) getWidth()));
    const float d = 0.65f * n + 0.55f;
    const float o = (7.0f * n + 5.0f) * s;
    const float a = juce::jmin (0.4f * d, 0.6f);
    const juce::Rectangle<float> r (x, y, w, h);

    if (c > 0.0f)
        for (int k = 4; k >= 1; --k)
        {
            // The farthest, faintest copy comes first: k = 4 shifts by 1.25 o at 0.39a, k = 1 by
            // about 0.31 o at 0.55a. Overlap darkens the shadow towards the box.
            const float f = (float) k / 4.0f, off = 1.25f * f * o;
            g.setColour (black.withAlpha ((1.0f - 0.35f * f) * a * 0.6f));
            g.fillRoundedRectangle (x - 0.85f * off, y + off, w, h, c + 0.3f * off);
        }
    else
    {
        g.setGradientFill ({ black.withAlpha (a), x, y + h / 2, black.withAlpha (0.0f), x - o, y + h / 2, false });
        // This strip runs o below the box and the next one starts o left of it, so the shadow has
        // no gap at the lower left corner.
        g.fillRect (x - o, y, o, h + o);
        g.setGradientFill ({ black.withAlpha (a), x + w / 2, y + h, black.withAlpha (0.0f), x + w / 2, y + h + o, false });
        g.fillRect (x - o, y + h, w + o, o);
    }

    // A larger d lowers q and lightens the top right colour: red is 34 at d = 0.55 and 46 at d =
    // 1.2.
    const float q = 1.0f / (0.1f * d + 1.0f);
    const auto top = juce::Colour ((juce::uint8) (255 - 233 * q), (juce::uint8) (255 - 235 * q), (juce::uint8) (255 - 239 * q));
    g.setGradientFill ({ top, x + w, y, juce::Colour (0xff090807), x, y + h, false });
    if (c > 0.0f)
        g.fillRoundedRectangle (r, c);
    else
        g.fillRect (r);

    // The uint8 cast selects JUCE's 0 to 255 alpha overload; the float one expects 0 to 1.
    g.setColour (white.withAlpha ((juce::uint8) 0x73));
    if (c > 0.0f)
        g.drawRoundedRectangle (r, c, 1.0f);
    else
        g.drawRect (r, 1.0f);

    if (c <= 0.0f)
    {
        g.setColour (white.withAlpha ((juce::uint8) 0xb2));
        const float arm = 5.0f * s;
        for (auto corner : { r.getTopLeft(), r.getTopRight(), r.getBottomLeft(), r.getBottomRight() })
        {
            // The signs point both arms inwards from whichever corner this is.
            const float dx = corner.x < r.getCentreX() ? arm : -arm, dy = corner.y < r.getCentreY() ? arm : -arm;
            g.drawLine (corner.x, corner.y, corner.x + dx, corner.y, 1.2f);
            g.drawLine (corner.x, corner.y, corner.x, corner.y + dy, 1.2f);
        }
    }

    // Light edges on the top and right match a shadow that falls left and down; e keeps the lines
    // clear of the corners.
    const float e = 7.0f * s;
    g.setColour (white.withAlpha (juce::jmin (0.34f * d, 0.6f)));
    g.drawLine (x + e, y, x + w - e, y, 1.6f);
    g.drawLine (x + w, y + e, x + w, y + h - e, 1.6f);
    g.setColour (black.withAlpha ((juce::uint8) 0x99));
    g.drawLine (x + e, y + 2.4f * s, x + w - e, y + 2.4f * s, 1.8f);
    g.drawLine (x + w - 2.4f * s, y + e, x + w - 2.4f * s, y + h - e, 1.8f);
    g.setColour (black.withAlpha ((juce::uint8) 0x4c));
    g.drawLine (x + e, y + h - 1.5f * s, x + w - e, y + h - 1.5f * s, 1.4f);
    g.drawLine (x + 1.5f * s, y + e, x + 1.5f * s, y + h - e, 1.4f);

    if (c > 0.0f)
    {
        {
            // The scope ends the inner clip before the right edge line, which lies outside it and
            // would otherwise vanish.
            juce::Graphics::ScopedSaveState state (g);
            juce::Path clip;
            clip.addRoundedRectangle (x + 1.5f, y + 1.5f, w - 3.0f, h - 3.0f, c);
            g.reduceClipRegion (clip);
            g.setGradientFill ({ black.withAlpha ((juce::uint8) 0xd1), x, y, black.withAlpha (0.0f), x, y + 0.34f * h, false });
            g.fillRect (x, y, w, 0.34f * h);
            g.setGradientFill ({ black.withAlpha ((juce::uint8) 0x94), x + w, y, black.withAlpha (0.0f), x + 0.8f * w, y, false });
            g.fillRect (x + 0.8f * w, y, 0.2f * w, h);
        }
        g.setColour (white.withAlpha ((juce::uint8) 0x99));
        g.drawLine (x + w, y + 6.0f * s, x + w, y + h - 6.0f * s, 1.8f);
        textureRects.push_back (r);
    }

    if (title.isNotEmpty())
    {
        g.setFont (fittedFont (title, 10.0f * s, 0.6f * w - 2.0f * s));
        g.setColour (white.withAlpha ((juce::uint8) 0xe6));
        g.drawText (title, juce::Rectangle<float> (x + 5 * s, y + 4 * s, 0.6f * w, 14 * s).toNearestInt(),
                    juce::Justification::centredLeft, true);
    }
    if (subtitle.isNotEmpty())
    {
        g.setFont (getThemeFont (8.0f * s, true));
        g.setColour (white.withAlpha ((juce::uint8) 0x73));
        g.drawText (subtitle, juce::Rectangle<float> (x + 0.35f * w, y + 4 * s, 0.6f * w, 14 * s).toNearestInt(),
                    juce::Justification::centredRight, true);
    }
}

void DelayTerminalUI::drawScreenTexture (juce::Graphics& g, juce::Rectangle<float> r, float s, double time)
{
    juce::Graphics::ScopedSaveState state (g);
    // The inset keeps texture off the frame, and jmax stops a tiny box from giving a negative
    // size.
    g.reduceClipRegion (juce::Rectangle<float> (r.getX() + 1.5f, r.getY() + 1.5f, juce::jmax (0.0f, r.getWidth() - 3.0f),
                                                juce::jmax (0.0f, r.getHeight() - 3.0f)).toNearestInt());
    g.setColour (black.withAlpha ((juce::uint8) 0x14));
    // The step must be positive, so s has to be above zero for this loop to end.
    for (float y = r.getY(); y < r.getBottom(); y += 2 * s)
        g.fillRect (r.getX(), y, r.getWidth(), s);

    // One speck per 500 units of area, within limits that bound the cost: 200 by 100 gives 40.
    const int n = juce::jlimit (30, 340, (int) (r.getWidth() * r.getHeight() / 500.0f));
    // The seed changes only when time passes a multiple of 1/18, so repaints in between draw the
    // same grain. Adding the x position varies it between boxes: time 2 and x 10 give 36 * 9781 +
    // 70.
    juce::Random random ((juce::int64) (int) (time * 18.0) * 9781 + (juce::int64) (r.getX() * 7.0f));
    for (int i = 0; i < n; ++i)
    {
        const float rx = random.nextFloat(), ry = random.nextFloat(), rc = random.nextFloat(), ra = random.nextFloat();
        g.setColour ((rc < 0.5f ? white : black).withAlpha (ra * 0.06f + 0.05f));
        g.fillRect (r.getX() + rx * r.getWidth(), r.getY() + ry * r.getHeight(), s, s);
    }
}
