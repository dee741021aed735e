#pragma once

namespace juce
{
class Component;
}

// What a window hosting the kit's widgets tells them about time and focus. The editor implements it,
// so widgets find their editor without the kit knowing the editor.
class EditorClockSource
{
public:
    virtual ~EditorClockSource() = default;
    // Seconds on the window's animation clock (frozen when the window froze it).
    virtual double animationClockSeconds() const = 0;
    virtual bool isAnimationClockFrozen() const = 0;
    virtual bool isWindowFocused() const = 0;
};

// The editor-wide animation time in seconds: the frozen time of the component's editor when that
// editor has frozen its clock, else the high-resolution counter. Null or editor-less components get
// the counter.
double editorAnimationTime (const juce::Component*);

// True when the component's editor has frozen its animation clock.
bool isEditorClockFrozen (const juce::Component*);

// Whether the component's editor window has keyboard focus (through the editor's focus seam); for a
// component outside an editor, whether JUCE's keyboard focus is in its window, and true without one.
// Neither asks the window system.
bool isEditorWindowFocused (const juce::Component*);
