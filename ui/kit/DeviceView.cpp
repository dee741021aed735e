/*
 * Finds how a graphics context maps to the pixels of the software renderer's image: one scale, an
 * offset and a clip. When that cannot be told, the view is returned as constructed, without known
 * being set.
 */
#include "ui/kit/DeviceView.h"

namespace
{
using Renderer = juce::LowLevelGraphicsSoftwareRenderer;
using State = juce::RenderingHelpers::SoftwareRendererSavedState;

// The renderer keeps its current state to itself; a pointer to the member reaches it.
struct DeviceStateAccess : Renderer
{
    static State* current (Renderer& r)
    {
        auto& stack = r.*(&DeviceStateAccess::stack);
        return &*stack;
    }
};
} // namespace

juce::Rectangle<int> DeviceView::pixelsOf (juce::Rectangle<float> area) const
{
    // Rounds outwards, so partly touched pixels count, then cuts to the clip.
    const auto a = toDevice (area.getTopLeft()), b = toDevice (area.getBottomRight());
    return juce::Rectangle<float>::leftTopRightBottom (a.x, a.y, b.x, b.y).getSmallestIntegerContainer().getIntersection (clip);
}

DeviceView deviceViewOf (juce::Graphics& g)
{
    DeviceView view;
    auto* renderer = dynamic_cast<Renderer*> (&g.getInternalContext());
    if (renderer == nullptr)
        return view;
    auto* state = DeviceStateAccess::current (*renderer);
    if (state == nullptr || ! state->image.isValid() || state->clip == nullptr)
        return view;

    const auto t = state->transform.getTransform();
    // Rotation, shear, mirroring and unequal scales cannot be expressed by one scale and an
    // offset. The tolerance is relative, so rounding errors pass at any zoom.
    if (t.mat01 != 0.0f || t.mat10 != 0.0f || t.mat00 <= 0.0f || std::abs (t.mat00 - t.mat11) > 1.0e-5f * t.mat00)
        return view;
    view.known = true;
    view.scale = t.mat00;
    view.offset = { t.mat02, t.mat12 };
    view.clip = state->clip->getClipBounds().getIntersection (state->image.getBounds());
    return view;
}
