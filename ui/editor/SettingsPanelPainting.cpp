/*
 * Places and paints a fixed 680 by 520 panel in the middle of the window. layOut writes the
 * rectangles into SettingsPanelState and paint reads them back, so layOut has to run first with
 * the same width and height, and again when the update flag or version changes. Headings and fixed
 * text are placed in paint from panelOrigin, which layOut uses too, so both stay aligned. Hover is
 * worked out at paint time by testing the mouse point against the stored rectangles.
 */
#include "ui/editor/SettingsPanelPainting.h"

#include "ui/editor/DialogPainting.h"
#include "ui/kit/Juce7Compat.h"
#include "ui/kit/ThemeFonts.h"

#include <cmath>

namespace settings_panel
{
namespace
{
// Half the panel size is taken off the window's centre, so 900 by 750 gives (110, 115). A window
// smaller than the panel gives negative coordinates.
juce::Point<int> panelOrigin (int width, int height)
{
    return { width / 2 - 340, height / 2 - 260 };
}

// Kerning is a fraction of the font height: 0.12 at height 15 adds 1.8 pixels per character.
juce::Font plain (float height, bool bold, float kerning = 0.0f)
{
    return getThemeFontPlain (height, bold).withExtraKerningFactor (kerning);
}

void drawButton (juce::Graphics& g, juce::Rectangle<int> r, const juce::String& label, bool selected, juce::Colour colour,
                 juce::Point<int> mouse)
{
    const bool hovered = r.contains (mouse);
    const auto area = r.toFloat();
    // Selected wins over hovered, so the chosen button looks the same under the mouse.
    g.setColour (colour.withAlpha (selected ? 0.26f : hovered ? 0.16f : 0.07f));
    g.fillRoundedRectangle (area, 3.0f);
    g.setColour (colour.withAlpha (selected ? 1.0f : hovered ? 0.75f : 0.38f));
    g.drawRoundedRectangle (area, 3.0f, 1.0f);
    g.setColour (selected || hovered ? juce::Colours::white : colour.withAlpha (217.0f / 255.0f));
    g.setFont (plain (15.0f, true, 0.12f));
    g.drawText (label, area, juce::Justification::centred, false);
}

void drawSectionLabel (juce::Graphics& g, const juce::String& label, juce::Rectangle<int> r)
{
    g.setColour (muted);
    g.setFont (plain (15.0f, true, 0.18f));
    g.drawText (label.toUpperCase(), r, juce::Justification::centredLeft, false);
}

void drawMakerMark (juce::Graphics& g, float m, float centreY, float scale)
{
    g.fillEllipse (m + 18 * scale - 16 * scale, centreY - 16 * scale, 32 * scale, 32 * scale);
    // Each row is centre x, radius and stroke width before scaling. At paint's scale of 0.13 even
    // the widest stroke would be 0.715, so all three rings are drawn at the 0.9 minimum.
    const float rings[][3] { { 66, 14, 5.5f }, { 122, 12, 3.2f }, { 188, 10, 1.6f } };
    for (const auto& ring : rings)
    {
        const float r = ring[1] * scale;
        g.drawEllipse (m + ring[0] * scale - r, centreY - r, 2 * r, 2 * r, juce::jmax (ring[2] * scale, 0.9f));
    }
}
} // namespace

void layOut (SettingsPanelState& s, int width, int height)
{
    const auto o = panelOrigin (width, height);
    const int px = o.x, py = o.y, m = px + 38;
    s.panelBounds = { px, py, 680, 520 };
    s.closeBounds = { px + 634, py + 22, 24, 24 };
    // With m at 148 the buttons start at 148, 252, 356 and 460, with 10 pixels between them. The
    // count has to match sizeFactors, since paint walks both arrays with one index.
    for (int i = 0; i < 4; ++i)
        s.sizeButtonBounds[(size_t) i] = { m + 104 * i, py + 249, 94, 38 };
    s.downloadsBounds = { m, py + 362, 192, 36 };
    s.emailBounds = { m + 202, py + 362, 192, 36 };
    // Cleared first so that a notice from an earlier layout does not linger; paint takes an empty
    // rectangle to mean the version line has the full width.
    s.updateBounds = {};
    if (s.updateAvailable)
    {
        // versionFont's kerning of 0.16 is wider than the 0.12 drawButton uses, so the measured
        // width covers the label, plus 13 pixels a side. The right edge stays at m + 604, so a
        // longer version grows the button to the left.
        const int c = (int) std::ceil (compat::stringWidth (versionFont(), noticeText (s.latestVersion))) + 26;
        s.updateBounds = { m + 604 - c, py + 471, c, 26 };
    }
}

juce::Font versionFont()
{
    return plain (15.0f, true, 0.16f);
}

juce::String versionLine (bool withWebAddress)
{
    const auto line = juce::String ("QUARNELLE  v") + pluginVersion;
    // The middle dot is built from its code point, which keeps the source text plain ASCII.
    return withWebAddress ? line + "   " + juce::String::charToString (0x00b7) + "   " + webAddressCaps : line;
}

juce::String noticeText (const juce::String& latestVersion)
{
    return "UPDATE AVAILABLE  v" + latestVersion;
}

int selectedSizeButton (float uiScale)
{
    // A scale of 1.004 still selects button 1, while 1.1 matches no factor and gives -1, which
    // leaves every button unselected in paint.
    for (size_t i = 0; i < sizeFactors.size(); ++i)
        if (std::abs (uiScale - sizeFactors[i]) < 0.01f)
            return (int) i;
    return -1;
}

juce::String safeDownloadUrl (const juce::String& url)
{
    const auto trimmed = url.trim();
    const bool web = trimmed.startsWithIgnoreCase ("https://") || trimmed.startsWithIgnoreCase ("http://");
    return web && juce::URL (trimmed).getDomain().isNotEmpty() ? trimmed : juce::String (downloadsPage);
}

// Draws in the colour the caller has set: the first four letters filled in bold, the rest as
// outlines of the regular weight.
void drawWordmark (juce::Graphics& g, float x, float baseline, float letterHeight)
{
    const juce::String name ("SORBRIDGE");
    const auto bold = getThemeFontPlain (letterHeight, true), regular = getThemeFontPlain (letterHeight, false);
    const int gaps = name.length() - 2;

    for (int i = 0; i < name.length(); ++i)
    {
        const bool filled = i < 4;
        const auto& font = filled ? bold : regular;
        const auto letter = name.substring (i, i + 1);

        juce::GlyphArrangement glyphs;
        // Only the drawn position is rounded to whole pixels; x keeps its fraction, so rounding
        // errors do not add up along the word.
        glyphs.addLineOfText (font, letter, std::round (x), std::round (baseline));
        if (filled)
        {
            glyphs.draw (g);
        }
        else
        {
            juce::Path outline;
            glyphs.createPath (outline);
            g.strokePath (outline, juce::PathStrokeType (juce::jmax (0.055f * letterHeight, 0.75f)));
        }

        // Spacing widens along the word, from 0.01 of the letter height after the first letter to
        // 0.24 before the last: 0.15 to 3.6 pixels at height 15. That is why gaps is the index of
        // the last gap, 7, and not the number of gaps.
        const float gap = i == name.length() - 1 ? 0.0f : 0.01f + 0.23f * (float) i / (float) gaps;
        x += compat::stringWidth (font, letter) + letterHeight * gap;
    }
}

void paint (juce::Graphics& g, const SettingsPanelState& s, float uiScale, juce::Point<int> mouse, int width, int height)
{
    const auto o = panelOrigin (width, height);
    const float px = (float) o.x, py = (float) o.y, m = px + 38.0f;

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xf70b1626), (float) width / 2, (float) height / 2,
                                             juce::Colour (0xfb03050c), 0.0f, (float) height, true));
    g.fillAll();

    dialog_painting::drawGlassCard (g, s.panelBounds.toFloat(), accent);

    g.setColour (text);
    drawMakerMark (g, m, py + 43.0f, 0.13f);
    drawWordmark (g, m + 39.6f, py + 48.0f, 15.0f);

    // The cross is only 8 pixels across, but hovering is tested on the full 24 pixel square.
    const auto close = s.closeBounds.toFloat().reduced (8.0f);
    g.setColour (juce::Colours::white.withAlpha (s.closeBounds.contains (mouse) ? 0.95f : 0.45f));
    g.drawLine ({ close.getTopLeft(), close.getBottomRight() }, 1.5f);
    g.drawLine ({ close.getTopRight(), close.getBottomLeft() }, 1.5f);

    g.setColour (text);
    g.setFont (getThemeFontPlain (42.0f, true));
    g.drawText ("Settings", juce::Rectangle<float> (m, py + 62, 604, 42), juce::Justification::centredLeft, false);

    g.setColour (accent.withAlpha (76.0f / 255.0f));
    g.fillRect (m, py + 118, 604.0f, 1.0f);

    const int mi = (int) m, pyi = (int) py;
    drawSectionLabel (g, "Interface size", { mi, pyi + 227, 604, 14 });
    const int selected = selectedSizeButton (uiScale);
    for (size_t i = 0; i < sizeFactors.size(); ++i)
        drawButton (g, s.sizeButtonBounds[i], juce::String (juce::roundToInt (sizeFactors[i] * 100.0f)) + "%", (int) i == selected,
                    accent, mouse);

    g.setColour (muted);
    g.setFont (getThemeFontPlain (17.0f, false));
    g.drawText ("You can also drag any corner of the window.", juce::Rectangle<int> (mi, pyi + 297, 604, 22),
                juce::Justification::centredLeft, false);

    drawSectionLabel (g, "Help", { mi, pyi + 339, 604, 14 });
    drawButton (g, s.downloadsBounds, "DOWNLOADS", false, accent, mouse);
    drawButton (g, s.emailBounds, "EMAIL SUPPORT", false, accent, mouse);

    g.setColour (muted);
    g.setFont (versionFont());
    // The update notice takes the right of the line; the web address gives way rather than run under it.
    const auto line = s.updateBounds.isEmpty() || compat::stringWidth (versionFont(), versionLine (true)) + 12.0f < (float) (s.updateBounds.getX() - mi)
                        ? versionLine (true)
                        : versionLine (false);
    g.drawText (line, juce::Rectangle<int> (mi, pyi + 476, 604, 18), juce::Justification::centredLeft, false);

    // If the flag was set after the last layOut, the rectangle is still empty and the notice waits
    // for the next layout.
    if (s.updateAvailable && ! s.updateBounds.isEmpty())
        drawButton (g, s.updateBounds, noticeText (s.latestVersion), false, notice, mouse);
}
} // namespace settings_panel
