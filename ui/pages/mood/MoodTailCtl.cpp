/*
 * Supplies the tail controls' picture, either drawn in place by drawVisual or prepared through
 * handOver and shown by drawVisualAhead, with currentLook as the common source.
 */
#include "ui/kit/EditorClock.h"
#include "ui/pages/mood/MoodTailCtls.h"

void MoodTailCtl::drawVisual (juce::Graphics& g, juce::Rectangle<float> area)
{
    if (auto look = currentLook())
    {
        look->area = area;
        drawTailPicture (g, *look, editorAnimationTime (this));
    }
}

bool MoodTailCtl::drawVisualAhead (juce::Graphics& g, juce::Rectangle<int> area)
{
    auto look = currentLook();
    if (! look)
        return true;
    look->area = visualArea (area.getWidth(), area.getHeight());
    ahead.draw (g, area, ahead.lookToShow (*look, *this), *this);
    return true;
}

void MoodTailCtl::beforeFramePaint() { handOver (true); }

void MoodTailCtl::prepareAhead() { handOver (false); }

void MoodTailCtl::handOver (bool hold)
{
    if (auto look = currentLook())
    {
        // The area is worked out with visualArea as in drawVisualAhead, so the look prepared can
        // match the one a paint asks for.
        look->area = visualArea (getWidth(), getHeight());
        ahead.prepare (*look, getLocalBounds(), *this, hold);
    }
}

void MoodTailCtl::visibilityChanged()
{
    MoodMiniCtl::visibilityChanged();
    // Hidden, the thread is let go; the next paint in a window starts it again.
    if (! isVisible())
        ahead.stop();
}
