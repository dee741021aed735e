/*
 * Answers time and focus questions for a widget by asking the nearest EditorClockSource, starting
 * at the widget itself and going up through its parents. Without one, each function has its own
 * fallback.
 */
#include "ui/kit/EditorClock.h"

#include "ui/kit/WindowFocus.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
const EditorClockSource* findEditor (const juce::Component* component)
{
    if (component == nullptr)
        return nullptr;

    // The parent search below starts above the component, so the editor itself needs this check.
    if (auto* editor = dynamic_cast<const EditorClockSource*> (component))
        return editor;

    return component->findParentComponentOfClass<EditorClockSource>();
}
} // namespace

double editorAnimationTime (const juce::Component* component)
{
    if (auto* editor = findEditor (component))
        return editor->animationClockSeconds();

    // Milliseconds to seconds.
    return juce::Time::getMillisecondCounterHiRes() * 0.001;
}

bool isEditorClockFrozen (const juce::Component* component)
{
    auto* editor = findEditor (component);
    return editor != nullptr && editor->isAnimationClockFrozen();
}

bool isEditorWindowFocused (const juce::Component* component)
{
    if (auto* editor = findEditor (component))
        return editor->isWindowFocused();

    // As the editor follows its window's focus: from where JUCE's focus events left it, never asking
    // the window system.
    auto* peer = component != nullptr ? component->getPeer() : nullptr;
    // A component that is not in a window yet counts as focused.
    return peer == nullptr || keyboardFocusSeenFrom (*component) == WindowFocusFollower::Focus::inWindow;
}
