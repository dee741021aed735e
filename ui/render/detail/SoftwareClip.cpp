#include "ui/render/detail/SoftwareClip.h"

namespace software_clip
{
namespace
{
using Renderer = juce::LowLevelGraphicsSoftwareRenderer;

// The renderer keeps its stack of saved states protected; a pointer to the member, taken in a class
// derived from it, reaches it from outside.
struct StateAccess : Renderer
{
    static State* current (Renderer& r)
    {
        auto& stack = r.*(&StateAccess::stack);
        return &*stack;
    }
};
} // namespace

State* stateOf (juce::Graphics& g)
{
    auto* renderer = dynamic_cast<Renderer*> (&g.getInternalContext());
    return renderer != nullptr ? StateAccess::current (*renderer) : nullptr;
}

Regions::Base::Ptr pathRegion (const State& state, const juce::Path& path, const juce::AffineTransform& toImage)
{
    if (state.clip == nullptr)
        return {};
    const auto bounds = state.clip->getClipBounds();
    if (! path.getBoundsTransformed (toImage).getSmallestIntegerContainer().intersects (bounds))
        return {};
    return state.clip->applyClipTo (*new Regions::EdgeTableRegion (bounds, path, toImage));
}
} // namespace software_clip
