/*
 * Finds how a Graphics on the software renderer maps user space to device pixels, and lets code
 * draw straight in those pixels. deviceViewOf only reads the renderer's state, while a
 * DevicePixels scope replaces the transform in a saved state and its destructor restores it. Both
 * turn down uneven scales, turns and skews. layerPixelsOf sets which pixels a layer image holds,
 * and the two transforms after it convert between that layer and design units.
 */
#include "ui/render/DeviceView.h"

#include "ui/render/ShadeOverlay.h"
#include "ui/render/detail/SoftwareClip.h"

namespace
{
// Scales evenly with no turn or skew: a device pixel is a square of user space.
bool scalesEvenly (const juce::AffineTransform& t)
{
    // The two scales may differ by a hundred-thousandth of their size, to allow for rounding;
    // mirrored transforms fail the test for a positive scale.
    return t.mat01 == 0.0f && t.mat10 == 0.0f && t.mat00 > 0.0f && std::abs (t.mat00 - t.mat11) <= 1.0e-5f * t.mat00;
}
} // namespace

juce::Rectangle<int> DeviceView::pixelsOf (juce::Rectangle<float> area) const
{
    const auto a = toDevice (area.getTopLeft()), b = toDevice (area.getBottomRight());
    return juce::Rectangle<float>::leftTopRightBottom (a.x, a.y, b.x, b.y).getSmallestIntegerContainer().getIntersection (clip);
}

DeviceView deviceViewOf (juce::Graphics& g)
{
    DeviceView view;
    auto* state = software_clip::stateOf (g);
    if (state == nullptr || ! state->image.isValid() || state->clip == nullptr)
        return view;

    const auto t = state->transform.getTransform();
    if (! scalesEvenly (t))
        return view;
    view.known = true;
    view.scale = t.mat00;
    view.offset = { t.mat02, t.mat12 };
    // These are the clip's bounds, so with a clip of several rectangles they can include pixels
    // outside it.
    view.clip = state->clip->getClipBounds().getIntersection (state->image.getBounds());
    return view;
}

juce::Image scratchPart (juce::Image& scratch, juce::Rectangle<int> box, bool cleared)
{
    const juce::Rectangle<int> part (box.getWidth(), box.getHeight());
    // Each side only grows: a 100 by 20 scratch asked for 50 by 40 becomes 100 by 40. A new image
    // starts clear, but a reused one keeps its old pixels unless cleared is set.
    if (scratch.getWidth() < part.getWidth() || scratch.getHeight() < part.getHeight())
        scratch = juce::Image (juce::Image::ARGB, juce::jmax (part.getWidth(), scratch.getWidth()), juce::jmax (part.getHeight(), scratch.getHeight()), true);
    else if (cleared)
        scratch.clear (part);
    // The part shares scratch's pixels, so the next call may overwrite what was drawn in it.
    return scratch.getClippedImage (part);
}

void layDevicePixels (juce::Graphics& g, const DeviceView& view, const juce::Image& pixels, juce::Rectangle<int> box)
{
    // Undoes the view's mapping: with scale 1.5 and offset 6, a box at device x 30 lies at user x
    // 16. Drawing at 1 / scale from there cancels g's own scale, so one image pixel falls on one
    // device pixel.
    const auto user = (box.getPosition().toFloat() - view.offset) / view.scale;
    if (view.scale == 1.0f && ShadeOverlay::blendImage (g, pixels, pixels.getBounds(), user.roundToInt()))
        return;
    g.setOpacity (1.0f);
    g.drawImageTransformed (pixels, juce::AffineTransform::scale (1.0f / view.scale).translated (user));
}

DevicePixels::DevicePixels (juce::Graphics& graphics, bool acceptFraction) : g (graphics)
{
    auto* state = software_clip::stateOf (g);
    if (state == nullptr || ! state->image.isValid())
        return;
    if (state->transform.isOnlyTranslated)
    {
        // Under a plain translation g already draws in whole device pixels, so no state is saved
        // and the transform stays.
        isActive = true;
        return;
    }
    const auto t = state->transform.complexTransform;
    if (! scalesEvenly (t))
        return;
    auto origin = juce::Point<float> (t.mat02, t.mat12).roundToInt();
    if (std::abs (t.mat02 - (float) origin.x) > 1.0e-3f || std::abs (t.mat12 - (float) origin.y) > 1.0e-3f)
    {
        if (! acceptFraction)
            return;
        // In 256ths, the renderer's own steps: a partial repaint's whole-pixel move leaves the same.
        const auto fraction = devicePixelFraction ({ t.mat02, t.mat12 });
        // Taking off the rounded fraction first keeps the two consistent: 10.9985 rounds to
        // fraction 0, and the origin becomes 11, not 10.
        origin = (juce::Point<float> (t.mat02, t.mat12) - fraction).roundToInt();
        originFraction = fraction;
    }
    // A saved state is only made once g is next changed: made now, it is the one changed here.
    g.saveState();
    g.setOrigin ({});
    saved = isActive = true;
    pixelScale = t.mat00;
    // The clip is held in device pixels already, so it stays right when the scale is dropped.
    software_clip::stateOf (g)->transform = juce::RenderingHelpers::TranslationOrTransform (origin);
}

DevicePixels::~DevicePixels()
{
    // Without a save of its own, a restore here would undo a state that belongs to the caller.
    if (saved)
        g.restoreState();
}

juce::Rectangle<int> DevicePixels::pixelsOf (juce::Rectangle<float> area) const
{
    // Rounds outward. The whole-pixel origin is left out because the scope's transform adds it.
    return (area * pixelScale + originFraction).getSmallestIntegerContainer();
}

juce::Point<float> devicePixelFraction (juce::Point<float> p)
{
    // The mask keeps the result from 0 up to but not including 1, also below zero: -0.25 becomes
    // -64, then 192, giving 0.75.
    const auto part = [] (float v) { return (float) (juce::roundToInt (v * 256.0f) & 255) / 256.0f; };
    return { part (p.x), part (p.y) };
}

juce::Rectangle<int> DevicePixels::pixelsWithin (juce::Rectangle<float> area) const
{
    const auto box = area * pixelScale + originFraction;
    const int x = (int) std::ceil (box.getX()), y = (int) std::ceil (box.getY());
    // Rounds inward to pixels wholly covered: 0.5 to 3.5 gives 1 to 3. A span inside one pixel,
    // such as 0.2 to 0.8, comes out empty instead of reversed.
    return juce::Rectangle<int>::leftTopRightBottom (x, y, juce::jmax (x, (int) std::floor (box.getRight())), juce::jmax (y, (int) std::floor (box.getBottom())));
}

juce::Rectangle<int> layerPixelsOf (juce::Rectangle<int> area, float scale, juce::Point<float> fraction)
{
    if (scale == 1.0f && fraction.isOrigin())
        return area;
    // A corner a rounding off a whole pixel is taken as on it.
    const auto box = area.toFloat() * scale + fraction;
    const int x = (int) std::floor (box.getX() + 1.0e-3f), y = (int) std::floor (box.getY() + 1.0e-3f);
    // Each side is at least one pixel, even for an empty area. At scale 1.5 and fraction 0.25, a
    // span from 0 to 10 ends at 15.25 and takes pixels 0 to 16.
    return juce::Rectangle<int>::leftTopRightBottom (x, y, juce::jmax (x + 1, (int) std::ceil (box.getRight() - 1.0e-3f)),
                                                    juce::jmax (y + 1, (int) std::ceil (box.getBottom() - 1.0e-3f)));
}

juce::AffineTransform layerToDesign (juce::Rectangle<int> area, float scale, juce::Point<float> fraction)
{
    const auto box = layerPixelsOf (area, scale, fraction);
    return juce::AffineTransform::translation ((float) box.getX() - fraction.x, (float) box.getY() - fraction.y).scaled (1.0f / scale);
}

juce::AffineTransform designToLayer (juce::Rectangle<int> area, float scale, juce::Point<float> fraction)
{
    const auto box = layerPixelsOf (area, scale, fraction);
    // The inverse of layerToDesign: for an area at x 3, scale 1.5 and fraction 0.25, the box
    // starts at 4 and design x 3 lands at 0.75 in the layer. Change both together.
    return juce::AffineTransform::scale (scale).translated (fraction.x - (float) box.getX(), fraction.y - (float) box.getY());
}
