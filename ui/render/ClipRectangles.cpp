/*
 * Reads a clip's rectangles from the software renderer's state, falling back to the clip's bounds.
 */
#include "ui/render/ClipRectangles.h"

#include "ui/render/detail/SoftwareClip.h"

juce::RectangleList<int> clipRectangles (juce::Graphics& g)
{
    juce::RectangleList<int> bounds (g.getClipBounds());
    auto* state = software_clip::stateOf (g);
    if (state == nullptr || ! state->transform.isOnlyTranslated)
        return bounds;
    if (state->clip == nullptr)
        return {};
    auto* rects = dynamic_cast<software_clip::Regions::RectangleListRegion*> (state->clip.get());
    if (rects == nullptr)
        return bounds;
    auto list = rects->clip;
    // Device pixels back to g's coordinates, on a copy: x 40 under offset 30 becomes 10.
    list.offsetAll (-state->transform.offset);
    return list;
}
