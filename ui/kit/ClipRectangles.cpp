/*
 * Reads the single rectangles of the current clip out of JUCE's software renderer, in the
 * coordinates of the graphics context. For another renderer, a scaled or rotated transform or a
 * non-rectangular clip, it falls back to the clip's bounding box.
 */
#include "ui/kit/ClipRectangles.h"

namespace
{
using Renderer = juce::LowLevelGraphicsSoftwareRenderer;
using State = juce::RenderingHelpers::SoftwareRendererSavedState;
using Regions = juce::RenderingHelpers::ClipRegions<State>;

// The renderer keeps its current state to itself; a pointer to the member reaches it.
struct ClipStateAccess : Renderer
{
    static State* current (Renderer& r)
    {
        auto& stack = r.*(&ClipStateAccess::stack);
        return &*stack;
    }
};
} // namespace

juce::RectangleList<int> clipRectangles (juce::Graphics& g)
{
    juce::RectangleList<int> bounds (g.getClipBounds());
    auto* renderer = dynamic_cast<Renderer*> (&g.getInternalContext());
    if (renderer == nullptr)
        return bounds;
    auto* state = ClipStateAccess::current (*renderer);
    if (state == nullptr || ! state->transform.isOnlyTranslated)
        return bounds;
    // A null clip means nothing can be drawn.
    if (state->clip == nullptr)
        return {};
    auto* rects = dynamic_cast<Regions::RectangleListRegion*> (state->clip.get());
    if (rects == nullptr)
        return bounds;
    // Work on a copy, as the renderer still uses its own list.
    auto list = rects->clip;
    list.offsetAll (-state->transform.offset);
    return list;
}
