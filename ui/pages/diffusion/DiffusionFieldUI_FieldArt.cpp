/*
 * Paints the field display in layers: the tinted artwork of the mode, or a drawn grid when there
 * is none, then the scene's latest layer cut into strips, then a foreground picture and two
 * labels. compositeFieldDisplay sets that order and runs once per paint. It gets its pictures from
 * getTintedFieldArt and lays them with drawFieldPicture, which relies on prepareFieldPicture for a
 * scaled copy kept between frames. Painting therefore changes members: the tinted pictures, the
 * scaled copies and the cross-fade. At scales other than 1 the drawing goes to the window's own
 * pixels when it can, and otherwise stays in page units.
 */
#include "ui/pages/diffusion/DiffusionFieldUI.h"

#include "presets/DocumentsFolder.h"
#include "ui/pages/diffusion/DiffusionFonts.h"
#include "ui/pages/diffusion/FieldComposite.h"
#include "ui/render/ClipAndDevice.h"
#include "ui/render/WindowLayers.h"
#include "ui/pages/diffusion/FieldNoise.h"

#include <algorithm>
#include <cmath>
#include <optional>

juce::File DiffusionFieldUI::defaultFieldArtFolder()
{
    // An empty File means that no documents folder is known; it is passed on as it is, so that no
    // child path is built from nothing.
    const auto documents = getUserDocumentsFolder();
    return documents == juce::File() ? juce::File() : documents.getChildFile ("Quarnelle");
}

void DiffusionFieldUI::startFieldArtwork()
{
    // compositeFieldDisplay calls this on every paint, so the check keeps the start to a single
    // one. The folder, the colours and the mode are those of that first call; later mode changes
    // go through getTintedFieldArt.
    if (! fieldArt.hasStarted())
        fieldArt.start (fieldArtFolder, fieldModeColourTable(), juce::jlimit (0, 2, pageValues.mode), storedFieldArt);
}

void DiffusionFieldUI::waitForFieldArtwork()
{
    // Starting first makes the wait work even when nothing has been painted yet.
    startFieldArtwork();
    fieldArt.waitUntilDone();
}

juce::Image DiffusionFieldUI::getTintedFieldArt (int mode)
{
    // An invalid picture is not taken as a final answer: its slot is asked for again on the next
    // call, which is how a picture still in the making appears later. Modes out of range are
    // clamped, so 5 uses slot 2.
    const auto index = (size_t) juce::jlimit (0, 2, mode);
    if (! tintedFieldArt[index].isValid())
        tintedFieldArt[index] = fieldArt.getTinted ((int) index);
    return tintedFieldArt[index];
}

// Brings the cache up to date for this picture, place and scale. Returns false, with the cache
// left as it was, when nothing is visible or the picture is invalid; callers must then not draw
// from it.
bool DiffusionFieldUI::prepareFieldPicture (ScaledFieldPicture& cache, const juce::Image& picture, juce::Rectangle<int> destination,
                                            juce::Rectangle<int> visible, float scale, std::optional<juce::Point<float>> deviceFraction)
{
    visible = visible.getIntersection (destination);
    if (visible.isEmpty() || ! picture.isValid())
        return false;
    // Away from scale 1 the picture is scaled onto the window's own pixels, so that it is copied there.
    const bool onDevice = deviceFraction.has_value() && scale != 1.0f;
    // Stays at zero off the device route, so a leftover fraction can't make the comparison below
    // fail and force a rescale.
    const auto fraction = onDevice ? *deviceFraction : juce::Point<float>();
    // The picture is scaled as a direct draw would scale it, once per size, and then copied each frame.
    if (cache.source != picture || cache.destination != destination || cache.visible != visible || cache.scale != scale
        || cache.onDevice != onDevice || cache.fraction != fraction)
    {
        const auto laid = onDevice ? layerPixelsOf (visible, scale, fraction) : juce::Rectangle<int>();
        // Maps page units to pixels of the cached image. Off the device route at scale 2, with
        // visible starting at x = 10, page x 10 lands on pixel 0 and page x 60 on pixel 100.
        const auto toImage = onDevice ? designToLayer (visible, scale, fraction)
                                      : juce::AffineTransform::translation ((float) -visible.getX(), (float) -visible.getY()).scaled (scale);
        // The image starts out clear, because the picture is blended into it and its soft edges
        // must keep their own alpha. The lower limit of 1 prevents an image without pixels at tiny
        // scales.
        cache.image = onDevice ? juce::Image (juce::Image::ARGB, laid.getWidth(), laid.getHeight(), true, juce::SoftwareImageType())
                               : juce::Image (juce::Image::ARGB, juce::jmax (1, juce::roundToInt ((float) visible.getWidth() * scale)),
                                              juce::jmax (1, juce::roundToInt ((float) visible.getHeight() * scale)), true, juce::SoftwareImageType());
        juce::Graphics cg (cache.image);
        cg.addTransform (toImage);
        // The whole picture is drawn to its whole destination, and the image's bounds cut it to
        // the visible part. Scaling only a cropped source could shift the sampling at the edges.
        cg.drawImage (picture, destination.getX(), destination.getY(), destination.getWidth(), destination.getHeight(), 0, 0,
                      picture.getWidth(), picture.getHeight());
        // These fields are the key tested above, and any new input to the scaling must join both
        // places. Images compare by shared pixel data, so a new picture object is noticed but
        // drawing into the same one is not.
        cache.source = picture;
        cache.destination = destination;
        cache.visible = visible;
        cache.scale = scale;
        cache.onDevice = onDevice;
        cache.fraction = fraction;
        cache.laid = laid;
        if (onDevice)
        {
            // Found in device pixels; in page units, the whole ones inside them.
            cache.laidSolid = opaquePictureArea (cache.image, cache.image.getBounds(), 1.0f) + laid.getPosition();
            // Rounded inwards, so that the page rectangle never claims a pixel that is only partly
            // opaque. At scale 1.5 with no fraction, a device edge at 4 is 2.67 in page units, and
            // the left side becomes 3. The 0.001 stops float error from turning an exact 2.0002
            // into 3.
            const auto inside = (cache.laidSolid.toFloat() - fraction) / scale;
            const auto x0 = (int) std::ceil (inside.getX() - 1.0e-3f), y0 = (int) std::ceil (inside.getY() - 1.0e-3f);
            const auto x1 = (int) std::floor (inside.getRight() + 1.0e-3f), y1 = (int) std::floor (inside.getBottom() + 1.0e-3f);
            cache.solid = cache.laidSolid.isEmpty() || x1 <= x0 || y1 <= y0 ? juce::Rectangle<int>() : juce::Rectangle<int>::leftTopRightBottom (x0, y0, x1, y1);
        }
        else
        {
            cache.laidSolid = {};
            cache.solid = opaquePictureArea (cache.image, visible, scale);
        }
        // An opaque pixel blended over anything is itself, so the RGB copy lands the very same pixels there.
        cache.opaque = cache.solid.isEmpty() ? juce::Image() : cache.image.convertedToFormat (juce::Image::RGB);
    }
    return true;
}

// Draws the picture in two parts that don't overlap: the opaque area is copied and the rest is
// blended. With fullOpacity false all of it is blended, since a plain copy could not let the
// picture beneath show through.
void DiffusionFieldUI::drawFieldPicture (juce::Graphics& g, ScaledFieldPicture& cache, const juce::Image& picture,
                                         juce::Rectangle<int> destination, juce::Rectangle<int> visible, float scale, bool fullOpacity)
{
    {
        // In the window's pixels at every size: blended, and copied where the picture is opaque.
        DevicePixels device (g, true);
        // While the device object lives, positions are in window pixels, hence cache.laid and
        // cache.laidSolid here. This route returns before the page-unit code below, so the picture
        // is not drawn twice.
        if (scale != 1.0f && device.isAt (scale))
        {
            if (! prepareFieldPicture (cache, picture, destination, visible, scale, device.fraction()))
                return;
            const auto at = cache.laid.getPosition();
            const auto blend = [&]
            {
                // A false result means the direct blend did not take place, so the ordinary draw
                // does the work.
                if (! ShadeOverlay::blendImageAtOpacity (g, cache.image, cache.image.getBounds(), at))
                    g.drawImageAt (cache.image, at.x, at.y);
            };
            if (! fullOpacity || cache.laidSolid.isEmpty())
            {
                blend();
                return;
            }
            {
                // The inner scope restores the clip before the opaque part is drawn. Without it
                // the exclusion would still hold and the middle would stay empty.
                juce::Graphics::ScopedSaveState save (g);
                g.excludeClipRegion (cache.laidSolid);
                blend();
            }
            juce::Graphics::ScopedSaveState save (g);
            g.reduceClipRegion (cache.laidSolid);
            if (! ShadeOverlay::copyOpaque (g, cache.opaque, at))
                g.drawImageAt (cache.opaque, at.x, at.y);
            return;
        }
    }
    // Without a fraction the cache is laid out in page units. One last filled for the device route
    // differs in onDevice and is rebuilt here.
    if (! prepareFieldPicture (cache, picture, destination, visible, scale))
        return;
    // Undoes the scale of the cached image: at scale 2 with visible at x = 10, image pixel 100
    // returns to page x 60.
    const auto place = juce::AffineTransform::scale (1.0f / scale).translated ((float) cache.visible.getX(), (float) cache.visible.getY());
    // At scale 1 the blend works on the page's bytes, with the same pixels.
    const auto blend = [&]
    {
        if (! (scale == 1.0f && ShadeOverlay::blendImageAtOpacity (g, cache.image, cache.image.getBounds(), cache.visible.getPosition())))
            g.drawImageTransformed (cache.image, place);
    };
    if (! fullOpacity || cache.solid.isEmpty())
    {
        blend();
        return;
    }
    {
        juce::Graphics::ScopedSaveState save (g);
        g.excludeClipRegion (cache.solid);
        blend();
    }
    juce::Graphics::ScopedSaveState save (g);
    g.reduceClipRegion (cache.solid);
    g.drawImageTransformed (cache.opaque, place);
}

void DiffusionFieldUI::compositeFieldDisplay (juce::Graphics& g, juce::Rectangle<float> area, const FieldFrameValues& v)
{
    // The mode indexes the table unchecked, so the caller must hand over 0 to 2; paintFieldDisplay
    // clamps it.
    const auto modeColour = fieldModeColourTable()[(size_t) v.mode];
    const auto t = v.t;
    const auto pulse = v.pulse;
    const auto W = (float) v.W, H = (float) v.H;
    const auto& layer = fieldScene.getShownLayer();
    const auto scale = juce::jmax (0.01f, g.getInternalContext().getPhysicalPixelScaleFactor());
    // Rows of the layer per row of the display (a layer from before a resize is stretched for a frame).
    const auto layerRows = layer.isValid() ? (float) layer.getHeight() / (float) v.H : 1.0f;
    juce::Graphics::ScopedSaveState save (g);
    const juce::Rectangle<int> clip (juce::roundToInt (area.getX()), juce::roundToInt (area.getY()), juce::roundToInt (area.getWidth()),
                                     juce::roundToInt (area.getHeight()));
    g.reduceClipRegion (clip);
    // Set outside any saved state: the pictures drawn next take their opacity from it.
    g.setColour (juce::Colour (modeColour.getHue(), 0.45f, 0.035f, 1.0f));
    const auto fill = [&g, &area] { g.fillRect (area); };

    // Where the pictures are laid on the window's pixels, as drawFieldPicture finds it.
    std::optional<juce::Point<float>> deviceFraction;
    {
        // The same test as in drawFieldPicture, so both give prepareFieldPicture the same key.
        // With differing fractions the scaled picture would be rebuilt twice in every frame.
        DevicePixels device (g, true);
        if (scale != 1.0f && device.isAt (scale))
            deviceFraction = device.fraction();
    }

    startFieldArtwork();
    if (! fieldArt.hasNoBackground())
    {
        auto shown = getTintedFieldArt (v.mode);
        if (shown.isValid())
        {
            // Advanced only once the new picture exists, so that a fade can't run while there is
            // nothing to fade to.
            fieldCrossFade.advance (v.mode);
        }
        else if (fieldCrossFade.current >= 0)
        {
            // The new mode's picture is still being made: the last one stays until it is there.
            shown = getTintedFieldArt (fieldCrossFade.current);
        }
        if (shown.isValid())
        {
            const auto destination = coverFit ({ area.getX(), area.getY(), W, H }, shown.getWidth(), shown.getHeight());
            // Without a valid previous picture there is nothing to fade from, and the new one is
            // drawn at full opacity.
            const bool fading = fieldCrossFade.isFading() && getTintedFieldArt (fieldCrossFade.previous).isValid();
            // The slot of the picture that lies directly on the fill. In a fade from 0 to 2 it is
            // 0, and picture 2 goes over it.
            const auto bottom = fading ? fieldCrossFade.previous : juce::jlimit (0, 2, fieldCrossFade.current >= 0 ? fieldCrossFade.current : v.mode);
            // Where the picture is opaque it hides the fill beneath it. The fill still covers the opaque area's
            // rim, so that its soft edges meet the same clip as ever.
            auto& under = fieldPictures[(size_t) bottom];
            {
                juce::Graphics::ScopedSaveState saveFill (g);
                if (prepareFieldPicture (under, fading ? getTintedFieldArt (bottom) : shown, destination, clip, scale, deviceFraction))
                    g.excludeClipRegion (under.solid.reduced (1));
                fill();
            }
            if (fading)
            {
                // The old picture goes down before the opacity is lowered, and the new one is
                // blended over it. At progress 0.25, opaque areas show a quarter of the new
                // picture and three quarters of the old.
                drawFieldPicture (g, under, getTintedFieldArt (fieldCrossFade.previous), destination, clip, scale);
                g.setOpacity (fieldCrossFade.progress);
            }
            drawFieldPicture (g, fieldPictures[(size_t) juce::jlimit (0, 2, fieldCrossFade.current >= 0 ? fieldCrossFade.current : v.mode)], shown,
                              destination, clip, scale, ! fading);
            g.setOpacity (1.0f);
        }
        else
        {
            fill();
        }
    }
    else
    {
        fill();
        paintDrawnFieldBackground (g, area, v);
    }

    const auto& extents = fieldScene.getShownRowExtents();
    // The glitch offset moves all strips sideways together; each strip's tear is added to it
    // later.
    const auto x0 = (int) area.getX() + fieldGlitchOffset (t), y0 = (int) area.getY();
    const auto strips = numFieldStrips (v.H);
    // The layer is made at the window's density: away from scale 1 its rows are laid on the window's
    // pixels from the one the display's corner falls in, rather than resampled strip by strip.
    std::optional<DevicePixels> device;
    juce::Point<int> corner;
    // Only a layer of exactly the expected size can be laid pixel for pixel. One left from before
    // a resize fails this test and is stretched in page units instead.
    if (deviceFraction.has_value() && layer.isValid() && layer.getWidth() == juce::roundToInt ((float) v.W * scale)
        && layer.getHeight() == juce::roundToInt ((float) v.H * scale))
    {
        device.emplace (g, true);
        if (! device->isAt (scale))
            device.reset();
        else
            corner = device->toDevice ({ (float) (int) area.getX(), (float) y0 }).roundToInt();
    }
    // Strip edges are rounded, not heights, so strips that meet stay joined. At scale 1.25, rows 0
    // to 3 cover pixels 0 to 4 and rows 3 to 7 cover pixels 4 to 9.
    const auto toDevice = [scale] (int row) { return juce::roundToInt ((float) row * scale); };
    for (int k = 0; k < strips; ++k)
    {
        const auto s = fieldStripAt (k, v.H, t, pulse);
        if (s.height <= 0 || s.opacity <= 0.0f)
            continue;
        const auto sy = device ? toDevice (s.row) : juce::roundToInt ((float) s.row * layerRows);
        const auto sh = (device ? toDevice (s.row + s.height) : juce::roundToInt ((float) (s.row + s.height) * layerRows)) - sy;
        g.setOpacity (s.opacity);
        if (! layer.isValid() || sy >= layer.getHeight())
            continue;
        // Ends the strip at the layer's last row, which also keeps the range read from extents
        // below in bounds.
        const auto rows = juce::jmax (1, juce::jmin (sh, layer.getHeight() - sy));
        // Rows of all-zero pixels leave the display as it is: a strip of only such rows is not blended at all.
        if ((int) extents.size() == layer.getHeight()
            && std::all_of (extents.begin() + sy, extents.begin() + sy + rows, [] (juce::Range<int> used) { return used.isEmpty(); }))
            continue;
        if (device)
        {
            const juce::Rectangle<int> part (0, sy, layer.getWidth(), rows);
            // Offset and tear are summed before scaling: 2 and 3 at scale 1.25 give 6 pixels.
            const juce::Point<int> at (corner.x + toDevice (x0 - (int) area.getX() + s.tear), corner.y + sy);
            if (! ShadeOverlay::blendImageAtOpacity (g, layer, part, at))
                g.drawImageAt (layer.getClippedImage (part), at.x, at.y);
            continue;
        }
        // One layer pixel per page pixel: blended on the page's bytes, with the same pixels.
        const auto unscaled = scale == 1.0f && layer.getWidth() == v.W && rows == s.height;
        if (! (unscaled && ShadeOverlay::blendImageAtOpacity (g, layer, { 0, sy, v.W, rows }, { x0 + s.tear, y0 + s.row })))
            g.drawImage (layer, x0 + s.tear, y0 + s.row, v.W, s.height, 0, sy, layer.getWidth(), rows);
    }
    // Goes back to page units before the foreground and the labels, which are placed in them;
    // drawFieldPicture opens a device object of its own.
    device.reset();
    g.setOpacity (1.0f);

    const auto front = fieldArt.getForeground();
    if (front.isValid())
    {
        // Fitted to the display's width and set on its bottom edge, in proportion: 1000 by 300 at
        // a width of 500 becomes 150 high. A taller picture is cut by the clip.
        const auto h = (float) front.getHeight() * W / (float) juce::jmax (1, front.getWidth());
        const juce::Rectangle<float> where (area.getX(), area.getBottom() - h, W, h);
        drawFieldPicture (g, foregroundPicture, front, where.toNearestInt(), clip, scale);
    }

    g.setFont (makeDiffusionSpacedFont (9.0f, false));
    g.setColour (modeColour.withAlpha (pulse * 0.5f));
    g.drawText (juce::String (v.activeWaves) + " WAVES", juce::Rectangle<float> ((float) (int) (area.getX() + 8.0f), (float) (int) (area.getY() + 4.0f), 90.0f, 12.0f),
                juce::Justification::left, false);
    g.setColour (modeColour.withAlpha (pulse * 0.36f));
    g.drawFittedText ("DIFFUSION\nACTIVE", juce::Rectangle<int> ((int) area.getRight() - 108, (int) area.getBottom() - 32, 100, 28),
                      juce::Justification::bottomRight, 2, 0.0f);
}

// Draws a floor grid that runs towards a horizon 28.5% down the area, with blinking masts on it.
// Some lines end outside the area, so it depends on the clip set by compositeFieldDisplay.
void DiffusionFieldUI::paintDrawnFieldBackground (juce::Graphics& g, juce::Rectangle<float> area, const FieldFrameValues& v)
{
    const auto c = fieldModeColourTable()[(size_t) v.mode];
    const auto W = (float) v.W, H = (float) v.H;
    const auto t = v.t;
    const auto pulse = v.pulse;
    const auto y0 = area.getY() + H * 0.285f, cx = area.getX() + W * 0.5f, b = area.getBottom();
    for (int k = -7; k <= 7; ++k)
    {
        // Runs from -1 to 1 across the fan. The middle line gets alpha 0.075 and the outermost
        // 0.04, before the pulse.
        const auto u = (float) k / 7.0f;
        g.setColour (c.withAlpha (((1.0f - std::abs (u)) * 0.035f + 0.04f) * pulse));
        g.drawLine (cx, y0, cx + u * W * 1.1f, b + 10.0f, 1.0f);
    }
    for (int j = 0; j < 10; ++j)
    {
        // The ten lines stay a tenth apart and wrap from the bottom edge to the horizon. Squaring
        // u below crowds them near the horizon: u = 0.5 is only a quarter of the way down.
        const auto phase = (t * 0.35 + j) / 10.0;
        const auto u = (float) (phase - std::floor (phase));
        const auto y = y0 + u * u * (b - y0);
        g.setColour (c.withAlpha ((u * 0.075f + 0.03f) * pulse));
        g.drawLine (area.getX(), y, area.getRight(), y, u > 0.82f ? 1.0f : 0.6f);
    }
    g.setColour (c.withAlpha (pulse * 0.2f));
    g.drawLine (area.getX(), y0, area.getRight(), y0, 1.0f);
    g.setColour (c.withAlpha (pulse * 0.07f));
    g.drawLine (area.getX(), y0 - 2.0f, area.getRight(), y0 - 2.0f, 1.0f);
    for (int k = 0; k < 6; ++k)
    {
        // Hashing only k keeps each mast at the same place and height in every frame.
        const auto x = area.getX() + (float) (hash1D (9.1 * k) * 0.86 + 0.07) * W;
        const auto h = (float) hash1D (3.7 * k) * 13.0f + 5.0f;
        g.setColour (c.withAlpha (pulse * 0.16f));
        g.drawLine (x, y0, x, y0 - h, 1.0f);
        // The floor holds a lamp's brightness until rate * t passes a whole number. At rate 2, t =
        // 1.2 gives step 2 and t = 1.6 gives step 3.
        const auto rate = hash1D (6.7 * k) * 2.0 + 1.0;
        g.setColour (juce::Colour (0xffeaf6ff).withAlpha ((float) (hash1D (std::floor (rate * t) + 4.3 * k) * 0.45 + 0.1) * pulse));
        g.fillRect (x - 1.0f, y0 - h - 2.0f, 2.0f, 2.0f);
    }
}
