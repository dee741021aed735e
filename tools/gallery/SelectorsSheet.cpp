/*
 * Builds one sheet of selector widgets: mode selectors, note-division selectors, size menus and
 * segment bars, in their usual and edge states. Each helper wraps its arguments in a Cell whose
 * function places the widget, fills it and fixes its animation time or hover state where it has
 * one. The table in makeSelectorSheet lists these cells row by row and hands them to
 * makeCellSheet. A few helpers also register a widget for timing when its arguments match a
 * condition.
 */
#include "CellSheet.h"

#include "ui/kit/HoloModeSelector.h"
#include "ui/kit/HoloSegmentBar.h"
#include "ui/kit/HoloSizeMenu.h"
#include "ui/kit/NoteDivisionSelector.h"
#include "ui/kit/Theme.h"

namespace
{
// The defaults give a plain selector, without the CRT look and with the items it already has.
Cell mode (const juce::String& caption, int index, bool arrows, bool hover, float time, bool crt = false,
           juce::StringArray items = {})
{
    return { caption, [=] (GallerySheet& sheet, juce::Component& parent, juce::Rectangle<int> area)
             {
                 auto& selector = placeWidget<HoloModeSelector> (sheet, parent, area, 124, 26);
                 // An empty list means the selector's own items stay. The items go in before the
                 // index, so the selection is made on the final list.
                 if (! items.isEmpty())
                     selector.setItems (items);
                 selector.setSelectedIndex (index);
                 selector.showArrows = arrows;
                 selector.hover = hover;
                 selector.animationTime = time;
                 // The CRT look is switched by a property on the component and not by a field, so
                 // the key must match the one the drawing code reads.
                 selector.getProperties().set ("moodCRT", crt);
                 // Hovered selectors and other times are left out of the timing. In the name CRT
                 // wins over arrows, so a CRT selector with arrows would be listed as CRT.
                 if (time == 0.4f && ! hover)
                     timeAnimated (sheet, juce::String ("mode selector") + (crt ? ", CRT" : arrows ? ", arrows" : ""), selector);
             } };
}

Cell division (const juce::String& caption, bool active, int index, float time)
{
    return { caption, [=] (GallerySheet& sheet, juce::Component& parent, juce::Rectangle<int> area)
             {
                 auto& selector = placeWidget<NoteDivisionSelector> (sheet, parent, area, 76, 24);
                 selector.active = active;
                 selector.setSelectedIndex (index);
                 selector.animationTime = time;
                 // An inactive selector is not timed, even at 0.4 s.
                 if (active && time == 0.4f)
                     timeAnimated (sheet, "note-division selector", selector);
             } };
}

Cell size (const juce::String& caption, float scale, float enabledAmount = 1.0f, bool hovered = false)
{
    return { caption, [=] (GallerySheet& sheet, juce::Component& parent, juce::Rectangle<int> area)
             {
                 // The two branches make different types, and the result is a plain HoloSizeMenu
                 // reference. That works because the hovered form derives from the menu, so the
                 // settings below apply to both.
                 auto& menu = hovered ? placeWidget<Hovered<HoloSizeMenu>> (sheet, parent, area, 84, 26)
                                      : placeWidget<HoloSizeMenu> (sheet, parent, area, 84, 26);
                 menu.currentScale = scale;
                 // Runs from 1 by default down to the 0 used for the separate cell of the third
                 // row.
                 menu.enabledAmount = enabledAmount;
             } };
}

// The width can be set so that a bar with more labels gets more room: the wide bar asks for 140 in
// place of 124.
Cell segments (const juce::String& caption, const juce::StringArray& items, int selected, juce::Colour accent,
               int width = 124)
{
    return { caption, [=] (GallerySheet& sheet, juce::Component& parent, juce::Rectangle<int> area)
             {
                 auto& bar = placeWidget<HoloSegmentBar> (sheet, parent, area, width, 22);
                 // Items come before the index here too, so the selection refers to the new
                 // labels. An empty list is allowed and is one of the cells below.
                 bar.setItems (items);
                 bar.setSelectedIndex (selected);
                 bar.accent = accent;
             } };
}

// Shared by the arrow selectors and a segment bar, so a change here alters both kinds of cell.
const juce::StringArray wetModes { "DELAY", "REVERB", "PITCH" };
} // namespace

std::unique_ptr<GallerySheet> makeSelectorSheet()
{
    // Each row is a list of up to six cells and then one separate cell; the last row has an empty
    // list and only the separate one. The indices 9 and 40 lie outside their lists on purpose, as
    // the captions say, to show how the selectors draw then.
    return makeCellSheet (
        "Mode selector, note-division selector, size menu and segment bar", 150, 78,
        { { { mode ("mode: TAPE", 2, false, false, 0.4f), mode ("mode: hovered", 2, false, true, 0.4f),
              mode ("mode: t = 2.1 s", 0, false, false, 2.1f), mode ("mode: arrows", 1, true, false, 0.4f, false, wetModes),
              mode ("arrows, hovered", 2, true, true, 1.0f, false, wetModes),
              mode ("index out of range", 9, false, false, 0.8f) },
            mode ("mode: TAPE", 2, true, false, 0.4f) },
          { { mode ("CRT", 1, false, false, 0.4f, true), mode ("CRT, t = 1.9 s", 3, false, false, 1.9f, true),
              mode ("CRT, out of range", 9, false, false, 0.8f, true), division ("division: active 1/4", true, 5, 0.4f),
              division ("active 1/8d, t = 1.2 s", true, 7, 1.2f), division ("inactive: ---", false, 5, 0.4f) },
            division ("division: active 1/4", true, 5, 0.4f) },
          { { division ("active, out of range", true, 40, 0.0f), size ("size: 100%", 1.0f), size ("size: 75%", 0.75f),
              size ("size: 103% (no tick)", 1.03f), size ("size: 150%", 1.5f),
              segments ("segments: 3", wetModes, 0, juce::Colour (0xff5fd0ff)) },
            size ("size: 100%", 1.0f, 0.0f) },
          { { segments ("segments: 5", { "1", "2", "3", "4", "5" }, 3, juce::Colour (0xff5fd0ff)),
              segments ("long labels shrink", { "SHIMMER", "CRYSTALLINE", "GRANULAR" }, 1, Theme::diffusionAccent),
              segments ("delay accent", { "MONO", "STEREO", "PING" }, 2, Theme::delayAccent),
              segments ("wide bar", { "OFF", "LOW", "MID", "HIGH" }, 1, Theme::textureAccent, 140),
              segments ("empty bar draws nothing", {}, 0, juce::Colour (0xff5fd0ff)),
              size ("size: 100%, hovered", 1.0f, 1.0f, true) },
            division ("inactive: ---", false, 5, 0.4f) },
          { {}, segments ("segments: 5", { "1", "2", "3", "4", "5" }, 3, juce::Colour (0xff5fd0ff)) } });
}
