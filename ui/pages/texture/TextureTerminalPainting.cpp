// The texture terminal's paint pipeline and its page sections, top to bottom.
#include "ui/pages/texture/TextureTerminalPanel.h"

#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/EditorClock.h"
#include "ui/kit/HoloDrawing.h"
#include "ui/kit/PanelFrame.h"
#include "ui/kit/ThemeFonts.h"
#include "ui/pages/texture/TerminalDrawing.h"
#include "ui/pages/texture/TextureTexts.h"

#include <cmath>
#include <cstring>

using namespace terminal_drawing;
namespace texts = texture_texts;

using namespace terminal_drawing::colours;

TextureTerminalPanel::PaintValues TextureTerminalPanel::readPaintValues() const
{
    PaintValues v;
    if (processor != nullptr)
    {
        v.swell = modulated (ParamID::texSwell);
        v.warp = modulated (ParamID::texWarp);
        v.darkness = modulated (ParamID::texDarkness);
        v.character = modulated (ParamID::texCharacter);
        v.pitch = modulated (ParamID::texWidenRate);
        v.manual = modulated (ParamID::texFlangManual);
        v.rate = modulated (ParamID::texFlangRate);
        v.depth = modulated (ParamID::texFlangDepth);
        v.res = modulated (ParamID::texFlangRes);
        v.mix = modulated (ParamID::texMix);
        v.bloomAmount = modulated (ParamID::texBloomOpen);
        v.bloomDrift = modulated (ParamID::texBloomShimmer);
        v.peak = texts::ringPeak (processor->textureScopeRingL, processor->textureScopeRingR);
    }
    v.c = clock;
    v.breathe = 0.5f + 0.5f * std::sin (2.2f * clock);
    return v;
}

void TextureTerminalPanel::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    g.setColour (backgroundColour);
    g.fillRoundedRectangle (0.0f, 0.0f, (float) w, (float) h, (float) w / 670.0f * 18.0f);

    startFromHeader (juce::jmax (w, 1), juce::jmax (h, 1));
    {
        juce::Graphics og (offscreen);
        paintBelowHeader (og);
    }
    drawGlow (g);

    {
        juce::Graphics::ScopedSaveState saved (g);
        library.paint (g, { 22, 72 });
    }
    if (nameBox.open)
        nameBox.paint (g, w, h, editorAnimationTime (this));

    const juce::Rectangle<int> noHighlight;
    drawPanelFrame (g, getLocalBounds().toFloat(), accent, editorAnimationTime (this), &frameCache.loaded, &frameCache.overlayA,
                    &frameCache.overlayB, &frameCache.bezel, &frameCache.tintedBezel, &frameCache.tintedHue, false, false, 0.0f,
                    &noHighlight, -1.0f, 0.0f, hoverGlow ? hoverGlow() : 0.0f, false, 0.1f);
}

void TextureTerminalPanel::drawGlow (juce::Graphics& g)
{
    glow.build (offscreen, glowImage);
    g.setOpacity (1.0f);
    g.drawImageAt (glowImage, 0, 0);
}

// The header is the first thing on the cleared page and never changes: it is drawn once per size and
// each paint starts from a copy of it.
void TextureTerminalPanel::startFromHeader (int w, int h)
{
    if (headerImage.getWidth() != w || headerImage.getHeight() != h)
    {
        headerImage = juce::Image (juce::Image::ARGB, w, h, true);
        juce::Graphics hg (headerImage);
        paintHeader (hg, (float) w, (float) h);
    }
    if (offscreen.getWidth() != w || offscreen.getHeight() != h)
        offscreen = juce::Image (juce::Image::ARGB, w, h, false);

    const juce::Image::BitmapData from (headerImage, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData to (offscreen, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < h; ++y)
        std::memcpy (to.getLinePointer (y), from.getLinePointer (y), (size_t) w * (size_t) from.pixelStride);
}

void TextureTerminalPanel::paintBelowHeader (juce::Graphics& g)
{
    const auto v = readPaintValues();
    const float t = (float) editorAnimationTime (this) * 0.3f;

    paintPresetBar (g, t);
    paintActionButtons (g);
    elements[texture_layout::unusedElement] = {};
    valueFields[texture_layout::unusedElement] = {};
    paintStatus (g, v, t);
    paintTransport (g, v, t);
    paintCharacter (g, v, t);
    paintModulation (g, v, t);
}

void TextureTerminalPanel::paintHeader (juce::Graphics& g, float w, float h) const
{
    const float r = w / 670.0f * 18.0f;
    {
        juce::Graphics::ScopedSaveState saved (g);
        juce::Path clip;
        clip.addRoundedRectangle (2.0f, 2.0f, w - 4.0f, r + 22.0f, r, r, true, true, false, false);
        g.reduceClipRegion (clip);
        g.setColour (at (textColour, 0.13f));
        g.fillRect (2.0f, 2.0f, w - 4.0f, 22.0f);
    }
    g.setColour (textColour);
    g.drawHorizontalLine (24, 2.0f, w - 2.0f);
    g.drawRoundedRectangle (1.5f, 1.5f, w - 3.0f, h - 3.0f, r, 1.3f);

    g.setFont (getTerminalThemeFont (11.0f, false));
    g.drawText ("[ TEXTURE.SYS ]", juce::Rectangle<float> (14.0f, 2.0f, 200.0f, 22.0f), juce::Justification::centredLeft, false);
    g.setFont (getTerminalThemeFont (9.0f, false));
    g.drawText ("TAPE TERMINAL // 4 TRACK", juce::Rectangle<float> (w - 220.0f, 2.0f, 206.0f, 22.0f), juce::Justification::centredRight, false);

    g.setColour (at (dim, 0.28f));
    for (int x = 22; x <= 598; x += 48)
        for (int y = 40; y < 600; y += 8)
            g.fillRect (x, y, 1, 2);
    for (int y = 88; y <= 568; y += 48)
        for (int x = 22; x < 598; x += 8)
            g.fillRect (x, y, 2, 1);
}

void TextureTerminalPanel::paintPresetBar (juce::Graphics& g, float t)
{
    g.setColour (backgroundColour);
    g.fillRect (22, 44, 576, 28);
    drawHoloBox (g, 22, 44, 576, 28, t, accent, 0.55f, 1.1f, 151);
    presetNameArea = { 22, 44, 284, 28 };
    if (! userPresetsLoaded)
        reloadUserPresets();
    const int n = getNumEntries();
    const int shown = juce::jlimit (0, juce::jmax (n - 1, 0), selectedEntry);

    drawTerminalText (g, "PRESET", 32, 63, textColour, 0.95f, 10, Anchor::left, true);
    previousButtonArea = { 84, 44, 24, 28 };
    nextButtonArea = { 280, 44, 24, 28 };
    drawTerminalText (g, "<", 92, 63.5f, textColour, 0.9f, 11, Anchor::left, false);
    drawTerminalText (g, ">", 292, 63.5f, textColour, 0.9f, 11, Anchor::left, false);
    const auto name = n < 1 ? juce::String ("Default") : getPresetDisplayName (shown);
    drawTerminalText (g, texts::fitName (name, terminalTextFont (12, true), 164.0f), 190, 63.5f, textColour, 1.0f, 12,
                      Anchor::centre, true);
    g.setColour (at (dim, 0.5f));
    g.fillRect (306, 46, 1, 24);
}

void TextureTerminalPanel::paintActionButtons (juce::Graphics& g)
{
    const int lefts[] { 306, 406, 500, 598 };
    const auto third = recorder.recording ? std::pair<const char*, juce::Colour> ("REC", recRed)
                       : recorder.playing ? std::pair<const char*, juce::Colour> ("LOOP", white)
                                          : std::pair<const char*, juce::Colour> ("GESTURE", textColour);
    const char* labels[] { "RANDOM", "RESET", third.first };
    for (int i = 0; i < 3; ++i)
    {
        actionButtonAreas[(size_t) i] = { lefts[i], 44, lefts[i + 1] - lefts[i], 28 };
        const float f = juce::jlimit (0.0f, 1.0f, buttonFlash[(size_t) i]);
        const auto colour = (i == 2 ? third.second : textColour).brighter (f * 0.7f);
        if (i == 2 && recorder.recording)
        {
            g.setColour (recRed);
            g.drawRect (juce::Rectangle<float> (502.0f, 46.0f, texture_layout::recOutlineWidth (recorder.progress), 24.0f), 1.5f);
        }
        drawTerminalText (g, labels[i], 320.0f + 94.0f * (float) i, 63, colour, 0.9f + 0.1f * f, 10, Anchor::left, true);
    }
    g.setColour (at (dim, 0.5f));
    g.fillRect (406, 46, 1, 24);
    g.fillRect (500, 46, 1, 24);
}

void TextureTerminalPanel::paintStatus (juce::Graphics& g, const PaintValues& v, float t)
{
    const auto pct = [] (float x) { return juce::String (juce::roundToInt (juce::jlimit (0.0f, 100.0f, x))) + "%"; };
    drawTerminalText (g, "CHAIN  SWELL > CRUNCH > DARKNESS > WARP > PITCH", 22, 96, accent, 0.92f, 10, Anchor::left, false);
    drawTerminalText (g, "FLANGER  RATE " + texts::rateText (v.rate) + "  COMB " + pct (v.manual) + "  DEPTH " + pct (v.depth)
                             + "  RES " + pct (v.res),
                      22, 109, dim, 0.8f, 10, Anchor::left, false);
    const auto blink = ((int) std::floor (2.2f * v.c)) % 2 == 0 ? " _" : "";
    drawTerminalText (g, "BLOOM  AMOUNT " + pct (v.bloomAmount) + "  DRIFT " + pct (v.bloomDrift) + "  OUT "
                             + texts::outText (v.peak) + " DB" + blink,
                      22, 122, dim, 0.8f, 10, Anchor::left, false);

    drawHoloBox (g, 344, 84, 254, 46, t, dim, 0.5f, 1.0f, 91);
    drawTerminalText (g, "MIX", 352, 100, textColour, 0.95f, 10, Anchor::left, true);
    drawTerminalText (g, texts::formatPercent (v.mix), 590, 100, textColour, 0.95f, 10, Anchor::right, true);
    drawSegmentBar (g, 352, 106, 238, 17, v.mix / 100.0f, 1.0f, accent, t, v.c);
    elements[8] = { { 352, 101, 238, 25 }, ParamID::texMix };
    valueFields[8] = { { 528, 86, 62, 16 }, ParamID::texMix };
    drawGestureRing (g, ParamID::texMix, 346, 86, 250, 42);
}

void TextureTerminalPanel::paintCharacter (juce::Graphics& g, const PaintValues& v, float t)
{
    drawHoloBox (g, 344, 142, 254, 270, t, dim, 0.5f, 1.0f, 63);
    drawTerminalText (g, "CHARACTER", 352, 158, textColour, 0.9f, 10, Anchor::left, true);
    drawHoloLine (g, 352, 164, 590, 164, t, dim, 0.4f, 1.0f, 65, 0.0f, 7, 1.0f, 0.8f);
    drawStageCard (g, 0, 352, 174, "SWELL", ParamID::texSwell, v.swell, t);
    drawStageCard (g, 1, 475, 174, "CRUNCH", ParamID::texCharacter, v.character, t);
    drawStageCard (g, 2, 352, 270, "DARKNESS", ParamID::texDarkness, v.darkness, t);
    drawStageCard (g, 3, 475, 270, "WARP", ParamID::texWarp, v.warp, t);
    drawParameterRow (g, 352, 372, 238, "PITCH", texts::pitchText (v.pitch), v.pitch / 100.0f, 4, ParamID::texWidenRate, true,
                      stageColours[4], stageColours[4], t);
}

void TextureTerminalPanel::paintModulation (juce::Graphics& g, const PaintValues& v, float t)
{
    drawHoloBox (g, 22, 424, 576, 180, t, dim, 0.5f, 1.0f, 67);
    drawTerminalText (g, "MODULATION", 30, 440, textColour, 0.9f, 10, Anchor::left, true);
    drawHoloLine (g, 30, 446, 590, 446, t, dim, 0.4f, 1.0f, 69, 0.0f, 9, 1.0f, 0.8f);
    const struct
    {
        float x, y;
        const char* label;
        juce::String text;
        float value;
        int index;
        const char* id;
        bool field;
        bool bloom;
    } rows[] {
        { 30, 460, "MANUAL", texts::formatPercent (v.manual), v.manual, 5, ParamID::texFlangManual, true, false },
        { 322, 460, "RATE", texts::rateText (v.rate), v.rate, 7, ParamID::texFlangRate, false, false },
        { 30, 506, "DEPTH", texts::formatPercent (v.depth), v.depth, 6, ParamID::texFlangDepth, true, false },
        { 322, 506, "RES", texts::formatPercent (v.res), v.res, 12, ParamID::texFlangRes, true, false },
        { 30, 552, "AMOUNT", texts::formatPercent (v.bloomAmount), v.bloomAmount, 10, ParamID::texBloomOpen, true, true },
        { 322, 552, "DRIFT", texts::formatPercent (v.bloomDrift), v.bloomDrift, 11, ParamID::texBloomShimmer, true, true },
    };
    for (const auto& r : rows)
        drawParameterRow (g, r.x, r.y, 270, r.label, r.text, r.value / 100.0f, r.index, r.id, r.field,
                          r.bloom ? bloomText : textColour, r.bloom ? bloomBar : accent, t);
}

void TextureTerminalPanel::drawParameterRow (juce::Graphics& g, float x, float y, float w, const juce::String& label,
                                             const juce::String& valueText, float fraction, int index, const char* id,
                                             bool hasValueField, juce::Colour labelColour, juce::Colour barColour, float t)
{
    drawTerminalText (g, label, x, y + 9, labelColour, 0.95f, 10, Anchor::left, true);
    drawTerminalText (g, valueText, x + w, y + 9, labelColour, 0.95f, 10, Anchor::right, true);
    drawSegmentBar (g, x, y + 14, w, 17, fraction, 1.0f, barColour, t, clock);
    const int xi = (int) x, yi = (int) y, wi = (int) w;
    elements[(size_t) index] = { { xi, yi + 9, wi, 27 }, id };
    valueFields[(size_t) index] = { hasValueField ? juce::Rectangle<int> (xi + wi - 70, yi - 4, 70, 16) : juce::Rectangle<int>(), id };
    drawGestureRing (g, id, x - 3, y - 2, w + 6, 36);
}

void TextureTerminalPanel::drawGestureRing (juce::Graphics& g, const char* id, float x, float y, float w, float h) const
{
    if (! hasGestureForParameter (id))
        return;
    const float breathe = 0.5f + 0.5f * std::sin (2.2f * clock);
    g.setColour (at (white, 0.7f + 0.28f * breathe));
    g.drawRoundedRectangle (x, y, w, h, 4.0f, 1.0f);
}
