// What a card flight draws from layers made once per flight, and its frame put together in one image.
#include "ui/editor/QuarnelleAudioProcessorEditor.h"

#include "ui/editor/EditorTickMath.h"
#include "ui/render/ClipAndDevice.h"
#include "ui/render/WindowLayers.h"
#include "ui/editor/HeaderLogo.h"
#include "ui/editor/MainPageMath.h"
#include "ui/editor/NightSky.h"
#include "ui/editor/PageFrame.h"
#include "ui/kit/OpaqueBackingImage.h"

namespace
{
// g's image where it is the window's own (RGB, the window at its corner, whole, no scaling) for the
// software renderer: there the scene is put together in place rather than copied in at the end. A
// window at an offset in its image is left to the copy (a part of an image gives other pixels).
juce::Image windowImageOf (juce::Graphics& g, juce::Rectangle<int> window)
{
    ShadeOverlay::Target target;
    if (! ShadeOverlay::findTarget (g, target) || target.image.getFormat() != juce::Image::RGB || ! target.toPixels.isIdentity()
        || target.image.getBounds() != window || target.clipBounds != window)
        return {};
    return target.image;
}
} // namespace

void QuarnelleAudioProcessorEditor::updateFlightGrid (bool unpacked)
{
    const float scale = backdropCache.bakedScale;
    flight_pictures::GridKey key;
    key.flight = page.flightNumber;
    key.pixelScale = scale;
    key.order = cards.cardOrder;
    for (int e = 0; e < numEngines; ++e)
        key.accents[(size_t) e] = cardAccentFor (e).getARGB();
    key.activeGlow = logo.activeGlow;

    auto& layer = pageFrameCache.flightGrid;
    auto area = flightGridArea();
    // The cards' reach wobbles a little from flight to flight: at whole pixels the layer keeps the
    // largest area so far, and with it the storage of its image and its unpacked bytes (fresh memory
    // for them costs more than painting them).
    if (scale == 1.0f && layer.key.pixelScale == 1.0f && layer.image.isValid())
        area = area.getUnion (layer.area);
    const bool painted = flight_pictures::updateGridLayer (layer, key, area, [this, scale] (juce::Graphics& lg)
                                                           {
                                                               night_sky::drawBaked (lg, backdropCache.floorGlow, scale,
                                                                                     night_sky::floorGlowArea.getPosition().toFloat());
                                                               paintCardGrid (lg);
                                                           });
    if (painted)
        pageFrameCache.flightGridBytes = {};
    if (unpacked && pageFrameCache.flightGridBytes == nullptr && scale == 1.0f)
        pageFrameCache.flightGridBytes = pageFrameCache.flightGridSpares.unpack (layer.image, layer.area.getPosition());
}

juce::Rectangle<int> QuarnelleAudioProcessorEditor::flightGridArea()
{
    return night_sky::floorGlowArea.getUnion (mainPageCardsArea()).getIntersection (getLocalBounds());
}

void QuarnelleAudioProcessorEditor::orderFlightStorage()
{
    // Once, where the flight's frames are drawn ahead, at whole pixels; started at once, as a flight may
    // start before the message loop comes round again.
    if (flightStorageOrdered || ! (getPeer() != nullptr || flightAheadOffWindow) || backdropCache.bakedScale != 1.0f
        || ! backdropCache.vignette.isValid() || ! backdropCache.backdrop.isValid())
        return;
    flightStorageOrdered = true;
    FlightStorageAhead::Order order;
    order.vignette = backdropCache.vignette;
    order.window = getLocalBounds();
    order.skyFormat = backdropCache.backdrop.getFormat();
    order.gridArea = flightGridArea();
    flightStorageAhead.start (std::move (order));
}

void QuarnelleAudioProcessorEditor::takeFlightStorage()
{
    auto made = flightStorageAhead.take();
    if (! made)
        return;
    // Each part goes where nothing has been made yet, at the sizes the flight asks for.
    auto& c = pageFrameCache;
    if (c.flightVignetteBytes == nullptr && made->vignette != nullptr && made->vignette->source == backdropCache.vignette)
        c.flightVignetteBytes = std::move (made->vignette);
    c.flightBackdropSpares.give (std::move (made->backdropRoom));
    c.flightGridSpares.give (std::move (made->gridRoom));
    if (! c.flightSky.image.isValid())
        c.flightSky.image = made->sky;
    if (! c.flightGrid.image.isValid() && made->grid.isValid())
    {
        // As a layer at whole pixels of that area: the first flight's grid grows from it.
        c.flightGrid.image = made->grid;
        c.flightGrid.area = made->gridArea;
        c.flightGrid.key.pixelScale = 1.0f;
    }
}

void QuarnelleAudioProcessorEditor::paintFlightGrid (juce::Graphics& g)
{
    updateFlightGrid (mainPaint.flightInScene);
    // In the flight's scene the layer is laid down with the backdrop, in the same pass.
    if (! mainPaint.flightInScene)
        flight_pictures::drawGridLayer (g, pageFrameCache.flightGrid);
}

void QuarnelleAudioProcessorEditor::updateFlightSky (float t)
{
    flight_pictures::updateSkyLayer (pageFrameCache.flightSky, { page.flightNumber, backdropCache.backdrop }, [this, t] (juce::Graphics& lg)
                                     {
                                         lg.addTransform (juce::AffineTransform::scale (backdropCache.bakedScale));
                                         night_sky::paintMovingSky (lg, backdrop, t, nullptr, nullptr, false, night_sky::SkyLayers::ground);
                                     });
}

void QuarnelleAudioProcessorEditor::updateFlightPresetBar()
{
    // Drawn again only when what the bar shows has changed; a paint eases it a step, so the key is
    // taken after the paint, and a bar at rest keeps its picture.
    const auto size = presetBar.getLocalBounds();
    auto& picture = pageFrameCache.flightPresetBar;
    if (presetBar.lookKey() == pageFrameCache.flightPresetBarKey && picture.isValid())
        return;
    picture = juce::Image (juce::Image::ARGB, juce::jmax (1, size.getWidth()), juce::jmax (1, size.getHeight()), true);
    juce::Graphics pg (picture);
    presetBar.paint (pg);
    pageFrameCache.flightPresetBarKey = presetBar.lookKey();
}

bool QuarnelleAudioProcessorEditor::paintFlightSky (juce::Graphics& g, float t)
{
    // Under the flight's whole-pixel offset, at the scale the sky was baked at.
    const float scale = backdropCache.bakedScale;
    if (g.getInternalContext().getPhysicalPixelScaleFactor() != scale || ! backdropCache.backdrop.isValid())
    {
        if (mainPaint.flightInScene)
            g.fillAll (juce::Colours::black);
        return false;
    }

    auto& sky = pageFrameCache.flightSky;
    updateFlightSky (t);
    if (mainPaint.flightInScene)
    {
        // The scene starts from the last frame's pixels: what the opaque sky leaves bare is blacked.
        juce::Graphics::ScopedSaveState saved (g);
        g.excludeClipRegion (sky.image.getBounds());
        g.fillAll (juce::Colours::black);
    }
    night_sky::drawBaked (g, sky.image, scale, {});
    // At a pixel scale of 1 the stars are copied from the resting page's dots: the offset is whole pixels.
    night_sky::paintMovingSky (g, backdrop, t, scale == 1.0f ? &backdropCache.starSprites : nullptr, nullptr, false,
                               night_sky::SkyLayers::movers);
    return true;
}

void QuarnelleAudioProcessorEditor::unpackFlightStills()
{
    takeFlightStorage();
    auto& c = pageFrameCache;
    if (c.flightBackdropBytes == nullptr || c.flightBackdropBytes->source != mainPaint.pageBackdrop)
    {
        // The one it replaces goes first: its storage is the new one's where nothing else holds it.
        c.flightBackdropBytes = {};
        c.flightBackdropBytes = c.flightBackdropSpares.unpack (mainPaint.pageBackdrop, {});
    }
    if (c.flightVignetteBytes == nullptr || c.flightVignetteBytes->source != backdropCache.vignette)
        c.flightVignetteBytes = std::make_shared<const flight_compositing::Unpacked> (flight_compositing::unpack (backdropCache.vignette, {}));
}

bool QuarnelleAudioProcessorEditor::flightSceneFits (juce::Graphics& g)
{
    // The whole window of a flight at a pixel scale of 1, its backdrop ready.
    if (! (page.pageActive && ! page.pageOpen && switching.pageSwitching == 0 && mainPaint.backdropValid
           && mainPaint.pageBackdrop.getWidth() == getWidth() && mainPaint.pageBackdrop.getHeight() == getHeight()
           && g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f && backdropCache.bakedScale == 1.0f
           && backdropCache.vignette.getWidth() == getWidth() && backdropCache.vignette.getHeight() == getHeight()
           && g.getClipBounds() == getLocalBounds()))
        return false;

    unpackFlightStills();
    return true;
}

void QuarnelleAudioProcessorEditor::paintFlightScene (juce::Graphics& g)
{
    // Where the window's own image takes the scene, the kept one waits for a frame that cannot.
    auto inPlace = windowImageOf (g, getLocalBounds());
    juce::Image kept;
    if (inPlace.isValid())
    {
        kept = std::move (pageFrameCache.flightScene);
        pageFrameCache.flightScene = inPlace;
    }
    auto& scene = pageFrameCache.flightScene;
    if (scene.getWidth() != getWidth() || scene.getHeight() != getHeight())
        scene = juce::Image (juce::Image::RGB, getWidth(), getHeight(), false);

    // Once the card lies flat the frame is laid from the flight's pictures: drawn ahead on the worker
    // where it could be, inline otherwise, by the same function.
    flightAhead.setThreaded (getPeer() != nullptr || flightAheadOffWindow);
    const auto moment = flightMoment();
    flight_frame::Still still;
    if (keepFlightStill (moment, still))
    {
        const auto taken = flightAhead.take (still, moment, scene);
        if (taken == FlightFrameAhead::Taken::none)
            flight_frame::composeUnder (scene, still, moment, flightScratch);
        if (taken != FlightFrameAhead::Taken::whole && flight_frame::composes (still, moment))
        {
            const int engine = moment.page.pageEngine;
            flight_frame::composeOver (scene, still, moment,
                                       [this, engine] (juce::Graphics& fg, juce::Rectangle<int> area, juce::Colour c) { paintEngineScreen (fg, engine, area, c); },
                                       flightScratch);
        }
        else if (taken != FlightFrameAhead::Taken::whole)
        {
            // The lifted card is painted as it tilts.
            mainPaint.flightInScene = true;
            {
                juce::Graphics sg (scene);
                paintEnginePageFrame (sg);
            }
            mainPaint.flightInScene = false;
            flight_compositing::layGlowThenOver (scene, flight_frame::centreGlow (page, moment.accent), *still.vignette);
        }
    }
    else
    {
        flightAhead.forget();
        static const flight_compositing::Unpacked none;
        mainPaint.flightInScene = true;
        {
            // The sky covers it (see paintFlightSky).
            juce::Graphics sg (scene);
            paintMainPage (sg);
        }
        const auto& grid = pageFrameCache.flightGridBytes != nullptr ? *pageFrameCache.flightGridBytes : none;
        flight_compositing::mixStillLayers (scene, grid, *pageFrameCache.flightBackdropBytes, page.pageReveal, page_frame::flightShade,
                                            page_frame::flightDarkening (page));
        {
            juce::Graphics sg (scene);
            paintEnginePageFrame (sg);
        }
        mainPaint.flightInScene = false;

        flight_compositing::layGlowThenOver (scene, flight_frame::centreGlow (page, cardAccentFor (juce::jlimit (0, numEngines - 1, page.pageEngine))),
                                             *pageFrameCache.flightVignetteBytes);
    }
    // The next frame, from the pictures as this frame left them (the face that shows next is whole by now).
    flight_frame::Moment next;
    if (flightAhead.isThreaded() && flight_frame::nextMoment (moment, mainPageRandom, MainPagePaintState::animClockStep, next))
    {
        flight_frame::Still nextStill;
        flightStillFor (next, nextStill);
        flightAhead.plan (nextStill, next, cardTextMasks);
    }

    if (inPlace.isValid())
    {
        pageFrameCache.flightScene = std::move (kept);
        return;
    }
    g.setOpacity (1.0f);
    g.drawImageAt (scene, 0, 0);
}

flight_frame::Moment QuarnelleAudioProcessorEditor::flightMoment()
{
    flight_frame::Moment m;
    m.page = page;
    m.animClock = mainPaint.animClock;
    m.sky = backdrop;
    m.ambient = ambient;
    m.accent = cardAccentFor (juce::jlimit (0, numEngines - 1, page.pageEngine));
    m.activeGlow = logo.activeGlow;
    return m;
}

void QuarnelleAudioProcessorEditor::flightStillFor (const flight_frame::Moment& m, flight_frame::Still& still)
{
    auto& c = pageFrameCache;
    still.sky = c.flightSky.image;
    still.logo = backdropCache.logoComposite;
    still.logoAt = backdropCache.logoCompositeAt;
    still.presetBar = c.flightPresetBar;
    still.presetBarAt = presetBar.getPosition();
    still.grid = c.flightGridBytes;
    still.backdrop = c.flightBackdropBytes;
    still.vignette = c.flightVignetteBytes;
    const size_t face = page_frame::flightParts (m.page).flipped ? 1 : 0;
    still.cards = {};
    still.cards[face] = c.flightCards[face];
}

bool QuarnelleAudioProcessorEditor::keepFlightStill (const flight_frame::Moment& m, flight_frame::Still& still)
{
    if (! backdropCache.backdrop.isValid())
        return false;
    updateFlightSky (m.animClock);
    header_logo::updateLogoComposite (logo, backdropCache, 1.0f);
    updateFlightPresetBar();
    updateFlightGrid (true);
    // A lifted card's painting brings them up to date itself.
    if (! page_frame::flightParts (m.page).lifted)
        page_frame::keepFlightCards (pageFrameInputs (1.0f), pageFrameCache);
    flightStillFor (m, still);
    return flight_frame::laysStills (still, m);
}

bool QuarnelleAudioProcessorEditor::paintUnderLandedPage (juce::Graphics& g)
{
    // The mood page's frame moves, and the delay page's base is drawn round it once its flash is over.
    const int engine = page.pageEngine;
    const bool still = engine == 1 || engine == 2 || engine == 3 || (engine == 0 && ! editor_tick::delayBaseShows (page, false));
    if (! (page.pageActive && page.pageOpen && still && switching.pageSwitching == 0 && page.pageReveal >= 0.999f
           && mainPaint.backdropValid && mainPaint.backdropFade >= 1.0f && g.getInternalContext().getPhysicalPixelScaleFactor() == backdropCache.bakedScale
           && mainPaint.pageBackdrop.isValid()))
        return false;
    // At another size the picture holds the window's device pixels, and is copied onto them.
    DevicePixels device (g);
    if (! device.isAt (backdropCache.bakedScale))
        return false;

    updateLandedPicture();
    g.setOpacity (1.0f);
    if (! ShadeOverlay::copyOpaque (g, pageFrameCache.landed.image, {}))
        g.drawImageAt (pageFrameCache.landed.image, 0, 0);
    return true;
}

void QuarnelleAudioProcessorEditor::updateLandedPicture (int rows)
{
    const int engine = page.pageEngine;
    flight_pictures::LandedKey key;
    key.flight = page.flightNumber;
    key.engine = engine;
    key.accent = cardAccentFor (engine).getARGB();
    key.backdrop = mainPaint.pageBackdrop;
    key.vignette = backdropCache.vignette;
    // Laid down as a flight's scene is: the backdrop, the glow and the vignette by the scene's loops.
    auto& c = pageFrameCache;
    const auto size = juce::Rectangle<int> (getWidth(), getHeight());
    const float scale = backdropCache.bakedScale;
    const bool inScene = scale == 1.0f && mainPaint.pageBackdrop.getBounds() == size && backdropCache.vignette.getBounds() == size;
    if (inScene)
        unpackFlightStills();
    // At another size, the window's device pixels as its own paint would lay them there.
    const auto pixels = layerPixelsOf (size, scale);
    flight_pictures::updateLandedPicture (c.landed, key, pixels.getBottomRight(), [this, inScene, engine, scale] (juce::Graphics& lg)
                                          {
                                              if (! inScene)
                                              {
                                                  lg.addTransform (juce::AffineTransform::scale (scale));
                                                  lg.drawImageAt (mainPaint.pageBackdrop, 0, 0);
                                                  paintEnginePageFrame (lg);
                                                  night_sky::drawBaked (lg, backdropCache.vignette, scale, {});
                                                  return;
                                              }
                                              auto& picture = pageFrameCache.landed.image;
                                              const auto band = lg.getClipBounds();
                                              const juce::Range<int> bandRows (band.getY(), band.getBottom());
                                              flight_compositing::layOver (picture, *pageFrameCache.flightBackdropBytes, bandRows);
                                              mainPaint.landedInPicture = true;
                                              paintEnginePageFrame (lg);
                                              mainPaint.landedInPicture = false;
                                              flight_compositing::layGlowThenOver (picture, flight_frame::centreGlow (page, cardAccentFor (engine)),
                                                                                   *pageFrameCache.flightVignetteBytes, bandRows);
                                          },
                                          rows);
}

void QuarnelleAudioProcessorEditor::prepareLandingPage()
{
    const int engine = page.pageEngine;
    if (! (page.pageActive && page.pageOpening && ! page.pageOpen && switching.pageSwitching == 0 && juce::isPositiveAndBelow (engine, numEngines)))
        return;

    // The page draws the frame images: nothing is made of it before they are in.
    if (frameImagesComing())
        return;
    // Ticks of the flight so far (it lands on the 25th). What cannot be split goes with the first tick,
    // whose frame already makes the flight's pictures, rather than make another slow frame; when the
    // frame images came later, with the first tick after them.
    const int tick = juce::roundToInt (page.pageZoom / 0.04f);
    const bool first = std::exchange (landingPreparedFlight, page.flightNumber) != page.flightNumber;
    if (first && tick > 1)
        listPageImagesAhead (engine);
    // The mood pad's pictures are made on its own thread; the mood page's frame moves, so no landed
    // picture is made for it.
    if (engine == 4)
    {
        if (first)
            prepareMoodPadAhead();
        return;
    }
    constexpr int firstLandedTick = 13, landedTicks = 4, lastBackingTick = 24, backingTicks = 9;
    const float scale = backdropCache.bakedScale;
    if (first)
    {
        juce::Component* pages[] { &delayTerminal, &diffusionField, &textureTerminal, &harmonicPanel };
        const auto box = page.pageBounds;
        pages[engine]->setBounds ((int) box.getX(), (int) box.getY(), (int) box.getWidth(), (int) box.getHeight());
        // What the page kept from its last showing is of then.
        if (auto* kept = pages[engine]->getCachedComponentImage())
            kept->invalidateAll();
    }
    // The diffusion page keeps its own pixels: they are painted a band per tick, and the landing keeps
    // them (see tickPageZoom). The first band, which makes what the page draws from, goes with the first
    // tick; the others with the flight's last ticks.
    if (engine == 1 && (first || tick > lastBackingTick - backingTicks + 1) && diffusionField.getHeight() > 0)
        if (auto* backing = dynamic_cast<OpaqueBackingImage*> (diffusionField.getCachedComponentImage()))
        {
            const int band = (diffusionField.getHeight() + backingTicks - 1) / backingTicks;
            const int index = first ? 0 : tick - (lastBackingTick - backingTicks + 1);
            backing->paintAhead (scale, { 0, index * band, diffusionField.getWidth(), band });
        }
    // The delay page's still layer costs about as much in bands as at once (its painters' set-up is
    // most of it), and a flight frame has no room for a band: it is made whole with the first tick. It
    // takes its ground and frame from the worker, so while that is making a picture (the page's, just
    // listed, say) it waits for a later tick rather than for the worker, up to half the flight.
    constexpr int lastStillLayerTick = 12;
    bool stillLayerMadeNow = false;
    if (engine == 0 && landingStillMadeFlight != page.flightNumber && delayTerminal.getHeight() > 0 && scale > 0.0f
        && (tick >= lastStillLayerTick || ! pixelsAhead->isMaking()))
    {
        delayTerminal.prepareStillLayer (scale, 0);
        landingStillMadeFlight = page.flightNumber;
        stillLayerMadeNow = true;
    }
    // Its frame's rim past the page, made once, a band a tick from when the card lies flat. It draws
    // from the frame's pictures that the still layer makes, so it follows that, in ticks of its own;
    // at another size its still parts come from the worker, which it does not wait for either.
    constexpr int firstRimTick = 6, lastRimTick = 20;
    if (engine == 0 && first && getPeer() != nullptr)
        DelayTerminalUI::addRimAhead (*pixelsAhead, delayTerminal.getWidth(), delayTerminal.getHeight(), scale);
    if (engine == 0 && tick >= firstRimTick && landingStillMadeFlight == page.flightNumber && ! stillLayerMadeNow
        && delayTerminal.getHeight() > 0 && scale > 0.0f && (tick >= lastRimTick || ! pixelsAhead->isMaking()))
        delayTerminal.prepareRim (scale, 1);
    // At another size the landing lays those shifted onto the device pixels the page's corner falls
    // between: the worker bakes them so, once each is whole.
    if (engine == 0 && scale > 0.0f)
        delayTerminal.shiftLayersAhead (scale, devicePixelFraction (delayTerminal.getPosition().toFloat() * scale));
    // The texture page's picture is drawn on its worker during the flight, and again near the end so
    // that the landing shows values of then. Its header and the frames it keeps for the landing's glow
    // and the glow it comes to rest at are made each in a tick of their own, where a flying frame has room.
    constexpr int headerTick = 9, keptFrameTick = lastBackingTick - 2;
    // At another size no frame is kept: the landing's repaint of the window draws the frame's layer
    // at both ends of its glow, which the worker makes instead (at 100 % the page's list has them).
    if (engine == 2 && first && scale != 1.0f && getPeer() != nullptr)
        for (const float glow : { 0.0f, 1.0f })
            TextureTerminalPanel::addFrameImagesAhead (*pixelsAhead, textureTerminal.getWidth(), textureTerminal.getHeight(),
                                                       getLocalBounds() - textureTerminal.getPosition(), glow, scale);
    if (engine == 2 && tick == headerTick)
        textureTerminal.prepareHeader();
    if (engine == 2 && (tick == headerTick + 1 || tick == lastBackingTick - 4))
        textureTerminal.drawPictureAhead();
    if (engine == 2 && (tick == keptFrameTick || tick == keptFrameTick + 1) && scale == 1.0f)
        textureTerminal.keepFrameAhead (tick == keptFrameTick ? 0.0f : 1.0f);
    // The harmonic page's backdrop is drawn on its worker: its still layers for the landed size from the
    // first tick, then its picture of the landing's moment, again whenever the worker is free, the latest
    // finished shown by the landing.
    constexpr int landingTick = 25, firstHarmonicPictureTick = 16;
    const auto harmonicFraction = devicePixelFraction (page.pageBounds.getPosition().toInt().toFloat() * scale);
    if (engine == 3 && first && scale > 0.0f)
        harmonicPanel.warmForLanding (scale, harmonicFraction);
    else if (engine == 3 && tick >= firstHarmonicPictureTick && scale > 0.0f)
        harmonicPanel.drawLandingAhead (scale, harmonicFraction, landingTick - tick);
    if (tick >= firstLandedTick && mainPaint.backdropValid && mainPaint.pageBackdrop.isValid() && scale == backdropCache.bakedScale)
    {
        // Drawn as the landed page will be; the flight goes on from where it is.
        const auto flying = page;
        page.pageZoom = 1.0f;
        page.pageOpening = false;
        page.pageOpen = true;
        const int height = layerPixelsOf (getLocalBounds(), scale).getBottom();
        updateLandedPicture ((height + landedTicks - 1) / landedTicks);
        page = flying;
    }
}
