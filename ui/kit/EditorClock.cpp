#include "ui/kit/EditorClock.h"

#include "ui/editor/QuarnelleAudioProcessorEditor.h"

namespace
{
const QuarnelleAudioProcessorEditor* findEditor (const juce::Component* component)
{
    if (component == nullptr)
        return nullptr;

    if (auto* editor = dynamic_cast<const QuarnelleAudioProcessorEditor*> (component))
        return editor;

    return component->findParentComponentOfClass<QuarnelleAudioProcessorEditor>();
}
} // namespace

double editorAnimationTime (const juce::Component* component)
{
    if (auto* editor = findEditor (component))
        return editor->clockFreeze.frozen ? editor->clockFreeze.frozenSeconds : editor->nowMs() * 0.001;

    return juce::Time::getMillisecondCounterHiRes() * 0.001;
}

bool isEditorClockFrozen (const juce::Component* component)
{
    auto* editor = findEditor (component);
    return editor != nullptr && editor->clockFreeze.frozen;
}

bool isEditorWindowFocused (const juce::Component* component)
{
    if (auto* editor = findEditor (component))
        return editor->isWindowFocused();

    auto* peer = component != nullptr ? component->getPeer() : nullptr;
    return peer == nullptr || peer->isFocused();
}
