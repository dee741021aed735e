/*
 * Builds two sheets from tables of cells: arc sliders with XY pads, and icon tiles at several
 * values and times. Each helper returns a Cell, a caption with a function that places one widget
 * in the area it is given and sets its state. Writing the tables creates no widgets; that happens
 * when the functions are called. Some values in the tables also decide which widgets are
 * registered for timing, so changing a number can change more than the look.
 */
#include "CellSheet.h"

#include "ui/kit/HoloArcSlider.h"
#include "ui/kit/HoloIconButton.h"
#include "ui/kit/HoloXYPad.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
// A free-standing parameter at a normalised value: the widgets only read it here.
juce::RangedAudioParameter& parameter (GallerySheet& sheet, juce::NormalisableRange<float> range, float normalised)
{
    // The default is the middle of the range, 50 for percent; the value to show is set in the next
    // step.
    auto& p = sheet.own<juce::AudioParameterFloat> (juce::ParameterID { "gallery", 1 }, "gallery", range,
                                                     range.convertFrom0to1 (0.5f));
    // AudioParameterFloat keeps its setValue private, so the call goes through the base class,
    // where it is public. It takes the normalised value and does not notify a host.
    static_cast<juce::AudioProcessorParameter&> (p).setValue (normalised);
    return p;
}

// The skew of 0.4 gives short times more of the travel: a normalised 0.5 is 1 + 1999 * 0.5^2.5,
// about 354 ms, not 1000.
const juce::NormalisableRange<float> milliseconds { 1.0f, 2000.0f, 0.01f, 0.4f };
// Linear in steps of 0.1: a normalised 0.62 is -24 + 36 * 0.62, about -1.7 dB.
const juce::NormalisableRange<float> decibels { -24.0f, 12.0f, 0.1f };
const juce::NormalisableRange<float> percent { 0.0f, 100.0f };

Cell arc (const juce::String& caption, const juce::String& unit, const juce::NormalisableRange<float>& range, float v,
          float time, bool bound = true)
{
    // Captures by value, which also copies what the reference arguments refer to, since the
    // function may run after those arguments are gone.
    return { caption, [=] (GallerySheet& sheet, juce::Component& parent, juce::Rectangle<int> area)
             {
                 auto& slider = placeWidget<HoloArcSlider> (sheet, parent, area, 76, 76);
                 // Without a parameter the pointer is null and v has no effect.
                 slider.parameter = bound ? &parameter (sheet, range, v) : nullptr;
                 // Any unit other than ms and dB, here the percent sign, falls through to SPREAD.
                 slider.caption = unit == "ms" ? "TIME" : unit == "dB" ? "GAIN" : "SPREAD";
                 slider.unit = unit;
                 slider.animationTime = time;
                 // Exact comparison works here because the same float literal is passed through
                 // unchanged. Only a bound arc at half is timed.
                 if (v == 0.5f && bound)
                     timeAnimated (sheet, "arc slider", slider);
             } };
}

Cell pad (const juce::String& caption, float vx, float vy, float time, bool bound = true)
{
    return { caption, [=] (GallerySheet& sheet, juce::Component& parent, juce::Rectangle<int> area)
             {
                 auto& xy = placeWidget<HoloXYPad> (sheet, parent, area, 136, 136);
                 // An unbound pad keeps the parameter pointers it was built with, and vx and vy go
                 // unused.
                 if (bound)
                 {
                     xy.xParameter = &parameter (sheet, percent, vx);
                     xy.yParameter = &parameter (sheet, percent, vy);
                 }
                 xy.setAxisLabels ("RANGE", "RATE");
                 xy.animationTime = time;
                 // The time picks the pad to be timed, so giving another bound pad 0.4 s would
                 // register that one too.
                 if (time == 0.4f && bound)
                     timeAnimated (sheet, "XY pad", xy);
             } };
}

struct TileLook
{
    const char* caption;
    float hue;
};
// The position in this table is also the iconKind handed to the button, so the order ties each
// caption and hue to its emblem.
constexpr TileLook tiles[] { { "TIME", 25.0f }, { "FEEDBACK", 275.0f }, { "MIX", 195.0f }, { "SAT", 38.0f },
                             { "DUCK", 335.0f } };

Cell tile (int kind, float v, float time, bool bound = true)
{
    // The time is added only when it differs from the usual 0.4 s: kind 3 at 0.7 and 1.7 s reads
    // "SAT: 70%, t = 1.7 s".
    const auto caption = juce::String (tiles[kind].caption) + (bound ? ": " + juce::String (juce::roundToInt (v * 100)) + "%"
                                                                     : juce::String (": no parameter"))
                         + (time != 0.4f ? ", t = " + juce::String (time, 1) + " s" : juce::String());
    return { caption, [=] (GallerySheet& sheet, juce::Component& parent, juce::Rectangle<int> area)
             {
                 auto& button = placeWidget<HoloIconButton> (sheet, parent, area, 96, 124);
                 button.iconKind = kind;
                 button.hue = tiles[kind].hue;
                 button.caption = tiles[kind].caption;
                 button.parameter = bound ? &parameter (sheet, percent, v) : nullptr;
                 button.animationTime = time;
                 // Matches the tiles at 0.7 and 0.4 s. The tile's caption is part of the timing
                 // name, which keeps the five kinds apart.
                 if (bound && time == 0.4f && v == 0.7f)
                     timeAnimated (sheet, juce::String ("glow tile ") + tiles[kind].caption, button);
             } };
}

std::vector<Cell> tileRow (float v, float time)
{
    std::vector<Cell> row;
    // The count must match the tiles table, since tile() indexes it without a check.
    for (int kind = 0; kind < 5; ++kind)
        row.push_back (tile (kind, v, time));
    return row;
}
} // namespace

std::unique_ptr<GallerySheet> makeArcAndPadSheet()
{
    // Each row is a list of cells followed by one separate cell, which goes into the row's second
    // field.
    return makeCellSheet (
        "Arc slider and XY pad", 150, 150,
        { { { arc ("arc: 0", "ms", milliseconds, 0.0f, 0.4f), arc ("arc: 0.05 (4 segments)", "ms", milliseconds, 0.05f, 0.4f),
              arc ("arc: half", "ms", milliseconds, 0.5f, 0.4f), arc ("arc: dB, t = 1.2 s", "dB", decibels, 0.62f, 1.2f),
              arc ("arc: percent, full", "%", percent, 1.0f, 0.4f), arc ("arc: no parameter", "ms", milliseconds, 0.0f, 0.4f, false) },
            arc ("arc: half", "ms", milliseconds, 0.5f, 0.4f) },
          { { pad ("pad: centre", 0.5f, 0.5f, 0.4f), pad ("pad: low left, t = 1.4 s", 0.1f, 0.15f, 1.4f),
              pad ("pad: top right", 1.0f, 1.0f, 0.9f), pad ("pad: corner 0, 0", 0.0f, 0.0f, 0.2f),
              pad ("pad: no parameters", 0.0f, 0.0f, 0.4f, false) },
            pad ("pad: centre", 0.3f, 0.7f, 0.4f) } });
}

std::unique_ptr<GallerySheet> makeGlowTileSheet()
{
    // Joins five tiles of one value and time with the row's separate cell. Those separate cells
    // step through kinds 0 to 4, so each emblem appears there once.
    auto rowAt = [] (float v, float time, Cell grey) { return CellRow { tileRow (v, time), std::move (grey) }; };
    return makeCellSheet ("Glow tiles: every emblem at rest, rising and full, at several times", 120, 150,
                          { rowAt (0.0f, 0.4f, tile (0, 0.0f, 0.4f, false)), rowAt (0.3f, 0.4f, tile (1, 0.3f, 0.4f)),
                            rowAt (0.7f, 0.4f, tile (2, 0.7f, 0.4f)), rowAt (0.7f, 1.7f, tile (3, 0.7f, 1.7f)),
                            rowAt (1.0f, 0.9f, tile (4, 1.0f, 0.9f)) });
}
