/*
 * Lays out the lane's labels and caches them as small images. For each cell, update asks cellTexts
 * for three layouts, shifts them so they are relative to the cell's whole-pixel left edge, and
 * passes them to keep, which redraws an image only if its layout changed. The drift of a cell then
 * mostly moves a finished picture instead of rendering glyphs again. update needs the scene's
 * pattern, geometry, accent and time set beforehand.
 */
#include "ui/pages/mood/ChopLanePicture.h"

#include "ui/kit/ThemeFonts.h"
#include "ui/pages/mood/ChopSweepStrip.h"

// The chop lane's texts, each set where the lane drew it in its own pass.
using hologram::pale;

namespace chop_lane
{
using Item = TextPictures::Item;
using Layout = TextPictures::Layout;

bool TextPictures::Item::operator== (const Item& other) const
{
    return text == other.text && box == other.box && fontHeight == other.fontHeight && colour == other.colour
           && justification == other.justification;
}

void TextPictures::Layout::add (Item item)
{
    jassert (count < maxItems);
    // A fifth item trips the assert in debug builds and is dropped in release. A cell's lower
    // texts can already fill all four places: slice number, flip mark, repeat mark and sweep name.
    if (count < maxItems)
        items[(size_t) count++] = std::move (item);
}

bool TextPictures::Layout::operator== (const Layout& other) const
{
    if (count != other.count)
        return false;
    // Entries past count are ignored, as they are never drawn.
    for (int i = 0; i < count; ++i)
        if (! (items[(size_t) i] == other.items[(size_t) i]))
            return false;
    return true;
}

namespace
{
struct CellTexts
{
    Layout under, plus, below;
};

// The texts of cell i as the lane sets them, their boxes from x = (int) cellX.
CellTexts cellTexts (const Pattern& lane, const Geometry& geo, juce::Colour accent, int i, float cellX)
{
    const auto si = (size_t) i;
    const float cellW = geo.cellW, laneTop = geo.laneTop, laneH = geo.laneH;
    CellTexts texts;
    if (! lane.active[si])
    {
        // The plus and below layouts stay empty, so their pictures hold no image and layText skips
        // them.
        texts.under.add ({ "-", { (int) cellX, (int) (laneTop + 0.5f * laneH - 6.0f), (int) cellW, 12 }, 8.0f, accent.withAlpha (0.3f) });
        return texts;
    }
    const bool current = i == lane.current;
    const int sweep = lane.sweeps[si];
    if (lane.grain[si])
        texts.under.add ({ juce::String::fromUTF8 (lane.grainUp[si] ? "\xe2\x86\x91" : "\xe2\x86\x93"), { (int) cellX + 3, (int) laneTop + 2, 12, 11 },
                           9.0f, juce::Colours::white.withAlpha ((juce::uint8) 217), juce::Justification::centredLeft });
    // The plus and the sweep name exclude each other: a negative sweep shows the plus, zero or
    // more the name. The box's right edge is truncated from cellX + cellW, so its offset can
    // change by a pixel: with cellW 57.5, cellX 40.2 gives 97 and 40.7 gives 98, both from an
    // origin of 40, and the picture is made again.
    if (sweep < 0)
        texts.plus.add ({ "+", { (int) (cellX + cellW) - 12, (int) laneTop + 2, 10, 10 }, 8.0f, accent.withAlpha ((juce::uint8) 64),
                          juce::Justification::centredRight });

    // Slices count from 0 in the pattern and from 1 on screen. The colour is part of the layout,
    // so when the current cell moves on, the old and the new cell both get fresh pictures.
    texts.below.add ({ juce::String (lane.order[si] + 1), { (int) cellX, (int) (laneTop + laneH + 3.0f), (int) cellW, 11 }, 8.5f,
                       current ? pale : accent.withAlpha (0.8f) });
    const int below = (int) (laneTop + laneH);
    const auto marks = pale.withAlpha ((juce::uint8) 204);
    if (lane.flip[si])
        texts.below.add ({ "<", { (int) cellX + 2, below + 4, (int) (0.5f * cellW) - 6, 9 }, 6.5f, marks, juce::Justification::centredLeft });
    if (lane.repeat[si])
        texts.below.add ({ "x2", { (int) (cellX + 0.5f * cellW) + 6, below + 4, (int) (0.5f * cellW) - 8, 9 }, 6.5f, marks,
                           juce::Justification::centredRight });
    if (sweep >= 0)
        texts.below.add ({ chop_strip::shapeName (sweep), { (int) cellX, below + 15, (int) cellW, 9 }, 6.5f,
                           juce::Colours::white.withAlpha ((juce::uint8) 140) });
    return texts;
}

Layout moved (Layout layout, int dx)
{
    for (int i = 0; i < layout.count; ++i)
        layout.items[(size_t) i].box.translate (dx, 0);
    return layout;
}
} // namespace

void TextPictures::keep (Kept& kept, const Layout& layout, int originX, TextPicture& picture)
{
    // The second test covers a layout that has text but no image yet. An empty layout matches a
    // new Kept, so nothing is drawn for it.
    if (layout != kept.layout || (layout.count > 0 && ! kept.image.isValid()))
    {
        kept.layout = layout;
        kept.image = {};
        juce::Rectangle<int> bounds;
        for (int i = 0; i < layout.count; ++i)
            bounds = i == 0 ? layout.items[0].box : bounds.getUnion (layout.items[(size_t) i].box);
        // Room for glyphs that reach past their boxes.
        kept.bounds = bounds.expanded (6, 4);
        if (layout.count > 0)
        {
            // A fresh image each time: the one before may be in a trail frame on the worker.
            kept.image = juce::Image (juce::Image::ARGB, kept.bounds.getWidth(), kept.bounds.getHeight(), true, juce::SoftwareImageType());
            juce::Graphics g (kept.image);
            // Shifts the origin so that the items' cell-relative boxes land inside an image whose
            // own corner is 0, 0.
            g.setOrigin (-kept.bounds.getPosition());
            for (int i = 0; i < layout.count; ++i)
            {
                const auto& item = layout.items[(size_t) i];
                g.setFont (getThemeFont (item.fontHeight, true));
                g.setColour (item.colour);
                g.drawText (item.text, item.box, item.justification);
            }
            ++picturesMade;
        }
    }
    // juce::Image shares its pixels when copied, so this hands out the kept picture without
    // duplicating it.
    picture.image = kept.image;
    // Adds back the origin that moved took off. A box at relative x = 0 has bounds from -6, so
    // with originX 40 the image is laid at x = 34 and the text still starts at 40.
    picture.at = kept.bounds.getPosition().translated (originX, 0);
}

void TextPictures::update (Scene& scene, int userSeed, float width)
{
    const auto& geo = scene.geo;
    // Slots past the cell count keep what they last held; drawScene reads the same range and
    // doesn't touch them.
    for (int i = 0; i < scene.lane.cells; ++i)
    {
        const auto si = (size_t) i;
        const float cellX = cellXAt (geo, i, scene.t);
        const int originX = (int) cellX;
        const auto texts = cellTexts (scene.lane, geo, scene.accent, i, cellX);
        keep (under[si], moved (texts.under, -originX), originX, scene.underTexts[si]);
        keep (plus[si], moved (texts.plus, -originX), originX, scene.plusTexts[si]);
        keep (below[si], moved (texts.below, -originX), originX, scene.belowTexts[si]);
    }

    Layout captionTexts;
    captionTexts.add ({ "ORIGINAL", { (int) geo.left, (int) (geo.rowTop - 12.0f), 100, 11 }, 7.6f, scene.accent.withAlpha (0.72f),
                        juce::Justification::centredLeft });
    const auto heading = scene.accent.withAlpha (0.9f);
    captionTexts.add ({ "CHOP LANE - CLICK A BLOCK TO SWEEP", { (int) geo.left, (int) (geo.padTop + 1.0f), 330, 13 }, 9.2f, heading,
                        juce::Justification::centredLeft });
    captionTexts.add ({ patternCaption (userSeed), { (int) (width - 150.0f), (int) (geo.padTop + 1.0f), 134, 13 }, 9.2f, heading,
                        juce::Justification::centredRight });
    // Captions don't drift, so their boxes stay absolute with an origin of 0. A new seed, size or
    // accent is what makes this picture again.
    keep (captions, captionTexts, 0, scene.captions);
}
} // namespace chop_lane
