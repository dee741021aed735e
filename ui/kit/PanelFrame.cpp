#include "ui/kit/PanelFrame.h"

#include "QuarnelleAssets.h"
#include "ui/kit/PanelFrameHelpers.h"
#include "ui/render/ClipAndDevice.h"
#include "ui/render/KeptImages.h"
#include "ui/render/PicturesAhead.h"
#include "ui/render/WindowLayers.h"
#include "ui/kit/Theme.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <list>
#include <optional>
#include <vector>

namespace
{
constexpr int lightSegments = 500;
constexpr float lightThinStroke = 3.0f, lightWideStroke = 5.0f;
constexpr float bezelOpacityUnderLight = 0.88f;
const juce::Colour lampColour = juce::Colour::fromFloatRGBA (0.4f, 0.92f, 0.55f, 1.0f);

// The inner passes stay inside the screen and off the caller's keep-clear area.
void clipToScreen (juce::Graphics& g, const juce::Path& screen, const juce::Rectangle<int>* keepClear)
{
    g.reduceClipRegion (screen);
    if (keepClear != nullptr && keepClear->getWidth() >= 1 && keepClear->getHeight() >= 1)
        g.excludeClipRegion (*keepClear);
}

// Lays one of the frame's images resized over an area: through the scaled-image cache on the message
// thread, or from the copy made ahead for it on the worker.
using DrawScaled = std::function<void (juce::Graphics&, const juce::Image&, juce::Rectangle<float>)>;

void drawScaledCached (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> area)
{
    drawImageScaledCached (g, image, area.getX(), area.getY(), area.getWidth(), area.getHeight());
}

bool overlayShows (const juce::Image& overlay, float opacity) { return opacity > 0.0f && overlay.isValid(); }

void drawOverlay (juce::Graphics& g, const juce::Image& overlay, float opacity, juce::Rectangle<float> area, const DrawScaled& drawScaled)
{
    if (! overlayShows (overlay, opacity))
        return;

    g.setOpacity (opacity);
    drawScaled (g, overlay, area);
    g.setOpacity (1.0f);
}

// Beyond its end the gradient is transparent, so only the band it covers is filled.
void fillEdge (juce::Graphics& g, juce::Rectangle<float> band, juce::Point<float> from, juce::Point<float> to, int alpha)
{
    g.setGradientFill (juce::ColourGradient (Theme::black.withAlpha ((juce::uint8) alpha), from,
                                             Theme::black.withAlpha ((juce::uint8) 0), to, false));
    g.fillRect (band);
}

void drawEdgeShading (juce::Graphics& g, juce::Rectangle<float> p)
{
    const auto inX = 0.11f * p.getWidth(), inY = 0.11f * p.getHeight();
    const auto cy = p.getCentreY(), cx = p.getCentreX();
    auto bands = p;
    fillEdge (g, bands.removeFromRight (inX + 1.0f), { p.getRight(), cy }, { p.getRight() - inX, cy }, 0x6b);
    bands = p;
    fillEdge (g, bands.removeFromLeft (inX + 1.0f), { p.getX(), cy }, { p.getX() + inX, cy }, 0x0d);
    bands = p;
    fillEdge (g, bands.removeFromTop (inY + 1.0f), { cx, p.getY() }, { cx, p.getY() + inY }, 0x33);
    bands = p;
    fillEdge (g, bands.removeFromBottom (inY + 1.0f), { cx, p.getBottom() }, { cx, p.getBottom() - inY }, 0x2e);
}

juce::ColourGradient radialGlow (juce::Colour accent, juce::Point<float> centre, float radius, float inner, float mid)
{
    juce::ColourGradient gradient (accent.withAlpha (inner), centre, accent.withAlpha (0.0f),
                                   centre.translated (radius, 0.0f), true);
    gradient.addColour (0.55, accent.withAlpha (mid));
    return gradient;
}

const juce::Image& chooseBezel (juce::Colour accent, bool tintBezel, const juce::Image& bezel,
                                juce::Image& tintedBezel, float& tintedHue)
{
    if (! tintBezel)
        return bezel;

    const auto hue = accent.getHue();
    if (bezelNeedsRetint (tintedBezel, tintedHue, hue))
    {
        tintedHue = hue;
        removeFromScaledImageCache (tintedBezel);
        PixelsAhead::Holder ahead;
        auto made = ahead->tinted (bezel, hue);
        tintedBezel = made ? *made : tintToHue (bezel, hue);
    }
    return tintedBezel;
}

// Where the bezel is drawn round a frame: it reaches past the frame on every side.
juce::Rectangle<float> bezelBounds (juce::Rectangle<float> frame)
{
    const auto x = frame.getX(), y = frame.getY(), w = frame.getWidth(), h = frame.getHeight();
    return { x - 0.1f * w, y - 0.093f * h, 1.2f * w, h + 0.186f * h };
}

// The light's segments round the corners are strokes that never move, only their colours run: their
// edge tables are kept, a thin and a wide stroke a segment, for the frames last drawn. A table moved
// with the image's origin can land a level apart, so they are made again wherever the frame lands
// elsewhere on its image (a window repainting another part of itself).
class KeptLightCorners : private juce::DeletedAtShutdown
{
public:
    ~KeptLightCorners() override { clearSingletonInstance(); }

    // Segment i's thin stroke at 2i, its wide one after it.
    std::array<KeptShape, 2 * lightSegments>& strokesOf (juce::Rectangle<float> frame, const DeviceView& device)
    {
        auto found = std::find_if (frames.begin(), frames.end(), [frame] (const Frame& f) { return f.bounds == frame; });
        if (found != frames.end() && (found->offset != device.offset || found->scale != device.scale))
        {
            frames.erase (found);
            found = frames.end();
        }
        if (found == frames.end())
        {
            // A page's frame and the window's few others: the oldest goes.
            if (frames.size() >= 4)
                frames.pop_back();
            frames.emplace_front();
            frames.front().bounds = frame;
            frames.front().offset = device.offset;
            frames.front().scale = device.scale;
            found = frames.begin();
        }
        return found->strokes;
    }

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (KeptLightCorners)

private:
    struct Frame
    {
        juce::Rectangle<float> bounds;
        juce::Point<float> offset;
        float scale = 1.0f;
        std::array<KeptShape, 2 * lightSegments> strokes;
    };
    std::list<Frame> frames;
};

JUCE_IMPLEMENT_SINGLETON (KeptLightCorners)

// A thick line along a straight edge is an axis-aligned rectangle; filling it as one is the same
// shape at a fraction of the cost of a stroked path, and the light draws up to a thousand of them.
void drawSegment (juce::Graphics& g, juce::Point<float> from, juce::Point<float> to, float thickness, KeptShape& corner)
{
    const auto half = thickness * 0.5f;
    if (from.y == to.y)
        g.fillRect (juce::Rectangle<float> (from, to).expanded (0.0f, half));
    else if (from.x == to.x)
        g.fillRect (juce::Rectangle<float> (from, to).expanded (half, 0.0f));
    else
    {
        // As g.drawLine makes it.
        juce::Path line;
        line.addLineSegment ({ from, to }, thickness);
        corner.fill (g, line);
    }
}

juce::Rectangle<float> lightBorder (juce::Rectangle<float> frame) { return frame.reduced (0.002f * frame.getWidth()); }
float lightCornerRadius (juce::Rectangle<float> frame) { return 0.034f * frame.getHeight(); }

void drawRunningLight (juce::Graphics& g, juce::Rectangle<float> frame, float phase)
{
    const auto border = lightBorder (frame);
    const auto radius = lightCornerRadius (frame);
    constexpr float twoPi = 6.2832f;

    auto& corners = KeptLightCorners::getInstance()->strokesOf (frame, deviceViewOf (g));
    auto from = roundedRectPerimeterPoint (border, radius, 0.0f);
    for (int i = 0; i < lightSegments; ++i)
    {
        const auto to = roundedRectPerimeterPoint (border, radius, (float) (i + 1) / (float) lightSegments);
        const auto colour = runningLightColour (i, lightSegments, phase);
        const auto v = 0.5f + 0.5f * std::sin (2.0f * twoPi * (float) i / (float) lightSegments - 0.35f * phase);
        g.setColour (colour.withAlpha (0.5f * v + 0.14f));
        drawSegment (g, from, to, lightThinStroke, corners[(size_t) (2 * i)]);
        if (v > 0.72f)
        {
            g.setColour (colour.brighter (0.3f).withAlpha ((v - 0.72f) * 0.5f));
            drawSegment (g, from, to, lightWideStroke, corners[(size_t) (2 * i + 1)]);
        }
        from = to;
    }
}

void drawStatusLamp (juce::Graphics& g, juce::Point<float> centre, double time)
{
    const auto glowAlpha = 0.55f * (0.6f + 0.4f * (float) std::sin (2.0 * time));
    g.setGradientFill (juce::ColourGradient (lampColour.withAlpha (glowAlpha), centre, lampColour.withAlpha (0.0f),
                                             centre.translated (15.0f, 0.0f), true));
    g.fillEllipse (juce::Rectangle<float> (30.0f, 30.0f).withCentre (centre));
    g.setColour (lampColour.brighter (0.3f).withAlpha ((juce::uint8) 0xf2));
    g.fillEllipse (juce::Rectangle<float> (6.0f, 6.0f).withCentre (centre));
}

// Everything that stands still between frames, in drawing order.
struct StillParts
{
    juce::Rectangle<float> frame;
    juce::Colour accent;
    const juce::Rectangle<int>* keepClear;
    const juce::Image *overlayA, *overlayB, *bezel;
    float overlayAOpacity, overlayBOpacity, centreGlow, outerGlow;
    bool dimBezel;
};

// The images the still parts lay resized, in the order they lay them.
std::vector<juce::Image> imagesLaid (const StillParts& parts)
{
    std::vector<juce::Image> laid;
    if (overlayShows (*parts.overlayA, parts.overlayAOpacity))
        laid.push_back (*parts.overlayA);
    if (overlayShows (*parts.overlayB, parts.overlayBOpacity))
        laid.push_back (*parts.overlayB);
    if (parts.bezel != nullptr)
        laid.push_back (*parts.bezel);
    return laid;
}

void drawStillParts (juce::Graphics& g, const StillParts& parts, const DrawScaled& drawScaled)
{
    const auto& frameBounds = parts.frame;
    const auto accent = parts.accent;
    const auto x = frameBounds.getX(), y = frameBounds.getY(), w = frameBounds.getWidth(), h = frameBounds.getHeight();
    const juce::Point<float> centre (x + w * 0.5f, y + h * 0.5f);
    const auto m = juce::jmax (w, h);
    const auto inner = frameBounds.reduced (0.003f * w);

    juce::Path screen;
    screen.addRoundedRectangle (inner, 0.045f * h);

    {
        const juce::Graphics::ScopedSaveState state (g);
        clipToScreen (g, screen, parts.keepClear);

        g.setGradientFill (juce::ColourGradient (accent.withAlpha ((juce::uint8) 0), x, centre.y,
                                                 accent.withAlpha ((juce::uint8) 0x17), x + w, centre.y, false));
        g.fillRect (frameBounds);
        // Laid over the screen itself, wherever the caller places it.
        drawOverlay (g, *parts.overlayA, parts.overlayAOpacity, frameBounds, drawScaled);
        drawOverlay (g, *parts.overlayB, parts.overlayBOpacity, frameBounds, drawScaled);

        g.setGradientFill (radialGlow (accent, centre, 0.95f * m, 0.14f * parts.centreGlow, 0.05f * parts.centreGlow));
        g.fillRect (inner);

        drawEdgeShading (g, inner);
    }

    {
        const juce::Graphics::ScopedSaveState state (g);
        const auto grown = frameBounds.expanded (0.40375f * m);
        juce::Path ring;
        ring.addRectangle (grown);
        ring.addPath (screen);
        ring.setUsingNonZeroWinding (false);
        g.reduceClipRegion (ring);
        g.setGradientFill (radialGlow (accent, centre, 0.8075f * m, 0.55f * parts.outerGlow, 0.16f * parts.outerGlow));
        g.fillRect (grown);
    }

    if (parts.bezel != nullptr)
    {
        g.setOpacity (parts.dimBezel ? bezelOpacityUnderLight : 1.0f);
        drawScaled (g, *parts.bezel, bezelBounds (frameBounds));
        g.setOpacity (1.0f);
    }
}

// The part of clipBounds the still parts can reach.
juce::Rectangle<int> stillLayerArea (juce::Rectangle<float> frame, juce::Rectangle<int> clipBounds)
{
    const auto m = juce::jmax (frame.getWidth(), frame.getHeight());
    const auto reach = frame.expanded (0.40375f * m).getUnion (frame.withSizeKeepingCentre (frame.getWidth() * 1.2f, frame.getHeight() * 1.186f));
    return clipBounds.getIntersection (reach.getSmallestIntegerContainer().expanded (1));
}

// A layer for a window at another size holds the device pixels of its area, from the one its corner lands
// in (`device` is the fraction of a pixel it lands past it): it is laid on whole pixels, never resampled.
using DeviceGrid = std::optional<juce::Point<float>>;

juce::Point<int> stillLayerPixels (juce::Rectangle<int> area, float scale, const DeviceGrid& device = {})
{
    if (device)
    {
        const auto box = layerPixelsOf (area, scale, *device);
        return { box.getWidth(), box.getHeight() };
    }
    return { juce::jmax (1, (int) std::ceil ((float) area.getWidth() * scale)), juce::jmax (1, (int) std::ceil ((float) area.getHeight() * scale)) };
}

PanelFrameLayerCache::Key stillLayerKey (const StillParts& parts, juce::Rectangle<int> area, float scale, const DeviceGrid& device = {})
{
    PanelFrameLayerCache::Key key;
    key.onDevice = device.has_value();
    key.fraction = device.value_or (juce::Point<float>());
    key.frame = parts.frame;
    key.area = area;
    if (parts.keepClear != nullptr && parts.keepClear->getWidth() >= 1 && parts.keepClear->getHeight() >= 1)
        key.keepClear = *parts.keepClear;
    key.scale = scale;
    key.accent = parts.accent.getARGB();
    key.drawBezel = parts.bezel != nullptr;
    key.dimBezel = parts.dimBezel;
    key.overlayAOpacity = parts.overlayAOpacity;
    key.overlayBOpacity = parts.overlayBOpacity;
    key.centreGlow = parts.centreGlow;
    key.outerGlow = parts.outerGlow;
    key.overlayA = *parts.overlayA;
    key.overlayB = *parts.overlayB;
    if (parts.bezel != nullptr)
        key.bezel = *parts.bezel;
    return key;
}

// What a still layer made ahead is listed under besides the images it lays: every other part of its key.
PixelsAhead::Detail stillLayerDetail (const PanelFrameLayerCache::Key& key)
{
    const auto f = key.frame;
    const auto a = key.area.toFloat(), k = key.keepClear.toFloat();
    return { f.getX(), f.getY(), f.getWidth(), f.getHeight(), a.getX(), a.getY(), a.getWidth(), a.getHeight(),
             k.getX(), k.getY(), k.getWidth(), k.getHeight(), key.scale, (float) (key.accent >> 16), (float) (key.accent & 0xffffu),
             key.drawBezel ? 1.0f : 0.0f, key.dimBezel ? 1.0f : 0.0f, key.overlayAOpacity, key.overlayBOpacity, key.centreGlow,
             key.outerGlow, key.onDevice ? 1.0f : 0.0f, key.fraction.x, key.fraction.y };
}

const char stillLayerName = 0;

// The still parts, drawn into a layer of area at scale.
void paintStillLayer (juce::Graphics& lg, const StillParts& parts, juce::Rectangle<int> area, float scale, const DrawScaled& drawScaled,
                      const DeviceGrid& device = {})
{
    lg.addTransform (device ? designToLayer (area, scale, *device)
                            : juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY()).scaled (scale));
    drawStillParts (lg, parts, drawScaled);
}

// The still parts come from the layer cache when they were drawn before at this size, scale and look,
// else from one made ahead for exactly these, else drawn now.
const juce::Image& stillLayerFor (const StillParts& parts, juce::Rectangle<int> area, float scale, const DeviceGrid& device)
{
    auto key = stillLayerKey (parts, area, scale, device);
    auto* cache = PanelFrameLayerCache::getInstance();
    if (auto* layer = cache->find (key))
        return *layer;

    const auto pixels = stillLayerPixels (area, scale, device);
    auto made = PixelsAhead::Holder()->takeDrawing (&stillLayerName, pixels.x, pixels.y, stillLayerDetail (key), imagesLaid (parts));
    juce::Image image = made ? *made : juce::Image (juce::Image::ARGB, pixels.x, pixels.y, true);
    if (! made)
    {
        juce::Graphics lg (image);
        paintStillLayer (lg, parts, area, scale, drawScaledCached, device);
    }
    return cache->insert (std::move (key), image);
}

// The outer glow is composited at an opacity in proportion to it and everything over it blends
// linearly, so a layer part way through its fade is, to a level or so, the blend of the layers with
// it out and full: made from those two kept ones instead of drawn afresh on every frame of the fade.
const juce::Image& stillLayerFading (const StillParts& parts, juce::Rectangle<int> area, float scale, const DeviceGrid& device)
{
    auto key = stillLayerKey (parts, area, scale, device);
    auto* cache = PanelFrameLayerCache::getInstance();
    if (auto* layer = cache->find (key))
        return *layer;
    if (auto* layer = cache->findBetween (key))
        return *layer;

    const auto pixels = stillLayerPixels (area, scale, device);
    if (auto made = PixelsAhead::Holder()->takeDrawing (&stillLayerName, pixels.x, pixels.y, stillLayerDetail (key), imagesLaid (parts)))
        return cache->between (std::move (key), pixels) = *made;

    auto out = parts, full = parts;
    out.outerGlow = 0.0f;
    full.outerGlow = 1.0f;
    // Both ends are taken before either is used: taking one may push an older layer out of the cache.
    const auto from = stillLayerFor (out, area, scale, device);
    const auto to = stillLayerFor (full, area, scale, device);
    auto& layer = cache->between (std::move (key), pixels);
    if (! lerpImage (from, to, parts.outerGlow, layer))
    {
        layer.clear (layer.getBounds());
        juce::Graphics lg (layer);
        paintStillLayer (lg, parts, area, scale, drawScaledCached, device);
    }
    return layer;
}

void drawStillLayer (juce::Graphics& g, const StillParts& parts)
{
    const auto area = stillLayerArea (parts.frame, g.getClipBounds());
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (area.isEmpty() || ! (scale > 0.0f) || scale > 8.0f)
        return;

    const auto fading = parts.outerGlow > 0.0f && parts.outerGlow < 1.0f;
    if (scale != 1.0f)
    {
        // A window at another size: a layer at the window's scale with the frame's fraction of a pixel baked in.
        DevicePixels device (g, true);
        if (device.isAt (scale))
        {
            // A corner on a whole pixel keeps the plain grid (and what was made ahead for it).
            const auto corner = area.getPosition().toFloat() * scale + device.fraction();
            const auto onGrid = corner == corner.roundToInt().toFloat();
            const auto grid = onGrid ? DeviceGrid() : DeviceGrid (device.fraction());
            const auto& layer = fading ? stillLayerFading (parts, area, scale, grid) : stillLayerFor (parts, area, scale, grid);
            const auto at = onGrid ? corner.roundToInt() : layerPixelsOf (area, scale, device.fraction()).getPosition();
            if (! ShadeOverlay::blendImageAtOpacity (g, layer, layer.getBounds(), at))
                g.drawImageAt (layer, at.x, at.y);
            return;
        }
    }
    const auto& layer = fading ? stillLayerFading (parts, area, scale, {}) : stillLayerFor (parts, area, scale, {});
    // At a pixel scale of 1 the layer is blended four pixels at a time, the same pixels.
    if (scale == 1.0f && ShadeOverlay::blendImageAtOpacity (g, layer, layer.getBounds(), area.getPosition()))
        return;
    g.drawImageTransformed (layer, juce::AffineTransform::scale (1.0f / scale).translated ((float) area.getX(),
                                                                                            (float) area.getY()));
}
} // namespace

void drawPanelFrame (juce::Graphics& g, const juce::Rectangle<float>& frameBounds, juce::Colour accent, double time,
                     bool* imagesLoaded, juce::Image* overlayA, juce::Image* overlayB, juce::Image* bezel,
                     juce::Image* tintedBezel, float* tintedHue, bool drawBezel, bool tintBezel,
                     float overlayBOpacity, const juce::Rectangle<int>* keepClear, float lightPhase,
                     float centreGlow, float outerGlow, bool statusLamp, float overlayAOpacity)
{
    if (imagesLoaded == nullptr || overlayA == nullptr || overlayB == nullptr || bezel == nullptr
        || tintedBezel == nullptr || tintedHue == nullptr)
        return;

    if (! *imagesLoaded)
    {
        *imagesLoaded = true;
        loadBase64Image (QuarnelleAssets::PanelOverlayA_b64, *overlayA);
        loadBase64Image (QuarnelleAssets::PanelOverlayB_b64, *overlayB);
        loadBase64Image (QuarnelleAssets::PanelBezel_b64, *bezel);
    }

    const auto withBezel = drawBezel && bezel->isValid();
    const auto* bezelImage = withBezel ? &chooseBezel (accent, tintBezel, *bezel, *tintedBezel, *tintedHue) : nullptr;
    drawStillLayer (g, { frameBounds, accent, keepClear, overlayA, overlayB, bezelImage, overlayAOpacity, overlayBOpacity,
                         centreGlow, outerGlow, lightPhase >= 0.0f });

    if (withBezel && lightPhase >= 0.0f)
        drawRunningLight (g, frameBounds, lightPhase);

    if (statusLamp)
    {
        const auto inner = frameBounds.reduced (0.003f * frameBounds.getWidth());
        drawStatusLamp (g, { inner.getX() + 14.0f, inner.getY() + 25.0f }, time);
    }
}

juce::RectangleList<int> runningLightBand (juce::Rectangle<float> frameBounds)
{
    // The segments lie on the border's straight edges and its corners' arcs; the widest stroke reaches
    // half its width either side, and a pixel more is touched by its smoothed edge.
    const auto border = lightBorder (frameBounds);
    const auto reach = 0.5f * lightWideStroke + 1.0f;
    juce::RectangleList<int> band (border.expanded (reach).getSmallestIntegerContainer());
    band.subtract (border.reduced (reach).getSmallestIntegerContainer().reduced (1));
    const auto r = lightCornerRadius (frameBounds);
    for (const auto& at : { border.getTopLeft(), border.getTopRight().translated (-r, 0.0f), border.getBottomLeft().translated (0.0f, -r),
                            border.getBottomRight().translated (-r, -r) })
        band.add (juce::Rectangle<float> (at.x, at.y, r, r).expanded (reach).getSmallestIntegerContainer());
    return band;
}

void addPanelFrameImagesAhead (PixelsAhead& ahead, const PanelFrameAhead& frame)
{
    const auto overlayA = alreadyDecodedImage (QuarnelleAssets::PanelOverlayA_b64);
    const auto overlayB = alreadyDecodedImage (QuarnelleAssets::PanelOverlayB_b64);
    const auto bezel = alreadyDecodedImage (QuarnelleAssets::PanelBezel_b64);

    // In the order a first paint wants them, at the sizes drawImageScaledCached asks for.
    const auto size = [] (float length) { return juce::jmax (1, (int) std::nearbyint (length)); };
    const auto bounds = frame.bounds;
    const auto hue = frame.accent.getHue();
    const bool withBezel = frame.drawBezel && bezel.isValid();
    if (withBezel && frame.tintBezel)
        ahead.addTint (bezel, hue);
    std::vector<PixelsAhead::Listed> laid;
    if (overlayShows (overlayA, frame.overlayAOpacity))
        laid.push_back (ahead.addScale (overlayA, size (bounds.getWidth()), size (bounds.getHeight())));
    if (overlayShows (overlayB, frame.overlayBOpacity))
        laid.push_back (ahead.addScale (overlayB, size (bounds.getWidth()), size (bounds.getHeight())));
    const auto area = bezelBounds (bounds);
    if (withBezel)
        laid.push_back (frame.tintBezel ? ahead.addScaleOfTint (bezel, hue, size (area.getWidth()), size (area.getHeight()))
                                        : ahead.addScale (bezel, size (area.getWidth()), size (area.getHeight())));

    // Then the still layer itself, drawn on the worker from those: its key's images are the ones the
    // paint will hold (the decoded overlays, the tinted bezel), checked when it is taken.
    const auto layerArea = stillLayerArea (bounds, frame.clipBounds);
    const auto scale = frame.pixelScale;
    if ((frame.drawBezel && ! withBezel) || layerArea.isEmpty() || ! (scale > 0.0f) || scale > 8.0f
        || std::any_of (laid.begin(), laid.end(), [] (const PixelsAhead::Listed& l) { return l == nullptr; }))
        return;
    const auto keepClear = frame.keepClear;
    const StillParts parts { bounds, frame.accent, &keepClear, &overlayA, &overlayB, withBezel ? &bezel : nullptr, frame.overlayAOpacity,
                             frame.overlayBOpacity, frame.centreGlow, frame.outerGlow, frame.dimBezel };
    // The grid drawStillLayer keys it by: plain where the layer's corner lands on a whole device pixel.
    const auto corner = layerArea.getPosition().toFloat() * scale + frame.fraction.value_or (juce::Point<float>());
    const auto plain = scale == 1.0f || ! frame.fraction.has_value() || corner == corner.roundToInt().toFloat();
    const auto grid = plain ? DeviceGrid() : DeviceGrid (*frame.fraction);
    const auto pixels = stillLayerPixels (layerArea, scale, grid);
    ahead.addDrawingFrom (&stillLayerName, pixels.x, pixels.y, stillLayerDetail (stillLayerKey (parts, layerArea, scale, grid)), laid,
                          [parts, overlayA, overlayB, bezel, keepClear, layerArea, scale, grid] (juce::Graphics& g, const std::vector<juce::Image>& pictures)
                          {
                              // The copies it was handed, at the sizes asked for, in the order they are laid.
                              auto own = parts;
                              own.overlayA = &overlayA;
                              own.overlayB = &overlayB;
                              if (own.bezel != nullptr)
                                  own.bezel = &bezel;
                              own.keepClear = &keepClear;
                              size_t next = 0;
                              paintStillLayer (g, own, layerArea, scale, [&pictures, &next] (juce::Graphics& lg, const juce::Image&, juce::Rectangle<float> at)
                                               {
                                                   // As drawImageScaledCached lays the copy it keeps.
                                                   if (next < pictures.size())
                                                       lg.drawImageAt (pictures[next++], juce::roundToInt (at.getX()), juce::roundToInt (at.getY()));
                                               },
                                               grid);
                          });
}
