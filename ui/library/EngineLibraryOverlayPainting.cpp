/*
 * Draws the drop-down preset library shared by the harmonic, texture and delay looks, and reports
 * where everything landed. One call takes an Input, sizes the panel from its openness, paints the
 * frame, and once the panel is nearly open fades in the tabs, list and action row. Those steps
 * fill the Painted result with the rectangles they have just drawn, so hit areas come from the
 * same numbers as the picture. No state is kept between calls; the scroll offset comes in with the
 * Input and goes back limited to the list's range.
 */
#include "ui/library/EngineLibraryOverlayPainting.h"

#include "ui/kit/ThemeFonts.h"
#include "ui/library/FavouriteStar.h"
#include "ui/library/FolderIcon.h"
#include "ui/library/LibraryScrolling.h"

#include <cmath>

namespace EngineLibraryOverlay
{
const Style& harmonicStyle()
{
    static const Style style { Look::harmonic, juce::Colour (0xff6666ff), juce::Colour (0xffb0a0ff),
                               juce::Colour (0xffe6e6ff) };
    return style;
}

const Style& textureStyle()
{
    static const Style style { Look::texture, juce::Colour (0xffff5fa0), juce::Colour (0xffff7fc8),
                               juce::Colour (0xffffe6f2) };
    return style;
}

const Style& delayStyle()
{
    static const Style style { Look::delay, juce::Colour (0xffff8c3a), juce::Colour (0xffff9b53),
                               juce::Colour (0xffffffff) };
    return style;
}

int heightFor (int top, float openness) noexcept
{
    const auto a = juce::jlimit (0.0f, 1.0f, openness);
    // Smoothstep: slow at both ends and steepest in the middle. An openness of 0.25 gives 0.0625 *
    // 2.5 = 0.156, and 0.5 gives exactly 0.5.
    const auto s = a * a * (3.0f - 2.0f * a);
    // It is the bottom edge, top included, that is cut to a whole pixel; subtracting top turns it
    // back into a height.
    return (int) (s * (float) fullHeight + (float) top) - top;
}

float contentFade (float openness) noexcept
{
    const auto a = juce::jlimit (0.0f, 1.0f, openness);
    const auto s = a * a * (3.0f - 2.0f * a);
    // Works on the eased value, so the content stays hidden until the panel has 82% of its height
    // and is solid at full height. An openness of 0.75 eases to 0.844, which gives (0.844 - 0.82)
    // / 0.18, about 0.13.
    return juce::jlimit (0.0f, 1.0f, (s - 0.82f) / 0.18f);
}

juce::Point<int> harmonicOrigin (juce::Rectangle<int> display, int pageWidth) noexcept
{
    auto x = display.getX();
    // Keeps 8 px free at the right edge of the page. On a 1000 px page a panel that would run past
    // 992 is moved to x = 672. The left limit is applied afterwards and wins on a page too narrow
    // for both.
    if (x + width > pageWidth - 8)
        x = pageWidth - 328;
    return { juce::jmax (8, x), display.getBottom() };
}

bool currentIsUser (Look look, int current, int factoryCount, int total) noexcept
{
    // The delay look refuses a number past the end of its list; the other two treat whatever lies
    // beyond the factory presets as a user preset.
    if (look == Look::delay)
        return current >= factoryCount && current < total;
    return current >= factoryCount;
}

int actionRowEntry (Look look, int current, int total) noexcept
{
    if (current < 0 || total <= 0)
        return -1;
    if (look == Look::delay)
        return current < total ? current : -1;
    // With 25 entries and current at 30, the delay look has returned -1 above, while the others
    // name the last entry, 24.
    return juce::jmin (current, total - 1);
}
} // namespace EngineLibraryOverlay

namespace
{
using namespace EngineLibraryOverlay;

// Every colour of the content carries the content fade.
struct Fader
{
    float c;
    // withAlpha replaces the colour's own alpha rather than scaling it, so the alpha passed in is
    // the final strength at full fade.
    juce::Colour operator() (juce::Colour colour, float alpha) const { return colour.withAlpha (alpha * c); }
};

int overlayTextWidth (const juce::Font& font, const juce::String& text)
{
    // Rounded up, because a width cut down to whole pixels could be too narrow for the text it was
    // measured from.
    return (int) std::ceil (font.getStringWidthFloat (text));
}

void paintFrame (juce::Graphics& g, const Style& style, juce::Rectangle<int> bounds)
{
    const auto b = bounds.toFloat();
    const auto x = b.getX(), top = b.getY(), h = b.getHeight();

    if (style.look == Look::delay)
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff241c14).withAlpha (0.94f), x + 160.0f, top,
                                                 juce::Colour (0xff150f0a).withAlpha (0.96f), x + 160.0f, top + h,
                                                 false));
    else
    {
        // The harmonic and texture backgrounds are derived from the accent: the same hue at half
        // its saturation and very dark, so a new accent colour tints its own panel.
        const auto hue = style.accent.getHue();
        const auto saturation = juce::jmin (1.0f, style.accent.getSaturation() * 0.5f);
        g.setGradientFill (juce::ColourGradient (juce::Colour::fromHSV (hue, saturation, 0.11f, 0.95f), x + 160.0f,
                                                 top, juce::Colour::fromHSV (hue, saturation, 0.045f, 0.97f),
                                                 x + 160.0f, top + h, false));
    }
    g.fillRect (b);

    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.06f), x, top,
                                             juce::Colours::white.withAlpha (0.0f), x, top + 42.0f, false));
    // The sheen has a fixed height of 42 px. While the panel is still shorter than that, the clip
    // set by the caller cuts it off.
    g.fillRect (x, top, (float) width, 42.0f);

    g.setColour (juce::Colours::black.withAlpha (0.05f));
    for (auto y = top; y < top + h; y += 3.0f)
        g.fillRect (x, y, (float) width, 1.0f);

    g.setColour (juce::Colours::white.withAlpha (0.2f));
    g.drawRect (bounds, 1);

    g.setColour (style.accent.withAlpha (0.85f));
    const auto r = b.getRight(), btm = b.getBottom();
    const float len = 12.0f, t = 1.6f;
    // Each tuple is a corner and the directions that lead inwards from it. The top right corner
    // has dx -1 and dy 1, so its lines run 12 px to the left and 12 px down.
    for (const auto& [px, py, dx, dy] : { std::tuple { x, top, 1.0f, 1.0f }, std::tuple { r, top, -1.0f, 1.0f },
                                          std::tuple { x, btm, 1.0f, -1.0f }, std::tuple { r, btm, -1.0f, -1.0f } })
    {
        g.drawLine (px, py, px + dx * len, py, t);
        g.drawLine (px, py, px, py + dy * len, t);
    }
}

void paintCurrentMarker (juce::Graphics& g, const Style& style, const Fader& fade, int x, int rowY)
{
    // The centre of a 19 px row. The texture look's glyph box, 14 px wide from x + 296, has the
    // same centre at x + 303.
    const auto cx = (float) x + 303.0f, cy = (float) rowY + 9.5f;
    switch (style.look)
    {
        case Look::harmonic:
            g.setColour (fade (style.accent, 1.0f));
            g.fillEllipse (cx - 2.5f, cy - 2.5f, 5.0f, 5.0f);
            break;
        case Look::texture:
            g.setColour (fade (style.accent, 1.0f));
            g.drawText (juce::String::fromUTF8 ("\xe2\x97\x8f"), x + 296, rowY, 14, 19, juce::Justification::centred,
                        false);
            break;
        case Look::delay:
            g.setColour (fade (juce::Colours::white, 0.25f));
            g.fillEllipse (cx - 4.0f, cy - 4.0f, 8.0f, 8.0f);
            g.setColour (fade (style.accent, 1.0f));
            g.fillEllipse (cx - 2.2f, cy - 2.2f, 4.4f, 4.4f);
            break;
    }
}

void paintPencil (juce::Graphics& g, float px, float py)
{
    // Drawn in whatever colour the caller has set. The shaft ends at the triangle's first corner,
    // so the two shapes join; moving one means moving the other.
    g.drawLine (px - 4.5f, py + 3.6f, px + 2.25f, py - 3.15f, 1.5f);
    juce::Path tip;
    tip.addTriangle (px + 2.25f, py - 3.15f, px + 4.5f, py - 0.9f, px + 3.825f, py - 4.5f);
    g.fillPath (tip);
}

void paintTabs (juce::Graphics& g, const Style& style, const Fader& fade, const Input& in, int x, int top,
                Painted& out)
{
    g.setFont (getThemeFont (11.0f, false));
    // Limited like the library's own tab index, so a number out of range still marks a tab.
    const auto selected = juce::jlimit (0, 6, in.selectedTab);
    for (int i = 0; i < 7; ++i)
    {
        const juce::Rectangle<int> tab { x, top + 32 + 20 * i, 104, 20 };
        // Added in tab order, so the index in this list is the tab number.
        out.areas.tabs.push_back (tab.toFloat());
        const juce::String caption = in.tabCaption ? in.tabCaption (i) : "";
        if (i == selected)
        {
            if (style.look == Look::delay)
            {
                g.setColour (fade (style.accent, 0.13f));
                g.fillRoundedRectangle ((float) x + 2.0f, (float) tab.getY() + 1.0f, 100.0f, 18.0f, 3.0f);
                g.setColour (fade (style.accent, 0.95f));
                g.fillRect ((float) x, (float) tab.getY() + 2.0f, 2.5f, 16.0f);
            }
            else
            {
                g.setColour (fade (style.accent, 0.15f));
                g.fillRect (tab);
            }
            g.setColour (fade (style.bright, 1.0f));
            g.drawText ("> " + caption, x + 8, tab.getY(), 96, 20, juce::Justification::topLeft, false);
        }
        else
        {
            g.setColour (fade (style.dim, 0.8f));
            g.drawText ("  " + caption, x + 8, tab.getY(), 96, 20, juce::Justification::topLeft, false);
        }
    }
}

void paintList (juce::Graphics& g, const Style& style, const Fader& fade, const Input& in, int x, int top,
                Painted& out)
{
    const auto n = (int) in.list.size();
    const auto listTop = top + listTopInset;
    const auto H = listHeight;
    const auto m = LibraryScrolling::maxOffset (n, H);
    // The list may have become shorter since the offset was stored, for instance after a deletion
    // or a change of tab. The limited value is handed back in out and used for everything below.
    out.scrollOffset = juce::jlimit (0, m, in.scrollOffset);
    out.listHeight = H;
    // Splits the offset into whole rows to skip and the pixels by which the first drawn row is
    // pushed up. With rows of 19 px, an offset of 45 gives first = 2 and shift = 7.
    const auto first = out.scrollOffset / LibraryScrolling::rowHeight;
    const auto shift = out.scrollOffset % LibraryScrolling::rowHeight;
    // One row more than fits, because a shifted list shows a cut row at each end. A 152 px list
    // would draw 152 / 19 + 1 = 9 rows, fewer when the entries or maxRowSlots run out first.
    const auto v = juce::jmin (juce::jmax (0, n - first), juce::jmin (maxRowSlots, juce::jmax (1, H / 19) + 1));
    out.visibleRows = v;
    out.areas.list = juce::Rectangle<int> (x + 110, listTop, 206, H).toFloat();

    g.saveState();
    const juce::Rectangle<int> clip { x + 110, listTop, 206, H };
    g.reduceClipRegion (clip);
    g.setFont (getThemeFont (12.0f, false));

    for (int k = 0; k < v; ++k)
    {
        const auto entry = in.list[(size_t) (first + k)];
        const auto rowY = listTop - shift + 19 * k;
        // Cut to the list's rectangle, so that a half-hidden row cannot be hit above or below the
        // list. The text below uses the uncut rowY and relies on the clip region instead.
        const auto row = juce::Rectangle<int> (x + 112, rowY, 200, 19).getIntersection (clip);
        const auto isCurrent = entry == in.currentEntry;

        if (style.look == Look::delay && k > 0)
        {
            g.setColour (fade (juce::Colours::white, 0.04f));
            g.fillRect (x + 112, rowY, 200, 1);
        }

        juce::Colour text;
        if (isCurrent)
        {
            if (style.look == Look::delay)
            {
                const auto shape = row.toFloat().withTrimmedTop (1.0f).withTrimmedBottom (1.0f);
                g.setGradientFill (juce::ColourGradient (fade (style.accent, 0.22f), shape.getX(), 0.0f,
                                                         fade (juce::Colours::white, 0.05f), shape.getRight(), 0.0f,
                                                         false));
                g.fillRoundedRectangle (shape, 3.0f);
                g.setColour (fade (style.accent, 0.4f));
                g.drawRoundedRectangle (shape, 3.0f, 0.8f);
            }
            else
            {
                g.setColour (fade (style.accent, 0.15f));
                g.fillRect (row);
            }
            text = fade (style.bright, 1.0f);
        }
        else
        {
            // hoveredRow counts drawn rows from the top of the view, not entries, so it is
            // compared with k. The current row keeps its own highlight when hovered.
            if (k == in.hoveredRow)
            {
                g.setColour (fade (style.accent, 0.14f));
                g.fillRect (row);
            }
            text = fade (style.dim, 0.85f);
        }

        const auto name = in.displayName ? in.displayName (entry) : juce::String();
        g.setColour (text);
        g.drawText (name, x + 118, rowY, 162, 19, juce::Justification::topLeft, true);

        // Asked by display name, the same text that the row shows.
        const auto favourite = in.isFavourite && in.isFavourite (name);
        const auto star = drawFavouriteStar (g, x + 282, rowY + 9, fade (style.accent, 1.0f), favourite);
        // The entry number is stored with the rectangles, so a hit leads to its preset without
        // repeating the scroll arithmetic.
        out.areas.rows.push_back ({ row.toFloat(), star.toFloat(), entry });

        if (isCurrent)
            paintCurrentMarker (g, style, fade, x, rowY);
    }

    // When everything fits there is no bar, and the division by m below is not reached with zero.
    if (m > 0)
    {
        const auto t = LibraryScrolling::thumbHeight (n, H);
        const auto p = juce::jlimit (0.0f, 1.0f, (float) out.scrollOffset / (float) m);
        g.setColour (fade (style.accent, 0.08f));
        g.fillRoundedRectangle ((float) x + 313.0f, (float) listTop, 3.0f, (float) H, 1.5f);
        g.setColour (fade (style.accent, 0.55f));
        // The thumb travels over the height it does not fill itself. With H = 152, a 40 px thumb
        // and the offset halfway, it sits (152 - 40) * 0.5 = 56 px down.
        g.fillRoundedRectangle ((float) x + 313.0f, (float) listTop + ((float) H - t) * p, 3.0f, t, 1.5f);
        // The reported strip is 17 px wide around a bar drawn 3 px wide, which makes it easier to
        // grab. The thumb height and the largest offset go along, so a drag can be turned back
        // into an offset.
        out.scrollBar = { (float) x + 306.0f, (float) listTop, 17.0f, (float) H, t, m };
    }
    g.restoreState();
}

void paintActions (juce::Graphics& g, const Style& style, const Fader& fade, const Input& in, int x, int top,
                   Painted& out)
{
    const auto y = top + 201;
    const auto font = getThemeFont (11.0f, true);
    g.setFont (font);
    const auto user = currentIsUser (style.look, in.currentEntry, in.factoryCount, in.total);
    const auto nameEntry = actionRowEntry (style.look, in.currentEntry, in.total);
    // Without a usable entry, or without a way to name it, the caller's substitute text stands in.
    const auto name = nameEntry >= 0 && in.displayName ? in.displayName (nameEntry) : in.nameWithoutEntry;

    const auto saveWidth = overlayTextWidth (font, "SAVE");
    int saveEnd;
    if (style.look == Look::delay)
    {
        // The frame starts 5 px left of the text and is 10 px wider, so the centred word still
        // begins near x + 12 as in the other looks.
        const juce::Rectangle<float> frame ((float) x + 7.0f, (float) top + 200.0f, (float) saveWidth + 10.0f, 18.0f);
        g.setColour (fade (style.accent, 0.1f));
        g.fillRoundedRectangle (frame, 3.0f);
        g.setColour (fade (style.accent, 0.45f));
        g.drawRoundedRectangle (frame, 3.0f, 0.8f);
        g.setColour (fade (style.accent, 1.0f));
        g.drawText ("SAVE", frame, juce::Justification::centred, false);
        out.areas.save = frame;
        saveEnd = x + 12 + saveWidth + 4; // DELETE starts 18 px after the text's end
    }
    else
    {
        g.setColour (fade (style.accent, 1.0f));
        g.drawText ("SAVE", x + 12, y, saveWidth, 16, juce::Justification::centredLeft, false);
        out.areas.save = juce::Rectangle<int> (x + 12, y, saveWidth, 16).toFloat();
        saveEnd = x + 12 + saveWidth;
    }

    const auto deleteX = saveEnd + 14;
    const auto deleteWidth = overlayTextWidth (font, "DELETE");
    // Dimmed for a factory preset, but the area below is reported either way, so the picture alone
    // does not tell a click handler whether there is a slot to delete.
    g.setColour (fade (style.remove, user ? 1.0f : 0.35f));
    g.drawText ("DELETE", deleteX, y, deleteWidth, 16, juce::Justification::centredLeft, false);
    out.areas.remove = juce::Rectangle<int> (deleteX, y, deleteWidth, 16).toFloat();

    const auto importWidth = overlayTextWidth (font, "IMPORT");
    const auto nameX = deleteX + deleteWidth + 14;
    const auto pencil = user ? 14 : 0;
    // The name gets what is left between DELETE and the folder icon, with 6 px to spare before the
    // icon. With x = 0, nameX = 120, IMPORT 50 px wide and a pencil of 14, that is 294 - 50 - 14 -
    // 120 = 110 px. The limit does not fall below 20 px, and a longer name is shortened with an
    // ellipsis.
    const auto nameWidth = juce::jmin (overlayTextWidth (font, name), juce::jmax (20, x + 294 - importWidth - pencil - nameX));
    // Covers the pencil too when there is one, so pressing either the name or the pencil hits the
    // same area.
    out.areas.rename = juce::Rectangle<int> (nameX, y, nameWidth + pencil, 16).toFloat();
    out.areas.currentName = name;
    g.setColour (fade (style.bright, user ? 1.0f : 0.7f));
    g.drawText (name, nameX, y, nameWidth, 16, juce::Justification::centredLeft, true);

    if (user)
    {
        g.setColour (fade (style.dim, 0.45f));
        // Both forms are centred in the same 14 by 16 px box after the name, hence the offsets 7
        // and 8 for the drawn one.
        if (style.look == Look::harmonic)
            paintPencil (g, (float) (nameX + nameWidth) + 7.0f, (float) y + 8.0f);
        else
            g.drawText (juce::String::fromUTF8 ("\xe2\x9c\x8e"), nameX + nameWidth, y, 14, 16,
                        juce::Justification::centred, false);
    }

    // Laid out from the right edge, so the word ends at x + 308 whatever its width in the font.
    const juce::Rectangle<int> import { x + 308 - importWidth, y, importWidth, 16 };
    out.areas.import = import.toFloat();
    out.areas.folder = drawFolderIcon (g, x + 300 - importWidth, y, fade (style.accent, 1.0f)).toFloat();
    g.setFont (font);
    g.drawText ("IMPORT", import, juce::Justification::centredRight, false);
}
} // namespace

EngineLibraryOverlay::Painted paintEngineLibraryOverlay (juce::Graphics& g, const Style& style, const Input& in,
                                                         bool open)
{
    Painted out;
    out.scrollOffset = in.scrollOffset;
    // A panel that has just been opened counts as drawn even while its openness is still 0. When
    // nothing is drawn, the scroll offset goes back unchanged and the areas stay empty.
    if (! (in.openness > 0.001f || open))
        return out;

    const auto x = in.origin.x, top = in.origin.y;
    const juce::Rectangle<int> bounds { x, top, width, heightFor (top, in.openness) };
    out.drawn = true;
    out.areas.overlay = bounds.toFloat();

    g.saveState();
    // The frame and the content are laid out at fixed positions, so this clip is what makes the
    // panel unroll instead of spilling below its current height. It is undone by the restoreState
    // at the end.
    g.reduceClipRegion (bounds);
    paintFrame (g, style, bounds);

    const Fader fade { contentFade (in.openness) };
    // Below this the content would be invisible. Skipping it also leaves the tab, row and button
    // areas empty, so nothing can be hit before it can be seen.
    if (fade.c > 0.01f)
    {
        out.contentShown = true;
        g.setColour (fade (style.accent, 0.85f));
        for (int i = 0; i < 3; ++i)
            g.fillRect (x + 12, top + 9 + 4 * i, 10, 2);

        g.setColour (fade (style.accent, 1.0f));
        g.setFont (getThemeFont (11.0f, true));
        g.drawText ("PRESET LIBRARY", x + 28, top + 7, 280, 14, juce::Justification::topLeft, false);
        if (style.look == Look::delay)
        {
            g.setColour (fade (style.accent, 0.5f));
            g.setFont (getThemeFont (8.0f, false));
            g.drawText (juce::String (in.total) + " PRESETS", x + 12, top + 8, 296, 12,
                        juce::Justification::centredRight, false);
        }

        g.setColour (fade (style.accent, 0.4f));
        g.fillRect (x, top + 26, width, 1);
        paintTabs (g, style, fade, in, x, top, out);
        g.setColour (fade (style.accent, 0.3f));
        // The divider runs from the header line at top + 26 to top + 184, stopping 3 px short of
        // the line above the action row.
        g.fillRect (x + 104, top + 26, 1, 158);
        paintList (g, style, fade, in, x, top, out);
        g.setColour (fade (style.accent, 0.5f));
        g.fillRect (x, top + 187, width, 1);
        paintActions (g, style, fade, in, x, top, out);
    }
    g.restoreState();
    return out;
}
