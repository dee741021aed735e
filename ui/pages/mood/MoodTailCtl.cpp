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
    // In a window only: a component painted into an image alone needs no picture ahead.
    const bool threaded = useAheadThread && (getPeer() != nullptr || aheadOffWindow);
    ahead.draw (g, area, *look, editorAnimationTime (this), isEditorClockFrozen (this), threaded);
    return true;
}

void MoodTailCtl::visibilityChanged()
{
    MoodMiniCtl::visibilityChanged();
    // Hidden, the thread is let go; the next paint in a window starts it again.
    if (! isVisible())
        ahead.stop();
}
