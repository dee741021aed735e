#include "ui/kit/EditorClock.h"
#include "ui/pages/mood/MoodTailCtls.h"

#include <cmath>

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
    // The look the frame's timer took stands for a paint within its frame; a later paint shows what is now.
    const bool inFrame = std::abs (editorAnimationTime (this) - framedAt) <= PictureAhead<TailLook>::clockTolerance;
    auto look = framed && inFrame ? framed : currentLook();
    framed.reset();
    if (! look)
        return true;
    look->area = visualArea (area.getWidth(), area.getHeight());
    ahead.draw (g, area, *look, *this);
    return true;
}

void MoodTailCtl::beforeFramePaint()
{
    framed = currentLook();
    framedAt = editorAnimationTime (this);
    prepareAhead();
}

void MoodTailCtl::prepareAhead()
{
    auto look = currentLook();
    if (! look)
        return;
    // A tint taken after the frame's timer is the frame's.
    if (framed)
    {
        framed = look;
        framedAt = editorAnimationTime (this);
    }
    look->area = visualArea (getWidth(), getHeight());
    ahead.prepare (*look, getLocalBounds(), *this);
}

void MoodTailCtl::visibilityChanged()
{
    MoodMiniCtl::visibilityChanged();
    // Hidden, the thread is let go; the next paint in a window starts it again.
    if (! isVisible())
    {
        ahead.stop();
        framed.reset();
    }
}
