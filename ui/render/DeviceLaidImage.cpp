/*
 * Resamples a picture onto the device pixels it covers, then lays the result pixel for pixel for
 * as long as it still fits. A Place ties such an image to the scale and fraction it was made for,
 * and laying is refused where g is at another. Making and laying both take their box from
 * layerPixelsOf, which is what keeps the pixels aligned. DeviceLaidImage adds the memory: it
 * remakes its image when the picture, position or place changes.
 */
#include "ui/render/DeviceLaidImage.h"

#include "ui/render/DeviceView.h"
#include "ui/render/ShadeOverlay.h"

namespace device_laid
{
Place placeOf (juce::Graphics& g)
{
    DevicePixels device (g, true);
    return device.active() ? Place { device.scale(), device.fraction() } : Place();
}

void paintInto (juce::Image& laid, juce::Rectangle<int> area, Place place, const std::function<void (juce::Graphics&)>& paint)
{
    const auto box = layerPixelsOf (area, place.scale, place.fraction);
    // Clearing redraws into the same memory, so any other handle on laid's pixels sees the new
    // drawing too.
    if (laid.getWidth() == box.getWidth() && laid.getHeight() == box.getHeight() && laid.getFormat() == juce::Image::ARGB)
        laid.clear (laid.getBounds());
    else
        laid = juce::Image (juce::Image::ARGB, box.getWidth(), box.getHeight(), true, juce::SoftwareImageType());
    juce::Graphics g (laid);
    // paint goes on using user coordinates; the transform puts the area's corner where it falls
    // inside the box, up to a fraction of a pixel in.
    g.addTransform (designToLayer (area, place.scale, place.fraction));
    paint (g);
}

void resampleInto (juce::Image& laid, const juce::Image& picture, juce::Point<int> at, Place place)
{
    paintInto (laid, picture.getBounds() + at, place, [&] (juce::Graphics& g) { g.drawImageAt (picture, at.x, at.y); });
}

bool lay (juce::Graphics& g, const juce::Image& laid, juce::Rectangle<int> area, Place place)
{
    if (! laid.isValid() || ! place.resamples())
        return false;
    DevicePixels device (g, true);
    return layIn (g, device, laid, area, place);
}

bool layIn (juce::Graphics& g, const DevicePixels& device, const juce::Image& laid, juce::Rectangle<int> area, Place place)
{
    // The scale and fraction must match exactly, since pixels made for another place would be
    // sampled off this grid.
    if (! laid.isValid() || ! place.resamples() || ! device.active() || Place { device.scale(), device.fraction() } != place)
        return false;
    const auto box = layerPixelsOf (area, place.scale, place.fraction);
    if (ShadeOverlay::blendImage (g, laid, laid.getBounds(), box.getPosition()))
        return true;
    g.setOpacity (1.0f);
    g.drawImageAt (laid, box.getX(), box.getY());
    return true;
}

bool layParts (juce::Graphics& g, const juce::Image& laid, juce::Rectangle<int> area, Place place, const juce::Rectangle<int>* parts, size_t count)
{
    if (! laid.isValid() || ! place.resamples())
        return false;
    DevicePixels device (g, true);
    if (! device.active() || Place { device.scale(), device.fraction() } != place)
        return false;
    const auto box = layerPixelsOf (area, place.scale, place.fraction);
    // Inner edges to the nearest pixel boundary, so that neighbours meet; the area's own to the box's.
    const auto edge = [&] (int v, int areaLow, int areaHigh, int boxLow, int boxHigh, float fraction)
    {
        // Two parts that share an edge compute the same boundary: at scale 1.25 and fraction 0, an
        // edge at 33 gives 41.25 and so 41 for both. The area's outer edges take the box's
        // instead, which keeps the partly covered pixels there.
        return v <= areaLow ? boxLow : v >= areaHigh ? boxHigh : juce::roundToInt ((float) v * place.scale + fraction);
    };
    for (size_t i = 0; i < count; ++i)
    {
        const auto& p = parts[i];
        const auto x0 = edge (p.getX(), area.getX(), area.getRight(), box.getX(), box.getRight(), place.fraction.x);
        const auto x1 = edge (p.getRight(), area.getX(), area.getRight(), box.getX(), box.getRight(), place.fraction.x);
        const auto y0 = edge (p.getY(), area.getY(), area.getBottom(), box.getY(), box.getBottom(), place.fraction.y);
        const auto y1 = edge (p.getBottom(), area.getY(), area.getBottom(), box.getY(), box.getBottom(), place.fraction.y);
        const auto pixels = juce::Rectangle<int>::leftTopRightBottom (x0, y0, x1, y1).getIntersection (box);
        // A thin part can round away: at scale 0.4 and fraction 0, one from 4 to 5 runs from pixel
        // 2 to pixel 2.
        if (pixels.isEmpty())
            continue;
        const auto part = pixels - box.getPosition();
        if (! ShadeOverlay::blendImageAtOpacity (g, laid, part, pixels.getPosition()))
            g.drawImageAt (laid.getClippedImage (part), pixels.getX(), pixels.getY());
    }
    return true;
}

bool layAtOpacity (juce::Graphics& g, const juce::Image& laid, juce::Rectangle<int> area, Place place, float opacity)
{
    // Set before layParts saves g's state, so this opacity stays on g afterwards, even when
    // nothing is laid.
    g.setOpacity (opacity);
    return layParts (g, laid, area, place, &area, 1);
}
} // namespace device_laid

bool DeviceLaidImage::lay (juce::Graphics& g, const juce::Image& picture, juce::Point<int> at, float opacity)
{
    if (! picture.isValid())
        return false;
    const auto here = device_laid::placeOf (g);
    if (! here.resamples())
        return false;
    // Images compare by the pixel data they share, not by content, so a picture redrawn in place
    // does not cause a remake.
    if (picture != source || at != laidAt || here != place || ! laid.isValid())
    {
        source = picture;
        laidAt = at;
        place = here;
        device_laid::resampleInto (laid, picture, at, place);
    }
    if (opacity < 1.0f)
        return device_laid::layAtOpacity (g, laid, picture.getBounds() + at, place, opacity);
    return device_laid::lay (g, laid, picture.getBounds() + at, place);
}
