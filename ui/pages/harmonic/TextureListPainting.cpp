/*
 * Places, paints and answers clicks for the panel's drop-down list of textures. Painting lays the
 * list out afresh and stores the areas in the panel; a click is tested against those stored areas,
 * so it goes by the layout last stored. A pick is written to the harmTexture parameter and a
 * repaint asked for, and painting reads the choice back from that parameter, so no second copy of
 * it is held here.
 */
#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/pages/harmonic/HarmonicNames.h"
#include "ui/pages/harmonic/HarmonicPS2Panel.h"
#include "ui/pages/harmonic/HarmonicPaint.h"
#include "ui/pages/harmonic/TextureIcons.h"
#include "ui/pages/harmonic/TextureList.h"

using namespace harmonic_paint;

void HarmonicPS2Panel::placeTextureList()
{
    const auto placed = texture_list::place (textureListAnchorX, textureSelectorArea.getBottom(), getWidth());
    textureListArea = placed.list;
    textureOffArea = placed.off;
    textureItemAreas = placed.items;
}

bool HarmonicPS2Panel::handleTextureListClick (int x, int y)
{
    // While the list is closed its old areas are still stored, so without this check they would go
    // on catching clicks.
    if (! textureListOpen)
        return false;
    texture_list::Placement placed { textureListArea, textureOffArea, textureItemAreas };
    const auto hit = texture_list::hitTest (placed, x, y);
    if (hit.kind == texture_list::Hit::pick)
    {
        setParameterValue (ParamID::harmTexture, (float) hit.value);
        repaint();
    }
    // A click between the buttons counts as handled though it changes nothing; only one outside
    // the list is left to the caller.
    return hit.kind != texture_list::Hit::outside;
}

void HarmonicPS2Panel::paintTextureList (juce::Graphics& g)
{
    if (! textureListOpen || processor == nullptr)
        return;
    // Comes before any drawing, as all that follows reads the areas it stores.
    placeTextureList();
    const double t = pageTime;
    // The raw value is in the parameter's own units, so it compares directly with 0 for OFF and i
    // + 1 for an item.
    const int v = (int) processor->apvts.getRawParameterValue (ParamID::harmTexture)->load();
    const auto list = textureListArea.toFloat();
    const float x = list.getX(), y = list.getY();
    const juce::Colour violet (0xffc878ff);

    fillAndOutline (g, list, 6.0f, at (juce::Colour (0xff080619), 0.96f), at (juce::Colour (0xff826ef0), 0.3f), 0.8f);
    g.setFont (font (11.0f, true));
    g.setColour (at (juce::Colour (0xff42ffff), 0.55f));
    g.drawText ("SELECT TEXTURE", juce::Rectangle<float> (x + 10, y + 6, 130, 14), juce::Justification::centredLeft, false);

    const auto off = textureOffArea.toFloat();
    if (v == 0)
        fillAndOutline (g, off, 4.0f, at (violet, 0.18f + 0.06f * (0.5f + 0.5f * (float) std::sin (1.5 * t))), at (violet, 0.6f), 0.8f);
    else
        fillAndOutline (g, off, 4.0f, at (juce::Colour (0xff14122d), 0.7f), at (juce::Colour (0xff7864c8), 0.25f), 0.8f);
    g.setFont (font (10.0f, true));
    g.setColour (v == 0 ? at (juce::Colour (0xfff0e6ff), 0.92f) : at (juce::Colour (0xff9a8aca), 0.8f));
    g.drawText ("OFF", off, juce::Justification::centred, false);

    for (int i = 0; i < 8; ++i)
    {
        const auto item = textureItemAreas[(size_t) i].toFloat();
        const float xi = item.getX(), yi = item.getY();
        // A pulse between 0 and 1, not the circle's constant; 0.5 * i shifts it from item to item.
        const float Pi = 0.5f + 0.5f * (float) std::sin (1.5 * t + 0.5 * i);
        // The current item never counts as hovered, so the pointer doesn't change its look.
        const bool current = v == i + 1, hovered = ! current && hoveredTextureItem == i;
        if (current)
        {
            fillAndOutline (g, item, 4.0f, at (violet, 0.14f + 0.05f * Pi), at (violet, 0.45f + 0.15f * Pi), 1.0f);
            g.setColour (at (violet, 0.5f + 0.3f * Pi));
            g.fillRect (xi + 4, yi + 6, 2.0f, 22.0f);
        }
        else if (hovered)
            fillAndOutline (g, item, 4.0f, at (juce::Colour (0xffa082f0), 0.08f), at (juce::Colour (0xffa082f0), 0.22f), 0.8f);
        else
            fillAndOutline (g, item, 4.0f, at (juce::Colour (0xff14122d), 0.55f), at (juce::Colour (0xff5a4bb4), 0.1f), 0.5f);

        // 17 is half the item's height of 34, which centres the icon vertically; the name starts
        // 42 px in, to its right.
        drawTextureIcon (g, i + 1, xi + 24, yi + 17, 1.4f,
                         texture_list::iconColour (i + 1).withAlpha (current ? 1.0f : hovered ? 0.95f : 0.8f), t);
        g.setFont (font (current ? 15.0f : 14.0f, true));
        g.setColour (current ? at (juce::Colour (0xfff0e6ff), 0.95f)
                             : hovered ? at (juce::Colour (0xffe1d7fc), 0.92f) : at (juce::Colour (0xffd4caf2), 0.85f));
        g.drawText (harmonic_names::textureName (i + 1), juce::Rectangle<float> (xi + 42, yi, 102, 34), juce::Justification::centredLeft, true);
        if (current)
        {
            g.setColour (at (violet, 0.9f));
            g.fillEllipse (xi + 137.5f, yi + 7.5f, 5, 5);
        }
    }
}
