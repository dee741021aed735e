#include "helpers/EditorHarness.h"
#include "helpers/SamePixels.h"
#include "helpers/SyntheticMouse.h"
#include "ui/pages/mood/MoodMiniCtl.h"

#include <gtest/gtest.h>

// The pointer coming over one of the mood page's small controls (a strip fader, a square control), or
// leaving it, lights it on the editor's next frame, with the rest of that frame rather than at once,
// and repaints what the light changes, not the whole control: what the host shows then is what a whole
// repaint draws. (A square control's picture moves on its own timer, which repaints it.)
TEST (MoodControlsHover, APointerLightsASmallControlOnTheNextFrameAndOnlyWhereItShows)
{
    // On the desktop, as a host shows it: the editor ticks what is on screen.
    editor_harness::EditorHarness::Options options;
    options.onDesktop = true;
    editor_harness::EditorHarness h (options);
    auto& e = h.editor();
    auto& host = h.host();
    h.tick();
    e.showEnginePageNow (4);
    h.settle();
    h.tick (3);
    host.dirty.add (host.getLocalBounds());
    host.paintDirty();

    const auto shape = host.getLocalArea (&e.moodShapeCtl, e.moodShapeCtl.getLocalBounds());
    const auto picture = host.getLocalArea (&e.moodShapeCtl, MoodMiniCtl::visualArea (shape.getWidth(), shape.getHeight()).toNearestInt());
    const auto mix = host.getLocalArea (&e.moodMixFader, e.moodMixFader.getLocalBounds());
    const struct
    {
        const char* what;
        juce::Component& control;
        juce::Rectangle<int> bounds, lit, leftOut;
    } cases[] { { "strip fader", e.moodMixFader, mix, mix.withWidth (12), {} },
                { "square control", e.moodShapeCtl, shape, shape.withHeight (2), picture } };
    for (const auto& c : cases)
        for (const auto over : { true, false })
        {
            SCOPED_TRACE (juce::String (c.what) + (over ? " over" : " away"));
            h.tick();
            host.paintDirty();
            if (over)
                h.mouseMove (c.bounds.getCentre().toFloat());
            else
                c.control.mouseExit (testing_mouse::event (c.control, { -5.0f, -5.0f }));
            EXPECT_FALSE (host.dirty.intersects (c.bounds));
            h.tick();
            EXPECT_TRUE (host.dirty.containsRectangle (c.lit));
            EXPECT_FALSE (host.dirty.containsRectangle (c.bounds));
            e.moodXYVisualizer.repaint();
            host.paintDirty();
            EXPECT_TRUE (sameImagePixels (host.frame, host.paintedWhole(), c.leftOut));
        }
}
