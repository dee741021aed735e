#include "ui/pages/diffusion/DiffusionFieldUI.h"

#include "QuarnelleAssets.h"
#include "ui/kit/PanelFrameHelpers.h"
#include "ui/render/PicturesAhead.h"
#include "ui/render/KeptImages.h"
#include "ui/render/WindowLayers.h"
#include "ui/render/ClipAndDevice.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace
{
// `from`'s pixels in `kept` when it is the same size and no one else holds it, else in a new image: a
// re-tint during a mode glide then writes over memory it has, which costs less than fresh pages.
// The bezel's size in device pixels before it is cropped to the page.
std::pair<int, int> glassBezelSize (juce::Rectangle<float> page, float scale)
{
    return { juce::roundToInt (page.getWidth() * 1.2f * scale), juce::roundToInt (page.getHeight() * 1.186f * scale) };
}

// Name the glass's black and white among the pictures made ahead.
const char glassBlackName = 0, glassWhiteName = 0;

// The glass under its accent, drawn in tint: a faint violet wash, the overlay, the accent's glow and the
// edge shades, inside the screen and off the field display. Fills and the one image drawOverlay lays at
// the page's size only, so that it may be drawn on a worker. toLayer takes the page's units to the layer's
// pixels.
void drawGlass (juce::Graphics& g, juce::Colour tint, juce::Rectangle<float> B, const DiffusionFieldLayout& L,
                const juce::AffineTransform& toLayer, const std::function<void (juce::Graphics&)>& drawOverlay)
{
    const auto rr = B.reduced (B.getWidth() * 0.003f);
    const auto rc = B.getHeight() * 0.045f;
    const auto R = juce::jmax (B.getWidth(), B.getHeight()) * 0.95f;
    juce::Path clip;
    clip.addRoundedRectangle (rr, rc);
    g.addTransform (toLayer);
    g.reduceClipRegion (clip);
    g.excludeClipRegion (L.fieldDisplay.toNearestInt());
    g.setGradientFill ({ juce::Colour::fromFloatRGBA (0.55f, 0.42f, 0.85f, 0.0f), B.getX(), 0, juce::Colour::fromFloatRGBA (0.6f, 0.46f, 0.9f, 0.09f), B.getRight(), 0, false });
    g.fillRect (B);
    g.setOpacity (0.1f);
    drawOverlay (g);
    g.setOpacity (1.0f);
    juce::ColourGradient glow (tint.withAlpha (0.14f), B.getCentre(), tint.withAlpha (0.0f), B.getCentre().translated (R, 0), true);
    glow.addColour (0.55, tint.withAlpha (0.05f));
    g.setGradientFill (glow);
    g.fillRect (rr);
    const auto w = rr.getWidth() * 0.11f, h = rr.getHeight() * 0.11f;
    using juce::Colours::black;
    // Past its end each edge shade is fully transparent, so only its band (and a little) is filled.
    const auto margin = 2.0f;
    g.setGradientFill ({ black.withAlpha (0.42f), rr.getRight(), 0, black.withAlpha (0.0f), rr.getRight() - w, 0, false });
    g.fillRect (rr.withTop (L.header.getBottom()).withLeft (rr.getRight() - w - margin));
    g.setGradientFill ({ black.withAlpha (0.05f), rr.getX(), 0, black.withAlpha (0.0f), rr.getX() + w, 0, false });
    g.fillRect (rr.withWidth (w + margin));
    g.setGradientFill ({ black.withAlpha (0.2f), 0, rr.getY(), black.withAlpha (0.0f), 0, rr.getY() + h, false });
    g.fillRect (rr.withHeight (h + margin));
    g.setGradientFill ({ black.withAlpha (0.18f), 0, rr.getBottom(), black.withAlpha (0.0f), 0, rr.getBottom() - h, false });
    g.fillRect (rr.withTop (rr.getBottom() - h - margin));
}

juce::Image copyReusing (const juce::Image& from, juce::Image kept)
{
    if (kept.getBounds() != from.getBounds() || kept.getFormat() != from.getFormat() || kept.getReferenceCount() > 1)
        return from.createCopy();
    const juce::Image::BitmapData source (from, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData target (kept, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < source.height; ++y)
        std::memcpy (target.getLinePointer (y), source.getLinePointer (y), (size_t) (source.width * source.pixelStride));
    return kept;
}
} // namespace

void DiffusionFieldUI::drawGlassLayer (juce::Graphics& g, const DiffusionFieldLayout& L, KnobLayerCache::Key key)
{
    key.scale = juce::jmax (0.01f, g.getInternalContext().getPhysicalPixelScaleFactor());
    // In the window's pixels, with the fraction of a pixel the page's corner falls past a whole one baked
    // in: one device pixel per layer pixel, a plain blend at every size.
    DevicePixels device (g, true);
    const bool onDevice = device.isAt (key.scale);
    const auto fraction = onDevice ? device.fraction() : juce::Point<float>();
    key.cx = fraction.x;
    key.cy = fraction.y;
    if (glassLayer.isNull() || key != glassKey)
    {
        glassKey = key;
        glassLayer = makeGlassLayer (L, key.scale, fraction);
    }
    if (onDevice)
    {
        const auto at = layerPixelsOf (getLocalBounds(), key.scale, fraction).getTopLeft();
        if (ShadeOverlay::blendImage (g, glassLayer, glassLayer.getBounds(), at))
            return;
        juce::Graphics::ScopedSaveState saved (g);
        g.setOpacity (1.0f);
        g.drawImageAt (glassLayer, at.x, at.y);
        return;
    }
    g.drawImageTransformed (glassLayer, juce::AffineTransform::scale (1.0f / key.scale));
}

juce::Image DiffusionFieldUI::makeGlassLayer (const DiffusionFieldLayout& L, float scale, juce::Point<float> fraction)
{
    // Built from the accent the glass was keyed on, not the one gliding this paint.
    const auto accentC = juce::Colour (glassAccent);
    const auto B = getLocalBounds().toFloat();
    const auto size = TintedLayerCache::deviceArea (getLocalBounds(), scale, fraction);
    const auto bw = size.getWidth(), bh = size.getHeight();
    // Only the glow takes the accent, at alphas of its own, and everything else here is accent-free: the
    // whole is drawn once per size and scale, and each new glass is the accent added by that mask. Its
    // black and white may have been drawn ahead.
    const AccentTintMask::Key maskKey { bw, bh, scale };
    if (fraction != glassFraction)
        glassTint.reset();
    glassFraction = fraction;
    std::optional<juce::Image> blackAhead, whiteAhead;
    if (glassTint.key() != maskKey)
    {
        PixelsAhead::Holder ahead;
        const PixelsAhead::Detail detail { B.getWidth(), B.getHeight(), scale, fraction.x, fraction.y };
        blackAhead = ahead->takeDrawing (&glassBlackName, bw, bh, detail);
        whiteAhead = ahead->takeDrawing (&glassWhiteName, bw, bh, detail);
    }
    glassTint.update (maskKey, [&] (juce::Image& image, juce::Colour tint)
    {
        if (auto& ahead = tint == juce::Colours::black ? blackAhead : whiteAhead)
        {
            image = *ahead;
            return;
        }
        juce::Graphics g (image);
        drawGlass (g, tint, B, L, TintedLayerCache::toLayer (getLocalBounds(), scale, fraction), [this, &B] (juce::Graphics& og)
                   {
                       if (overlayImage.isValid())
                           drawImageScaledCached (og, overlayImage, 0.0f, 0.0f, B.getWidth(), B.getHeight());
                   });
    });
    auto glass = glassTint.tinted (accentC, std::move (glassLayer));
    if (bezelImage.isValid())
    {
        // Only the bezel's part inside the page shows: it is scaled to device pixels and cropped once per
        // size, so a re-tint during an accent glide colours no more pixels than the page has.
        const auto [dw, dh] = glassBezelSize (B, scale);
        const auto pw = juce::roundToInt (B.getWidth() * scale), ph = juce::roundToInt (B.getHeight() * scale);
        if (croppedBezel.getWidth() != pw || croppedBezel.getHeight() != ph || croppedBezelSource != juce::Point<int> (dw, dh))
        {
            const auto scaled = rescaledAheadOrNow (bezelImage, juce::jmax (1, dw), juce::jmax (1, dh));
            const auto crop = juce::Rectangle<int> (juce::roundToInt (B.getWidth() * 0.1f * scale), juce::roundToInt (B.getHeight() * 0.093f * scale), pw, ph)
                                  .getIntersection (scaled.getBounds());
            croppedBezel = scaled.getClippedImage (crop).createCopy();
            croppedBezelSource = { dw, dh };
            tintedBezel = {};
            // The pixels tintToHue would recolour: clear and greyish ones keep their colour at every hue.
            bezelTintPixels.clear();
            const juce::Image::BitmapData pixels (croppedBezel, juce::Image::BitmapData::readOnly);
            visitHueTintPixels (pixels, [this] (int x, int y, juce::Colour colour)
                                { bezelTintPixels.push_back ({ x, y, colour.getSaturation(), colour.getBrightness(), colour.getAlpha() }); });
            bezelPieces = visiblePieces (croppedBezel);
        }
        const auto hue = accentC.getHue();
        // As the other pages' frames do.
        if (bezelNeedsRetint (tintedBezel, tintedHue, hue))
        {
            tintedHue = hue;
            tintedBezel = copyReusing (croppedBezel, std::move (tintedBezel));
            const juce::Image::BitmapData pixels (tintedBezel, juce::Image::BitmapData::readWrite);
            for (const auto& p : bezelTintPixels)
                pixels.setPixelColour (p.x, p.y, juce::Colour (hue, p.saturation, p.brightness, p.alpha));
        }
        // In device pixels; the bezel's clear parts would leave the glass as it is, so they are not blended.
        juce::Graphics g (glass);
        for (const auto& piece : bezelPieces)
            g.drawImageAt (tintedBezel.getClippedImage (piece), piece.getX(), piece.getY());
    }
    return glass;
}

void DiffusionFieldUI::addGlassImagesAhead (PixelsAhead& ahead, int width, int height, float pixelScale, juce::Point<float> fraction)
{
    if (width <= 0 || height <= 0 || ! (pixelScale > 0.0f))
        return;
    const auto overlay = alreadyDecodedImage (QuarnelleAssets::PanelOverlayA_b64);
    const auto bezel = alreadyDecodedImage (QuarnelleAssets::PanelBezel_b64);
    // As makeGlassLayer asks for them: the glass's black and white (with the overlay at the page's size,
    // rescaled once for both), the bezel before its crop.
    const auto B = juce::Rectangle<int> (width, height).toFloat();
    const auto L = computeDiffusionLayout (B.getWidth(), B.getHeight());
    const auto size = TintedLayerCache::deviceArea ({ width, height }, pixelScale, fraction);
    const auto bw = size.getWidth(), bh = size.getHeight();
    const auto toLayer = TintedLayerCache::toLayer ({ width, height }, pixelScale, fraction);
    auto overlayScaled = std::make_shared<juce::Image>();
    for (auto tint : { juce::Colours::black, juce::Colours::white })
        if (overlay.isValid())
        ahead.addDrawing (tint == juce::Colours::black ? &glassBlackName : &glassWhiteName, bw, bh,
                          { B.getWidth(), B.getHeight(), pixelScale, fraction.x, fraction.y },
                          [=] (juce::Graphics& g)
                          {
                              drawGlass (g, tint, B, L, toLayer, [&] (juce::Graphics& og)
                                         {
                                             // As drawImageScaledCached lays it, the two drawings one after the other on the one worker.
                                             if (overlayScaled->isNull())
                                                 *overlayScaled = rescaledImage (overlay, width, height);
                                             og.drawImageAt (*overlayScaled, 0, 0);
                                         });
                          });
    const auto [dw, dh] = glassBezelSize (B, pixelScale);
    ahead.addScale (bezel, juce::jmax (1, dw), juce::jmax (1, dh));
}
