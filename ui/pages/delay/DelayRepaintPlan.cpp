/*
 * Tests a reach against the clip in whole device pixels, or directly when no device mapping is
 * active.
 */
#include "ui/pages/delay/DelayRepaintPlan.h"

#include "ui/render/ClipAndDevice.h"

bool delay_repaint::isDue (juce::Graphics& g, juce::Rectangle<int> reach)
{
    const DevicePixels device (g, true);
    if (! device.active())
        return g.clipRegionIntersects (reach);
    return g.clipRegionIntersects (device.pixelsWithin (reach.toFloat()));
}
