#pragma once

namespace juce
{
class Component;
}

// The editor-wide animation time in seconds: the frozen time of the component's editor when that
// editor has frozen its clock, else the high-resolution counter. Null or editor-less components get
// the counter.
double editorAnimationTime (const juce::Component*);

// True when the component's editor has frozen its animation clock.
bool isEditorClockFrozen (const juce::Component*);

// Whether the component's editor window has keyboard focus (through the editor's focus seam); a
// component outside an editor asks its own peer, and counts as focused without one.
bool isEditorWindowFocused (const juce::Component*);
