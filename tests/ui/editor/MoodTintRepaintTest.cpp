#include "helpers/EditorHarness.h"
#include "helpers/SamePixels.h"
#include "processor/ParameterIds.h"
#include "ui/editor/EditorLayoutMath.h"

#include <gtest/gtest.h>

// The open mood page at rest while its tint moves (the pad dragged, MODIFY automated): the editor
// repaints the widgets the tint colours and the halo round the pad, not the window, and what the host
// shows then is what a whole repaint draws. A tint that moves every tick is followed every third tick,
// and caught up with within two ticks of its stopping. The knobs' value texts take it in the text boxes
// they have.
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
    struct Step
    {
        float modify; // below zero: left as it is
        bool followed;
    };
    const Step steps[] { { 0.9f, true },  { 0.2f, false },  { 0.6f, false }, { 0.3f, true },  { 0.8f, false },
                         { -1.0f, false }, { -1.0f, true }, { -1.0f, false }, { 0.7f, true } };
    const auto valueBox = [&e]
    {
        for (auto* child : e.moodKnobs[0].getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return label;
        return static_cast<juce::Label*> (nullptr);
    };
    auto* const box = valueBox();
    ASSERT_NE (box, nullptr);
    for (size_t i = 0; i < std::size (steps); ++i)
    {
        SCOPED_TRACE (i);
        const auto tintBefore = e.moodTint;
        if (steps[i].modify >= 0.0f)
            modify->setValueNotifyingHost (steps[i].modify);
        h.tick();
        EXPECT_EQ (e.moodTint != tintBefore, steps[i].followed);

        const auto& dirty = host.dirty;
        EXPECT_FALSE (dirty.containsRectangle (window));
        // The halo: beside, above and below the pad, and in its rounded corners.
        const auto pad = e.moodXYVisualizer.getBounds();
        for (const auto p : { juce::Point<int> (20, 400), juce::Point<int> (450, 30), juce::Point<int> (880, 720), pad.getTopLeft(),
                              pad.getBottomRight() - juce::Point<int> (1, 1) })
            EXPECT_EQ (dirty.containsPoint (p), steps[i].followed) << p.toString();
        if (steps[i].followed)
        {
            for (auto* restyled : std::initializer_list<juce::Component*> { &e.wetModeBar, &e.moodModeBar, &e.moodActionButtons })
                EXPECT_TRUE (dirty.containsRectangle (restyled->getBounds())) << restyled->getName();
            EXPECT_TRUE (dirty.containsRectangle (e.moodPresetBar.getBounds().withHeight (31)));
        }
        EXPECT_EQ (valueBox(), box);
        EXPECT_EQ (box->findColour (juce::Label::textColourId), moodTintShades (e.moodTint).valueText);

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
