#include "ui/pages/delay/DelayTerminalUI.h"

#include "ui/render/WindowLayers.h"
#include "ui/kit/EditorClock.h"
#include "ui/render/ClipAndDevice.h"
#include "ui/kit/PanelFrame.h"
#include "ui/render/PicturesAhead.h"
#include "ui/kit/ThemeFonts.h"
#include "ui/pages/delay/DelayModeIcon.h"
#include "ui/pages/delay/DelayPageCover.h"
#include "ui/pages/delay/DelayPaintKit.h"
#include "ui/pages/delay/DelayRepaintPlan.h"

#include <cmath>
#include <optional>

namespace
{
using delay_paint::white, delay_paint::black, delay_paint::accent, delay_paint::pulse, delay_paint::wrap01,
    delay_paint::font, delay_paint::scaled;
const juce::Colour transparent (0x00000000);
const juce::Colour warm (0xffff7a1a), ember (0xff5a2a14), rust (0xffc45a1c),
    highlight (0xffffc878), stageGlow (0xffff8c28), displayBody (0xff0e0b12);

void drawOutlinedText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> r, juce::Colour colour,
                       juce::Justification just)
{
    delay_paint::outlinedText (g, text, r, colour, colour, 0x47, just);
}

juce::Path screenPathFor (int width, int height)
{
    juce::Path path;
    path.addRoundedRectangle (juce::Rectangle<int> (width, height).toFloat().reduced ((float) width * 0.003f), (float) height * 0.045f);
    return path;
}

// The screen's ground under everything else in the still layer: fills only, inside the screen's clip.
void paintStillBase (juce::Graphics& g, float W, float H, float s)
{
    g.fillAll (juce::Colour (0xff0b0f14));

    g.setGradientFill ({ warm.withAlpha (0.12f), 0.5f * W, 0.4f * H, transparent, 0.5f * W + 0.7f * W, 0.4f * H, true });
    g.fillAll();
    {
        juce::ColourGradient grad (warm.withAlpha (0.1f), 0.5f * W, 0, ember.withAlpha (0.15f), 0.5f * W, H, false);
        grad.addColour (0.5, rust.withAlpha (0.06f));
        g.setGradientFill (grad);
        g.fillAll();
    }
    g.setGradientFill ({ transparent, 0.5f * W, 0.45f * H, black.withAlpha (0.35f), 0.5f * W + 0.6f * W, 0.45f * H, true });
    g.fillAll();
    g.setGradientFill ({ warm.withAlpha (0.03f), 0.5f * W, 0.38f * H, transparent, 0.5f * W + 0.45f * W, 0.38f * H, true });
    g.fillAll();

    // Narrow pages would otherwise get a step of 0.
    const int step = juce::jmax (1, (int) (3.0f * s));
    g.setColour (black.withAlpha (0.025f));
    for (int y = 0; y < (int) H; y += step)
        g.fillRect (0.0f, (float) y, W, 1.0f);

    g.setColour (white.withAlpha (0.012f));
    juce::uint32 seed = 1337;
    auto next = [&seed] { seed = (seed * 1103515245u + 12345u) & 0x7fffffffu; return seed; };
    for (int i = 0; i < 80; ++i)
    {
        const auto a = next(), b = next();
        g.fillRect ((float) (a % (juce::uint32) juce::jmax (1, (int) W)), (float) (b % (juce::uint32) juce::jmax (1, (int) H)), 1.0f, 1.0f);
    }
}

// The still layer's size in pixels for a page of width x height at pixelScale.
juce::Point<int> stillLayerSize (int width, int height, float pixelScale)
{
    return { juce::roundToInt ((float) width * pixelScale), juce::roundToInt ((float) height * pixelScale) };
}

// The page's frame: no running light, no lamp, a faint first overlay.
constexpr float overlayAOpacity = 0.1f, overlayBOpacity = 0.0f;

// The mode display, which the frame's inner passes keep off.
juce::Rectangle<int> frameKeepClear (float s) { return scaled (404, 198, 250, 150, s).translated (0, -32 * s).toNearestInt(); }

// What the frame's first paint into an image of this size under this transform makes ahead.
PanelFrameAhead frameAheadFor (float W, float H, float s, juce::Point<int> imageSize, juce::AffineTransform transform)
{
    PanelFrameAhead frame;
    frame.bounds = { W, H };
    frame.accent = accent;
    frame.overlayAOpacity = overlayAOpacity;
    frame.overlayBOpacity = overlayBOpacity;
    frame.keepClear = frameKeepClear (s);
    // The clip and pixel scale the frame sees in such a graphics, as those give them.
    const juce::Image probe (juce::Image::ARGB, imageSize.x, imageSize.y, false);
    juce::Graphics g (probe);
    g.addTransform (transform);
    frame.clipBounds = g.getClipBounds();
    frame.pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    return frame;
}

// Names the still layer's ground among the pictures made ahead.
const char stillBaseName = 0;

juce::Point<float> modePictureCentre (int mode) { return { 529.0f, 247.0f + (mode == 2 ? 9.0f * 0.62f : 0.0f) }; }

// Frames whose bright pass follows the scan beam (design units).
constexpr float beamHighlights[][4] { { 16, 48, 380, 340 },  { 404, 48, 250, 50 },  { 404, 108, 250, 80 },
                                      { 404, 198, 250, 46 }, { 404, 352, 122, 70 }, { 532, 352, 122, 70 },
                                      { 404, 432, 250, 204 }, { 16, 398, 186, 58 }, { 208, 398, 186, 58 },
                                      { 16, 466, 380, 68 },  { 16, 544, 186, 110 }, { 210, 544, 186, 110 },
                                      { 404, 508, 250, 146 } };
// The stage's three glows at time t (design units).
struct StageGlow
{
    juce::Colour colour;
    float alpha, x, y, radius;
};

std::array<StageGlow, 3> stageGlows (float t)
{
    const float cx = 206;
    return { {
        { white, 0.06f + 0.02f * std::sin (0.12f * t), cx + 50 * std::sin (0.07f * t), 200 + 25 * std::cos (0.05f * t), 100 },
        { white, 0.045f + 0.015f * std::cos (0.1f * t), cx - 40 * std::cos (0.09f * t), 250 + 20 * std::sin (0.06f * t), 80 },
        { stageGlow, 0.025f + 0.01f * std::sin (0.15f * t), cx + 20 * std::cos (0.04f * t), 130 + 30 * std::sin (0.08f * t), 90 },
    } };
}

// Whole device pixels, so the copy needs no resampling.
juce::Point<float> glowTopLeft (const StageGlow& glow, float s, float ps)
{
    return { std::round ((glow.x - glow.radius) * s * ps) / ps, std::round ((glow.y - glow.radius) * s * ps) / ps };
}
} // namespace

//==============================================================================
// What does not move is drawn once per size and scale into one image.

void DelayTerminalUI::paintStaticLayer (juce::Graphics& g, float s, bool baseDrawn)
{
    const float W = (float) getWidth(), H = (float) getHeight();
    textureRects.clear();

    juce::Graphics::ScopedSaveState screenState (g);
    g.reduceClipRegion (screenPath);
    if (! baseDrawn)
        paintStillBase (g, W, H, s);

    g.addTransform (juce::AffineTransform::translation (0, -32 * s));

    // Chain stage.
    drawTerminalBox (g, 16 * s, 48 * s, 380 * s, 340 * s, {}, {}, s, 5 * s);
    const float cx = 206;
    for (int j = 0; j <= 13; ++j)
    {
        const float h = std::pow ((float) j / 13.0f, 1.8f);
        const float y = 140 + (378 - 140) * h;
        g.setColour (white.withAlpha ((0.05f * h + 0.04f) * 0.9f));
        g.drawLine ((cx - (cx - 26) * (0.92f * h + 0.08f)) * s, y * s, (cx + (386 - cx) * (0.92f * h + 0.08f)) * s, y * s, 0.5f);
    }
    for (int k = 0; k <= 15; ++k)
    {
        g.setColour (white.withAlpha ((0.03f * std::abs ((float) k / 15.0f - 0.5f) + 0.04f) * 0.9f));
        g.drawLine (cx * s, 140 * s, (26 + 360 * (float) k / 15.0f) * s, 378 * s, 0.5f);
    }
    g.setColour (white.withAlpha (0.225f));
    g.drawLine (31 * s, 140 * s, 381 * s, 140 * s, 0.8f);
    g.setColour (black.withAlpha (0.03f));
    for (float y = 0; y < 340 * s; y += 3)
        g.fillRect (16 * s, 48 * s + y, 380 * s, 1.0f);

    // Section frames.
    drawTerminalBox (g, 404 * s, 48 * s, 250 * s, 50 * s, "WET/DRY", "MIX", s, 5 * s);
    drawTerminalBox (g, 404 * s, 108 * s, 250 * s, 80 * s, "DELAY TIME", {}, s, 5 * s);
    drawTerminalBox (g, 404 * s, 198 * s, 250 * s, 150 * s, {}, {}, s, 5 * s);
    textureRects.pop_back();
    drawStandInFrames (g, s);

    // WET/DRY meter bed and captions.
    g.setColour (white.withAlpha (0.025f));
    g.fillRect (scaled (412, 84, 234, 6, s));
    g.setColour (white.withAlpha (0.06f));
    g.drawRect (scaled (412, 84, 234, 6, s), 0.5f);
    g.setFont (font (6, s));
    g.setColour (white.withAlpha (0.15f));
    g.drawText ("DRY", scaled (412, 76, 30, 8, s).toNearestInt(), juce::Justification::centredLeft, true);
    g.setColour (accent.withAlpha (0.2f));
    g.drawText ("WET", scaled (616, 76, 30, 8, s).toNearestInt(), juce::Justification::centredRight, true);

    // MODE SELECT display bed and button bodies.
    {
        juce::Graphics::ScopedSaveState state (g);
        juce::Path clip;
        clip.addRoundedRectangle (scaled (405.5f, 199.5f, 247, 147, s), 4 * s);
        g.reduceClipRegion (clip);
        const auto frame = scaled (404, 198, 250, 150, s);
        g.setGradientFill ({ juce::Colour (0xff141417), frame.getTopRight(), juce::Colour (0xff08080a), frame.getBottomLeft(), false });
        g.fillRect (frame);
        g.setGradientFill ({ black.withAlpha (0.42f), 0, frame.getY() + 2 * s, black.withAlpha (0.0f), 0, frame.getY() + 14 * s, false });
        g.fillRect (frame.withHeight (14 * s));

        g.setColour (black.withAlpha (0.3f));
        g.fillRoundedRectangle (scaled (410, 214, 238, 82, s), 6 * s);
        g.setColour (black.withAlpha (0.42f));
        g.fillRoundedRectangle (scaled (412, 211, 234, 82, s), 4 * s);
        g.setColour (displayBody);
        g.fillRoundedRectangle (scaled (412, 206, 234, 82, s), 4 * s);
        g.setColour (black.withAlpha (0.3f));
        g.fillRect (412 * s + 1, 206 * s + 1, 234 * s - 2, 12 * s);

        for (int k = 0; k < 4; ++k)
        {
            const float x = 416 + 58.5f * (float) k;
            g.setColour (black.withAlpha (0.26f));
            g.fillRoundedRectangle (scaled (x - 1, 302, 52.5f, 48, s), 4 * s);
            g.setColour (black.withAlpha (0.34f));
            g.fillRoundedRectangle (scaled (x, 300, 50.5f, 48, s), 3 * s);
            g.setColour (displayBody);
            g.fillRoundedRectangle (scaled (x, 296, 50.5f, 48, s), 3 * s);
            g.setColour (black.withAlpha (0.3f));
            g.fillRect (x * s + 1, 296 * s + 1, 50.5f * s - 2, 8 * s);
        }
    }

    // The frames' screen texture, its grain held still: a flicker at this alpha is not worth a
    // thousand small fills per frame.
    for (const auto& r : textureRects)
        drawScreenTexture (g, r, s, 0.0);

    drawPitchBendStill (g, s);
    paintFeedbackEqStill (g, s);
}

// The engine-page frame does not move (no running light, no lamp): inside the page it joins the still
// layer, and what moves is drawn inside the screen only, so the bezel stays on top. The bezel reaches
// past the page; that rim is drawn live, from the frame's own cache, whenever the page paints.
void DelayTerminalUI::paintFrameLayer (juce::Graphics& g, float s)
{
    const auto keepClear = frameKeepClear (s);
    drawPanelFrame (g, getLocalBounds().toFloat(), accent, 0.0, &frameImagesLoaded, &frameOverlayA, &frameOverlayB,
                    &frameBezel, &frameTintedBezel, &frameTintedHue, true, true, overlayBOpacity, &keepClear, -1.0f, 1.0f, 0.0f,
                    false, overlayAOpacity);
}

// The readouts' frames.
void DelayTerminalUI::drawStandInFrames (juce::Graphics& g, float s)
{
    drawTerminalBox (g, 404 * s, 355 * s, 122 * s, 70 * s, "SATURATION", {}, s, 5 * s);
    drawTerminalBox (g, 532 * s, 355 * s, 122 * s, 70 * s, "DUCKING", {}, s, 5 * s);
    drawTerminalBox (g, 404 * s, 432 * s, 250 * s, 254 * s, {}, {}, s, 5 * s);
}

//==============================================================================
bool DelayTerminalUI::prepareStillLayer (float pixelScale, int rows)
{
    const int W = getWidth(), H = getHeight();
    if (W <= 0 || H <= 0)
        return false;
    const auto size = stillLayerSize (W, H, pixelScale);
    const int iw = size.x, ih = size.y;
    const bool fresh = stillLayer.getWidth() != iw || stillLayer.getHeight() != ih;
    // A ground made ahead for this size is the layer to draw the rest in, when it is drawn whole now.
    std::optional<juce::Image> base;
    if (fresh && rows <= 0)
        base = PixelsAhead::Holder()->takeDrawing (&stillBaseName, iw, ih, { (float) W, (float) H, pixelScale });
    if (fresh)
    {
        screenPath = screenPathFor (W, H);
        screenCross = delay_cover::opaqueScreen (W, H);
        stillLayer = base ? *base : juce::Image (juce::Image::ARGB, iw, ih, true);
        stillScreen = {};
        stillRowsDone = 0;
        rimSprite = {};
    }
    if (stillRowsDone >= ih)
        return true;

    // The painters draw the whole layer each time; the clip keeps their pixels to the rows due.
    const int to = rows <= 0 ? ih : juce::jmin (ih, stillRowsDone + rows);
    {
        juce::Graphics lg (stillLayer);
        lg.reduceClipRegion (0, stillRowsDone, iw, to - stillRowsDone);
        lg.addTransform (juce::AffineTransform::scale ((float) iw / (float) W, (float) ih / (float) H));
        paintStaticLayer (lg, scale(), base.has_value());
        paintFrameLayer (lg, scale());
    }
    stillRowsDone = to;
    if (stillRowsDone < ih)
        return false;
    stillScreen = overBlack (stillLayer);
    stillLayerShifted = stillScreenShifted = {};
    return true;
}

DelayTerminalUI::RimPlace DelayTerminalUI::rimPlace (int W, int H, float pixelScale)
{
    const float mx = std::ceil (0.12f * (float) W), my = std::ceil (0.12f * (float) H);
    return { mx, my, juce::roundToInt (((float) W + 2 * mx) * pixelScale), juce::roundToInt (((float) H + 2 * my) * pixelScale) };
}

void DelayTerminalUI::prepareRim (float pixelScale, int bandsToPaint)
{
    const int W = getWidth(), H = getHeight();
    if (W <= 0 || H <= 0)
        return;
    const auto [mx, my, rw, rh] = rimPlace (W, H, pixelScale);
    if (rimSprite.getWidth() != rw || rimSprite.getHeight() != rh)
    {
        rimSprite = juce::Image (juce::Image::ARGB, rw, rh, true);
        rimShifted = {};
        rimBandsShifted = {};
        rimBandsMade = 0;
    }
    // Four bands around the page, each down to where the rim shows.
    const int ix = (int) mx, iy = (int) my;
    const juce::Rectangle<int> bands[] { { 0, 0, rw, iy }, { 0, rh - iy, rw, iy }, { 0, iy, ix, rh - 2 * iy }, { rw - ix, iy, ix, rh - 2 * iy } };
    // At a pixel scale of 1 only the bands are used: the frame is drawn band by band, none of it
    // inside the page (its layers are made for what they are drawn into).
    const bool inBands = std::abs (pixelScale - 1.0f) < 0.001f;
    const int passes = inBands ? 4 : 1;
    const int to = bandsToPaint <= 0 ? passes : juce::jmin (passes, rimBandsMade + bandsToPaint);
    for (int i = rimBandsMade; i < to; ++i)
    {
        juce::Graphics rg (rimSprite);
        if (inBands)
            rg.reduceClipRegion (bands[i]);
        rg.addTransform (juce::AffineTransform::translation (mx, my).scaled (pixelScale));
        paintFrameLayer (rg, scale());
        // A band's ink is its own pass's alone: the other passes are clipped out of it.
        for (int b = inBands ? i : 0; b < (inBands ? i + 1 : 4); ++b)
            rimBands[(size_t) b] = visibleBounds (rimSprite, bands[b]);
    }
    rimBandsMade = to;
}

void DelayTerminalUI::addStillLayerAhead (PixelsAhead& ahead, int width, int height, float pixelScale)
{
    if (width <= 0 || height <= 0 || ! (pixelScale > 0.0f))
        return;
    const auto size = stillLayerSize (width, height, pixelScale);
    const float W = (float) width, H = (float) height, s = W / 670.0f;
    // As prepareStillLayer draws the ground: in the layer's pixels, inside the screen.
    // In the order the layer wants them: it starts from the ground.
    ahead.addDrawing (&stillBaseName, size.x, size.y, { W, H, pixelScale }, [=] (juce::Graphics& g)
                      {
                          g.addTransform (juce::AffineTransform::scale ((float) size.x / W, (float) size.y / H));
                          g.reduceClipRegion (screenPathFor (width, height));
                          paintStillBase (g, W, H, s);
                      });
    addFeedbackEqImagesAhead (ahead, s);
    // As prepareStillLayer's graphics gives it.
    addPanelFrameImagesAhead (ahead, frameAheadFor (W, H, s, size, juce::AffineTransform::scale ((float) size.x / W, (float) size.y / H)));
}

void DelayTerminalUI::addRimAhead (PixelsAhead& ahead, int width, int height, float pixelScale)
{
    if (width <= 0 || height <= 0 || ! (pixelScale > 0.0f) || std::abs (pixelScale - 1.0f) < 0.001f)
        return;
    // As prepareRim's one pass at another scale draws it.
    const auto rim = rimPlace (width, height, pixelScale);
    const float W = (float) width, H = (float) height;
    addPanelFrameImagesAhead (ahead, frameAheadFor (W, H, W / 670.0f, { rim.rw, rim.rh },
                                                    juce::AffineTransform::translation (rim.mx, rim.my).scaled (pixelScale)));
}

void DelayTerminalUI::paint (juce::Graphics& g)
{
    const int W = getWidth(), H = getHeight();
    if (W <= 0 || H <= 0)
        return;
    const float s = scale(), t = pageClock;

    const float pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    prepareStillLayer (pixelScale, 0);
    // At another size the layers are laid shifted onto the device pixels the page's corner falls between.
    const bool otherScale = std::abs (pixelScale - 1.0f) >= 0.001f;
    // At 100 % the layers are laid row by row, where the renderer lays them a pixel at a time.
    const bool pixelForPixel = ! otherScale && stillLayer.getBounds() == getLocalBounds();
    {
        // Inside the screen the layer is opaque and is copied; only the rim blends over the editor.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (screenCross);
        if (! otherScale)
        {
            if (! (pixelForPixel && ShadeOverlay::copyOpaque (g, stillScreen, {})))
                g.drawImage (stillScreen, getLocalBounds().toFloat());
        }
        else if (! layPageLayer (g, stillScreen, stillScreenShifted, pixelScale))
            drawSprite (g, stillScreen, stillScreenShifted, {}, {}, pixelScale);
    }
    {
        juce::Graphics::ScopedSaveState state (g);
        for (const auto& r : screenCross)
            g.excludeClipRegion (r);
        if (! g.isClipEmpty() && ! otherScale)
        {
            if (! (pixelForPixel && ShadeOverlay::blendImageAtOpacity (g, stillLayer, stillLayer.getBounds(), {})))
                g.drawImage (stillLayer, getLocalBounds().toFloat());
        }
        else if (! g.isClipEmpty() && ! layPageLayer (g, stillLayer, stillLayerShifted, pixelScale))
            drawSprite (g, stillLayer, stillLayerShifted, {}, {}, pixelScale);
    }

    {
        juce::Graphics::ScopedSaveState outer (g);
        g.reduceClipRegion (screenCross);
        const float y0 = 0.72f * (float) H + 0.05f * (float) H * std::sin (0.15f * t);
        g.setGradientFill ({ white.withAlpha (0.0f), 0, y0 - 15 * s, white.withAlpha (0.04f), 0, y0, false });
        g.fillRect (0.0f, y0 - 15 * s, (float) W, 15 * s);
        g.setGradientFill ({ white.withAlpha (0.04f), 0, y0, white.withAlpha (0.0f), 0, y0 + 15 * s, false });
        g.fillRect (0.0f, y0, (float) W, 15 * s);
        g.setColour (white.withAlpha (0.025f));
        g.fillRect (0.0f, y0 - 1.0f, (float) W, 2.0f);

        {
            // A frame may redraw only some sections; the others keep their pixels. Each draws
            // inside its own reach, so what it leaves out of a frame is never stale beside it.
            const auto stageReach = stageReachNow (s);
            const auto rightReach = delay_repaint::onPage (delay_repaint::rightTopReach, s);
            const auto bendReach = delay_repaint::onPage (delay_repaint::bendReach, s);
            const auto eqReach = delay_repaint::onPage (delay_repaint::eqReach, s);
            const bool rightDue = delay_repaint::isDue (g, rightReach), bendDue = delay_repaint::isDue (g, bendReach);
            modeSelectBounds = scaled (404, 198, 250, 150, s);
            satPaintsSkipped += rightDue ? 0 : 1;
            bendPaintsSkipped += bendDue ? 0 : 1;

            const auto within = [&g, s] (juce::Rectangle<int> reach, auto&& draw)
            {
                if (! delay_repaint::isDue (g, reach))
                    return;
                juce::Graphics::ScopedSaveState state (g);
                g.reduceClipRegion (reach);
                g.addTransform (juce::AffineTransform::translation (0, -32 * s));
                draw();
            };
            within (stageReach, [&] { drawStage (g, s, t); });
            within (rightReach, [&]
            {
                drawDelayTimeSection (g, s);
                drawModeSelect (g, s, t);
                drawWetDry (g, s, t);
                drawSaturation (g, s, t);
                drawDucking (g, s, t);
            });
            within (bendReach, [&] { drawPitchBend (g, s, t); });
            within (eqReach, [&] { paintFeedbackEq (g, s); });
            within (stageReach, [&] { drawPresetBox (g, s, t); });

            juce::Graphics::ScopedSaveState shifted (g);
            g.addTransform (juce::AffineTransform::translation (0, -32 * s));
            drawScanEffects (g, s, t);
            // The library overlay covers everything the page draws.
            paintPresetLibrary (g, juce::Rectangle<float> (24, 52, 364, 108) * s);
        }

        delay_paint::glowRing (g, getLocalBounds(), s, pulse (1.0f, t), delay_cover::screenInset (W) + delay_cover::screenCorner (H));
    }

    // The frame's rim past the page, from a picture of it made once per size.
    juce::Graphics::ScopedSaveState rim (g);
    g.excludeClipRegion (getLocalBounds());
    if (! g.isClipEmpty())
    {
        const auto [mx, my, rw, rh] = rimPlace (W, H, pixelScale);
        prepareRim (pixelScale, 0);
        g.setOpacity (1.0f); // an image takes the alpha of the colour last set
        if (std::abs (pixelScale - 1.0f) < 0.001f)
        {
            // Band by band: neither the page's own area, which the clip leaves out, nor the clear
            // margin past the rim is walked. (Copies resampled at other scales would differ at the seams.)
            for (size_t i = 0; i < 4; ++i)
            {
                const auto band = rimBands[i];
                const auto onPage = band.getPosition().toFloat() - juce::Point<float> (mx, my);
                if (! band.isEmpty() && g.clipRegionIntersects (band.withPosition (onPage.toInt())))
                    drawSprite (g, rimSprite.getClippedImage (band), rimBandsShifted[i], {}, onPage, pixelScale);
            }
        }
        else
        {
            drawSprite (g, rimSprite, rimShifted, {}, { -mx, -my }, pixelScale);
        }
    }

}

// The page sits on whole device pixels of its window or snapshot only at some scales; the shift by the
// stage's offset leaves a fraction as well. Resampling a sprite there each frame costs four times a copy.
bool DelayTerminalUI::deviceFraction (juce::Point<float> at, float ps, juce::Point<float>& fraction) const
{
    auto* top = getTopLevelComponent();
    for (auto* c = static_cast<const juce::Component*> (this); c != nullptr; c = c->getParentComponent())
        if (c->isTransformed())
            return false;
    if (top == nullptr)
        return false;
    const auto device = top->getLocalPoint (this, at) * ps;
    fraction = { device.x - std::floor (device.x), device.y - std::floor (device.y) };
    return true;
}

void DelayTerminalUI::shiftSprite (const juce::Image& sprite, ShiftedSprite& shifted, juce::Point<float> fraction)
{
    if (shifted.fraction == fraction && shifted.image.isValid())
        return;
    auto ahead = takeShiftedAhead (sprite, shifted, fraction);
    shifted.fraction = fraction;
    shifted.image = ahead ? *ahead : bakeShifted (sprite, fraction);
}

juce::Image DelayTerminalUI::bakeShifted (const juce::Image& sprite, juce::Point<float> fraction)
{
    // An opaque sprite stays opaque but for its rim, which it is never drawn over: it can be copied.
    const auto format = sprite.getFormat() == juce::Image::RGB ? juce::Image::RGB : juce::Image::ARGB;
    juce::Image image (format, sprite.getWidth() + 1, sprite.getHeight() + 1, true);
    juce::Graphics sg (image);
    sg.drawImageTransformed (sprite, juce::AffineTransform::translation (fraction.x, fraction.y));
    return image;
}

// The page's still layers cover all it repaints: laid as the renderer would lay them, but through the
// clip's rectangles row by row rather than an edge table of the whole page cut against them.
bool DelayTerminalUI::layPageLayer (juce::Graphics& g, const juce::Image& layer, ShiftedSprite& shifted, float ps)
{
    const DevicePixels device (g, true);
    if (! device.isAt (ps))
        return false;
    shiftSprite (layer, shifted, device.fraction());
    return ShadeOverlay::layImage (g, shifted.image, {});
}

void DelayTerminalUI::drawSprite (juce::Graphics& g, const juce::Image& sprite, ShiftedSprite& shifted,
                                  juce::Point<float> origin, juce::Point<float> topLeft, float ps) const
{
    // At another size where g itself lands tells the fraction: a host's window scales the editor by a
    // transform, which the components' chain declines.
    juce::Point<float> fraction;
    const auto place = std::abs (ps - 1.0f) < 0.001f ? device_laid::Place() : device_laid::placeOf (g);
    if (place.scale > 0.0f && std::abs (place.scale - ps) <= 1.0e-5f * ps)
        fraction = devicePixelFraction (topLeft * ps + place.fraction);
    else if (! deviceFraction (origin + topLeft, ps, fraction))
    {
        g.drawImageTransformed (sprite, juce::AffineTransform::scale (1.0f / ps).translated (topLeft));
        return;
    }
    shiftSprite (sprite, shifted, fraction);
    // A 64th of a pixel past the whole one keeps the renderer on its copying path despite rounding.
    const auto lead = (fraction - juce::Point<float> (1.0f / 64.0f, 1.0f / 64.0f)) / ps;
    g.drawImageTransformed (shifted.image, juce::AffineTransform::scale (1.0f / ps).translated (topLeft - lead));
}

const juce::Image& DelayTerminalUI::glowSprite (size_t i, juce::Colour colour, float radius, float s, float ps)
{
    auto& sprite = glowSprites[i];
    const int size = juce::roundToInt (2 * radius * s * ps);
    if (sprite.getWidth() != size)
    {
        sprite = juce::Image (juce::Image::ARGB, juce::jmax (1, size), juce::jmax (1, size), true);
        glowShifted[i] = {};
        juce::Graphics sg (sprite);
        const float c = (float) size * 0.5f;
        sg.setGradientFill ({ colour, c, c, colour.withAlpha (0.0f), (float) size, c, true });
        sg.fillAll();
    }
    return sprite;
}

void DelayTerminalUI::prepareStageGlows (float ps)
{
    const float s = scale();
    const auto glows = stageGlows (pageClock);
    for (size_t i = 0; i < 3; ++i)
    {
        const auto& sprite = glowSprite (i, glows[i].colour, glows[i].radius, s, ps);
        juce::Point<float> fraction;
        if (deviceFraction (juce::Point<float> (0, -32 * s) + glowTopLeft (glows[i], s, ps), ps, fraction))
            shiftSprite (sprite, glowShifted[i], fraction);
    }
}

// The stage's reach on the page this frame: its frame, the scan line and any glowing tile's halo.
juce::Rectangle<int> DelayTerminalUI::stageReachNow (float s) const
{
    if (! tilePositionsValid || draggedTile >= 0)
        return getLocalBounds();
    auto reach = delay_repaint::onPage (delay_repaint::stageReach, s);
    const float lineY = 45 * s + std::fmod (4.0f * pageClock, 346 * s) - 32 * s;
    reach = reach.getUnion (juce::Rectangle<float> (16 * s, lineY, 380 * s, 3 * s).getSmallestIntegerContainer());
    for (int k = 0; k < delay_chain::numSlots; ++k)
    {
        const int block = chainOrder[(size_t) k];
        const auto b = (size_t) juce::jlimit (0, 5, block);
        if (tileSweepGlow (block, 4 + k) > 0.2f)
            reach = reach.getUnion (juce::Rectangle<float> (tileX[b], tileY[b] - 32 * s, delay_chain::tileWidth * s, delay_chain::tileHeight * s)
                                        .expanded (31 * s)
                                        .getSmallestIntegerContainer());
    }
    return reach;
}

void DelayTerminalUI::drawStage (juce::Graphics& g, float s, float t)
{
    const auto stage = scaled (16, 48, 380, 340, s);
    {
        // Each glow is its radial gradient at full strength, drawn once per scale, laid on at its
        // strength of the moment: a copy costs far less than a gradient per pixel.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (stage.toNearestInt());
        const float ps = g.getInternalContext().getPhysicalPixelScaleFactor();
        const auto glows = stageGlows (t);
        for (size_t i = 0; i < 3; ++i)
        {
            const auto& glow = glows[i];
            const auto& sprite = glowSprite (i, glow.colour, glow.radius, s, ps);
            g.setOpacity (juce::jlimit (0.0f, 1.0f, glow.alpha));
            drawSprite (g, sprite, glowShifted[i], { 0, -32 * s }, glowTopLeft (glow, s, ps), ps);
        }
        g.setOpacity (1.0f);
    }

    g.setColour (white.withAlpha (0.018f));
    g.fillRect (16 * s, 45 * s + std::fmod (4.0f * t, 346 * s), 380 * s, 3 * s);

    for (int k = 0; k < delay_chain::numSlots; ++k)
    {
        const int block = chainOrder[(size_t) k];
        const auto b = (size_t) juce::jlimit (0, 5, block);
        auto r = delay_chain::slotRect (k);
        if (! tilePositionsValid)
            r.setY (delay_chain::restingTileTop);
        const auto tile = tilePositionsValid ? juce::Rectangle<float> (tileX[b], tileY[b], delay_chain::tileWidth * s, delay_chain::tileHeight * s)
                                             : r * s;
        if (k != draggedTile)
            drawChainTile (g, tile, block, delay_chain::tileName (block), 4 + k);
    }
    // The dragged tile rides above the others.
    if (juce::isPositiveAndBelow (draggedTile, delay_chain::numSlots) && tilePositionsValid)
    {
        const int block = chainOrder[(size_t) draggedTile];
        const auto b = (size_t) juce::jlimit (0, 5, block);
        const juce::Rectangle<float> tile (tileX[b], tileY[b], delay_chain::tileWidth * s, delay_chain::tileHeight * s);
        // A dark card under it keeps the lifted tile readable over the ones it passes.
        g.setColour (displayBody.withAlpha (0.88f));
        g.fillRoundedRectangle (tile, 6 * s);
        drawChainTile (g, tile, block, delay_chain::tileName (block), 4 + draggedTile);
    }

    g.setFont (font (9.5f, s));
    g.setColour (white.withAlpha (0.55f));
    g.drawText (delay_chain::chainText (chainOrder), scaled (16, 366, 380, 14, s).toNearestInt(), juce::Justification::centred, true);
}

void DelayTerminalUI::drawModeSelect (juce::Graphics& g, float s, float t)
{
    juce::ignoreUnused (t);
    modeSelectBounds = scaled (404, 198, 250, 150, s);
    const int m = juce::jlimit (0, 3, getChoiceIndex (bindings.delayMode));
    const auto colour = delayModeColour (m);
    const double now = editorAnimationTime (this) * 1000.0;
    if (m != shownMode)
    {
        fadingMode = shownMode;
        shownMode = m;
        modeChangeMs = now;
    }
    const float f = (float) juce::jlimit (0.0, 1.0, (now - modeChangeMs) / 280.0);
    const float iconTime = (float) std::fmod (now * 0.001, 3600.0);

    const auto body = scaled (412, 206, 234, 82, s);
    const auto centre = modePictureCentre (m) * s;
    const auto button = [s] (int k) { return scaled (416 + 58.5f * (float) k, 296, 50.5f, 48, s); };
    const auto iconOpacity = [this, m] (int k) { return k == m ? 0.95f : (k == hoveredModeTile ? 0.7f : 0.45f); };
    const auto clipToScreen = [s] (juce::Graphics& gg)
    {
        juce::Path clip;
        clip.addRoundedRectangle (scaled (405.5f, 199.5f, 247, 147, s), 4 * s);
        gg.reduceClipRegion (clip);
    };
    const auto drawBody = [&] (juce::Graphics& gg)
    {
        gg.setColour (colour.withAlpha (0.28f));
        gg.drawRoundedRectangle (body, 4 * s, 1.2f);
        juce::ColourGradient glow (colour.withMultipliedBrightness (1.3f).withAlpha (0.3f), centre, colour.withAlpha (0.0f),
                                   centre.translated (0.52f * 234 * s, 0), true);
        glow.addColour (0.55, colour.withAlpha (0.08f));
        gg.setGradientFill (glow);
        gg.fillRoundedRectangle (body, 4 * s);
    };
    const auto drawTitles = [&] (juce::Graphics& gg)
    {
        gg.setFont (font (9, s, true));
        drawOutlinedText (gg, "MODE SELECT", scaled (419, 210, 128.7f, 12, s), colour.withAlpha (0.85f), juce::Justification::centredLeft);
        drawOutlinedText (gg, delayModeName (m), scaled (418, 210, 221, 12, s), colour, juce::Justification::centredRight);
    };
    const auto drawButtonFrame = [&] (juce::Graphics& gg, int k)
    {
        const auto ck = delayModeColour (k);
        if (k == m)
        {
            gg.setColour (ck.withAlpha (0.16f));
            gg.drawRoundedRectangle (button (k).expanded (2 * s), 4 * s, 2.2f);
            gg.setColour (ck.withAlpha (0.6f));
            gg.drawRoundedRectangle (button (k), 3 * s, 1.0f);
        }
        else
        {
            gg.setColour (ck.withAlpha (k == hoveredModeTile ? 0.35f : 0.2f));
            gg.drawRoundedRectangle (button (k), 3 * s, 1.0f);
        }
    };
    const auto drawIcons = [&] (juce::Graphics& gg, bool withButtonFrames)
    {
        float fadeIn = 1.0f;
        if (fadingMode >= 0 && f < 1.0f)
        {
            const float u = 2 * f, out = juce::jlimit (0.0f, 1.0f, 1 - u);
            fadeIn = juce::jlimit (0.0f, 1.0f, u - 1);
            if (out > 0.004f)
                drawDelayModeIcon (gg, fadingMode, modePictureCentre (fadingMode) * s, 0.62f * s, out, iconTime);
        }
        drawDelayModeIcon (gg, m, centre, 0.62f * s, fadeIn, iconTime);
        if (withButtonFrames)
            drawTitles (gg);
        for (int k = 0; k < 4; ++k)
        {
            if (withButtonFrames)
                drawButtonFrame (gg, k);
            drawDelayModeIcon (gg, k, juce::Point<float> (441.25f + 58.5f * (float) k, 320) * s, 0.33f * s, iconOpacity (k), iconTime);
        }
    };

    {
        juce::Graphics::ScopedSaveState state (g);
        // At another size the frames, glow and titles, which change only with the mode and the hovered
        // button, are one kept layer under the moving icons, which stay well inside the screen's corners.
        const auto screen = scaled (405.5f, 199.5f, 247, 147, s).getSmallestIntegerContainer();
        const auto still = [&] (juce::Graphics& lg)
        {
            clipToScreen (lg);
            drawBody (lg);
            drawTitles (lg);
            for (int k = 0; k < 4; ++k)
                drawButtonFrame (lg, k);
        };
        if (modeStill.lay (g, screen, (juce::int64) m * 8 + hoveredModeTile + 1, still))
        {
            g.reduceClipRegion (screen);
            drawIcons (g, false);
        }
        else
        {
            clipToScreen (g);
            drawBody (g);
            drawIcons (g, true);
        }

        if (juce::isPositiveAndBelow (hoveredModeTile, 4))
        {
            const auto n = hoveredModeTile;
            const auto captionFont = font (9, s, true);
            const float w = captionFont.getStringWidthFloat (delayModeName (n)) + 12 * s;
            const float cx = (441.25f + 58.5f * (float) n) * s;
            const juce::Rectangle<float> box (cx - w / 2, 283 * s, w, 13 * s);
            g.setColour (displayBody);
            g.fillRoundedRectangle (box, 2.5f * s);
            g.setColour (delayModeColour (n).withAlpha (0.6f));
            g.drawRoundedRectangle (box, 2.5f * s, 0.9f);
            g.setFont (captionFont);
            g.setColour (delayModeColour (n));
            g.drawText (delayModeName (n), box.toNearestInt(), juce::Justification::centred, true);
        }
    }

    juce::Graphics::ScopedSaveState state (g);
    const auto frame = modeSelectBounds;
    juce::Path clip;
    clip.addRoundedRectangle (frame, 5 * s);
    g.reduceClipRegion (clip);
    {
        // Scanlines and vignette lie over the moving pictures but never change: one picture of both.
        const float ps = g.getInternalContext().getPhysicalPixelScaleFactor();
        const int w = juce::roundToInt (frame.getWidth() * ps), h = juce::roundToInt (frame.getHeight() * ps);
        if (vignetteSprite.getWidth() != w || vignetteSprite.getHeight() != h)
        {
            vignetteSprite = juce::Image (juce::Image::ARGB, juce::jmax (1, w), juce::jmax (1, h), true);
            vignetteShifted = {};
            juce::Graphics vg (vignetteSprite);
            vg.setColour (black.withAlpha (0.14f));
            for (float y = 1; y < frame.getHeight(); y += 3)
                vg.fillRect (0.0f, y * ps, (float) w, ps);
            juce::ColourGradient vignette (black.withAlpha (0.0f), (float) w * 0.5f, (float) h * 0.5f, black.withAlpha (0.42f),
                                           0.0f, (float) h, true);
            vignette.addColour (0.6, black.withAlpha (0.0f));
            vg.setGradientFill (vignette);
            vg.fillAll();
        }
        g.setOpacity (1.0f); // an image takes the alpha of the colour last set
        drawSprite (g, vignetteSprite, vignetteShifted, { 0, -32 * s },
                    { std::round (frame.getX() * ps) / ps, std::round (frame.getY() * ps) / ps }, ps);
    }
    juce::Random random ((juce::int64) (editorAnimationTime (this) * 1000.0 * 0.06));
    const int dots = (int) (150 * s * 250 * s * 0.0028f);
    for (int i = 0; i < dots; ++i)
    {
        const float x = frame.getX() + random.nextFloat() * frame.getWidth();
        const float y = frame.getY() + random.nextFloat() * frame.getHeight();
        const auto c = random.nextBool() ? white : black;
        g.setColour (c.withAlpha (random.nextFloat() * 0.045f));
        g.fillRect (x, y, 1.0f, 1.0f);
    }
}

void DelayTerminalUI::drawWetDry (juce::Graphics& g, float s, float t)
{
    const float m01 = juce::jlimit (0.0f, 1.0f, getDisplayValue (bindings.mix));
    g.setFont (font (16, s, true));
    g.setColour (white.withAlpha (0.95f));
    g.drawText (juce::String ((int) getDisplayPlainValue (bindings.mix)) + "%", scaled (404, 60, 250, 18, s).toNearestInt(),
                juce::Justification::centred, true);

    const float segment = 234.0f / 20.0f;
    std::array<juce::Rectangle<float>, 20> segments;
    for (size_t i = 0; i < segments.size(); ++i)
        segments[i] = { (412 + segment * (float) i) * s + 0.5f, 84 * s + 0.5f, segment * s - 1, 6 * s - 1 };
    delay_paint::segmentBar (g, segments, (int) (m01 * 20 + 0.5f), wrap01 (0.6f * t), { 0.3f * m01, 0.3f, 0.35f, 0.06f, 0.15f, 0.015f });
    g.setColour (white.withAlpha (0.12f));
    g.drawLine (412 * s + 1, 84 * s + 1, (412 + 234 * m01) * s - 1, 84 * s + 1, 0.5f);
}

void DelayTerminalUI::drawScanEffects (juce::Graphics& g, float s, float t)
{
    const float W = (float) getWidth(), H = (float) getHeight();
    g.setColour (accent.withAlpha (0.025f));
    g.fillRect (scaled (21, 58 + 320 * wrap01 (0.15f * t), 370, 8, s));

    const float S = wrap01 (0.05f * t) * H;
    juce::ColourGradient beam (transparent, 0, S - 50, transparent, 0, S + 50, false);
    beam.addColour (0.3, accent.withAlpha (0.02f));
    beam.addColour (0.5, highlight.withAlpha (0.04f));
    beam.addColour (0.7, accent.withAlpha (0.02f));
    g.setGradientFill (beam);
    g.fillRect (0.0f, S - 50, W, 100.0f);
    g.setColour (highlight.withAlpha (0.06f));
    g.fillRect (0.0f, S - 0.5f, W, 1.0f);

    for (const auto& r : beamHighlights)
        if (r[1] * s < S && S < (r[1] + r[3]) * s)
        {
            g.setColour (accent.withAlpha (juce::jmax (0.0f, (1 - std::abs (S - (r[1] + r[3] / 2) * s) / (r[3] * s / 2)) * 0.035f)));
            g.fillRect (scaled (r[0], r[1], r[2], r[3], s));
        }
}
