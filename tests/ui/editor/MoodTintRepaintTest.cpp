#include "helpers/EditorHarness.h"
#include "helpers/SamePixels.h"
#include "processor/ParameterIds.h"

#include <gtest/gtest.h>

// The open mood page at rest while its tint moves (the pad dragged, MODIFY automated): the editor
// repaints the halo round the pad and the widgets the tint colours, not the window, and what the host
// shows then is what a whole repaint draws.
TEST (MoodTintRepaint, ATintChangeRepaintsTheHaloAndWhatItColours)
{
    editor_harness::EditorHarness h;
    auto& e = h.editor();
    auto& host = h.host();
    auto* modify = h.processor().apvts.getParameter (ParamID::moodModify);
    h.tick();
    e.showEnginePageNow (4);
    h.settle();
    h.tick (3);
    host.dirty.add (host.getLocalBounds());
    host.paintDirty();

    const auto window = host.getLocalBounds();
    for (const float value : { 0.9f, 0.2f })
    {
        SCOPED_TRACE (value);
        const auto tintBefore = e.moodTint;
        modify->setValueNotifyingHost (value);
        h.tick();
        ASSERT_NE (e.moodTint, tintBefore);

        const auto& dirty = host.dirty;
        EXPECT_FALSE (dirty.containsRectangle (window));
        // The halo: beside, above and below the pad, and in its rounded corners.
        const auto pad = e.moodXYVisualizer.getBounds();
        for (const auto p : { juce::Point<int> (20, 400), juce::Point<int> (450, 30), juce::Point<int> (880, 720), pad.getTopLeft(),
                              pad.getBottomRight() - juce::Point<int> (1, 1) })
            EXPECT_TRUE (dirty.containsPoint (p)) << p.toString();
        for (auto* restyled : std::initializer_list<juce::Component*> { &e.wetModeBar, &e.moodModeBar, &e.moodActionButtons })
            EXPECT_TRUE (dirty.containsRectangle (restyled->getBounds())) << restyled->getName();
        const auto bar = e.moodPresetBar.getBounds();
        EXPECT_TRUE (dirty.containsRectangle (bar.withHeight (31)));

        // The pad, and so all on it, is repainted by its own timer every tick.
        e.moodXYVisualizer.repaint();
        host.paintDirty();
        EXPECT_TRUE (sameImageBytes (host.frame, host.paintedWhole()));
    }
}

// Elsewhere nothing the editor draws follows the tint (MODIFY played by a gesture, say).
TEST (MoodTintRepaint, ATintChangeElsewhereRepaintsNoWindow)
{
    for (const int engine : { -1, 0 })
    {
        SCOPED_TRACE (engine);
        editor_harness::EditorHarness h;
        auto& e = h.editor();
        auto& host = h.host();
        h.tick();
        if (engine >= 0)
            e.showEnginePageNow (engine);
        h.settle();
        h.tick (3);
        host.paintDirty();

        const auto tintBefore = e.moodTint;
        h.processor().apvts.getParameter (ParamID::moodModify)->setValueNotifyingHost (0.9f);
        h.tick();
        ASSERT_NE (e.moodTint, tintBefore);
        EXPECT_FALSE (host.dirty.containsRectangle (host.getLocalBounds()));
    }
}
