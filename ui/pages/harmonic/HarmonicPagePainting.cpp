#include "processor/ParameterIds.h"
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/kit/EditorClock.h"
#include "ui/kit/LayerBackingImage.h"
#include "ui/kit/PanelFrame.h"
#include "ui/library/EngineLibraryTabs.h"
#include "ui/pages/harmonic/ActionButtons.h"
#include "ui/pages/harmonic/HarmonicLayout.h"
#include "ui/pages/harmonic/HarmonicNames.h"
#include "ui/pages/harmonic/HarmonicPS2Panel.h"
#include "ui/pages/harmonic/HarmonicPaint.h"
#include "ui/pages/harmonic/ScaleKeyboard.h"
#include "ui/pages/harmonic/TextureIcons.h"
#include "ui/pages/harmonic/TextureList.h"
#include "ui/render/ClipAndDevice.h"
#include "ui/render/WindowLayers.h"

using namespace harmonic_paint;

namespace
{
struct RowLook
{
    const char* caption;
    juce::uint8 r, g, b;
    int lane;
};
// The frame's look: an untinted bezel under the running light, a faint first overlay, the glow in the
// middle full.
const juce::Colour frameAccent (0xff6666ff);
constexpr float frameOverlayA = 0.1f, frameCentreGlow = 1.0f;

const RowLook rowLooks[8] { { "AMOUNT", 255, 160, 70, 2 },  { "DECAY", 255, 210, 70, 3 },    { "SHIMMER", 70, 255, 130, 4 },
                            { "THICKEN", 70, 255, 255, 0 }, { "MOVEMENT", 70, 120, 255, 1 }, { "DISTANCE", 140, 100, 255, 6 },
                            { "GLIDE", 255, 70, 230, 7 },   { "MIX", 255, 70, 90, 5 } };

float smoothstep (float x)
{
    x = juce::jlimit (0.0f, 1.0f, x);
    return x * x * (3.0f - 2.0f * x);
}

void drawCaret (juce::Graphics& g, float cx, float cy, bool up, juce::Colour c)
{
    juce::Path caret;
    const float hw = 3.6f, hh = 2.34f;
    if (up)
        caret.addTriangle (cx - hw, cy + hh, cx + hw, cy + hh, cx, cy - hh);
    else
        caret.addTriangle (cx - hw, cy - hh, cx + hw, cy - hh, cx, cy + hh);
    g.setColour (c);
    g.fillPath (caret);
}

// Each through two slots of the kept pictures, from `slot`.
void drawShadowedText (juce::Graphics& g, KeptTextPictures& kept, device_laid::Place place, size_t slot, KeptTextLayouts& texts,
                       const juce::String& text, juce::Rectangle<float> box, juce::Colour c)
{
    kept.draw (g, place, slot, texts, text, box.translated (1.0f, 1.0f), juce::Justification::centredLeft, juce::Colour (0x8c04030c));
    kept.draw (g, place, slot + 1, texts, text, box, juce::Justification::centredLeft, c);
}

juce::String fitWithEllipsis (const juce::String& text, const juce::Font& f, float width)
{
    if (f.getStringWidthFloat (text) <= width)
        return text;
    for (int n = text.length() - 1; n > 0; --n)
    {
        const auto candidate = text.substring (0, n).trimEnd() + "...";
        if (f.getStringWidthFloat (candidate) <= width)
            return candidate;
    }
    return "...";
}
} // namespace

void HarmonicPS2Panel::easeDisplayValues()
{
    auto& p = *processor;
    engineLevel += (p.engineMeters[3].load() - engineLevel) * 0.08f;
    for (int k = 0; k < 12; ++k)
    {
        const float target = juce::jmax (0.0f, p.harmonicVoiceMeters[(size_t) k].load(), p.harmonicVoiceMeters[(size_t) k + 12].load(),
                                         p.harmonicVoiceMeters[(size_t) k + 24].load());
        pitchClassLevels[(size_t) k] += (target - pitchClassLevels[(size_t) k]) * 0.06f;
    }
    smoothedMovement += (modulated (ParamID::harmMovement) / 100.0f - smoothedMovement) * 0.03f;
    smoothedDensity += (modulated (ParamID::harmDensity) / 100.0f - smoothedDensity) * 0.05f;
    smoothedAmount += (modulated (ParamID::harmAmount) / 100.0f - smoothedAmount) * 0.05f;
    smoothedDecay += (modulated (ParamID::harmDecay) / 100.0f - smoothedDecay) * 0.05f;
    smoothedShimmer += (modulated (ParamID::harmShimmer) / 100.0f - smoothedShimmer) * 0.05f;
    smoothedMix += (modulated (ParamID::harmMix) / 100.0f - smoothedMix) * 0.05f;
    smoothedDistance += (modulated (ParamID::harmTexTone) / 100.0f - smoothedDistance) * 0.05f;
    for (int k = 0; k < 12; ++k)
    {
        float a = pitchClassLevels[(size_t) k] * 3.0f * smoothedMix;
        if (a < 0.05f)
            a = a / 0.05f * a;
        a = juce::jlimit (0.0f, 1.0f, a);
        auto& activity = pitchClassActivity[(size_t) k];
        activity += (a - activity) * 0.4f;
        if (activity < 0.002f)
            activity = 0.0f;
    }
    for (auto& c : scene.cubes)
        if (c.pitchClass >= 0)
            c.activity += (pitchClassLevels[(size_t) c.pitchClass] - c.activity) * (0.2f - smoothedDecay * 0.197f);
}

void HarmonicPS2Panel::paint (juce::Graphics& g)
{
    if (processor == nullptr || getWidth() <= 0 || getHeight() <= 0)
        return;
    pageTime = (float) editorAnimationTime (this);
    const int w = getWidth(), h = getHeight();
    const double t = pageTime;

    juce::Graphics::ScopedSaveState hiddenState (g);
    bool screenSeen = true;
    if (hiddenBeneathOverlay && paintsKeptPixels (g))
    {
        // The switched-off picture over the page is opaque but in its rounded corners and along its
        // edges, where its outline's last pixels are a level short: the pixels kept beneath it are
        // seen there and past the page's bounds only.
        constexpr int edge = 2, cornerReach = 2;
        juce::RectangleList<int> seen (g.getClipBounds());
        seen.subtract (getLocalBounds().reduced (edge));
        for (const auto& corner : HarmonicBackdrop::pageCorners (w, h))
            seen.add (corner.expanded (cornerReach));
        if (! g.reduceClipRegion (seen))
            return;
        // Cut by the page's outline below, the clip would no longer tell.
        screenSeen = g.clipRegionIntersects (HarmonicBackdrop::screenReach (w, h));
    }

    // The page's own layers lie inside its bounds. Cut to them first: a clip wholly outside (a kept
    // page's pass over its frame's reach) then skips them, where JUCE's cut of such a clip by the
    // rounded shape alone can leave runs standing.
    if (juce::Graphics::ScopedSaveState state (g); g.reduceClipRegion (getLocalBounds()))
    {
        const auto frame = backdropFrame();
        {
            juce::Graphics::ScopedSaveState backdropState (g);
            paintBackdrop (g, frame, screenSeen);
        }
        // Nothing the page draws over its backdrop comes near its rounded outline: the bounds alone
        // spare each glyph and fill the outline's, at any even scale, where a cut by the outline would
        // have every fill cut against it line by line. (What the picture brings is drawn in place cut as
        // the worker cuts it.)
        if (! deviceViewOf (g).known)
            g.reduceClipRegion (HarmonicBackdrop::pageShape (w, h));
        paintTitle (g);
        paintSliderRows (g, frame);
        paintPresetBar (g);
        paintVowelSection (g, frame);
        paintScaleKeyboard (g, frame);
        for (int k = 0; k < 8; ++k)
        {
            const float since = pageTime - rowFlashTimes[(size_t) k];
            if (since < 0.0f || since >= 0.35f)
                continue;
            const float f = 1.0f - since / 0.35f;
            const auto r = harmonic_layout::sliderRowBounds (k, h).toFloat().reduced (1.0f);
            g.setColour (at (juce::Colour (0xff6666ff), 0.35f * f));
            g.fillRect (r);
            g.setColour (at (juce::Colour (0xff6666ff), 0.85f * f));
            g.drawRect (r, 1.0f);
        }
        paintActionButtons (g);
    }
    drawPanelFrame (g, getLocalBounds().toFloat(), displayColour (frameAccent), editorAnimationTime (this), &frameCache.loaded,
                    &frameCache.overlayA, &frameCache.overlayB, &frameCache.bezel, &frameCache.tintedBezel, &frameCache.tintedHue, true,
                    false, 0.0f, nullptr, frameLightPhase, frameCentreGlow, hoverGlow ? hoverGlow() : 0.0f, true, frameOverlayA);
    paintKeyDisplay (g);
    paintTextureSelector (g);
    if (keyPickerOpen)
    {
        const juce::Rectangle<int> panel (keyPickerRight - 298, keyButtonArea.getBottom() + 6, 298, 372);
        fillAndOutline (g, panel.toFloat(), 6.0f, at (8, 6, 25, 0.94f), at (130, 110, 240, 0.3f), 0.8f);
        paintKeyScalePicker (g, panel.withHeight (330));
        paintKeyDetectButton (g, { panel.getX() + 10, panel.getY() + 328, 278, 36 }, 1.0f, keyPickerDetectHover, keyPickerDetectArea);
    }
    paintValueBubble (g);

    library.paint (g, EngineLibraryOverlay::harmonicOrigin (presetNameArea, w));
    paintTextureList (g);
    paintKeySetupOverlay (g);
    if (nameBox.open)
        nameBox.paint (g, w, h, t);
}

void HarmonicPS2Panel::addFrameImagesAhead (PixelsAhead& ahead, int width, int height, juce::Rectangle<int> clip, float outerGlow,
                                            float scale, juce::Point<float> fraction)
{
    PanelFrameAhead frame;
    frame.bounds = { (float) width, (float) height };
    frame.accent = displayColour (frameAccent);
    frame.tintBezel = false;
    frame.dimBezel = true;
    frame.overlayAOpacity = frameOverlayA;
    frame.centreGlow = frameCentreGlow;
    frame.outerGlow = outerGlow;
    frame.clipBounds = clip;
    frame.pixelScale = scale;
    frame.fraction = fraction;
    addPanelFrameImagesAhead (ahead, frame);
}

void HarmonicPS2Panel::addLandingFrameImagesAhead (PixelsAhead& ahead, int width, int height, juce::Rectangle<int> window, float scale,
                                                   juce::Point<float> fraction)
{
    const juce::Rectangle<int> own (width, height);
    // A repaint of part of the page reaches every device pixel it touches: the clip its paint sees.
    const auto seen = [scale, fraction] (juce::Rectangle<int> part)
    {
        if (scale == 1.0f)
            return part;
        const auto pixels = (part.toFloat() * scale + fraction).getSmallestIntegerContainer();
        const auto toPixels = juce::AffineTransform::scale (scale).translated (fraction - pixels.getPosition().toFloat());
        return pixels.withZeroOrigin().transformedBy (toPixels.inverted());
    };
    const auto ownSeen = seen (own), ticked = seen (tickRepaintBounds (width, height));
    // The switched-off picture is a snapshot at a scale of 1, taken as the page lands.
    if (scale != 1.0f)
        addFrameImagesAhead (ahead, width, height, own, 0.0f);
    for (const auto& [clip, glow] : { std::pair (ownSeen, 0.0f), { window, 0.0f }, { ticked, 0.0f }, { ownSeen, 1.0f }, { ticked, 1.0f } })
        addFrameImagesAhead (ahead, width, height, clip, glow, scale, fraction);
}

juce::Rectangle<int> HarmonicPS2Panel::getOpaqueArea() const
{
    // The base fills the rounded outline opaque and the rest blends over it; the picture laid instead is
    // opaque. Nearer the edges not every paint covers each pixel whole, so they stay out.
    return getLocalBounds().reduced (HarmonicBackdrop::pageCorners (getWidth(), getHeight())[0].getWidth());
}

void HarmonicPS2Panel::paintCutAsPicture (juce::Graphics& g, const std::function<void()>& paintPart) const
{
    juce::Graphics::ScopedSaveState shaped (g);
    g.reduceClipRegion (HarmonicBackdrop::pageShape (getWidth(), getHeight()));
    paintPart();
}

bool HarmonicPS2Panel::paintsKeptPixels (juce::Graphics& g) const
{
    auto* kept = dynamic_cast<LayerBackingImage*> (getCachedComponentImage());
    ShadeOverlay::Target target;
    return kept != nullptr && kept->getImage().isValid() && ShadeOverlay::findTarget (g, target) && target.image == kept->getImage();
}

HarmonicBackdropFrame HarmonicPS2Panel::backdropFrame() const
{
    HarmonicBackdropFrame f;
    f.w = getWidth();
    f.h = getHeight();
    f.time = pageTime;
    f.grey = themeBypassGrey;
    f.scene = scene;
    f.movement = smoothedMovement;
    f.density = smoothedDensity;
    f.amount = smoothedAmount;
    f.decay = smoothedDecay;
    f.shimmer = smoothedShimmer;
    f.mix = smoothedMix;
    f.distance = smoothedDistance;
    f.engineLevel = engineLevel;
    f.pitchClassLevels = pitchClassLevels;
    for (size_t k = 0; k < 12; ++k)
        f.inScale[k] = processor->harmScaleToggles[k].load();
    f.activity = pitchClassActivity;
    return f;
}

std::optional<juce::Point<int>> HarmonicPS2Panel::originInWindow() const
{
    auto* peer = getPeer();
    if (peer == nullptr)
        return std::nullopt;
    // A window at another size paints the page at a scale of 1 only for a snapshot of it, which starts
    // at the page: any whole-pixel origin does.
    if (juce::Component::getApproximateScaleFactorForComponent (this) != 1.0f)
        return getPosition();
    const auto at = peer->getComponent().getLocalPoint (this, juce::Point<int>());
    if (at.x < 0 || at.y < 0)
        return std::nullopt;
    return at;
}

void HarmonicPS2Panel::resized()
{
    // Given its place (a flight about to land on it), the page has the worker draw its backdrop
    // meanwhile, which makes the still layers its first paint would otherwise make.
    const auto origin = originInWindow();
    if (! drawBackdropAhead || ! origin.has_value() || juce::Component::getApproximateScaleFactorForComponent (this) != 1.0f
        || processor == nullptr || getWidth() <= 0 || getHeight() <= 0)
        return;
    auto f = backdropFrame();
    f.origin = *origin;
    backdropAhead.warm (f);
}

std::optional<HarmonicBackdropFrame> HarmonicPS2Panel::landedFrame (float scale, juce::Point<float> fraction)
{
    if (! drawBackdropAhead || processor == nullptr || getPeer() == nullptr || getWidth() <= 0 || getHeight() <= 0 || ! (scale > 0.0f))
        return std::nullopt;
    pageTime = (float) editorAnimationTime (this);
    auto f = backdropFrame();
    if (scale == 1.0f)
    {
        const auto origin = originInWindow();
        if (! origin.has_value())
            return std::nullopt;
        f.origin = *origin;
    }
    else
    {
        f.scale = scale;
        f.fraction = fraction;
    }
    return f;
}

void HarmonicPS2Panel::warmForLanding (float scale, juce::Point<float> fraction)
{
    landingSnapshotDrawn = false;
    if (const auto f = landedFrame (scale, fraction))
        backdropAhead.warm (*f);
}

void HarmonicPS2Panel::drawLandingAhead (float scale, juce::Point<float> fraction, int ticksToLanding)
{
    // A switched-off engine's page is first seen in its snapshot, taken at a scale of 1 as it lands.
    const bool snapshot = scale != 1.0f && ! landingSnapshotDrawn && processor != nullptr
                          && processor->apvts.getRawParameterValue (ParamID::bypassHarmonic)->load() > 0.5f;
    if (auto f = landedFrame (snapshot ? 1.0f : scale, fraction))
    {
        if (! isEditorClockFrozen (this))
            f->time += (float) (ticksToLanding * tickMs) / 1000.0f;
        if (backdropAhead.prepare (*f) && snapshot)
            landingSnapshotDrawn = true;
    }
}

void HarmonicPS2Panel::paintBackdrop (juce::Graphics& g, const HarmonicBackdropFrame& f, bool screenSeen)
{
    // Ahead on a window: where the page lands on whole pixels at a pixel scale of 1, the picture holds
    // the window's pixels, laid wherever the painted image starts (a window repainting part of itself
    // paints into an image that starts at that part); at another scale it holds the page's own device
    // pixels, drawn at the fraction of a pixel the page's corner falls past a whole one.
    const auto device = deviceViewOf (g);
    const auto origin = originInWindow();
    const auto place = device_laid::placeOf (g);
    const bool scaled = drawBackdropAhead && getPeer() != nullptr && place.resamples();
    const bool ahead = scaled || (drawBackdropAhead && origin.has_value() && device.onWholePixels());
    auto placed = f;
    placed.origin = scaled ? juce::Point<int>() : origin.value_or (juce::Point<int>());
    placed.scale = place.scale;
    placed.fraction = place.fraction;
    if (ahead)
    {
        // The corners are painted here: with the worker's still layers and glows, not made again.
        backdropAhead.lendLayers (backdrop);
        backdropAhead.setThreaded (true);
        backdropAhead.submit (placed);
        backdropStarter.triggerAsyncUpdate();
    }
    const auto* shown = ahead ? backdropAhead.shownAt (placed) : nullptr;
    // A picture of other scale notes would show the keyboard a toggle behind; the page is painted in
    // place until one of these comes.
    if (shown == nullptr || shown->frame.inScale != f.inScale)
    {
        g.reduceClipRegion (HarmonicBackdrop::pageShape (f.w, f.h));
        // The first paint at a size finds the worker's still layers made, if it has drawn.
        backdropAhead.lendLayers (backdrop);
        backdrop.paintBase (g, f);
        if (screenSeen)
            paintResonatorField (g, f);
        backdrop.paintStatic (g, f);
        backdrop.paintVignette (g, f);
        laidBackdropPicture = false;
        return;
    }
    const auto& picture = shown->picture;
    laidPictureFrame = &shown->frame;
    laidBackdropPicture = true;
    if (scaled)
        layScaledBackdropPicture (g, f, picture);
    else
    {
        const auto o = *origin;
        // The page's rounded corners take each layer at their edges' coverage: laid there at once, the
        // picture would come out a level apart, so they are painted in place (the screen lies far from them).
        const auto corners = HarmonicBackdrop::pageCorners (f.w, f.h);
        for (const auto& c : corners)
            paintBackdropEdge (g, f, c);
        {
            // Beyond its corners the page's outline covers whole pixels: under a clip of rectangles the
            // picture is copied row by row rather than laid through the outline's edge table.
            juce::Graphics::ScopedSaveState laid (g);
            g.reduceClipRegion (juce::Rectangle<int> (f.w, f.h));
            for (const auto& c : corners)
                g.excludeClipRegion (c);
            g.setOpacity (1.0f);
            if (! ShadeOverlay::copyOpaque (g, picture, { -o.x, -o.y }))
                g.drawImageAt (picture, -o.x, -o.y);
        }
        // All that follows lies on the screen, where the outline covers whole pixels: cut to it first, the
        // outline's edge table spans the screen alone, with the same levels there.
        g.reduceClipRegion (harmonic_layout::visualiser (f.w, f.h).getSmallestIntegerContainer());
        g.reduceClipRegion (HarmonicBackdrop::pageShape (f.w, f.h));
    }
    // What the picture leaves to the page goes over it in the order a paint in place draws it.
    const auto V = harmonic_layout::visualiser (f.w, f.h);
    {
        juce::Graphics::ScopedSaveState screen (g);
        g.reduceClipRegion (HarmonicBackdrop::screenShape (V));
        paintScreenOverlay (g, V);
    }
    {
        juce::Graphics::ScopedSaveState inside (g);
        g.reduceClipRegion (V.toNearestInt());
        backdrop.paintStatic (g, f);
        // At another scale, on the pixels the screen's edges cross the vignette goes over it all.
        g.excludeClipRegion (V.toNearestInt());
        if (scaled && ! g.isClipEmpty())
            backdrop.paintVignette (g, f);
    }
}

void HarmonicPS2Panel::paintBackdropEdge (juce::Graphics& g, const HarmonicBackdropFrame& f, juce::Rectangle<int> piece)
{
    // Cut to the piece first, the outline's edge table spans that piece alone.
    juce::Graphics::ScopedSaveState edge (g);
    if (! g.reduceClipRegion (piece))
        return;
    g.reduceClipRegion (HarmonicBackdrop::pageShape (f.w, f.h));
    backdrop.paintBase (g, f);
    backdrop.paintStatic (g, f);
    backdrop.paintVignette (g, f);
}

void HarmonicPS2Panel::layScaledBackdropPicture (juce::Graphics& g, const HarmonicBackdropFrame& f, const juce::Image& picture)
{
    // The picture's pixels wholly inside the page's outline are laid as they are; the page's edges, which
    // its outline cuts between pixels over whatever lies beneath, and its rounded corners are painted in
    // place, each piece under its own small clip (under one clip reaching round the page, every fill
    // would be cut against all of it).
    const juce::Rectangle<int> page (f.w, f.h);
    const int corner = HarmonicBackdrop::pageCorners (f.w, f.h)[0].getWidth();
    const juce::Rectangle<int> across = page.reduced (corner, 0), down = page.reduced (0, corner);
    {
        juce::Graphics::ScopedSaveState laid (g);
        DevicePixels pixels (g, true);
        juce::RectangleList<int> whole;
        for (const auto& r : { across, down })
            whole.add (pixels.pixelsWithin (r.toFloat()));
        const auto at = layerPixelsOf (page, f.scale, f.fraction).getPosition();
        // At full opacity whatever the fill left set, which a copy into an ARGB window needs.
        g.setOpacity (1.0f);
        if (g.reduceClipRegion (whole) && ! ShadeOverlay::copyOpaque (g, picture, at))
            g.drawImageAt (picture, at.x, at.y);
    }
    // A design rectangle clips to every device pixel it touches: these overlap what was laid by a pixel
    // at most, where the paint in place goes over the picture with the same pixels.
    auto edges = HarmonicBackdrop::pageCorners (f.w, f.h);
    const std::array<juce::Rectangle<int>, 4> sides { page.withHeight (1), page.withTop (f.h - 1), page.withWidth (1), page.withLeft (f.w - 1) };
    for (const auto& pieces : { edges, sides })
        for (const auto& piece : pieces)
            paintBackdropEdge (g, f, piece);
}

void HarmonicPS2Panel::paintTitle (juce::Graphics& g)
{
    static const juce::uint8 colours[9][3] { { 255, 70, 90 }, { 70, 255, 130 }, { 70, 120, 255 }, { 255, 70, 230 }, { 70, 255, 255 },
                                             { 255, 210, 70 }, { 200, 120, 255 }, { 255, 180, 100 }, { 120, 200, 255 } };
    const float t = pageTime;
    const juce::String title ("Harmonic"), sub ("Engine");
    auto big = font (21.0f, true);
    g.setFont (big);
    float x = 26.0f;
    for (int i = 0; i < title.length(); ++i)
    {
        const juce::Colour c (colours[i][0], colours[i][1], colours[i][2]);
        const float q = juce::jmax (0.0f, 0.6f * std::sin (t * 0.6f + (float) i * 0.8f));
        if (q > 0.1f)
        {
            g.setColour (at (c, q * 0.08f));
            g.fillEllipse (x - 2.0f, 17.0f, 18.0f, 26.0f);
        }
        const auto letter = title.substring (i, i + 1);
        g.setColour (displayColour (juce::Colours::white.interpolatedWith (c, q)));
        texts.draw (g, letter, juce::Rectangle<float> (x, 14.0f, 20.0f, 28.0f), juce::Justification::centredLeft);
        x += big.getStringWidthFloat (letter) + 0.5f;
    }
    const auto small = font (17.0f, false);
    g.setFont (small);
    x = 26.0f;
    for (int i = 0; i < sub.length(); ++i)
    {
        const juce::Colour c (colours[i][0], colours[i][1], colours[i][2]);
        const auto letter = sub.substring (i, i + 1);
        g.setColour (displayColour (juce::Colour (228, 224, 248).interpolatedWith (c, juce::jmax (0.0f, 0.55f * std::sin ((float) i * 0.9f + t * 0.5f + 2.0f)))));
        texts.draw (g, letter, juce::Rectangle<float> (x, 39.0f, 18.0f, 22.0f), juce::Justification::centredLeft);
        x += small.getStringWidthFloat (letter) + 0.3f;
    }
}

void HarmonicPS2Panel::paintSliderRows (juce::Graphics& g, const HarmonicBackdropFrame& frame)
{
    ensureUserPresetsLoaded();
    // With the backdrop's picture laid, the rows' beds came with it.
    if (! laidBackdropPicture)
        paintCutAsPicture (g, [&] { HarmonicBackdrop::paintRowBeds (g, frame); });
    const int h = getHeight();
    const float t = pageTime;
    const auto place = KeptTextPictures::placeOf (g);
    for (int i = 0; i < 8; ++i)
    {
        const auto& look = rowLooks[i];
        const juce::Colour accent (look.r, look.g, look.b);
        const float y = (float) harmonic_layout::rowBarY (i, h);
        const float v = juce::jlimit (0.0f, 1.0f, modulated (rowParameterId (i)) / 100.0f);
        const bool selected = i == dragTarget, dragged = selected && dragging;
        const float s = std::sin (t * 2.0f - (float) i * 0.4f) * 0.5f + 0.5f;
        const float gl = (dragged || ! selected) ? 1.0f : std::cos ((t - rowPressTime) * 2.0f) * 0.25f + 0.75f;

        const auto slot = (size_t) i * 6;
        g.setFont (font (selected ? 15.0f : 14.0f, true));
        const juce::Rectangle<float> caption (18.0f, y - 20.0f, 100.0f, 16.0f);
        // A selected row's halo pulses in alpha, which a halo's one picture holds: each of its four is laid at it.
        if (selected)
        {
            size_t d = 0;
            for (auto o : { juce::Point<float> (-1, 0), { 1, 0 }, { 0, -1 }, { 0, 1 } })
                rowTexts.draw (g, place, slot + d++, texts, look.caption, caption + o, juce::Justification::centredLeft, at (accent, 0.22f * gl));
        }
        else
            rowTexts.drawHalo (g, place, slot, texts, look.caption, caption, juce::Justification::centredLeft, at (accent, 0.16f),
                               { { -1, 0 }, { 1, 0 }, { 0, -1 }, { 0, 1 } });
        rowTexts.draw (g, place, slot + 4, texts, look.caption, caption, juce::Justification::centredLeft,
                       at (accent, selected ? juce::jmin (1.0f, 0.97f * gl) : juce::jmin (1.0f, 0.95f + 0.05f * s)));

        g.setFont (font (14.0f, true));
        rowTexts.draw (g, place, slot + 5, texts, harmonic_layout::percentText (v), juce::Rectangle<float> (109.0f, y - 20.0f, 72.0f, 16.0f),
                       juce::Justification::centredRight, at (accent, selected ? 0.9f * gl : 0.5f + 0.1f * s));

        const juce::Rectangle<float> bar (14.0f, y - 2.0f, 169.0f, 15.0f);
        g.setColour (at (accent, selected ? 0.3f * gl : 0.18f + 0.03f * s));
        g.drawRect (bar, 1.0f);

        const int n = harmonic_layout::litSegments (v);
        const float f = selected ? 0.8f + 0.4f * s : 0.85f;
        if (n > 0)
        {
            g.setColour (at (accent, 0.14f * f));
            g.fillRect (13.0f, y - 4.0f, 5.0f * (float) n + 6.0f, 19.0f);
            g.setColour (at (accent, 0.1f * f));
            g.fillRect (15.0f, y - 2.0f, 5.0f * (float) n + 2.0f, 15.0f);
        }
        for (int k = 0; k < 33; ++k)
        {
            const float a = k < n ? juce::jmin (1.0f, ((float) k / (float) juce::jmax (1, n) * 0.4f + 0.5f) * (selected ? (0.3f * s + 1.0f) * gl : 1.0f))
                                  : 0.02f;
            g.setColour (at (accent, a));
            g.fillRect (16.0f + 5.0f * (float) k, y, 4.0f, 11.0f);
        }
        if (n > 0 && v > 0.01f)
        {
            g.setColour (at (accent.brighter (0.3f), selected ? 0.7f * gl : 0.4f));
            g.fillRect (5.0f * (float) n + 11.0f, y - 1.0f, 4.0f, 13.0f);
            if (selected)
            {
                g.setColour (at (accent, 0.12f * gl));
                g.fillEllipse (5.0f * (float) n + 5.0f, y - 5.0f, 21.0f, 21.0f);
            }
        }
        if (selected)
        {
            g.setColour (at (accent, 0.55f + 0.3f * s));
            g.fillRect (11.0f, y - 2.0f, 2.0f, 15.0f);
            g.setColour (at (accent, 0.1f * gl));
            g.fillEllipse (8.0f, y - 4.0f, 10.0f, 19.0f);
        }
        if (laneHasGesture (look.lane))
        {
            const float q = pulse (t, 2.2f);
            g.setColour (at (juce::Colours::white, 0.14f + 0.14f * q));
            g.drawRoundedRectangle (bar.expanded (2.0f), 4.0f, 1.6f);
            g.setColour (at (juce::Colours::white, 0.55f + 0.35f * q));
            g.drawRoundedRectangle (bar.expanded (0.5f), 3.0f, 1.0f);
        }
    }
}

void HarmonicPS2Panel::paintPresetBar (juce::Graphics& g)
{
    const float R = (float) getWidth() - 18.0f;
    const juce::Rectangle<float> panel (144.0f, 12.0f, R - 144.0f, 32.0f);
    g.setColour (at (10, 7, 26, 0.92f));
    g.fillRoundedRectangle (panel, 6.0f);
    fillAndOutline (g, panel, 6.0f, at (150, 130, 255, 0.1f), at (175, 155, 255, 0.3f), 1.0f);

    const auto place = KeptTextPictures::placeOf (g);
    auto kept = [&] (size_t slot, const juce::String& text, juce::Rectangle<float> area, juce::Justification j, juce::Colour c)
    { barTexts.draw (g, place, slot, texts, text, area, j, c); };
    const auto captionFont = font (10.0f, true, 0.22f);
    const float presetWidth = captionFont.getStringWidthFloat ("PRESET");
    g.setFont (captionFont);
    kept (0, "PRESET", juce::Rectangle<float> (155.0f, 16.0f, presetWidth + 4.0f, 24.0f), juce::Justification::centredLeft,
          at (186, 178, 232, 0.75f));
    g.setColour (at (150, 130, 255, 0.22f));
    g.drawLine (166.0f + presetWidth, 20.0f, 166.0f + presetWidth, 36.0f, 0.8f);

    g.setColour (at (210, 200, 250, 0.8f));
    for (int k = 0; k < 3; ++k)
        g.fillRoundedRectangle (R - 27.0f, 23.0f + 4.5f * (float) k, 15.0f, 1.7f, 0.85f);
    browseButtonArea = juce::Rectangle<float> (R - 33.0f, 13.0f, 27.0f, 30.0f).toNearestInt();

    const int total = juce::jmax (1, library.getTotalPresetCount());
    const int current = juce::jlimit (0, total - 1, currentEntry);
    const auto counterFont = font (11.5f, true);
    const juce::String counter = juce::String (current + 1) + " / " + juce::String (total);
    const float counterWidth = counterFont.getStringWidthFloat (counter);
    const float counterX = R - 41.0f - counterWidth;
    g.setFont (counterFont);
    kept (1, counter, juce::Rectangle<float> (counterX, 16.0f, counterWidth + 3.0f, 24.0f), juce::Justification::centredRight,
          at (196, 188, 240, 0.72f));

    const auto pillFont = font (9.0f, true, 0.14f);
    float m = 0.0f;
    for (const char* word : { "AMBIENT", "PITCHED", "LO-FI", "CHARACTER", "USER" })
        m = juce::jmax (m, pillFont.getStringWidthFloat (word));
    const float pillX = counterX - 12.0f - m;
    const auto name = library.currentName();
    const juce::String category = library.isUserEntry (current) ? juce::String ("USER") : harmonicPresetCategory (name).toUpperCase();
    // A preset without a category (Default) shows no empty pill.
    if (category.isNotEmpty())
    {
        g.setColour (at (150, 130, 255, 0.16f));
        g.fillRoundedRectangle (pillX - 7.0f, 20.0f, m + 14.0f, 16.0f, 4.0f);
        g.setFont (pillFont);
        kept (2, category, juce::Rectangle<float> (pillX, 20.0f, m + 3.0f, 16.0f), juce::Justification::centred, at (206, 196, 255, 0.88f));
    }
    g.setColour (at (150, 130, 255, 0.22f));
    g.drawLine (pillX - 20.0f, 20.0f, pillX - 20.0f, 36.0f, 0.8f);

    const float previousX = 174.0f + presetWidth, nextX = pillX - 48.0f;
    auto arrow = [&] (float x, bool left)
    {
        const float cx = x + 10.0f, cy = 28.0f, r = 4.2f;
        juce::Path p;
        if (left)
            p.addTriangle (cx + r, cy - r, cx + r, cy + r, cx - r, cy);
        else
            p.addTriangle (cx - r, cy - r, cx - r, cy + r, cx + r, cy);
        g.setColour (at (220, 210, 255, 0.9f));
        g.fillPath (p);
        return juce::Rectangle<float> (x, 18.0f, 20.0f, 20.0f).expanded (4.0f).toNearestInt();
    };
    previousPresetArea = arrow (previousX, true);
    nextPresetArea = arrow (nextX, false);

    const float x = previousX + 26.0f, width = juce::jmax (60.0f, nextX - 6.0f - x);
    const auto nameFont = font (15.5f, true);
    const auto shown = fitWithEllipsis (name, nameFont, width);
    g.setFont (nameFont);
    barTexts.drawHalo (g, place, 3, texts, shown, juce::Rectangle<float> (x, 16.0f, width, 24.0f), juce::Justification::centred,
                       at (238, 234, 255, 0.22f), { { -1, 0 }, { 1, 0 }, { 0, -1 }, { 0, 1 } });
    kept (7, shown, juce::Rectangle<float> (x, 16.0f, width, 24.0f), juce::Justification::centred, at (238, 234, 255, 1.0f));
    presetNameArea = juce::Rectangle<float> (x - 4.0f, 13.0f, width + 8.0f, 30.0f).toNearestInt();
}

void HarmonicPS2Panel::paintActionButtons (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const float t = pageTime;
    const char* captions[3] { "RANDOM", "RESET", "GESTURE" };
    juce::Colour colours[3] { juce::Colour (255, 70, 90), juce::Colour (70, 255, 255), juce::Colour (70, 255, 130) };
    if (gestureRecording)
        colours[2] = juce::Colour (0xffff4444);
    else if (gesturesPresent)
        colours[2] = juce::Colours::white;
    g.setFont (font (13.0f, true));
    const auto place = KeptTextPictures::placeOf (g);
    for (int k = 0; k < 3; ++k)
    {
        const auto bounds = action_buttons::bounds (k, w, h).toFloat();
        const float since = pageTime - actionFlashTimes[(size_t) k];
        const float f = since >= 0.0f && since < 0.35f ? 1.0f - since / 0.35f : 0.0f;
        const float b = juce::jmin (1.0f, 0.4f * f + (hoveredActionButton == k ? 1.0f : 0.82f));
        const auto c = colours[k];
        float textX = bounds.getX();
        if (k == 2)
        {
            textX += 15.0f;
            const juce::Point<float> centre (bounds.getX() + 6.0f, bounds.getCentreY());
            if (gestureRecording)
            {
                const float q = pulse (t, 6.0f);
                g.setColour (at (c, 0.25f + 0.2f * q));
                g.fillEllipse (juce::Rectangle<float> (11.2f, 11.2f).withCentre (centre));
                g.setColour (at (c, 0.9f));
                g.fillEllipse (juce::Rectangle<float> (7.2f, 7.2f).withCentre (centre));
                const float remaining = 1.0f - (float) recorder.sampleCount / 300.0f;
                if (remaining > 0.001f)
                {
                    juce::Path arc;
                    arc.addCentredArc (centre.x, centre.y, 7.2f, 7.2f, 0.0f, 0.0f, remaining * juce::MathConstants<float>::twoPi, true);
                    g.setColour (at (c, 0.7f + 0.3f * q));
                    g.strokePath (arc, juce::PathStrokeType (1.6f));
                }
            }
            else if (gesturesPresent)
            {
                g.setColour (at (juce::Colours::white, 0.85f));
                g.fillEllipse (juce::Rectangle<float> (5.2f, 5.2f).withCentre (centre));
                const float start = std::fmod (t * juce::MathConstants<float>::pi, juce::MathConstants<float>::twoPi);
                juce::Path arc;
                arc.addCentredArc (centre.x, centre.y, 6.0f, 6.0f, 0.0f, start, start + 4.2f, true);
                g.strokePath (arc, juce::PathStrokeType (1.4f));
            }
            else
            {
                g.setColour (at (c, 0.7f));
                g.drawEllipse (juce::Rectangle<float> (7.2f, 7.2f).withCentre (centre), 1.0f);
            }
        }
        const juce::Rectangle<float> box (textX, bounds.getY(), bounds.getRight() - textX, bounds.getHeight());
        const auto slot = (size_t) k * 2;
        buttonTexts.drawHalo (g, place, slot, texts, captions[k], box, juce::Justification::centredLeft, at (c, 0.2f * b),
                              { { -1, 0 }, { 1, 0 }, { 0, -1 }, { 0, 1 } });
        buttonTexts.draw (g, place, slot + 1, texts, captions[k], box, juce::Justification::centredLeft, at (c, b));
    }
}

void HarmonicPS2Panel::paintKeyDisplay (juce::Graphics& g)
{
    const float x0 = 209.0f, y0 = 63.0f;
    const int key = (int) processor->apvts.getRawParameterValue (ParamID::harmKey)->load();
    const int scale = (int) processor->apvts.getRawParameterValue (ParamID::harmScale)->load();
    const auto captionFont = font (10.0f, true, 0.22f), nameFont = font (16.0f, true);
    g.setFont (captionFont);
    const float kw = captionFont.getStringWidthFloat ("KEY");
    const auto place = KeptTextPictures::placeOf (g);
    drawShadowedText (g, keyTexts, place, 0, texts, "KEY", { x0, y0, kw + 4.0f, 20.0f }, at (190, 180, 235, 0.72f));
    const juce::String keyText = juce::String (harmonic_names::keyName (key)) + " ", scaleText = harmonic_names::scaleName (scale);
    g.setFont (nameFont);
    const float keyX = x0 + kw + 9.0f, keyWidth = nameFont.getStringWidthFloat (keyText);
    drawShadowedText (g, keyTexts, place, 2, texts, keyText, { keyX, y0, keyWidth + 4.0f, 20.0f }, at (70, 255, 255, 0.95f));
    const float scaleWidth = nameFont.getStringWidthFloat (scaleText);
    drawShadowedText (g, keyTexts, place, 4, texts, scaleText, { keyX + keyWidth, y0, scaleWidth + 4.0f, 20.0f }, at (200, 120, 255, 0.95f));
    const float end = keyX + keyWidth + scaleWidth;
    drawCaret (g, end + 8.0f, y0 + 10.0f, keyPickerOpen, at (160, 140, 255, 0.85f));
    keyButtonArea = { (int) x0 - 5, (int) y0 - 3, (int) (end - x0) + 21, 26 };
    keyPickerRight = (int) x0 + 298;
}

void HarmonicPS2Panel::paintTextureSelector (juce::Graphics& g)
{
    const auto V = harmonic_layout::visualiser (getWidth(), getHeight());
    const float y0 = 63.0f;
    const int value = juce::jlimit (0, 8, (int) processor->apvts.getRawParameterValue (ParamID::harmTexture)->load());
    const juce::String name = harmonic_names::textureName (value);
    const float left = juce::jmax ((float) keyButtonArea.getRight() + 16.0f, V.getCentreX() + 36.0f), right = V.getRight() - 13.0f;
    float size = 16.0f;
    auto nameFont = font (size, true);
    for (int i = 0; i < 8 && nameFont.getStringWidthFloat (name) + 75.0f > right - left && size > 10.5f; ++i)
    {
        size = juce::jmax (10.5f, size - 0.7f);
        nameFont = font (size, true);
    }
    const float nameWidth = nameFont.getStringWidthFloat (name), needed = nameWidth + 75.0f;
    const float B = right - needed;

    if (value > 0)
        drawTextureIcon (g, value, B + 11.0f, y0 + 10.0f, 1.0f, texture_list::iconColour (value), pageTime);
    else
    {
        const float s = smoothstep (std::sin (pageTime * 1.5f - 1.57f) * 0.5f + 0.5f);
        const juce::Colour dot (168, 158, 225);
        const float glow = 3.0f * s + 5.5f;
        g.setColour (at (dot, 0.1f + 0.12f * s));
        g.fillEllipse (B + 11.0f - glow, y0 + 10.0f - glow, 2 * glow, 2 * glow);
        g.setColour (at (dot.brighter (0.4f), 0.55f + 0.4f * s));
        g.fillEllipse (B + 11.0f - 1.8f, y0 + 10.0f - 1.8f, 3.6f, 3.6f);
    }
    g.setFont (nameFont);
    g.setColour (value > 0 ? at (texture_list::iconColour (value).brighter (0.35f), 0.95f) : at (170, 162, 210, 0.85f));
    texts.draw (g, name, juce::Rectangle<float> (B + 29.0f, y0, nameWidth + 4.0f, 20.0f), juce::Justification::centredLeft);
    drawCaret (g, B + 29.0f + nameWidth + 10.5f, y0 + 10.0f, textureListOpen, at (160, 140, 255, 0.85f));

    const juce::Point<float> knob (B + needed - 8.5f, y0 + 10.0f);
    drawSmallKnob (g, knob, 8.5f, processor->apvts.getRawParameterValue (ParamID::harmTexVolume)->load() / 100.0f, false, true);
    textureVolumeKnobArea = juce::Rectangle<float> (27.0f, 27.0f).withCentre (knob).toNearestInt();
    textureSelectorArea = { (int) (B - 4.0f), (int) y0 - 3, (int) (nameWidth + 48.0f), 26 };
    textureListAnchorX = B + needed / 2.0f;
}

void HarmonicPS2Panel::drawSmallKnob (juce::Graphics& g, juce::Point<float> c, float r, float v, bool gestureMark, bool selectorLook)
{
    g.setColour (at (20, 16, 48, selectorLook ? 0.85f : 0.9f));
    g.fillEllipse (c.x - r, c.y - r, 2 * r, 2 * r);
    g.setColour (selectorLook ? at (178, 162, 255, 0.7f) : at (150, 130, 255, 0.4f));
    g.drawEllipse (c.x - r, c.y - r, 2 * r, 2 * r, selectorLook ? 1.2f : 1.0f);
    const float angle = juce::degreesToRadians (juce::jlimit (0.0f, 1.0f, v) * 270.0f - 135.0f);
    g.setColour (selectorLook ? at (222, 212, 255, 1.0f) : at (140, 120, 255, 0.95f));
    g.drawLine (c.x, c.y, c.x + std::sin (angle) * 0.72f * r, c.y - std::cos (angle) * 0.72f * r, selectorLook ? 1.8f : 1.7f);
    if (gestureMark)
    {
        const float q = pulse (pageTime, 2.2f);
        g.setColour (at (juce::Colours::white, 0.14f + 0.14f * q));
        g.drawEllipse (c.x - r - 2, c.y - r - 2, 2 * r + 4, 2 * r + 4, 1.4f);
        g.setColour (at (juce::Colours::white, 0.55f + 0.35f * q));
        g.drawEllipse (c.x - r - 0.5f, c.y - r - 0.5f, 2 * r + 1, 2 * r + 1, 1.0f);
    }
}

void HarmonicPS2Panel::paintValueBubble (juce::Graphics& g)
{
    if (hoveredKnob < 0 || hoveredKnob > 3 || nameBox.open)
        return;
    const char* ids[4] { ParamID::harmVowelMotionRate, ParamID::harmVowelMotionSpin, ParamID::harmVowelMix, ParamID::harmTexVolume };
    const juce::Rectangle<int> areas[4] { motionRateKnobArea, motionSpinKnobArea, vowelMixKnobArea, textureVolumeKnobArea };
    const auto area = areas[hoveredKnob];
    auto* p = parameter (ids[hoveredKnob]);
    if (area.isEmpty() || p == nullptr)
        return;
    const auto text = p->getCurrentValueAsText();
    const auto f = font (11.0f, true);
    const float bw = juce::jmax (30.0f, f.getStringWidthFloat (text) + 12.0f), bh = 16.0f;
    float x = (float) area.getCentreX() - bw / 2.0f;
    x = juce::jlimit (4.0f, (float) getWidth() - 4.0f - bw, x);
    const float y = area.getY() > 22 ? (float) area.getY() - 20.0f : (float) area.getBottom() + 4.0f;
    const juce::Rectangle<float> bubble (x, y, bw, bh);
    fillAndOutline (g, bubble, 4.0f, at (14, 11, 34, 0.94f), at (150, 130, 255, 0.55f), 1.0f);
    g.setFont (f);
    g.setColour (at (238, 234, 255, 1.0f));
    texts.draw (g, text, bubble, juce::Justification::centred);
}
