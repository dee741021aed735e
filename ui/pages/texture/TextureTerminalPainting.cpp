// The texture terminal's paint pipeline, its header and its texts (the shapes are drawn from a copy of
// the values, in TerminalShapes).
#include "ui/pages/texture/TextureTerminalPanel.h"

#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/EditorClock.h"
#include "ui/kit/PanelFrame.h"
#include "ui/kit/ThemeFonts.h"
#include "ui/render/ClipAndDevice.h"
#include "ui/render/WindowLayers.h"
#include "ui/library/PanelGestureMembers.h"
#include "ui/pages/texture/TerminalDrawing.h"
#include "ui/pages/texture/TerminalShapes.h"
#include "ui/pages/texture/TextureStageCards.h"
#include "ui/pages/texture/TextureTexts.h"

#include <algorithm>
#include <cmath>

using namespace terminal_drawing;
namespace texts = texture_texts;

using namespace terminal_drawing::colours;
using namespace texture_layout;

// Copies what the picture needs into one value, so that the worker draws from the copy and not
// from the panel or processor while they change. Without a processor the parameter values stay at
// their defaults.
TextureTerminalPanel::PaintValues TextureTerminalPanel::readPaintValues() const
{
    PaintValues v;
    if (processor != nullptr)
    {
        // The picture shows modulated values, while drags and the wheel start from rawValue. Under
        // modulation a bar can therefore stand elsewhere than the value being written.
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
    // Swings between 0 and 1, once in about 2.9 s of the page clock (2 pi / 2.2), and stands still
    // when the clock does.
    v.breathe = 0.5f + 0.5f * std::sin (2.2f * clock);
    v.t = (float) editorAnimationTime (this) * 0.3f;
    v.flash = buttonFlash;
    v.recording = recorder.recording;
    v.playing = recorder.playing;
    v.progress = recorder.progress;
    v.reelDrag = reelDrag;
    v.reelHover = reelHover;
    // Lanes without a gesture keep their default id, so the shapes can tell which parameters have
    // one.
    for (int lane = 0; lane < numLanes; ++lane)
        if (lanes[(size_t) lane].hasGesture)
            v.gestureIds[(size_t) lane] = PanelGestures::laneParameterId (PanelGestures::texture, lane);
    return v;
}

// Lays the page picture first, then the library, the name box and the frame over it. The hit areas
// are placed here too, and the pointer handlers test against them.
void TextureTerminalPanel::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    if (! userPresetsLoaded)
        reloadUserPresets();
    placeHitRegions();
    // Must be set before pagePicture, which passes the place on in the job. The same place is used
    // below to ask for the resampled picture.
    paintPlace = device_laid::placeOf (g);
    // The size is held to at least 1 by 1, so a panel without a size still gets a valid image.
    const auto& picture = pagePicture (readPaintValues(), juce::jmax (w, 1), juce::jmax (h, 1));
    const float radius = (float) w / 670.0f * 18.0f;

    // Inside its rounded corners the page is opaque: the picture over the background is copied there.
    // The blend lays the last column of a clip a level darker than elsewhere: that column is blended.
    const int corner = (int) std::ceil (radius) + 1;
    // Two crossing strips cover all but the four corner squares. At 670 px wide the radius is 18
    // and corner is 19, so one strip leaves out 19 px left and right, the other 19 px above and
    // below.
    juce::RectangleList<int> inside;
    inside.add (getLocalBounds().reduced (corner, 0));
    inside.add (getLocalBounds().reduced (0, corner));
    inside.subtract (juce::Rectangle<int> (g.getClipBounds().getRight() - 1, 0, 1, h));
    bool copied = false;
    // The direct copy needs one device pixel per page pixel, and a page larger than its corners.
    // The call reports whether it copied, and a false leaves the whole page to the blend below.
    if (takeShortcuts && g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f && w > 2 * corner && h > 2 * corner)
    {
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (inside);
        copied = ShadeOverlay::copyOpaque (g, ahead.shownOnBackground(), {});
    }
    // At another size the 1x picture is laid as the worker resampled it, on the whole device pixels inside.
    else if (const auto* laid = ahead.shownLaid (paintPlace); laid != nullptr && takeShortcuts && w > 2 * corner && h > 2 * corner)
    {
        juce::Graphics::ScopedSaveState saved (g);
        DevicePixels device (g, true);
        juce::RectangleList<int> whole;
        for (const auto& r : inside)
            whole.add (device.pixelsWithin (r.toFloat()));
        g.reduceClipRegion (whole);
        copied = device_laid::layIn (g, device, *laid, getLocalBounds(), paintPlace);
    }
    {
        juce::Graphics::ScopedSaveState saved (g);
        // What was copied is cut out of the clip, so the blend fills in only the rest, such as the
        // corners and the last column. If nothing was copied, the same lines draw the whole page.
        if (copied)
            for (const auto& r : inside)
                g.excludeClipRegion (r);
        g.setColour (pageBackground);
        g.fillRoundedRectangle (0.0f, 0.0f, (float) w, (float) h, radius);
        // drawImageAt uses the current opacity, so it is set to full before the picture is laid.
        g.setOpacity (1.0f);
        g.drawImageAt (picture, 0, 0);
    }
    // What the rest is painted under, as when the whole page was drawn here.
    g.setColour (pageBackground);
    g.setOpacity (1.0f);

    {
        juce::Graphics::ScopedSaveState saved (g);
        library.paint (g, { 22, 72 });
    }
    if (nameBox.open)
        nameBox.paint (g, w, h, editorAnimationTime (this));

    paintFrame (g, hoverGlow ? hoverGlow() : 0.0f);
}

namespace
{
// The frame's look: no bezel, light or lamp, a faint first overlay, no glow in the middle.
constexpr float frameOverlayA = 0.1f, frameCentreGlow = 0.0f;
} // namespace

// Draws the frame through frameCache, whose images can then serve later calls. It serves both the
// direct paint and the filling of a kept frame, so the two use the same settings.
void TextureTerminalPanel::drawFrame (juce::Graphics& g, float outerGlow)
{
    const juce::Rectangle<int> noHighlight;
    drawPanelFrame (g, getLocalBounds().toFloat(), accent, editorAnimationTime (this), &frameCache.loaded, &frameCache.overlayA,
                    &frameCache.overlayB, &frameCache.bezel, &frameCache.tintedBezel, &frameCache.tintedHue, false, false, 0.0f,
                    &noHighlight, -1.0f, frameCentreGlow, outerGlow, false, frameOverlayA);
}

// These settings repeat those drawFrame passes: the accent, no bezel, the first overlay's opacity
// and the centre glow. A change to one has to be made in the other, or the images made ahead no
// longer match the frame drawn.
void TextureTerminalPanel::addFrameImagesAhead (PixelsAhead& ahead, int width, int height, juce::Rectangle<int> clip, float outerGlow,
                                                float pixelScale)
{
    PanelFrameAhead frame;
    frame.bounds = { (float) width, (float) height };
    frame.accent = accent;
    frame.drawBezel = frame.tintBezel = false;
    frame.overlayAOpacity = frameOverlayA;
    frame.centreGlow = frameCentreGlow;
    frame.outerGlow = outerGlow;
    frame.clipBounds = clip;
    frame.pixelScale = pixelScale;
    addPanelFrameImagesAhead (ahead, frame);
}

// The frame is the same picture from paint to paint but for its outer glow, and what the frame cache
// keeps of it depends on each paint's clip (a landing repaints the window): the page keeps the frame
// over its own bounds for the last two glows, and lays that where it holds all the frame draws.
void TextureTerminalPanel::paintFrame (juce::Graphics& g, float outerGlow)
{
    const auto bounds = getLocalBounds(), clip = g.getClipBounds();
    // The cache's frame for a clip over part of the page differs from the page's by a level here and
    // there; past the page's bounds only an outer glow draws anything.
    const bool whole = clip.contains (bounds) && (outerGlow <= 0.0f || clip == bounds);
    // Part way through the glow's fade the frame cache makes the layer from its two ends in place, as
    // cheap as laying a kept frame and without a page-sized picture a frame.
    const bool fading = outerGlow > 0.0f && outerGlow < 1.0f;
    if (takeShortcuts && ! fading && whole && g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f && ! bounds.isEmpty())
    {
        const auto& kept = keptFrameFor (outerGlow);
        // A false here means the kept frame could not be laid, and the frame is then drawn
        // directly below.
        if (ShadeOverlay::blendImageAtOpacity (g, kept.image, kept.image.getBounds(), {}))
            return;
    }
    drawFrame (g, outerGlow);
}

// Finds the frame with exactly this glow and size, or draws it into one of the two slots. The
// exact float comparison serves paintFrame because it does not ask during the fade, so the usual
// glows are the two ends, 0 and 1.
TextureTerminalPanel::KeptFrame& TextureTerminalPanel::keptFrameFor (float outerGlow)
{
    const auto bounds = getLocalBounds();
    const auto found = std::find_if (keptFrames.begin(), keptFrames.end(),
                                     [&] (const KeptFrame& k) { return k.glow == outerGlow && k.image.getBounds() == bounds; });
    KeptFrame* kept = found != keptFrames.end() ? &*found : nullptr;
    if (kept == nullptr)
    {
        // The slot used longest ago gives way: with lastUsed at 7 and 9, slot 0 is redrawn. On a
        // tie, as before either was used, the first is taken.
        kept = keptFrames[0].lastUsed <= keptFrames[1].lastUsed ? &keptFrames[0] : &keptFrames[1];
        kept->glow = outerGlow;
        // The image starts out transparent, so the page shows through wherever the frame draws
        // nothing.
        kept->image = juce::Image (juce::Image::ARGB, bounds.getWidth(), bounds.getHeight(), true);
        juce::Graphics fg (kept->image);
        drawFrame (fg, outerGlow);
    }
    // Raising the count on each use keeps the order of the slots. A later call may redraw either
    // slot, so the reference should be used before another glow is asked for.
    kept->lastUsed = ++framePaints;
    return *kept;
}

// Fills the slot for this glow before a paint needs it, so that paint has only to lay the image.
void TextureTerminalPanel::keepFrameAhead (float outerGlow)
{
    if (takeShortcuts && ! getLocalBounds().isEmpty())
        keptFrameFor (outerGlow);
}

// Takes in what the worker has finished, then either draws here or hands over the next job and
// returns the picture already shown. On a window the values read in this paint therefore normally
// appear in a later one, and values read while the worker is busy are passed over.
const juce::Image& TextureTerminalPanel::pagePicture (const PaintValues& v, int w, int h)
{
    // On a window the picture is drawn on the worker; off one (tests, snapshots) in the paint.
    ahead.setThreaded (getPeer() != nullptr);
    ahead.collect (w, h);
    // At a new size there is no picture to show yet, so this one is drawn in place even on a
    // window. The last line dereferences the result and relies on that.
    const bool drawHere = ! ahead.isThreaded() || ahead.shownPicture (w, h) == nullptr;
    if (drawHere)
        ahead.drawAndShow (pictureJob (v, w, h));
    else if (ahead.isFree())
        handOver (pictureJob (v, w, h));
    return *ahead.shownPicture (w, h);
}

// Starts the next picture outside a paint, in the same steps as pagePicture but without drawing
// here. The job carries paintPlace as the last paint left it.
void TextureTerminalPanel::drawPictureAhead()
{
    const int w = getWidth(), h = getHeight();
    ahead.setThreaded (getPeer() != nullptr);
    ahead.collect (w, h);
    // A job is made only if the worker can take it, since building one already draws all the
    // texts.
    if (w <= 0 || h <= 0 || ! ahead.isFree())
        return;
    if (! userPresetsLoaded)
        reloadUserPresets();
    handOver (pictureJob (readPaintValues(), w, h));
}

// Gathers all that one picture needs. The header and the texts are drawn here, because the texts
// read live state such as the library's current name, while the shapes go along as plain values.
TerminalPictureAhead::Job TextureTerminalPanel::pictureJob (const PaintValues& v, int w, int h)
{
    startHeader (w, h);
    auto job = ahead.spareJob (w, h);
    // JUCE images share their pixels when assigned, so this copies no picture. startHeader makes a
    // new image at a new size and does not draw into the old one, so a job already handed over
    // keeps its header intact.
    job.header = headerImage;
    // A spare job can still hold the texts of an earlier picture, which would show through under
    // the new ones.
    job.texts.clear (job.texts.getBounds());
    {
        // The inner block ends the Graphics before the job is handed on, so that nothing is still
        // drawing into the image.
        juce::Graphics tg (job.texts);
        paintTexts (tg, v);
    }
    job.shapes = v;
    job.background = pageBackground;
    job.place = paintPlace;
    return job;
}

void TextureTerminalPanel::handOver (TerminalPictureAhead::Job&& job)
{
    // The job is submitted before the update is triggered, so it is in place when the callback
    // runs.
    ahead.submit (std::move (job));
    aheadStarter.triggerAsyncUpdate();
}

// The header is the first thing on the cleared page and never changes: it is drawn once per size and
// each picture starts from a copy of it.
void TextureTerminalPanel::startHeader (int w, int h)
{
    // An image not yet made has size 0 by 0, so the first call draws the header as well.
    if (headerImage.getWidth() != w || headerImage.getHeight() != h)
    {
        headerImage = juce::Image (juce::Image::ARGB, w, h, true);
        juce::Graphics hg (headerImage);
        paintHeader (hg, (float) w, (float) h);
    }
}

// Gives each bar and its value field the same index and parameter id. The places repeat the
// coordinates paintTexts draws at, so moving a text means moving its area here.
void TextureTerminalPanel::placeHitRegions()
{
    presetNameArea = { 22, 44, 284, 28 };
    previousButtonArea = { 84, 44, 24, 28 };
    nextButtonArea = { 280, 44, 24, 28 };
    // Four edges make three buttons without gaps: 306 to 406, 406 to 500 and 500 to 598.
    const int lefts[] { 306, 406, 500, 598 };
    for (int i = 0; i < 3; ++i)
        actionButtonAreas[(size_t) i] = { lefts[i], 44, lefts[i + 1] - lefts[i], 28 };

    elements[texture_layout::unusedElement] = {};
    valueFields[texture_layout::unusedElement] = {};
    elements[texture_layout::mixElement] = { { 352, 101, 238, 25 }, ParamID::texMix };
    // The field ends at 528 + 62 = 590, which is the right end of the MIX bar (352 + 238) and of
    // its text.
    valueFields[texture_layout::mixElement] = { { 528, 86, 62, 16 }, ParamID::texMix };
    for (int k = 0; k < 4; ++k)
    {
        const int xi = (int) cardSpots[k].x, yi = (int) cardSpots[k].y;
        // The bar spans x + 6 to x + 109, the same edges between which paintTexts sets the card's
        // name and value.
        elements[(size_t) k] = { { xi + 6, yi + 16, 103, 70 }, cardIds[k] };
        valueFields[(size_t) k] = { { xi + 62, yi + 2, 50, 14 }, cardIds[k] };
    }
    const auto row = [this] (float x, float y, float w, int index, const char* id, bool hasValueField)
    {
        const int xi = (int) x, yi = (int) y, wi = (int) w;
        elements[(size_t) index] = { { xi, yi + 9, wi, 27 }, id };
        // The field is 70 px wide, ends at the row's right edge and surrounds the value text. A
        // row without a field gets an empty rectangle, which contains no point and so takes no
        // press.
        valueFields[(size_t) index] = { hasValueField ? juce::Rectangle<int> (xi + wi - 70, yi - 4, 70, 16) : juce::Rectangle<int>(), id };
    };
    row (pitchRowX, pitchRowY, pitchRowW, pitchIndex, ParamID::texWidenRate, true);
    for (const auto& r : modulationRows)
        row (r.x, r.y, modulationRowW, r.index, r.id, r.field);
}

void TextureTerminalPanel::paintHeader (juce::Graphics& g, float w, float h) const
{
    const float r = w / 670.0f * 18.0f;
    {
        juce::Graphics::ScopedSaveState saved (g);
        juce::Path clip;
        // The path is rounded only at the top and is taller than the 22 px fill, so the fill
        // follows the page's curve above and ends straight below.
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
    // The dashed grid has a line every 48 px, the last at 22 + 12 * 48 = 598 across and 88 + 10 *
    // 48 = 568 down.
    for (int x = 22; x <= 598; x += 48)
        for (int y = 40; y < 600; y += 8)
            g.fillRect (x, y, 1, 2);
    for (int y = 88; y <= 568; y += 48)
        for (int x = 22; x < 598; x += 8)
            g.fillRect (x, y, 2, 1);
}

//==============================================================================
// Texts, in the order the sections draw them.
void TextureTerminalPanel::paintTexts (juce::Graphics& g, const PaintValues& v)
{
    // The preset bar.
    drawTerminalText (g, "PRESET", 32, 63, textColour, 0.95f, 10, Anchor::left, true);
    drawTerminalText (g, "<", 92, 63.5f, textColour, 0.9f, 11, Anchor::left, false);
    drawTerminalText (g, ">", 292, 63.5f, textColour, 0.9f, 11, Anchor::left, false);
    const auto name = library.currentName();
    // Centred on 190 and at most 164 px wide, the name stays between 108 and 272, clear of both
    // arrows.
    drawTerminalText (g, texts::fitName (name, terminalTextFont (12, true), 164.0f), 190, 63.5f, textColour, 1.0f, 12,
                      Anchor::centre, true);

    // The action buttons.
    const auto third = v.recording ? std::pair<const char*, juce::Colour> ("REC", recRed)
                       : v.playing ? std::pair<const char*, juce::Colour> ("LOOP", white)
                                   : std::pair<const char*, juce::Colour> ("GESTURE", textColour);
    // Recording comes before playing in this choice, so REC shows if both are set.
    const char* labels[] { "RANDOM", "RESET", third.first };
    for (int i = 0; i < 3; ++i)
    {
        const float f = juce::jlimit (0.0f, 1.0f, v.flash[(size_t) i]);
        const auto colour = (i == 2 ? third.second : textColour).brighter (f * 0.7f);
        drawTerminalText (g, labels[i], 320.0f + 94.0f * (float) i, 63, colour, 0.9f + 0.1f * f, 10, Anchor::left, true);
    }

    // The status lines and MIX.
    const auto pct = [] (float x) { return juce::String (juce::roundToInt (juce::jlimit (0.0f, 100.0f, x))) + "%"; };
    drawTerminalText (g, "CHAIN  SWELL > CRUNCH > DARKNESS > WARP > PITCH", 22, 96, accent, 0.92f, 10, Anchor::left, false);
    drawTerminalText (g, "FLANGER  RATE " + texts::rateText (v.rate) + "  COMB " + pct (v.manual) + "  DEPTH " + pct (v.depth)
                             + "  RES " + pct (v.res),
                      22, 109, dim, 0.8f, 10, Anchor::left, false);
    // The cursor shows while the floor is even, so it changes about every 0.45 s of the page
    // clock.
    const auto blink = ((int) std::floor (2.2f * v.c)) % 2 == 0 ? " _" : "";
    drawTerminalText (g, "BLOOM  AMOUNT " + pct (v.bloomAmount) + "  DRIFT " + pct (v.bloomDrift) + "  OUT "
                             + texts::outText (v.peak) + " DB" + blink,
                      22, 122, dim, 0.8f, 10, Anchor::left, false);
    drawTerminalText (g, "MIX", 352, 100, textColour, 0.95f, 10, Anchor::left, true);
    drawTerminalText (g, texts::formatPercent (v.mix), 590, 100, textColour, 0.95f, 10, Anchor::right, true);

    // The transport.
    drawTerminalText (g, "TRANSPORT", 30, 158, textColour, 0.9f, 10, Anchor::left, true);
    drawTerminalText (g, "// LIVE", 104, 158, accent, std::sin (3.0f * v.c) > 0.0f ? 0.85f : 0.5f, 10, Anchor::left, false);
    drawTerminalText (g, "GRAB // REELS - HEAD", 324, 406, dim, 0.85f, 9, Anchor::right, false);
    const auto whole = [] (float x) { return juce::String (juce::roundToInt (juce::jlimit (0.0f, 100.0f, x))); };
    drawTerminalText (g, "RATE  " + texts::rateText (v.rate), 65, 394, accent, 0.95f, 13, Anchor::left, true);
    drawTerminalText (g, "DRIFT  " + whole (v.bloomDrift) + "%", 223, 378, accent, 0.95f, 13, Anchor::left, true);
    drawTerminalText (g, "MANUAL  " + whole (v.manual) + "%", 183, 162, accent, 0.95f, 13, Anchor::left, true);

    // The character cards and PITCH.
    drawTerminalText (g, "CHARACTER", 352, 158, textColour, 0.9f, 10, Anchor::left, true);
    // The order has to match cardNames, cardSpots and cardIds, as one index k reads them all.
    const float cardValues[4] { v.swell, v.character, v.darkness, v.warp };
    for (int k = 0; k < 4; ++k)
    {
        const auto colour = stageColours[(size_t) k];
        const auto valueText = texts::formatPercent (cardValues[k]);
        const float x = cardSpots[k].x, y = cardSpots[k].y;
        // Name and value share one size. They have 103 px between their edges and are fitted to
        // 93, which leaves a gap of at least 10 unless even the smallest size is too wide.
        const float s = stage_cards::fontSize (cardNames[k], valueText);
        drawTerminalText (g, cardNames[k], x + 6, y + 14, colour, 0.95f, s, Anchor::left, true);
        drawTerminalText (g, valueText, x + 109, y + 14, colour, 0.95f, s, Anchor::right, true);
    }
    const auto rowTexts = [&g] (float x, float y, float w, const juce::String& label, const juce::String& valueText, juce::Colour colour)
    {
        drawTerminalText (g, label, x, y + 9, colour, 0.95f, 10, Anchor::left, true);
        drawTerminalText (g, valueText, x + w, y + 9, colour, 0.95f, 10, Anchor::right, true);
    };
    rowTexts (pitchRowX, pitchRowY, pitchRowW, "PITCH", texts::pitchText (v.pitch), stageColours[4]);

    // The modulation rows.
    drawTerminalText (g, "MODULATION", 30, 440, textColour, 0.9f, 10, Anchor::left, true);
    for (const auto& r : modulationRows)
    {
        const float value = rowValue (r, v.manual, v.rate, v.depth, v.res, v.bloomAmount, v.bloomDrift);
        // Row index 7 holds the rate, which has its own text form, while the other rows show a
        // percentage.
        rowTexts (r.x, r.y, modulationRowW, r.label, r.index == 7 ? texts::rateText (value) : texts::formatPercent (value),
                  r.bloom ? bloomText : textColour);
    }
}
