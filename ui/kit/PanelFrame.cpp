#include "ui/kit/PanelFrame.h"

#include "QuarnelleAssets.h"
#include "ui/kit/PanelFrameHelpers.h"
#include "ui/kit/PanelFrameLayerCache.h"
#include "ui/kit/PixelsAhead.h"
#include "ui/kit/ScaledImageCache.h"
#include "ui/kit/Theme.h"

#include <cmath>

namespace
{
constexpr int lightSegments = 500;
constexpr float bezelOpacityUnderLight = 0.88f;
const juce::Colour lampColour = juce::Colour::fromFloatRGBA (0.4f, 0.92f, 0.55f, 1.0f);

// The inner passes stay inside the screen and off the caller's keep-clear area.
void clipToScreen (juce::Graphics& g, const juce::Path& screen, const juce::Rectangle<int>* keepClear)
{
    g.reduceClipRegion (screen);
    if (keepClear != nullptr && keepClear->getWidth() >= 1 && keepClear->getHeight() >= 1)
        g.excludeClipRegion (*keepClear);
}

void drawOverlay (juce::Graphics& g, const juce::Image& overlay, float opacity, juce::Rectangle<float> area)
{
    if (opacity <= 0.0f || ! overlay.isValid())
        return;

    g.setOpacity (opacity);
    drawImageScaledCached (g, overlay, area.getX(), area.getY(), area.getWidth(), area.getHeight());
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

// A thick line along a straight edge is an axis-aligned rectangle; filling it as one is the same
// shape at a fraction of the cost of a stroked path, and the light draws up to a thousand of them.
void drawSegment (juce::Graphics& g, juce::Point<float> from, juce::Point<float> to, float thickness)
{
    const auto half = thickness * 0.5f;
    if (from.y == to.y)
        g.fillRect (juce::Rectangle<float> (from, to).expanded (0.0f, half));
    else if (from.x == to.x)
        g.fillRect (juce::Rectangle<float> (from, to).expanded (half, 0.0f));
    else
        g.drawLine ({ from, to }, thickness);
}

void drawRunningLight (juce::Graphics& g, juce::Rectangle<float> frame, float phase)
{
    const auto border = frame.reduced (0.002f * frame.getWidth());
    const auto radius = 0.034f * frame.getHeight();
    constexpr float twoPi = 6.2832f;

    auto from = roundedRectPerimeterPoint (border, radius, 0.0f);
    for (int i = 0; i < lightSegments; ++i)
    {
        const auto to = roundedRectPerimeterPoint (border, radius, (float) (i + 1) / (float) lightSegments);
        const auto colour = runningLightColour (i, lightSegments, phase);
        const auto v = 0.5f + 0.5f * std::sin (2.0f * twoPi * (float) i / (float) lightSegments - 0.35f * phase);
        g.setColour (colour.withAlpha (0.5f * v + 0.14f));
        drawSegment (g, from, to, 3.0f);
        if (v > 0.72f)
        {
            g.setColour (colour.brighter (0.3f).withAlpha ((v - 0.72f) * 0.5f));
            drawSegment (g, from, to, 5.0f);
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

void drawStillParts (juce::Graphics& g, const StillParts& parts)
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
        drawOverlay (g, *parts.overlayA, parts.overlayAOpacity, frameBounds);
        drawOverlay (g, *parts.overlayB, parts.overlayBOpacity, frameBounds);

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
        const auto area = bezelBounds (frameBounds);
        drawImageScaledCached (g, *parts.bezel, area.getX(), area.getY(), area.getWidth(), area.getHeight());
        g.setOpacity (1.0f);
    }
}

// The still parts come from the layer cache when they were drawn before at this size, scale and look.
void drawStillLayer (juce::Graphics& g, const StillParts& parts)
{
    const auto m = juce::jmax (parts.frame.getWidth(), parts.frame.getHeight());
    const auto reach = parts.frame.expanded (0.40375f * m).getUnion (
        parts.frame.withSizeKeepingCentre (parts.frame.getWidth() * 1.2f, parts.frame.getHeight() * 1.186f));
    const auto area = g.getClipBounds().getIntersection (reach.getSmallestIntegerContainer().expanded (1));
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (area.isEmpty() || ! (scale > 0.0f) || scale > 8.0f)
        return;

    PanelFrameLayerCache::Key key;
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

    auto* cache = PanelFrameLayerCache::getInstance();
    auto* layer = cache->find (key);
    if (layer == nullptr)
    {
        juce::Image image (juce::Image::ARGB, juce::jmax (1, (int) std::ceil ((float) area.getWidth() * scale)),
                           juce::jmax (1, (int) std::ceil ((float) area.getHeight() * scale)), true);
        {
            juce::Graphics lg (image);
            lg.addTransform (juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY()).scaled (scale));
            drawStillParts (lg, parts);
        }
        layer = &cache->insert (std::move (key), image);
    }

    g.drawImageTransformed (*layer, juce::AffineTransform::scale (1.0f / scale).translated ((float) area.getX(),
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

void addPanelFrameImagesAhead (PixelsAhead& ahead, juce::Rectangle<float> frameBounds, juce::Colour accent, bool tintBezel,
                               float overlayAOpacity, float overlayBOpacity)
{
    const auto overlayA = alreadyDecodedImage (QuarnelleAssets::PanelOverlayA_b64);
    const auto overlayB = alreadyDecodedImage (QuarnelleAssets::PanelOverlayB_b64);
    const auto bezel = alreadyDecodedImage (QuarnelleAssets::PanelBezel_b64);

    // In the order a first paint wants them, at the sizes drawImageScaledCached asks for.
    const auto size = [] (float length) { return juce::jmax (1, (int) std::nearbyint (length)); };
    const auto hue = accent.getHue();
    if (bezel.isValid() && tintBezel)
        ahead.addTint (bezel, hue);
    if (overlayAOpacity > 0.0f)
        ahead.addScale (overlayA, size (frameBounds.getWidth()), size (frameBounds.getHeight()));
    if (overlayBOpacity > 0.0f)
        ahead.addScale (overlayB, size (frameBounds.getWidth()), size (frameBounds.getHeight()));
    const auto area = bezelBounds (frameBounds);
    if (tintBezel)
        ahead.addScaleOfTint (bezel, hue, size (area.getWidth()), size (area.getHeight()));
    else
        ahead.addScale (bezel, size (area.getWidth()), size (area.getHeight()));
}
