// The texture terminal's shapes, top to bottom (the transport and the stage cards beside what they draw).
#include "ui/pages/texture/TerminalShapes.h"

#include "processor/ParameterIds.h"
#include "ui/kit/HoloDrawing.h"
#include "ui/pages/texture/TerminalDrawing.h"
#include "ui/pages/texture/TerminalLayout.h"

#include <cstring>

using namespace terminal_drawing;
using namespace terminal_drawing::colours;
using namespace texture_layout;

// Compares the text of the ids, not their addresses, so equal ids from different arrays match.
// Empty slots are skipped, and a null or empty id never matches.
bool TerminalPaintValues::hasGesture (const char* id) const
{
    for (const char* withGesture : gestureIds)
        if (withGesture != nullptr && id != nullptr && *id != 0 && std::strcmp (withGesture, id) == 0)
            return true;
    return false;
}

namespace terminal_shapes
{
namespace
{
void paintPresetBar (juce::Graphics& g, const TerminalPaintValues& v)
{
    g.setColour (pageBackground);
    // The fill comes before the outline, as both cover the same rectangle.
    g.fillRect (22, 44, 576, 28);
    drawHoloBox (g, 22, 44, 576, 28, v.t, accent, 0.55f, 1.1f, 151);
    g.setColour (at (dim, 0.5f));
    g.fillRect (306, 46, 1, 24);
}

void paintActionButtons (juce::Graphics& g, const TerminalPaintValues& v)
{
    if (v.recording)
    {
        g.setColour (recRed);
        // The outline shrinks towards its left edge as recording goes on: 94 px wide at progress
        // 0, 47 at 0.5 and nothing at 1.
        g.drawRect (juce::Rectangle<float> (502.0f, 46.0f, recOutlineWidth (v.progress), 24.0f), 1.5f);
    }
    g.setColour (at (dim, 0.5f));
    g.fillRect (406, 46, 1, 24);
    g.fillRect (500, 46, 1, 24);
}

void paintStatus (juce::Graphics& g, const TerminalPaintValues& v)
{
    drawHoloBox (g, 344, 84, 254, 46, v.t, dim, 0.5f, 1.0f, 91);
    drawSegmentBar (g, 352, 106, 238, 17, v.mix / 100.0f, 1.0f, accent, v.t, v.c);
    // The ring sits 2 px inside the section's box on every side.
    drawGestureRing (g, v, ParamID::texMix, 346, 86, 250, 42);
}

// y is the top of the row, not of its bar. For y = 460 the bar covers 474 to 491 and the ring 458
// to 494, reaching 3 px past the bar at each end.
void drawRowShapes (juce::Graphics& g, const TerminalPaintValues& v, float x, float y, float w, float fraction, const char* id,
                    juce::Colour barColour)
{
    drawSegmentBar (g, x, y + 14, w, 17, fraction, 1.0f, barColour, v.t, v.c);
    drawGestureRing (g, v, id, x - 3, y - 2, w + 6, 36);
}

void paintCharacter (juce::Graphics& g, const TerminalPaintValues& v)
{
    drawHoloBox (g, 344, 142, 254, 270, v.t, dim, 0.5f, 1.0f, 63);
    drawHoloLine (g, 352, 164, 590, 164, v.t, dim, 0.4f, 1.0f, 65, 0.0f, 7, 1.0f, 0.8f);
    // The order must match cardSpots and cardIds, which share the index k; it differs from the
    // order of the fields in TerminalPaintValues.
    const float values[4] { v.swell, v.character, v.darkness, v.warp };
    for (int k = 0; k < 4; ++k)
        drawStageCard (g, v, k, cardSpots[k], cardIds[k], values[k]);
    // Pitch is the fifth stage but is drawn as a row, so it takes the last stage colour, index 4.
    drawRowShapes (g, v, pitchRowX, pitchRowY, pitchRowW, v.pitch / 100.0f, ParamID::texWidenRate, stageColours[4]);
}

void paintModulation (juce::Graphics& g, const TerminalPaintValues& v)
{
    drawHoloBox (g, 22, 424, 576, 180, v.t, dim, 0.5f, 1.0f, 67);
    drawHoloLine (g, 30, 446, 590, 446, v.t, dim, 0.4f, 1.0f, 69, 0.0f, 9, 1.0f, 0.8f);
    // rowValue() takes six floats in a row, so a swapped argument would still compile and show one
    // parameter's value on another's bar.
    for (const auto& r : modulationRows)
        drawRowShapes (g, v, r.x, r.y, modulationRowW,
                       rowValue (r, v.manual, v.rate, v.depth, v.res, v.bloomAmount, v.bloomDrift) / 100.0f, r.id,
                       r.bloom ? bloomBar : accent);
}
} // namespace

void paint (juce::Graphics& g, const TerminalPaintValues& v)
{
    // The preset bar has to be painted before the action buttons: its opaque fill covers x 22 to
    // 598, where their dividers and the recording outline lie.
    paintPresetBar (g, v);
    paintActionButtons (g, v);
    paintStatus (g, v);
    paintTransport (g, v);
    paintCharacter (g, v);
    paintModulation (g, v);
}

void drawGestureRing (juce::Graphics& g, const TerminalPaintValues& v, const char* id, float x, float y, float w, float h)
{
    if (! v.hasGesture (id))
        return;
    // The alpha swings with breathe, from 0.7 at 0 to 0.98 at 1, so the ring never fades out
    // within that range.
    g.setColour (at (white, 0.7f + 0.28f * v.breathe));
    g.drawRoundedRectangle (x, y, w, h, 4.0f, 1.0f);
}
} // namespace terminal_shapes
