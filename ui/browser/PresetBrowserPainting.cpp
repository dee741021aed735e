// The browser's look in one pass, in this order: backdrop, title row, sidebar, list,
// detail pane and the save button. What it shows is worked out in PresetBrowserPaintData.
#include "ui/browser/PresetBrowser.h"

#include "presets/PresetManager.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/browser/PresetBrowserPaintData.h"
#include "ui/kit/Juce7Compat.h"
#include "ui/kit/ThemeFonts.h"

namespace browser_painting
{
// Also passed to artColour as the fallback when no engine is active, so a change here recolours
// that procedural artwork too.
const juce::Colour accent { 0xff7fc0f0 };
const juce::Colour background { 0xff05070e };
const juce::Colour tipBody { 0xff0a1f3c };
const juce::Colour starColour { 0xffefb047 };
const juce::Colour heartColour { 0xffef5a7a };

juce::Colour white (float alpha)
{
    return juce::Colours::white.withAlpha (alpha);
}

// Kerning is a fraction of the font's height, not pixels: 0.22 on a height of 12 adds about 2.6 px
// after each character.
juce::Font font (float size, bool bold, float kerning = 0.0f)
{
    auto f = getThemeFontPlain (size, bold);
    return kerning != 0.0f ? f.withExtraKerningFactor (kerning) : f;
}

// Leaves its font and colour set on g, so code that draws after a call must set its own.
void text (juce::Graphics& g, const juce::String& s, juce::Rectangle<int> area, juce::Justification j,
           const juce::Font& f, juce::Colour c, bool ellipsis = true)
{
    g.setFont (f);
    g.setColour (c);
    g.drawText (s, area, j, ellipsis);
}

// The outline is centred on the edge of r, so half of t falls outside the rectangle. Its colour,
// alpha included, stays current on g afterwards.
void panel (juce::Graphics& g, juce::Rectangle<float> r, float corner, juce::Colour fill, juce::Colour outline, float t)
{
    g.setColour (fill);
    g.fillRoundedRectangle (r, corner);
    g.setColour (outline);
    g.drawRoundedRectangle (r, corner, t);
}

// Draws nothing when the content fits the view, which also keeps a content height of zero out of
// the division. Otherwise the thumb takes the visible share of the view: a view 300 px high at y
// 100 over 600 px of content, scrolled by 200, gives ratio 0.5 and a thumb at y 200, 150 px high.
void scrollBar (juce::Graphics& g, juce::Rectangle<int> track, juce::Rectangle<int> view, float content, float scroll)
{
    if (content <= (float) view.getHeight())
        return;
    const auto ratio = (float) view.getHeight() / content;
    g.setColour (white (0.1f));
    g.fillRoundedRectangle (track.toFloat(), 2.0f);
    g.setColour (accent.withAlpha (0.45f));
    // The thumb takes its x and width from the track but its y and height from the view. Its
    // height is at least 30 px.
    g.fillRoundedRectangle ((float) track.getX(), (float) (view.getY() + (int) (ratio * scroll)), (float) track.getWidth(),
                            (float) juce::jmax (30, (int) (ratio * (float) view.getHeight())), 2.0f);
}

// Ten points alternate between an outer radius of 0.5 w and an inner one of 0.22 w. Bounds 24 px
// wide leave w at 16, so the radii are 8 and 3.52.
juce::Path star (juce::Rectangle<int> bounds)
{
    const auto r = bounds.reduced (4).toFloat();
    const auto w = juce::jmax (0.0f, r.getWidth());
    juce::Path p;
    for (int j = 0; j < 10; ++j)
    {
        // Steps of 36 degrees. The quarter turn taken off puts point 0 straight up, since y grows
        // downwards.
        const auto angle = (float) j * juce::MathConstants<float>::pi / 5.0f - juce::MathConstants<float>::halfPi;
        const auto radius = (j % 2 == 0 ? 0.5f : 0.22f) * w;
        const juce::Point<float> point (r.getCentreX() + radius * std::cos (angle), r.getCentreY() + radius * std::sin (angle));
        if (j == 0)
            p.startNewSubPath (point);
        else
            p.lineTo (point);
    }
    p.closeSubPath();
    return p;
}

// Two mirrored curves run from the bottom tip to the notch and back, scaled by half the width s.
// The 24 px favourite button gives s = 9, so the tip lies 7.65 px below cy and the notch 3.15 px
// above it. The control points reach 1.4 s sideways, the curve itself only about 0.75 s.
juce::Path heart (juce::Rectangle<int> bounds)
{
    const auto r = bounds.reduced (3).toFloat();
    const auto s = r.getWidth() / 2.0f, cx = r.getCentreX(), cy = r.getCentreY() + 1.0f;
    juce::Path p;
    p.startNewSubPath (cx, cy + 0.85f * s);
    p.cubicTo (cx - 1.4f * s, cy - 0.35f * s, cx - 0.5f * s, cy - 1.15f * s, cx, cy - 0.35f * s);
    p.cubicTo (cx + 0.5f * s, cy - 1.15f * s, cx + 1.4f * s, cy - 0.35f * s, cx, cy + 0.85f * s);
    p.closeSubPath();
    return p;
}

// Measured in folderTipBody and drawn in folderTip, both with folderTipFont. Text and font must
// stay shared, or the body no longer fits its words.
constexpr const char* folderTipText = "OPEN PRESET FOLDER";

juce::Font folderTipFont()
{
    return font (12.39f, true);
}

// The tip's body, above the button unless that leaves the browser.
juce::Rectangle<int> folderTipBody (juce::Rectangle<int> button, juce::Rectangle<int> browserArea)
{
    // Rounded up, plus 10 px of padding on each side, so the text fits without an ellipsis.
    const auto tw = (int) std::ceil (compat::stringWidth (folderTipFont(), folderTipText)) + 20;
    auto x = button.getCentreX() - tw / 2;
    // Centred on the button, then pushed in to keep 8 px from the browser's side. In a browser
    // from 0 to 800, a tip 160 px wide over a button centred at 780 moves from x 700 to 632.
    x = x < browserArea.getX() + 8 ? browserArea.getX() + 8 : juce::jmin (x, browserArea.getRight() - tw - 8);
    // The 31 px are the body's height of 24 and a gap of 7, and the flipped position keeps the
    // same gap. With the browser's top at 0 and the button at y 20, the tip would start at -11, so
    // it goes below.
    auto y = button.getY() - 31;
    if (y < browserArea.getY() + 4)
        y = button.getBottom() + 7;
    return { x, y, tw, 24 };
}

void folderTip (juce::Graphics& g, juce::Rectangle<int> button, juce::Rectangle<int> browserArea)
{
    const auto f = folderTipFont();
    const juce::String tip (folderTipText);
    const auto tipBox = folderTipBody (button, browserArea);
    const auto tw = tipBox.getWidth(), y = tipBox.getY();
    // Worked out from the position alone: above, the body starts 31 px before the button's top,
    // and below, it starts past the button's bottom.
    const bool below = y > button.getY();

    const juce::Rectangle<float> body ((float) tipBox.getX(), (float) y, (float) tw, 24.0f);
    g.setColour (tipBody.withAlpha (0.97f));
    g.fillRoundedRectangle (body, 5.0f);
    g.setColour (accent.withAlpha (0.55f));
    g.drawRoundedRectangle (body.getX() + 0.5f, body.getY() + 0.5f, (float) tw - 1.0f, 23.0f, 5.0f, 1.0f);
    // The pointer aims at the button's centre even when the body was pushed sideways.
    const auto cx = (float) button.getCentreX();
    // The base lies on the outline's centre line, and the apex reaches 5 px past the body, which
    // leaves 2 px of the 7 px gap to the button.
    const auto baseY = below ? (float) y + 0.5f : (float) y + 23.5f;
    const auto apexY = below ? (float) y - 5.0f : (float) y + 29.0f;
    juce::Path pointer;
    pointer.addTriangle (cx - 5.0f, baseY, cx + 5.0f, baseY, cx, apexY);
    // Filled after the outline, so it covers the outer half of that line across its base and body
    // and pointer read as one shape.
    g.setColour (tipBody.withAlpha (0.97f));
    g.fillPath (pointer);
    text (g, tip, body.toNearestInt(), juce::Justification::centred, f, white (0.95f), false);
}
} // namespace browser_painting

// Recomputed from the same folderTipBody the painter uses, so it needs no earlier paint. It grows
// by 7 px both up and down, so it holds whichever side of the button the tip is on.
juce::Rectangle<int> PresetBrowser::folderTipArea() const
{
    // The pointer reaches 6 px past the body, towards the button.
    return browser_painting::folderTipBody (folderButtonArea, browserArea).expanded (1, 7);
}

// Painting also writes state: loadButtonArea and favouriteButtonArea are set by paintDetail, or
// emptied here when nothing is selected. They therefore describe the last paint. The other
// rectangles and the scroll values are only read and must be laid out beforehand.
void PresetBrowser::paint (juce::Graphics& g)
{
    using namespace browser_painting;
    const auto hover = pointer;
    const bool mouseIn = pointerInside;
    // The position alone is not enough: the last one known may still lie on a button after the
    // mouse has left.
    auto hovered = [&] (juce::Rectangle<int> r) { return mouseIn && r.contains (hover); };
    // Without a processor the manager stays null. The current folder and name are then empty and
    // the stars are drawn as outlines.
    PresetManager* manager = processor != nullptr ? &processor->presetManager : nullptr;
    const auto currentFolder = manager != nullptr ? manager->currentFolder.get() : juce::String();
    const auto currentName = manager != nullptr ? manager->currentName.get() : juce::String();

    // 1. Backdrop; opaque, so black lies under it.
    g.fillAll (juce::Colours::black);
    if (backdrop.isValid())
    {
        // The setting stays on g, so paintDetail sets high quality again before it draws its
        // artwork.
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        // Stretched over the whole component without keeping the image's proportions.
        g.drawImage (backdrop, getLocalBounds().toFloat());
    }
    // A veil of 88 % that lets 12 % of the backdrop through.
    g.fillAll (background.withAlpha (0.88f));

    // 2. Title.
    text (g, "PRESETS", { headerArea.getX(), headerArea.getY(), 260, 34 }, juce::Justification::centredLeft,
          font (25.96f, true), white (0.96f));
    g.setColour (accent.withAlpha (0.31f));
    g.drawLine ((float) headerArea.getX(), (float) headerArea.getBottom(), (float) headerArea.getRight(),
                (float) headerArea.getBottom(), 1.0f);

    // 3. Engine chips.
    for (size_t k = 0; k < 5 && k < engineFilterChipBounds.size(); ++k)
    {
        const auto chip = engineFilterChipBounds[k].toFloat();
        // Bounds, colour, label and filter share the index k, so their orders must agree.
        const juce::Colour colour (browser_paint::engineColours[k]);
        const bool on = engineFilters[k];
        panel (g, chip, 4.0f, on ? colour.withAlpha (0.3f) : white (0.05f), on ? colour : white (0.25f), 1.0f);
        text (g, browser_paint::engineChipLabels[k], engineFilterChipBounds[k], juce::Justification::centred,
              font (13.806f, true), on ? juce::Colours::white : white (0.5f));
    }

    // 4. Search frame and magnifier.
    panel (g, searchFrameArea.toFloat(), 6.0f, white (0.06f), white (0.18f), 1.0f);
    {
        const auto frame = searchFrameArea.toFloat();
        const auto cy = frame.getCentreY();
        g.setColour (white (0.45f));
        // The lens has radius 4 around a point 12 px in and 0.5 px above the middle. The handle
        // starts about 4.6 px from that point, at the outer edge of the 1.2 px stroke, so the two
        // join without a line inside the lens.
        g.drawEllipse (frame.getX() + 8.0f, cy - 4.5f, 8.0f, 8.0f, 1.2f);
        g.drawLine (frame.getX() + 15.0f, cy + 3.0f, frame.getX() + 18.5f, cy + 6.5f, 1.2f);
    }

    // 5. Folder button.
    const bool folderHovered = hovered (folderButtonArea);
    panel (g, folderButtonArea.toFloat(), 6.0f, white (folderHovered ? 0.1f : 0.045f), white (folderHovered ? 0.38f : 0.16f), 1.0f);
    {
        const auto l = (float) folderButtonArea.getX() + 8.0f, t0 = (float) folderButtonArea.getY() + 8.0f;
        const auto iw = (float) juce::jmax (0, folderButtonArea.getWidth() - 16);
        // At least 2 px below t0, so the outline does not turn inside out when the button is lower
        // than 18 px.
        const auto b = juce::jmax (t0 + 2.0f, t0 + (float) juce::jmax (0, folderButtonArea.getHeight() - 16));
        juce::Path glyph;
        glyph.startNewSubPath (l, b);
        glyph.lineTo (l, t0 + 5.0f);
        // The top edge rises by 3 px between 42 % and 54 % of the width, which makes the folder's
        // step.
        glyph.lineTo (l + 0.42f * iw, t0 + 5.0f);
        glyph.lineTo (l + 0.54f * iw, t0 + 2.0f);
        glyph.lineTo (l + iw, t0 + 2.0f);
        glyph.lineTo (l + iw, b);
        glyph.closeSubPath();
        g.setColour (white (folderHovered ? 0.92f : 0.55f));
        g.strokePath (glyph, juce::PathStrokeType (1.3f));
    }

    // 6. Close button.
    {
        const auto c = closeButtonArea.reduced (8).toFloat();
        g.setColour (white (0.65f));
        g.drawLine (c.getX(), c.getY(), c.getRight(), c.getBottom(), 1.6f);
        g.drawLine (c.getRight(), c.getY(), c.getX(), c.getBottom(), 1.6f);
    }

    // 7. Sidebar.
    {
        // Limits the clip to this block. Without the restore at its end, the list and the detail
        // pane would be cut to the sidebar.
        const juce::Graphics::ScopedSaveState clip (g);
        g.reduceClipRegion (sidebarArea);
        // Entry i belongs to rectangle i, and the shorter of the two lists ends the loop.
        for (size_t i = 0; i < sidebarEntries.size() && i < sidebarRowBounds.size(); ++i)
        {
            const auto& entry = sidebarEntries[i];
            const auto r = sidebarRowBounds[i];
            // Headings and placeholders take only their y from the row's rectangle and are drawn
            // even if it is empty. Ordinary rows are skipped when it is.
            if (entry.kind == PresetFolderItem::heading)
            {
                const auto f = font (12.39f, true, 0.22f);
                text (g, entry.label, { sidebarArea.getX() + 2, r.getY(), sidebarArea.getWidth(), 26 },
                      juce::Justification::centredLeft, f, accent.withAlpha (0.92f));
                // The line starts 10 px after the text, measured with the same kerned font. With
                // the sidebar at x 20 and a label 90 px wide, the text runs from 22 to 112 and the
                // line starts at 122.
                const auto x0 = sidebarArea.getX() + 12 + (int) std::ceil (compat::stringWidth (f, entry.label));
                const auto x1 = sidebarArea.getRight() - 6;
                // A line of 8 px or less is left out, as a long label may use up the width.
                if (x1 > x0 + 8)
                {
                    g.setGradientFill (juce::ColourGradient (accent.withAlpha (0.28f), (float) x0, 0.0f,
                                                             juce::Colours::transparentBlack, (float) x1, 0.0f, false));
                    g.fillRect (x0, r.getY() + 13, x1 - x0, 1);
                }
            }
            else if (entry.kind == PresetFolderItem::placeholder)
                text (g, entry.label, { sidebarArea.getX() + 12, r.getY(), sidebarArea.getWidth() - 16, 26 },
                      juce::Justification::centredLeft, font (12.98f, false), white (0.3f));
            else if (! r.isEmpty())
            {
                // Compared as int, so a negative index selects no row.
                const bool selected = (int) i == selectedFolderIndex;
                if (selected)
                {
                    g.setColour (accent.withAlpha (0.18f));
                    g.fillRoundedRectangle (r.toFloat(), 5.0f);
                    g.setColour (accent.withAlpha (0.85f));
                    g.fillRect (r.getX(), r.getY() + 4, 3, r.getHeight() - 8);
                }
                text (g, entry.label, { r.getX() + 12, r.getY(), r.getWidth() - 16, r.getHeight() },
                      juce::Justification::centredLeft, font (17.11f, selected, 0.055f), white (selected ? 0.95f : 0.66f));
            }
        }
        // Still inside the sidebar's clip, so a part of the track outside sidebarArea would not
        // show.
        scrollBar (g, sidebarScrollbarArea, sidebarArea, sidebarContentHeight, sidebarScroll);
    }

    // 8. Preset rows, 9. the empty list.
    {
        const juce::Graphics::ScopedSaveState clip (g);
        // The top 26 px belong to the count caption, and rows scrolled up there are cut off. The
        // height is held at zero for a list lower than that.
        g.reduceClipRegion (listArea.getX(), listArea.getY() + 26, listArea.getWidth(), juce::jmax (0, listArea.getHeight() - 26));
        for (const auto& row : presetRows)
        {
            const auto p = row.bounds;
            // Skips rows wholly outside the list. The test uses the full area, so a row behind the
            // caption strip still passes and is left to the clip.
            if (p.getBottom() < listArea.getY() || p.getY() > listArea.getBottom())
                continue;
            // Selected is the row picked in the browser, current the one the manager holds; a row
            // can be both. Folder and name are compared together because a name alone may occur in
            // two folders.
            const bool selected = row.folder == selectedFolder && row.name == selectedPreset;
            const bool current = row.folder == currentFolder && row.name == currentName;
            if (selected)
                panel (g, p.toFloat(), 5.0f, accent.withAlpha (0.16f), accent.withAlpha (0.45f), 1.0f);
            else if (hovered (p))
            {
                g.setColour (white (0.06f));
                g.fillRoundedRectangle (p.toFloat(), 5.0f);
            }
            if (current)
            {
                g.setColour (accent.withAlpha (0.725f));
                g.fillRoundedRectangle ((float) p.getX() + 1.0f, (float) p.getY() + 4.0f, 2.6f, (float) p.getHeight() - 8.0f, 1.3f);
                g.setColour (accent.withAlpha (0.925f));
                g.fillEllipse ((float) p.getX() + 7.0f, (float) p.getCentreY() - 2.2f, 4.4f, 4.4f);
            }
            // The current row's text moves 4 px right to clear its dot, which ends at 11.4 px. The
            // width makes up for it: in a row at x 200, 300 px wide, the text starts at 214 or 218
            // and ends at 424 either way, which keeps 76 px for the icons.
            const auto x = p.getX() + 14 + (current ? 4 : 0);
            text (g, row.name, { x, p.getY(), p.getX() + p.getWidth() - x - 76, p.getHeight() }, juce::Justification::centredLeft,
                  font (15.93f, true),
                  current ? accent.brighter (0.55f).withAlpha (0.99f) : selected ? juce::Colours::white : white (0.8f));

            const auto starPath = star (row.favouriteBounds);
            if (manager != nullptr && manager->isFavourite (row.folder, row.name))
            {
                g.setColour (starColour);
                g.fillPath (starPath);
            }
            else
            {
                g.setColour (white (0.22f));
                g.strokePath (starPath, juce::PathStrokeType (1.0f));
            }
            if (row.isUserOwned)
            {
                // The three dots of the row's menu, shown on user-owned rows only.
                const auto centre = row.menuBounds.getCentre().toFloat();
                g.setColour (white (0.45f));
                for (const auto dx : { -5.0f, 0.0f, 5.0f })
                    g.fillEllipse (centre.x + dx - 1.2f, centre.y - 1.2f, 2.4f, 2.4f);
            }
        }
        if (presetRows.empty())
            text (g, "No presets here yet", listArea, juce::Justification::centred, font (14.16f, false), white (0.35f));
    }

    // 10. Top fade.
    if (listScroll > 0.0f)
    {
        // Grows over the first 14 px of scrolling so that the fade does not pop in: at 7 px it has
        // half its strength.
        const auto f = juce::jmin (1.0f, listScroll / 14.0f);
        if (f > 0.01f)
        {
            // Starts below the caption strip, and is drawn after the rows so that it lies over
            // them.
            const auto top = (float) listArea.getY() + 26.0f;
            juce::ColourGradient fade (background.withAlpha (f * 0.94f), 0.0f, top, background.withAlpha (0.0f), 0.0f, top + 44.0f, false);
            fade.addColour (0.35, background.withAlpha (f * 0.62f));
            g.setGradientFill (fade);
            g.fillRect (listArea.getX(), listArea.getY() + 26, listArea.getWidth(), 44);
        }
    }

    // 11. Count, 12. list scroll bar.
    text (g, browser_paint::countCaption ((int) presetRows.size()), { listArea.getX(), listArea.getY() + 6, 200, 14 },
          juce::Justification::centredLeft, font (15.34f, true), white (0.55f));
    // Drawn after the list's clip has ended, so the track may lie outside listArea, and after the
    // fade, so it is not dimmed.
    scrollBar (g, listScrollbarArea, listArea, listContentHeight, listScroll);

    // 13. to 16. Detail pane.
    panel (g, detailArea.toFloat(), 8.0f, white (0.04f), white (0.1f), 1.0f);
    if (selectedPreset.isEmpty())
    {
        text (g, "Select a preset", detailArea, juce::Justification::centred, font (14.16f, false), white (0.3f));
        // Emptied so that the buttons of an earlier selection leave no rectangles behind.
        loadButtonArea = {};
        favouriteButtonArea = {};
    }
    else
        paintDetail (g, hover, mouseIn);

    // 5. The folder tip lies above the rest.
    if (folderHovered)
        folderTip (g, folderButtonArea, browserArea);

    // 17. Save button.
    const bool saveHovered = hovered (saveButtonArea);
    panel (g, saveButtonArea.toFloat(), 6.0f, white (saveHovered ? 0.12f : 0.06f), white (saveHovered ? 0.55f : 0.25f), 1.0f);
    text (g, "+  SAVE CURRENT", saveButtonArea, juce::Justification::centred, font (12.98f, true), juce::Colour (0xd9ffffff));
}

// Called by paint only while a preset is selected. The content is laid out downwards through y,
// from which the artwork's place follows, while the heart and the load button hang on the pane's
// edges.
void PresetBrowser::paintDetail (juce::Graphics& g, juce::Point<int> mouse, bool mouseIn)
{
    using namespace browser_painting;
    const auto x0 = detailArea.getX() + 18, w0 = detailArea.getWidth() - 36;
    PresetInfo info;
    EngineActiveFlags active;
    // Without a processor the chain is shown in index order.
    std::array<int, 5> order { 0, 1, 2, 3, 4 };
    bool favourite = false;
    if (processor != nullptr)
    {
        auto& manager = processor->presetManager;
        info = manager.getPresetInfo (selectedFolder, selectedPreset);
        active = manager.getPresetBypassFlags (selectedFolder, selectedPreset);
        order = manager.getPresetEngineOrder (selectedFolder, selectedPreset);
        favourite = manager.isFavourite (selectedFolder, selectedPreset);
    }
    const auto labels = selectedLabels();

    g.setFont (font (24.78f, true));
    g.setColour (white (0.96f));
    // Ends 10 px before the heart, which starts 42 px from the pane's right edge. Longer names
    // wrap to two lines and are then squeezed to fit.
    g.drawFittedText (selectedPreset, { x0, detailArea.getY() + 20, w0 - 34, 56 }, juce::Justification::topLeft, 2);

    favouriteButtonArea = { detailArea.getRight() - 42, detailArea.getY() + 18, 24, 24 };
    const auto heartPath = heart (favouriteButtonArea);
    if (favourite)
    {
        g.setColour (heartColour);
        g.fillPath (heartPath);
    }
    else
    {
        g.setColour (white (0.28f));
        g.strokePath (heartPath, juce::PathStrokeType (1.3f));
    }

    if (labels.chip.isNotEmpty())
    {
        const auto chipFont = font (14.16f, true);
        // The chip is its text plus 24 px, at most the content width: a text of 60 px gives 84.
        const juce::Rectangle<int> chip (x0, detailArea.getY() + 76,
                                         juce::jmin ((int) std::ceil (compat::stringWidth (chipFont, labels.chip)) + 24, w0), 25);
        panel (g, chip.toFloat(), 4.0f, accent.withAlpha (0.16f), accent.withAlpha (0.55f), 1.0f);
        text (g, labels.chip, chip, juce::Justification::centred, chipFont, accent.withAlpha (0.95f));
    }
    // Fixed, so the content below stays in place when there is no chip.
    auto y = detailArea.getY() + 114;

    const auto meta = browser_paint::metaLine (info.author, info.dateMs);
    if (meta.isNotEmpty())
    {
        text (g, meta, { x0, y, w0, 18 }, juce::Justification::centredLeft, font (14.75f, false), white (0.58f));
        // Added only with a meta line; without one, the description, chain and artwork start 30 px
        // higher.
        y += 30;
    }

    const auto descriptionFont = font (14.75f, true);
    g.setFont (descriptionFont);
    g.setColour (white (0.88f));
    // The y passed here is the first line's baseline, not its top, hence the ascent.
    g.drawMultiLineText (info.description.isNotEmpty() ? info.description : juce::String ("No description."), x0,
                         y + (int) descriptionFont.getAscent(), w0, juce::Justification::left, 0.35f * descriptionFont.getHeight());
    // A fixed step, so the chain's place does not depend on the description's length.
    y += 104;

    text (g, "SIGNAL CHAIN", { x0, y, w0, 16 }, juce::Justification::centredLeft, font (12.98f, true), white (0.45f));
    y += 24;
    const auto slots = browser_paint::signalChain (order, active);
    // Each cell holds a box and a 4 px gap for the connector: a width of 264 gives cells of 52.8
    // and boxes of 48.8.
    const auto cell = (float) w0 / 5.0f;
    for (size_t k = 0; k < slots.size(); ++k)
    {
        const juce::Rectangle<float> box ((float) x0 + (float) k * cell, (float) y, cell - 4.0f, 36.0f);
        // A slot's position is its place in the chain, but colour and label follow its engine,
        // which must lie in 0 to 4.
        const juce::Colour colour (browser_paint::engineColours[(size_t) slots[k].engine]);
        if (slots[k].active)
            panel (g, box, 4.0f, colour.withAlpha (0.27f), colour.withAlpha (0.85f), 1.2f);
        else
            panel (g, box, 4.0f, white (0.04f), white (0.1f), 1.0f);
        text (g, browser_paint::engineChipLabels[(size_t) slots[k].engine], box.toNearestInt(), juce::Justification::centred,
              font (12.98f, true), white (slots[k].active ? 0.95f : 0.22f));
        if (k < 4)
        {
            // Bright only when both neighbours are active. The test on k keeps slots[k + 1] in
            // range.
            g.setColour (white (slots[k].active && slots[k + 1].active ? 0.45f : 0.12f));
            g.drawLine (box.getRight(), (float) y + 18.0f, box.getRight() + 4.0f, (float) y + 18.0f, 1.0f);
        }
    }

    const auto art = browser_paint::artArea (detailArea, y);
    panel (g, art.toFloat(), 6.0f, juce::Colours::black.withAlpha (0.22f), white (0.06f), 1.0f);
    const auto artColour = browser_paint::artColour (active, accent);
    const auto image = getCategoryArt (labels.art);
    {
        const juce::Graphics::ScopedSaveState clip (g);
        juce::Path rounded;
        rounded.addRoundedRectangle (art.toFloat(), 6.0f);
        g.reduceClipRegion (rounded);
        if (image.isValid())
        {
            const auto iw = (float) image.getWidth(), ih = (float) image.getHeight();
            // The larger ratio makes the image cover the area and the clip crops the rest. A 400
            // by 400 image in 320 by 180 gets 0.8, not 0.45, becomes 320 by 320 and loses 70 px at
            // the top and at the bottom.
            const auto s = juce::jmax ((float) art.getHeight() / ih, (float) art.getWidth() / iw);
            g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
            // Images take the opacity of the current colour, and panel has just left a white of 6
            // % on g.
            g.setOpacity (1.0f);
            g.drawImageTransformed (image, juce::AffineTransform::scale (s).translated (
                                               (float) art.getCentreX() - iw * s / 2.0f, (float) art.getCentreY() - ih * s / 2.0f));
        }
        else
            paintProceduralArt (g, art, artColour, labels.chip);
    }
    if (image.isValid())
    {
        // The image covers the inner half of the panel's outline, so the edge is drawn again once
        // the clip is gone.
        g.setColour (white (0.14f));
        g.drawRoundedRectangle (art.toFloat(), 6.0f, 1.0f);
    }

    // Set before the hover test, so that the test uses this paint's layout and not the last one's.
    loadButtonArea = { x0, detailArea.getBottom() - 56, w0, 38 };
    const bool loadHovered = mouseIn && loadButtonArea.contains (mouse);
    panel (g, loadButtonArea.toFloat(), 6.0f, accent.withAlpha (loadHovered ? 0.32f : 0.18f),
           accent.withAlpha (loadHovered ? 0.95f : 0.6f), 1.2f);
    text (g, "LOAD", loadButtonArea, juce::Justification::centred, font (16.52f, true), juce::Colours::white);
}

// Builds a scene in layers: glow, floor grid, emblem and its reflection, then haze, vignette, scan
// lines and bars over them. The order matters, as the later layers tint the earlier ones. It fills
// a plain rectangle and lets floor lines run past it, so the caller must clip to the rounded art
// area first.
void PresetBrowser::paintProceduralArt (juce::Graphics& g, juce::Rectangle<int> artBounds, juce::Colour c, const juce::String& label)
{
    using namespace browser_painting;
    const auto art = artBounds.toFloat();
    const auto x0 = art.getX(), w0 = art.getWidth(), artY = art.getY(), artH = art.getHeight();
    // The floor starts at 72 % of the height and the emblem is centred at 44 %. Art 180 px high
    // from y 0 has its horizon at 129.6 and the emblem at 79.2, with a size of 54.
    const auto cx = art.getCentreX(), horizon = artY + 0.72f * artH, bottom = art.getBottom(), cyE = artY + 0.44f * artH;
    const auto size = 0.3f * artH;
    const auto style = browser_paint::emblemStyle (label);

    g.setGradientFill (juce::ColourGradient (c.withAlpha (0.1f), cx, cyE, juce::Colours::transparentBlack, cx, bottom, true));
    g.fillRect (art);
    g.setColour (c.withAlpha (0.16f));
    // Thirteen lines fan out from the horizon and are five times as far apart at the bottom, which
    // gives the floor its depth. The outer ones end beyond the art.
    for (int b = -6; b <= 6; ++b)
        g.drawLine (cx + (float) b * w0 * 0.03f, horizon, cx + (float) b * w0 * 0.15f, bottom, 0.9f);
    for (const auto p : { 0.0f, 0.18f, 0.36f, 0.54f, 0.72f, 0.9f })
    {
        // Squaring p crowds the lines near the horizon: on a floor 50 px deep they fall at 0, 1.6,
        // 6.5, 14.6, 25.9 and 40.5.
        const auto ly = horizon + (bottom - horizon) * p * p;
        g.setColour (c.withAlpha (0.05f + 0.14f * p));
        g.drawLine (x0, ly, art.getRight(), ly, 0.9f);
    }
    g.setColour (c.withAlpha (0.45f));
    g.drawLine (x0, horizon, art.getRight(), horizon, 1.0f);
    g.setColour (c.withAlpha (0.12f));
    g.drawLine (x0, horizon + 1.5f, art.getRight(), horizon + 1.5f, 2.5f);

    drawEmblem (g, style, { cx, cyE }, size, c, art, 1.0f, 1.0f);
    {
        const juce::Graphics::ScopedSaveState reflection (g);
        // Keeps the reflection on the floor, so it cannot reach up over the emblem.
        g.reduceClipRegion (juce::Rectangle<float> (x0, horizon, w0, bottom - horizon).toNearestInt());
        // Mirrored at the horizon with the distance cut to 55 %: an emblem 50.4 px above it is
        // reflected about 27.7 px below.
        drawEmblem (g, style, { cx, horizon + (horizon - cyE) * 0.55f }, size, c, art, -0.55f, 0.22f);
    }

    g.setGradientFill (juce::ColourGradient (c.withAlpha (0.14f), 0.0f, bottom, juce::Colours::transparentBlack, 0.0f, artY + 0.25f * artH, false));
    g.fillRect (art);
    // The radius is 72 % of the longer side, and the first 55 % of it stay clear. In 320 by 180
    // that is 230 px with darkening from about 127 px, so the corners, 184 px out, get about 30 %
    // black.
    juce::ColourGradient vignette (juce::Colours::transparentBlack, art.getCentre(), juce::Colours::black.withAlpha (0.55f),
                                   art.getCentre().translated (0.72f * juce::jmax (w0, artH), 0.0f), true);
    vignette.addColour (0.55, juce::Colours::transparentBlack);
    g.setGradientFill (vignette);
    g.fillRect (art);
    g.setColour (juce::Colours::black.withAlpha (0.1f));
    // Scan lines, 1 px in every 3.
    for (auto y = artY + 1.0f; y < bottom; y += 3.0f)
        g.fillRect (x0, y, w0, 1.0f);
    g.setColour (juce::Colours::black.withAlpha (0.8f));
    g.fillRect (x0, artY, w0, 5.0f);
    g.fillRect (x0, bottom - 5.0f, w0, 5.0f);

    // Drawn last so that no layer dims it. The 9 px margin keeps it clear of the 5 px bar at the
    // bottom.
    text (g, label, { artBounds.getX() + 10, artBounds.getY() + 9, juce::jmax (0, artBounds.getWidth() - 20), juce::jmax (0, artBounds.getHeight() - 18) },
          juce::Justification::bottomRight, font (11.8f, true), juce::Colour (0x38ffffff));
}

// The preset counts as saved when one of the manager's entries matches both folder and name;
// without a processor it does not.
browser_paint::DetailLabels PresetBrowser::selectedLabels() const
{
    bool saved = false;
    if (processor != nullptr)
        for (const auto& entry : processor->presetManager.entries)
            saved = saved || (entry.folder == selectedFolder && entry.name == selectedPreset);
    return browser_paint::detailLabels (selectedFolder, selectedPreset, saved);
}
