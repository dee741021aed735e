/*
 * Checks that a component takes its animation time from the editor it sits in. While the clock
 * runs, each lookup returns the high-resolution counter in seconds; once frozen, the editor and
 * what it contains return the fixed time, and components elsewhere run on.
 */
#include "processor/QuarnelleAudioProcessor.h"
#include "ui/editor/QuarnelleAudioProcessorEditor.h"
#include "ui/kit/EditorClock.h"

#include <gtest/gtest.h>

TEST (EditorClock, WidgetsTakeTheTimeOfTheirOwnEditor)
{
    QuarnelleAudioProcessor processor;
    std::unique_ptr<QuarnelleAudioProcessorEditor> editor (
        dynamic_cast<QuarnelleAudioProcessorEditor*> (processor.createEditor()));
    ASSERT_NE (editor, nullptr);

    // The knob sits two levels below the editor, so the lookup has to climb past its direct
    // parent; loose has no parent at all.
    juce::Component page, knob, loose;
    page.addChildComponent (knob);
    editor->addChildComponent (page);

    const auto counter = [] { return juce::Time::getMillisecondCounterHiRes() * 0.001; };

    // Running clock: the high-resolution counter, with or without an editor.
    const juce::Component* const components[] { editor.get(), &knob, &loose, nullptr };
    for (auto* c : components)
    {
        // Readings taken on both sides enclose the result, so no tolerance is needed.
        const auto before = counter();
        const auto time = editorAnimationTime (c);
        EXPECT_GE (time, before);
        EXPECT_LE (time, counter());
        EXPECT_FALSE (isEditorClockFrozen (c));
    }

    editor->clockFreeze.frozen = true;
    editor->clockFreeze.frozenSeconds = 12.5;
    EXPECT_EQ (editorAnimationTime (&knob), 12.5);
    EXPECT_EQ (editorAnimationTime (editor.get()), 12.5);
    EXPECT_TRUE (isEditorClockFrozen (&knob));

    // A component outside the editor is not held by its frozen clock.
    EXPECT_FALSE (isEditorClockFrozen (&loose));
    EXPECT_GT (editorAnimationTime (&loose), 12.5);

    // The page is a local and the editor holds just a pointer to it, so it is detached before
    // either is destroyed.
    editor->removeChildComponent (&page);
    processor.editorBeingDeleted (editor.get());
}
