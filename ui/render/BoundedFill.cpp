#include "ui/render/BoundedFill.h"

#include "ui/render/detail/SoftwareClip.h"
#include "ui/render/detail/SolidRuns.h"

namespace bounded_fill
{
void fillPath (juce::Graphics& g, const juce::Path& path, const juce::AffineTransform& transform)
{
    // Under a scale or a fractional shift the clip's rectangle would be rounded to device pixels: drawn as
    // before there.
    const auto* state = software_clip::stateOf (g);
    if (path.isEmpty() || state == nullptr || ! state->transform.isOnlyTranslated)
    {
        g.fillPath (path, transform);
        return;
    }
    juce::Graphics::ScopedSaveState saved (g);
    // The renderer steps along a nearly level edge past its end, by a few pixels at a level of one or
    // so: rows are cut to the bounds, columns only well wide of them.
    g.reduceClipRegion (path.getBoundsTransformed (transform).getSmallestIntegerContainer().expanded (16, 1));
    if (! solid_runs::fillPath (g, path, transform))
        g.fillPath (path, transform);
}

void strokePath (juce::Graphics& g, const juce::Path& path, const juce::PathStrokeType& type)
{
    // As Graphics::strokePath makes it.
    juce::Path stroke;
    type.createStrokedPath (stroke, path, {}, g.getInternalContext().getPhysicalPixelScaleFactor());
    fillPath (g, stroke);
}
} // namespace bounded_fill
