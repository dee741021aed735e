#include "ui/render/DeviceView.h"

#include "ui/render/ShadeOverlay.h"
#include "ui/render/detail/SoftwareClip.h"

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
    if (t.mat01 != 0.0f || t.mat10 != 0.0f || t.mat00 <= 0.0f || std::abs (t.mat00 - t.mat11) > 1.0e-5f * t.mat00)
        return view;
    view.known = true;
    view.scale = t.mat00;
    view.offset = { t.mat02, t.mat12 };
    view.clip = state->clip->getClipBounds().getIntersection (state->image.getBounds());
    return view;
}

juce::Image scratchPart (juce::Image& scratch, juce::Rectangle<int> box, bool cleared)
{
    const juce::Rectangle<int> part (box.getWidth(), box.getHeight());
    if (scratch.getWidth() < part.getWidth() || scratch.getHeight() < part.getHeight())
        scratch = juce::Image (juce::Image::ARGB, juce::jmax (part.getWidth(), scratch.getWidth()), juce::jmax (part.getHeight(), scratch.getHeight()), true);
    else if (cleared)
        scratch.clear (part);
    return scratch.getClippedImage (part);
}

void layDevicePixels (juce::Graphics& g, const DeviceView& view, const juce::Image& pixels, juce::Rectangle<int> box)
{
    const auto user = (box.getPosition().toFloat() - view.offset) / view.scale;
    if (view.scale == 1.0f && ShadeOverlay::blendImage (g, pixels, pixels.getBounds(), user.roundToInt()))
        return;
    g.setOpacity (1.0f);
    g.drawImageTransformed (pixels, juce::AffineTransform::scale (1.0f / view.scale).translated (user));
}
