// The editor's own painting: the main page or the blurred backdrop standing in for it, the page frame,
// the vignette, and the chrome of an open page (switch slide, arrows, tabs and the tab label).
#include "ui/editor/QuarnelleAudioProcessorEditor.h"

#include "ui/editor/EditorTickMath.h"
#include "ui/editor/FlightFrame.h"
#include "ui/editor/HeaderLogo.h"
#include "ui/editor/MainPageMath.h"
#include "ui/editor/NightSky.h"
#include "ui/render/ClipAndDevice.h"
#include "ui/render/WindowLayers.h"
#include "ui/kit/Juce7Compat.h"
#include "ui/kit/ThemeFonts.h"
#include "ui/kit/VisibilityTimerHooks.h"
#include "ui/pages/delay/DelayPageCover.h"

#include <cmath>
#include <optional>
#include <utility>

namespace
{
float pixelScaleOf (juce::Graphics& g)
{
    return juce::jmax (0.25f, g.getInternalContext().getPhysicalPixelScaleFactor());
}

void drawPageArrow (juce::Graphics& g, juce::Rectangle<int> r, bool pointsLeft, bool hovered, float fade, juce::Colour colour)
{
    const float cx = (float) (r.getX() + r.getWidth() / 2), cy = (float) (r.getY() + r.getHeight() / 2);
    const float tip = pointsLeft ? -5.5f : 5.5f;
    juce::Path arrow;
    arrow.startNewSubPath (cx - tip, cy - 17.0f);
    arrow.lineTo (cx + tip, cy);
    arrow.lineTo (cx - tip, cy + 17.0f);
    // A stroke is made whole before it is cut to the clip: a paint that leaves the arrow alone (a hover
    // repainting the tip bar) pays for nothing here.
    if (! g.clipRegionIntersects (arrow.getBounds().expanded (5.0f).getSmallestIntegerContainer()))
        return;

    const float a = (hovered ? 1.0f : 0.7f) * fade;
    g.setColour (colour.withAlpha (juce::jlimit (0.0f, 1.0f, 0.35f * a)));
    g.strokePath (arrow, juce::PathStrokeType (7.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setColour (juce::Colours::white.withAlpha (juce::jlimit (0.0f, 1.0f, a)));
    g.strokePath (arrow, juce::PathStrokeType (3.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

// An image as drawImageAt lays it on black, as an RGB image: each pixel's premultiplied channels.
juce::Image imageOnBlack (const juce::Image& image)
{
    if (! image.isValid() || image.getFormat() != juce::Image::ARGB)
        return image.isValid() ? image.convertedToFormat (juce::Image::RGB) : juce::Image();
    juce::Image rgb (juce::Image::RGB, image.getWidth(), image.getHeight(), false);
    const juce::Image::BitmapData src (image, juce::Image::BitmapData::readOnly), dest (rgb, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < src.height; ++y)
    {
        auto* s = reinterpret_cast<const juce::PixelARGB*> (src.getLinePointer (y));
        auto* d = dest.getLinePointer (y);
        for (int x = 0; x < src.width; ++x)
            reinterpret_cast<juce::PixelRGB*> (d + x * dest.pixelStride)->set (s[x]);
    }
    return rgb;
}

void drawSwitchSnapshot (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> area, float centreX, float scale)
{
    const float w = area.getWidth() * scale, h = area.getHeight() * scale;
    g.setOpacity (1.0f);
    g.drawImage (image, { centreX - w * 0.5f, area.getCentreY() - h * 0.5f, w, h });
}
} // namespace

void QuarnelleAudioProcessorEditor::paint (juce::Graphics& g)
{
    // The open delay page's base is opaque: nothing drawn before it shows inside its straight part.
    const bool delayBase = editor_tick::delayBaseShows (page, switching.pageSwitching != 0);
    const auto baseBox = page.pageBounds;
    const float baseCorner = baseBox.getWidth() / 670.0f * 18.0f;
    // At a pixel scale of 1 the page's flat part is only filled where the page does not cover it.
    // (Elsewhere the clip's rectangles set where a resampled image's rows start: another split would
    // shift the backdrop around the page by a level.)
    delay_cover::Cover cover;
    std::optional<juce::Graphics::ScopedSaveState> underPage, underBase;
    if (delayBase && delayTerminal.isVisible() && ! delayTerminal.isTransformed()
        && delayTerminal.getBounds().toFloat() == baseBox && std::abs (pixelScaleOf (g) - 1.0f) < 0.001f)
    {
        cover = delay_cover::coverOf (delayTerminal.getBounds(), baseCorner);
        underPage.emplace (g);
        for (const auto& r : cover.flat)
            g.excludeClipRegion (r);
    }
    if (delayBase)
    {
        underBase.emplace (g);
        g.excludeClipRegion (baseBox.reduced (baseCorner).getSmallestIntegerContainer().reduced (1));
    }

    // The open mood page's pad covers all but its corners with opaque pixels, repainted with whatever
    // beneath it is; at a pixel scale of 1 (see above) nothing is drawn there.
    // At another scale it is resampled once onto the window's pixels (below), which rows do not shift.
    std::optional<juce::Graphics::ScopedSaveState> underPad;
    if (page.pageOpen && page.pageEngine == 4 && switching.pageSwitching == 0 && VisibilityTimer::shownInWindow (moodXYVisualizer)
        && (std::abs (pixelScaleOf (g) - 1.0f) < 0.001f || (page.pageReveal >= 0.999f && backdropStandsAlone() && DevicePixels (g).active())))
    {
        underPad.emplace (g);
        for (const auto& r : moodXYVisualizer.getOpaqueArea())
            g.excludeClipRegion (r + moodXYVisualizer.getPosition());
    }

    // So does the landed harmonic page, which repaints whole every tick; at another scale the device
    // pixels wholly inside that area are left out, which it covers too.
    std::optional<juce::Graphics::ScopedSaveState> underHarmonic;
    if (page.pageActive && page.pageOpen && page.pageEngine == 3 && switching.pageSwitching == 0 && harmonicPanel.isVisible()
        && ! harmonicPanel.isTransformed())
    {
        underHarmonic.emplace (g);
        g.excludeClipRegion (harmonicPanel.getOpaqueArea() + harmonicPanel.getPosition());
    }

    // What never moves is baked at the pixel scale it is shown at.
    const float scale = pixelScaleOf (g);

    // The resting page's sky is opaque and covers the window: a frame of its movers alone lays it
    // down over every pixel it repaints.
    const bool skyCovers = ! delayBase && ! page.pageActive && page.pageReveal <= 0.001f && mainPaint.repaintedMoversOnly
                           && backdropCache.restingSky.isValid() && backdropCache.bakedScale == scale && DevicePixels (g).isAt (scale)
                           && getWidth() == main_page::designWidth && getHeight() == main_page::designHeight;
    if (! skyCovers)
        g.fillAll (juce::Colours::black);

    auto& cache = backdropCache;
    if (! cache.backdrop.isValid() || cache.bakedScale != scale)
    {
        cache.backdrop = night_sky::renderBackdropImage (backdrop.nebulae, scale);
        cache.floorGlow = night_sky::renderFloorGlow (scale);
        cache.vignette = night_sky::renderVignette (scale);
        cache.restingSky = night_sky::renderRestingSky (cache.backdrop, cache.floorGlow, scale);
        cache.restingBandY = std::numeric_limits<float>::quiet_NaN();
        cache.cachedWidth = 900;
        cache.cachedHeight = 750;
        cache.bakedScale = scale;
        orderFlightStorage();
    }

    const float reveal = page.pageReveal;
    if (reveal > 0.0f && ! mainPaint.backdropValid)
        renderPageBackdrop();

    // Once no card flies, what was drawn ahead for its frames lets their pictures go.
    if (! page.pageActive || page.pageOpen)
        flightAhead.forget();
    if (flightSceneFits (g))
    {
        mainPaint.restingFrame = false;
        paintFlightScene (g);
        paintPageChrome (g);
        return;
    }
    if (paintUnderLandedPage (g))
    {
        paintPageChrome (g);
        return;
    }

    g.setOpacity (1.0f);
    if (reveal >= 0.999f && mainPaint.backdropValid)
    {
        if (! backdropStandsAlone())
        {
            g.drawImageAt (mainPaint.previousPageBackdrop, 0, 0);
            g.setOpacity (mainPaint.backdropFade);
            g.drawImageAt (mainPaint.pageBackdrop, 0, 0);
            g.setOpacity (1.0f);
        }
        else
        {
            // Over the black just laid the backdrop leaves its premultiplied channels: at scale 1 they
            // are copied.
            auto& onBlack = mainPaint.pageBackdropOnBlack;
            if (mainPaint.pageBackdropOnBlackSource != mainPaint.pageBackdrop)
            {
                onBlack = imageOnBlack (mainPaint.pageBackdrop);
                mainPaint.pageBackdropOnBlackSource = mainPaint.pageBackdrop;
            }
            if (! ShadeOverlay::copyOpaque (g, onBlack, {}) && ! mainPaint.pageBackdropLaid.lay (g, mainPaint.pageBackdrop))
                g.drawImageAt (mainPaint.pageBackdrop, 0, 0);
        }
    }
    else
    {
        mainPaint.restingFrame = ! page.pageActive && reveal <= 0.001f;
        paintMainPage (g);
        if (reveal > 0.001f && mainPaint.backdropValid)
        {
            // At another scale through its resampled pixels, as the landed page lays it.
            if (! mainPaint.pageBackdropLaid.lay (g, mainPaint.pageBackdrop, {}, reveal))
            {
                g.setOpacity (reveal);
                g.drawImageAt (mainPaint.pageBackdrop, 0, 0);
            }
            g.setOpacity (1.0f);
        }
    }

    if (page.pageActive && switching.pageSwitching == 0)
        paintEnginePageFrame (g);

    const bool inParts = mainPaint.restingFrame && mainPaint.repaintedMoversOnly;
    mainPaint.restingFrame = false;
    // In device pixels it goes over the target's bytes directly: a pass over every repainted pixel.
    bool shaded = false;
    {
        DevicePixels device (g);
        shaded = device.isAt (cache.bakedScale) && cache.vignetteShade.drawOver (g, cache.vignette);
    }
    if (! shaded && inParts && cache.bakedScale == 1.0f)
        night_sky::drawBakedInParts (g, cache.vignette, mainPaint.moverRegion);
    else if (! shaded)
        night_sky::drawBaked (g, cache.vignette, cache.bakedScale, {}, inParts);
    mainPaint.moverRegion.clear();

    if (delayBase)
    {
        g.setColour (juce::Colour (0x59000000));
        g.fillRoundedRectangle (baseBox.translated (5.0f, 8.0f), baseCorner);
        g.setColour (juce::Colour (0x2e000000));
        g.fillRoundedRectangle (baseBox.translated (2.5f, 4.0f), baseCorner);
        underBase.reset();
        g.setColour (juce::Colour (0xff0b0f14));
        g.fillRoundedRectangle (baseBox, baseCorner);
        underPage.reset(); // which restores the colour of before, too
        g.setColour (juce::Colour (0xff0b0f14));
        for (const auto& r : cover.band)
            g.fillRect (r);
    }

    paintPageChrome (g);
}

bool QuarnelleAudioProcessorEditor::backdropStandsAlone() const
{
    return mainPaint.backdropValid && ! (mainPaint.backdropFade < 1.0f && mainPaint.previousPageBackdrop.isValid());
}

void QuarnelleAudioProcessorEditor::paintPageChrome (juce::Graphics& g)
{
    auto& s = switching;
    if (! (page.pageActive && page.pageOpen))
    {
        s.prevArrowBounds = s.nextArrowBounds = {};
        s.engineTabBounds = {};
        s.hoveredTab = -1;
        return;
    }

    paintSwitchSlide (g);

    s.prevArrowBounds = main_page::prevArrowRect();
    s.nextArrowBounds = main_page::nextArrowRect();
    const auto arrowColour = main_page::engineAccent (page.currentEngine);
    const float fade = s.pageSwitching == 1 ? 1.0f - s.switchProgress : 1.0f;
    drawPageArrow (g, s.prevArrowBounds, true, s.hoveredArrow == 0, fade, arrowColour);
    drawPageArrow (g, s.nextArrowBounds, false, s.hoveredArrow == 1, fade, arrowColour);

    for (int i = 0; i < 5; ++i)
    {
        const int engine = cards.cardOrder[(size_t) i];
        const float x = (float) main_page::engineTabCentreX (i);
        s.engineTabBounds[(size_t) i] = main_page::engineTabRect (i);
        const auto c = engineShownOff (engine) ? juce::Colour (0xff6c6c78) : main_page::engineAccent (engine);

        if (engine == page.currentEngine)
        {
            g.setColour (c.withAlpha (56.0f / 255.0f));
            g.fillEllipse (x - 15.0f, 19.0f, 30.0f, 30.0f);
            g.setColour (c.withAlpha (115.0f / 255.0f));
            g.fillEllipse (x - 11.0f, 23.0f, 22.0f, 22.0f);
            g.setColour (c.brighter (0.15f));
            g.fillEllipse (x - 7.0f, 27.0f, 14.0f, 14.0f);
            g.setColour (juce::Colours::white.withAlpha (217.0f / 255.0f));
            g.fillEllipse (x - 2.0f, 32.0f, 4.0f, 4.0f);
            g.setColour (juce::Colours::white.withAlpha (102.0f / 255.0f));
            g.drawEllipse (x - 7.5f, 26.5f, 15.0f, 15.0f, 1.0f);
            continue;
        }

        float dotAlpha = 0.55f;
        if (i == s.hoveredTab)
        {
            g.setColour (c.withAlpha (76.0f / 255.0f));
            g.fillEllipse (x - 9.0f, 25.0f, 18.0f, 18.0f);
            dotAlpha = 0.85f;
        }
        g.setColour (c.withAlpha (dotAlpha));
        g.fillEllipse (x - 6.0f, 28.0f, 12.0f, 12.0f);
    }

    if (! juce::isPositiveAndBelow (s.hoveredTab, 5))
        return;

    const int engine = cards.cardOrder[(size_t) s.hoveredTab];
    const juce::String name (main_page::engineName (engine));
    const auto font = getThemeFont (11.0f, true);
    int labelWidth = 0;
    const int x = main_page::hoverLabelX (s.hoveredTab, compat::stringWidth (font, name), getWidth(), labelWidth);
    g.setFont (font);
    g.setColour (main_page::engineAccent (engine).brighter (0.2f));
    g.drawText (name, x, 3, labelWidth, 16, juce::Justification::centred, true);

    if (! main_page::hintLinesShown (getWidth()))
        return;
    const int width = juce::jmax (0, getWidth() - 161);
    g.setFont (getThemeFont (9.5f, true));
    for (auto [text, top] : { std::pair<const char*, int> { "CTRL + CLICK = MUTE", 21 }, { "RIGHT-CLICK = SOLO", 34 } })
    {
        g.setColour (juce::Colours::white.withAlpha (51.0f / 255.0f));
        g.drawText (text, 155, top + 1, width, 13, juce::Justification::centredLeft, true);
        g.setColour (juce::Colours::white.withAlpha (237.0f / 255.0f));
        g.drawText (text, 155, top, width, 13, juce::Justification::centredLeft, true);
    }
}

// The two page snapshots sliding past each other while a switch runs.
void QuarnelleAudioProcessorEditor::paintSwitchSlide (juce::Graphics& g)
{
    const auto& s = switching;
    if (s.pageSwitching != 1 || ! s.switchFromImage.isValid() || ! s.switchToImage.isValid())
        return;

    const float e = main_page::easeInOutQuad (s.switchProgress);
    const auto area = s.switchArea.toFloat();
    const float d = (float) s.switchDirection, travel = area.getWidth() * 0.5f + 450.0f + 60.0f;
    const float centre = area.getX() + area.getWidth() * 0.5f;
    drawSwitchSnapshot (g, s.switchFromImage, area, centre - d * e * travel, 1.0f - 0.4f * e);
    drawSwitchSnapshot (g, s.switchToImage, area, centre + d * (1.0f - e) * travel, 0.6f + 0.4f * e);
}

void QuarnelleAudioProcessorEditor::paintMainPage (juce::Graphics& g)
{
    auto& cache = backdropCache;
    if (! cache.backdrop.isValid())
    {
        cache.backdrop = night_sky::renderBackdropImage (backdrop.nebulae, 1.0f);
        cache.floorGlow = night_sky::renderFloorGlow (1.0f);
        cache.vignette = night_sky::renderVignette (1.0f);
        cache.restingSky = night_sky::renderRestingSky (cache.backdrop, cache.floorGlow, 1.0f);
        cache.restingBandY = std::numeric_limits<float>::quiet_NaN();
        cache.cachedWidth = 900;
        cache.cachedHeight = 750;
        cache.bakedScale = 1.0f;
    }
    const float scale = cache.bakedScale;

    const float t = mainPaint.animClock;
    if (page.pageActive)
    {
        // The sky drifts a little away from the opening card and up; during the flight by whole pixels
        // (everything moves then, and a copy of the sky costs a fraction of resampling it).
        const auto drift = flight_frame::skyDrift (page);
        const float dx = drift.x, dy = drift.y;
        const float px = pixelScaleOf (g);
        juce::Graphics::ScopedSaveState saved (g);
        if (mainPaint.renderingBackdrop || page.pageOpen)
            g.addTransform (juce::AffineTransform::translation (dx, dy));
        else
            g.addTransform (juce::AffineTransform::translation (std::round (dx * px) / px, std::round (dy * px) / px));
        if (mainPaint.renderingBackdrop || page.pageOpen || ! paintFlightSky (g, t))
        {
            night_sky::drawBaked (g, cache.backdrop, scale, {});
            night_sky::paintMovingSky (g, backdrop, t);
        }
    }
    else if (mainPaint.restingFrame)
    {
        // The horizon band drifts a pixel in a second and a half at most: it lies in the resting sky,
        // baked again when it reaches another whole pixel (the band's slices repaint it in turns).
        const float bandY = night_sky::bakedHorizonBandY (t);
        if (cache.restingBandY != bandY)
        {
            night_sky::layRestingSky (cache.restingSky, cache.backdrop, cache.floorGlow, scale, bandY, cache.restingBandY);
            cache.restingBandY = bandY;
        }
        if (mainPaint.repaintedMoversOnly && scale == 1.0f)
            night_sky::drawBakedInParts (g, cache.restingSky, mainPaint.moverRegion);
        else
            night_sky::drawBaked (g, cache.restingSky, scale, {}, mainPaint.repaintedMoversOnly);
        night_sky::paintMovingSky (g, backdrop, t, pixelScaleOf (g) == 1.0f ? &cache.starSprites : nullptr,
                                   mainPaint.repaintedMoversOnly ? &mainPaint.moverRegion : nullptr, true);
    }
    else
    {
        if (! mainPaint.skyLaidUnder)
            night_sky::drawBaked (g, cache.backdrop, scale, {});
        night_sky::paintMovingSky (g, backdrop, t);
    }

    const bool logoInParts = mainPaint.restingFrame && mainPaint.repaintedMoversOnly && ! mainPaint.renderingBackdrop;
    header_logo::paintHeaderLogo (g, logo, cache, mainPaint.renderingBackdrop ? 1.0f : pixelScaleOf (g), logoInParts ? &mainPaint.moverRegion : nullptr);

    if (page.pageActive || page.currentEngine >= 0 || mainPaint.renderingBackdrop)
    {
        juce::Graphics::ScopedSaveState saved (g);
        g.addTransform (juce::AffineTransform::translation ((float) presetBar.getX(), (float) presetBar.getY()));
        // A flight's frames lay it from one picture, as the ones drawn ahead do.
        if (mainPaint.flightInScene)
        {
            updateFlightPresetBar();
            g.setOpacity (1.0f);
            g.drawImageAt (pageFrameCache.flightPresetBar, 0, 0);
        }
        else
            presetBar.paint (g);
    }

    if (page.pageActive && ! page.pageOpen && ! mainPaint.renderingBackdrop)
    {
        paintFlightGrid (g);
        return;
    }

    if (! mainPaint.restingFrame)
        night_sky::drawBaked (g, cache.floorGlow, scale, night_sky::floorGlowArea.getPosition().toFloat());

    // The cards draw only inside their own area: it keeps their many path fills off the stars' small areas.
    std::optional<juce::Graphics::ScopedSaveState> cardsOnly;
    if (mainPaint.restingFrame && mainPaint.repaintedMoversOnly && ! mainPaint.lastCardsArea.isEmpty())
    {
        cardsOnly.emplace (g);
        g.reduceClipRegion (mainPaint.lastCardsArea);
    }
    paintCardGrid (g);
}

void QuarnelleAudioProcessorEditor::renderPageBackdrop()
{
    const int w = getWidth(), h = getHeight();
    if (w <= 0 || h <= 0)
        return;

    // A bake supersedes whatever the worker is on.
    backdropAhead.forget();
    page_backdrop::Key key;
    key.width = w;
    key.height = h;
    key.skyScale = backdropCache.bakedScale;
    key.cardLeftOut = mainPaint.cardLeftOut;
    key.pageActive = page.pageActive;
    if (page.pageActive)
    {
        // The sky's shift as paintMainPage makes it, and the card the page flies from.
        const float e = main_page::easeInOutQuad (page.pageZoom);
        key.pageEngine = page.pageEngine;
        key.skyShiftX = (page.zoomFromRect.getCentreX() - 450.0f) * e * -0.03f;
        key.skyShiftY = -4.0f * e;
    }
    key.order = cards.cardOrder;
    for (int e = 0; e < numEngines; ++e)
        key.accents[(size_t) e] = cardAccentFor (e).getARGB();
    key.shownOffMask = editor_tick::backdropMaskFor (bypassedEngines(), cards.soloEngine);
    key.tilt = cards.cardTilt;
    key.logoEngineMask = logo.engineOnMask;
    key.logoReveal = logo.logoReveal;
    key.activeGlow = logo.activeGlow;
    key.logoHoverGlow = logo.logoHoverGlow;
    key.globalBypass = logo.globalBypassMirror;
    if (auto kept = mainPaint.keptBackdrops.find (key); kept.isValid())
    {
        mainPaint.pageBackdrop = kept;
        mainPaint.backdropValid = true;
        return;
    }

    const auto saved = cards;
    cards.hoveredCard = cards.cardPressSlot = -1;
    cards.cardDragging = false;
    cards.cardDropAnimSlot = -1;
    cards.cardDropProgress = 1.0f;
    cards.cardHover = {};
    cards.cardDim = {};

    const int sw = juce::jmax (1, w / 4), sh = juce::jmax (1, h / 4);
    const auto quarter = juce::AffineTransform::scale ((float) sw / (float) w, (float) sh / (float) h);
    // Without a page up the sky stands still under the bake: its resampling is done once.
    auto& sky = mainPaint.quarterSky;
    mainPaint.skyLaidUnder = ! page.pageActive && backdropCache.backdrop.isValid();
    if (mainPaint.skyLaidUnder && (mainPaint.quarterSkySource != backdropCache.backdrop || sky.getWidth() != sw || sky.getHeight() != sh))
    {
        sky = juce::Image (juce::Image::ARGB, sw, sh, true);
        juce::Graphics kg (sky);
        kg.fillAll (juce::Colours::black);
        kg.addTransform (quarter);
        night_sky::drawBaked (kg, backdropCache.backdrop, backdropCache.bakedScale, {});
        mainPaint.quarterSkySource = backdropCache.backdrop;
    }
    juce::Image small = mainPaint.skyLaidUnder ? sky.createCopy() : juce::Image (juce::Image::ARGB, sw, sh, true);
    {
        juce::Graphics sg (small);
        if (! mainPaint.skyLaidUnder)
            sg.fillAll (juce::Colours::black);
        sg.addTransform (quarter);
        mainPaint.renderingBackdrop = true;
        const bool resting = std::exchange (mainPaint.restingFrame, false);
        std::swap (backdropCache.cardBodies, mainPaint.backdropCardBodies);
        paintMainPage (sg);
        std::swap (backdropCache.cardBodies, mainPaint.backdropCardBodies);
        mainPaint.restingFrame = resting;
        mainPaint.renderingBackdrop = false;
        mainPaint.skyLaidUnder = false;
    }

    // Only the interaction values were neutralised; the mood screen's smoothing may have moved.
    const auto restoreCards = [this, &saved]
    {
        const auto level = cards.moodScreenLevel, glow = cards.moodScreenGlow, power = cards.moodScreenPower;
        cards = saved;
        cards.moodScreenLevel = level;
        cards.moodScreenGlow = glow;
        cards.moodScreenPower = power;
    };
    if (backdropToWorker)
    {
        // The worker's job holds the logo's picture: a new look is drawn into a new one.
        header_logo::updateLogoComposite (logo, backdropCache, 1.0f);
        backdropAhead.submit ({ std::move (small), w, h, key, backdropCache.logoComposite, backdropCache.logoCompositeAt, 0, {} });
        restoreCards();
        return;
    }

    // Enlarged and darkened as drawImageTransformed and a fill of black at 0x99 would, in one pass.
    auto full = page_backdrop::enlargeDimmed (night_sky::blurFiveByFive (small), w, h, 0x99);
    {
        juce::Graphics fg (full);
        header_logo::paintHeaderLogo (fg, logo, backdropCache, 1.0f);
    }
    mainPaint.pageBackdrop = full;
    mainPaint.backdropValid = true;
    mainPaint.keptBackdrops.keep (key, full);
    restoreCards();
}

void QuarnelleAudioProcessorEditor::takeBackdropAhead()
{
    auto job = backdropAhead.take();
    if (! job)
        return;
    mainPaint.pageBackdrop = job->full;
    mainPaint.backdropValid = true;
    mainPaint.keptBackdrops.keep (job->key, job->full);
}
